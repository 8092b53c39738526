#pragma once
// The process-mean bar graph "工程平均のグラフ": the confirmation screen's process means as
// bars of class shares on a scale of 0 to 100 (0 to the largest total for the
// multi-valued kinds): the old levels' test result, the new levels' (one bar per outer
// level), the shop floor's current values and the forecast for the shop floor, under a
// legend of the classes. Every bar shows whole: the frames give up height their bars do
// not need, and where the window is still too low its inside scrolls as a whole. It
// builds itself when it loads; its toolbar prints it ("PRINT", code 81, every bar laid
// out for the page) and closes it ("UNLOAD"), as the close box does; neither ends the
// program.
//
// The layout and the bars (one-row grids without a view) come from basFrmEGlf; the window
// paints them on its picture and on the printed page with one routine.
#include <optional>

#include "graphs/basFrmEGlf.h"
#include "graphs/graphplace.h"
#include "platform/form.h"
#include "platform/picturefile.h"

class frmEGlfForm : public pf::Form {
public:
    frmEGlfForm();
    pf::Toolbar Toolbar2{this, "Toolbar2"};
    pf::PictureBox Picture1{this, "Picture1"};  // the window's inside as drawn
    pf::ScrollBar VScroll1{this, "VScroll1", -1, true};

    // The bars, the scale and the window's layout of this load.
    basFrmEGlf::Bars bars;
    bool multi = false;
    double M = 0;
    basFrmEGlf::Graph graph;

    // The print dialog's "印刷" for code 81: every frame with every bar, laid out for the
    // chosen printer's page (its width less the margins) under the window's caption,
    // scaled down when taller than the page;
    // "フォームの印刷ができません。" when that fails.
    void PrintForm();
    // The window's title: the graph's name first, then the study's ("工程平均のグラフ   溶接外観の
    //改善"), so that a task bar that cuts it keeps the graph's name; the name alone without a
    // study name.
    static QString WindowTitle();
    // The graph of the confirmation screen's record as it stands, whether this window is
    // open or not: every frame with every bar laid out as the page lays them out on a page
    // `widthTwips` wide, under the window's title; none while the confirmation screen is not
    // loaded.
    static std::optional<pf::picturefile::Picture> RecordPicture(double widthTwips = 9638);
    // Builds the window afresh from the confirmation screen's record as it stands: its
    // load, and "GLF" pressed again while it is open. The window, its frame included, fills
    // the free area that leaves the confirmation screen's "計算", N, "Ｒ選択", limits and
    // field values in sight (the screen less 567 twips a side when nothing needs to stay in
    // sight), the confirmation screen moving aside when that serves; where no such area shows
    // the graph whole, the screen makes room for it (narrower or lower beside it), else the
    // largest such area of at least half the design serves, its inside scrolling.
    void Build();
    void Repaint();
    void Toolbar2_ButtonClick(const QString& key);
    void VScroll1_Change();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    // The confirmation screen goes back where it stood once no graph that moved it is open.
    void Form_Unload(int& cancel) override;

private:
    graphplace::Place PlaceWindow(const basFrmEGlf::Bars& bars, bool multi, double M);
};

inline pf::Screen<frmEGlfForm> frmEGlf;
