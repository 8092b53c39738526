#pragma once
// The effect graphs as pictures for a report (shell/reportmenu.h): each drawn by the
// drawing its page prints with, as the page lays it out, cut to the graph's frame; the
// window's own layout put back before anything is asked. A right click on a graph window
// outside the labels a user clicks to pick offers "画像をコピー(&C)" and "画像として保存(&I)".
#include <QRectF>
#include <functional>

#include "platform/picturefile.h"
#include "shell/reportmenu.h"

class frm7GlfAWindow;
class frmEGlfForm;

namespace pf {
class Form;
class PrintTarget;
}

namespace graphpictures {

// The line graph's frame as the page draws it (the designed boxes and captions).
pf::picturefile::Picture LineGraphPicture(frm7GlfAWindow& w);
// The process-mean bar graph laid out as its page is, at the window's width, with every
// bar and the title over them.
pf::picturefile::Picture BarGraphPicture(frmEGlfForm& w);
// (The band graph's is frm7GlfBForm::PagePicture.)
// The drawing of a frame of a graph window: the window's coordinates, cut to the frame.
pf::picturefile::Drawing FrameDrawing(const pf::Form& w, const QRectF& frame, std::function<void(pf::PrintTarget&)> paint);

// The context menu of a graph window, at its load.
void AttachMenu(pf::Form& window, reportmenu::Pictures picture);

} // namespace graphpictures
