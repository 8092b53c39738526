#pragma once
// The effect graphs as pictures for a report (shell/reportmenu.h): each drawn by the
// drawing its page prints with, as the page lays it out, cut to the graph's frame; the
// window's own layout put back before anything is asked. A right click on a graph window
// outside the labels a user clicks to pick offers "画像をコピー(&C)" and "画像として保存(&I)".
#include <QRectF>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "graphs/frm7GlfBGraph.h"
#include "platform/picturefile.h"
#include "platform/twips.h"
#include "shell/reportmenu.h"

class frm7GlfAForm;
class frmEGlfForm;

namespace pf {
class Control;
class FlexGridModel;
class Form;
class PrintTarget;
}

namespace graphpictures {

// The line graph's frame as the page draws it (the designed boxes and captions), every
// slot of its strip in sight however it is scrolled (its boxes wider where the strip
// overruns them), on white.
pf::picturefile::Picture LineGraphPicture(frm7GlfAForm& w);
// The process-mean bar graph laid out as its page is, at the window's width, with every
// bar and the title over them.
pf::picturefile::Picture BarGraphPicture(frmEGlfForm& w);
// (The band graph's is frm7GlfBForm::PagePicture.)
// The line graph of a level table as the window draws it at its design's size and zoom 1,
// whether the window is open or not: the plot, the level strip and the scale, the study's
// title over them and "因子記号" under them, every slot in sight (the boxes wider where the
// strip overruns them). The table is read, never changed. None while no row of the table
// shows a level and its mean.
std::optional<pf::picturefile::Picture> LineGraphOfLevels(const pf::FlexGridModel& table, int dataKind,
                                                          const std::function<double()>& grandMean,
                                                          const QString& title);
// The band graph of a level table as the window draws it at its design's size, whether the
// window is open or not: the average row of `averageCumulative`, every set of the table in
// sight (the plot area taller where they overrun it), the axis captions under it and the
// study's title over it. None while the table has no set.
std::optional<pf::picturefile::Picture> BandGraphOfLevels(const pf::FlexGridModel& table, const frm7GlfBGraph::Kind& kind,
                                                          const std::vector<double>& averageCumulative,
                                                          const QString& title);
// The controls of a graph window in the window's colour made white while a picture is
// drawn, and put back at the end of its life: a report's pictures stand on white.
class OnWhite {
public:
    OnWhite(const pf::Form& window, std::initializer_list<pf::Control*> controls);
    ~OnWhite();
    OnWhite(const OnWhite&) = delete;
    OnWhite& operator=(const OnWhite&) = delete;

private:
    std::vector<std::pair<pf::Control*, pf::OleColor>> kept_;
};
// The drawing of a frame of a graph window: the window's coordinates, cut to the frame.
pf::picturefile::Drawing FrameDrawing(const pf::Form& w, const QRectF& frame, std::function<void(pf::PrintTarget&)> paint);

// The context menu of a graph window, at its load.
void AttachMenu(pf::Form& window, reportmenu::Pictures picture);

} // namespace graphpictures
