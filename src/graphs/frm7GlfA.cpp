// The line-graph screen: design, load, buttons and the preview, the level choice by the
// labels, scrolling.
#include "graphs/frm7GlfA.h"
#include "graphs/unitlink.h"

#include <algorithm>
#include <optional>

#include "anova/frm6BS.h"
#include "graphs/evaluationhost.h"
#include "graphs/frm7GlfAPrint.h"
#include "graphs/graphpictures.h"
#include "graphs/graphaccessible.h"
#include "graphs/graphplace.h"
#include "graphs/mdlF7GtoGsGr_Glf.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "processmean/mdlKoteiHei.h"
#include "shell/basAll.h"
#include "shell/bascmdBack.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "shell/pagetitle.h"

frm7GlfAForm::frm7GlfAForm()
{
    Command1.Click = [this] { Command1_Click(); };
    cmdPreView.Click = [this] { cmdPreView_Click(); };
    cmdHide.Click = [this] { cmdHide_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
    Picture2.MouseDown = [this](int button, int, double x, double y) { Picture2_MouseDown(button, x, y); };
    Picture2.MouseUp = [this](int button, int, double x, double y) { Picture2_MouseUp(button, x, y); };
    Picture2.Click = [this] { Picture2_Click(); };
}

// ---------------------------------------------------------------- design and load

QString frm7GlfAForm::WindowTitle() { return QStringLiteral("折れ線グラフ"); }

void frm7GlfAForm::InitializeComponent()
{
    setCaption(WindowTitle());
    Move(0, 0, 10065, 8760);
    setBackColor(pf::vbButtonFace);
    Frame1.BorderStyle = 0;
    Frame1.setCaption(QString());
    Frame1.Move(2055, 0, 5955, 375);
    struct Button {
        pf::CommandButton& b;
        const char* caption;
        double left, width;
    };
    for (const Button& b : {Button{Command1, "印刷", 0, 795}, Button{cmdPreView, "プレビュウ", 780, 1005},
                            Button{Command2, "閉じる", 1770, 795}, Button{Command3, "Ｘ軸目盛り変更", 2550, 1335},
                            Button{Command4, "グラフ拡大", 3870, 1035}, Button{Command5, "グラフ縮小", 4890, 1035}}) {
        b.b.setContainer(&Frame1);
        b.b.setCaption(QString::fromUtf8(b.caption));
        b.b.Move(b.left, 0, b.width, 375);
    }
    Frame2.BorderStyle = 1;
    Frame2.setCaption(QString());
    Frame2.Move(555, 540, 8955, 7125);
    for (pf::PictureBox* p : {&Picture1, &Picture2, &Picture3}) {
        p->setContainer(&Frame2);
        p->BorderStyle = 0;
    }
    Picture1.Move(600, 460, 7800, 5770);
    Picture2.Move(510, 6230, 7785, 405);
    Picture3.Move(105, 490, 495, 6070);
    Text1.setContainer(&Frame2);
    Text1.BorderStyle = 0;
    Text1.Move(555, 165, 300, 295);
    Label3.setContainer(&Frame2);
    Label3.setAlignment(2);
    Label3.setFontBold(true);
    Label3.setFontSize(11);
    Label4.setContainer(&Frame2);
    Label4.setCaption(QStringLiteral("因子記号"));
    Label4.setFontBold(true);
    Label4.setFontSize(9);
    HScroll1.setMin(0);
    HScroll1.setMax(100);
    HScroll1.LargeChange = 10;
    HScroll1.SmallChange = 1;
    HScroll1.setVisible(false);
    cmdHide.setCaption(QStringLiteral("閉じる"));
    cmdHide.Move(0, 0, 645, 375);
    cmdHide.setVisible(false);
    // The graph's controls from their templates.
    graph = frm7GlfAGraph::Elements();
}

void frm7GlfAForm::ApplyZoomRequest()
{
    int16_t& Z = basAll::LineGraphZoom;
    if (ZoomRequest == 1) {
        Z = int16_t(std::min<int>(Z + 1, 32767));
        ZoomRequest = kZoomKept;
    } else if (ZoomRequest == -1) {
        Z = int16_t(Z - 1 <= 1 ? 1 : Z - 1);
        ZoomRequest = kZoomKept;
    } else if (ZoomRequest != kZoomKept || Z < 1) {
        Z = 1;
    }
}

double frm7GlfAForm::XPitchAsked()
{
    if (AskXPitch != -1) return 10;
    const QString typed = pf::InputBox(QStringLiteral("Ｘ軸をｍｍ単位で設定できます。"), QStringLiteral("Ｘ軸設定"),
                                       QStringLiteral("10"));
    double pitch = 0;
    try {
        pitch = pf::Val(typed);
    } catch (const pf::RuntimeError&) {
        pitch = 0;
    }
    return pitch > 0 ? pitch : 10;
}

void frm7GlfAForm::Form_Load()
{
    Layout& kept = LoadedLayout;
    // 1. The window's size.
    kept.width = Width();
    kept.height = Height();
    // 2. The zoom step asked for, applied once.
    ApplyZoomRequest();
    // 3. The boxes' colours.
    const pf::OleColor screen = BackColor();
    Picture1.setBackColor(frm7GlfAGraph::kPlotColor);
    Picture1.setToolTipText(QStringLiteral("水準値の選択は因子記号をクリック"));
    Picture2.setBackColor(screen);
    // 4. The X pitch: the question after "Ｘ軸目盛り変更"; a text that is not a positive
    // number gives 10 mm.
    values.XPitchMm = XPitchAsked();
    // 5. The top left corner of the screen.
    Move(0, 0);
    cmdHide.setVisible(false);
    // 6-14. The frame, the boxes, the button row and the captions as designed: the page's
    // layout, and the screen's unless the window opens narrower (step 17).
    LayOutWindow(kDesignWidth, PageLayout);
    LoadedLayout = PageLayout;
    // 15. The templates' fonts and sizes.
    values.LevelLabelFontSize = graph.Label1[0].FontSize;
    values.LegendFontSize = graph.Label2[0].FontSize;
    values.ScaleLabelFontSize = graph.lblMemori[0].FontSize;
    values.ScaleLabelWidth = graph.lblMemori[0].Width;
    values.ScaleLabelHeight = graph.lblMemori[0].Height;
    // 16. The zoom buttons' hints.
    Command4.setToolTipText(QStringLiteral("Ｙ軸を拡大します"));
    Command5.setToolTipText(QStringLiteral("Ｙ軸を縮小します"));
    // 17. The evaluation screen to the lower right, so that both can be seen; where the
    // graph would then hide its buttons, labels, level labels, the pick grids' labels, the
    // process means or the status bar, the two take places that leave them in sight, the
    // graph narrower where it must (down to its narrowest), and the status bar left to it
    // when even that does not serve.
    if (evaluationhost::EvaluationLoaded()) {
        pf::Form& k = evaluationhost::Evaluation().screen;
        const std::vector<QPointF> corners = graphplace::CornerPlaces(k.Width(), k.Height());
        // The widest window, from the designed width down to the narrowest, that a place
        // leaves clear of what stays in sight, its plot box `shorter` than designed.
        auto clearPlace = [&](int keeps, double shorter, double& width) {
            return graphplace::WidestClear(graphplace::ScreenBoxLessFrame(k), graphplace::EvaluationScreen(keeps), corners,
                                           kDesignWidth, kNarrowestWidth,
                                           [shorter](double w) { return WindowHeightFor(w, shorter); }, width);
        };
        // The status bar gives way to the grids, and the plot box's height too: of the
        // places that leave the status bar in sight, then of those that do not, the first
        // whose edges cut no grid's cells, the plot box as designed or, where a place at
        // that height stands aside of its own but cuts a grid, shorter in steps; where none
        // does, the one that cuts the fewest grids (the tallest of those).
        double width = kDesignWidth, shorter = 0;
        const int kept = graphplace::kProcessMeans | graphplace::kPickLabels;
        std::optional<graphplace::Place> found;
        auto settled = [&] {
            return !found || found->cutGrids == 0 || (found->graph.left == 0 && found->graph.top == 0);
        };
        for (double less = 0; less <= kMostShorter && (less == 0 || !settled()); less += 150)
            for (int keeps : {kept | graphplace::kStatusBar, kept}) {
                double w = kDesignWidth;
                const std::optional<graphplace::Place> q = clearPlace(keeps, less, w);
                if (q && (!found || q->cutGrids < found->cutGrids)) {
                    found = q;
                    width = w;
                    shorter = less;
                }
                if (found && settled()) break;
            }
        if (!found) width = kDesignWidth;
        const graphplace::Place p =
            found ? *found
                  : graphplace::PlaceFixed(graphplace::ScreenBox(), {0, 0, Width(), Height()},
                                           graphplace::EvaluationScreen(), corners);
        if (width < kDesignWidth || shorter > 0) LayOutWindow(width, LoadedLayout, shorter);
        Move(p.graph.left, p.graph.top);
        if (p.ownerMoved()) graphplace::MoveAside(Name(), k, p.ownerLeft, p.ownerTop);
    }
    values.PlotWidth = LoadedLayout.picture1.width;
    // The slots for assistive technology.
    graphaccessible::publish(
        Picture2.widget(),
        [this] {
            std::vector<graphaccessible::Spot> spots;
            const double top = 405 * graph.ratio;
            for (size_t i = 1; i < graph.Label1.size(); ++i) {
                const frm7GlfAGraph::LabelRecord& l = graph.Label1[i];
                if (!l.Visible || l.Width <= 0 || l.Caption.isEmpty()) continue;
                spots.push_back({int(i), l.Caption, QRectF(l.Left, l.Top + top, l.Width, l.Height)});
            }
            return spots;
        },
        [this](int index) { Label1_Click(index); });
    graphpictures::AttachMenu(*this, [this] { return graphpictures::LineGraphPicture(*this); });
    Repaint();
}

void frm7GlfAForm::Form_QueryUnload(int&, int unloadMode)
{
    // The close box acts as "閉じる": the next opening starts at zoom 1.
    if (unloadMode == pf::vbFormControlMenu) ZoomRequest = 0;
}

void frm7GlfAForm::Form_Unload(int&) { graphplace::GraphClosed(Name()); }

// ---------------------------------------------------------------- the window's layout

double frm7GlfAForm::WindowHeightFor(double width, double shorter)
{
    return kDesignHeight + (width < kOneRowWidth ? 375 : 0) - shorter;
}

void frm7GlfAForm::LayOutWindow(double width, Layout& kept, double shorter)
{
    const pf::OleColor screen = BackColor();
    // The window; the graph one button row lower when the row wraps.
    const bool twoRows = width < kOneRowWidth;
    const double graphTop = twoRows ? 540 + 375 : 540;
    setWidth(width);
    setHeight(WindowHeightFor(width, shorter));
    kept.width = Width();
    kept.height = Height();
    // 6, 7. The graph's frame centred in the window, and the plot box: as designed, or
    // narrower by what the window lacks.
    const double frameWidth = std::min(8955.0, Width() - 2 * 555);
    const double plotWidth = frameWidth - (8955 - frm7GlfAGraph::kPlotWidth);
    Frame2.Move((Width() - frameWidth) / 2, graphTop, frameWidth, 7125 - shorter);
    kept.frameLeft = Frame2.Left();
    kept.frameTop = Frame2.Top();
    kept.frameWidth = Frame2.Width();
    kept.frameHeight = Frame2.Height();
    Picture1.Move(600, 460, plotWidth, frm7GlfAGraph::kPlotHeight - shorter);
    kept.picture1 = {Picture1.Width(), Picture1.Height(), Picture1.Left(), Picture1.Top()};
    // 8. The button row centred over the frame; in two rows of three when the window is
    // narrower than the row.
    struct Button {
        pf::CommandButton& b;
        double left, top;
    };
    const Button oneRow[] = {{Command1, 0, 0},    {cmdPreView, 780, 0}, {Command2, 1770, 0},
                             {Command3, 2550, 0}, {Command4, 3870, 0},  {Command5, 4890, 0}};
    const Button twoRow[] = {{Command1, 0, 0},    {cmdPreView, 780, 0},   {Command2, 1770, 0},
                             {Command3, 0, 375},  {Command4, 1320, 375}, {Command5, 2340, 375}};
    for (const Button& b : twoRows ? twoRow : oneRow) b.b.Move(b.left, b.top);
    const double rowWidth = twoRows ? 3375 : 5955;
    Frame1.Move((Frame2.Width() - rowWidth) / 2 + Frame2.Left(), 0, rowWidth, twoRows ? 750 : 375);
    // 9. The title, as wide as its caption, centred over the plot box, clear of the unit
    // box (at the frame's left, 300 wide); smaller, down to 6 pt, where the room is
    // narrower than the caption, and past that shortened with "…".
    const double titleLeft = 555 + 300 + 30, titleRight = Frame2.Width() - 60;
    Label3.setBackColor(screen);
    pagetitle::FitLabel(Label3, mdlDeclare::StudyTitle, titleRight - titleLeft, 11);
    Label3.setHeight(225);
    Label3.Move(std::clamp((Picture1.Width() - Label3.Width()) / 2 + Picture1.Left(), titleLeft,
                           std::max(titleLeft, titleRight - Label3.Width())),
                Picture1.Top() - Label3.Height() - 50);
    kept.label3 = {Label3.Font().size, Label3.Height(), Label3.Width(), Label3.Top(), Label3.Left()};
    // 10. The axis caption.
    Label4.setBackColor(screen);
    Label4.setFontSize(9);
    Label4.Move((Picture1.Width() - 855) / 2 + Picture1.Left(), Picture1.Top() + Picture1.Height() + 580, 855, 225);
    kept.label4 = {Label4.Font().size, Label4.Height(), Label4.Width(), Label4.Top(), Label4.Left()};
    // 11. The scroll bar under the frame, where the strip's template lies (510 in, 15
    // narrower than the plot box).
    HScroll1.Move(Frame2.Left() + 510, Frame2.Top() + Frame2.Height(), plotWidth - 15, 255);
    HScroll1.setMax(100);
    HScroll1.setMin(0);
    HScroll1.LargeChange = 10;
    HScroll1.SmallChange = 1;
    // 12. The unit box above the Y axis.
    Text1.Move(Frame2.Left(), Picture1.Top() - 295, 300, 295);
    Text1.setFontSize(12);
    const QString unit = unitlink::Unit();
    Text1.setText(!unit.isEmpty() ? unit
                  : mdlDeclare::IsPercentData == 1 || mdlDeclare::DataKind == 2 ? QStringLiteral("%")
                                                                                : QString());
    Text1.setBackColor(screen);
    kept.text1 = {Text1.Font().size, Text1.Height(), Text1.Width(), Text1.Top(), Text1.Left()};
    // 13. The label strip under the plot box.
    Picture2.Move(Picture1.Left(), Picture1.Top() + Picture1.Height(), Picture1.Width(), 405);
    kept.picture2 = {Picture2.Width(), Picture2.Height(), Picture2.Left(), Picture2.Top()};
    // 14. The scale strip left of it.
    Picture3.Move(Picture1.Left() - Picture3.Width(), Picture1.Top() + 30, Picture3.Width(), Picture1.Height() + 300);
    Picture3.setBackColor(screen);
    kept.picture3 = {Picture3.Width(), Picture3.Height(), Picture3.Left(), Picture3.Top()};
}

// ---------------------------------------------------------------- drawing and painting

int frm7GlfAForm::CountGraphRows() { return frm7GlfAGraph::CountGraphRows(evaluationhost::Evaluation().flxGrid); }

void frm7GlfAForm::GlfHyouji(double ratio)
{
    const bool overrun =
        frm7GlfAGraph::GlfHyouji(graph, values, evaluationhost::Evaluation().flxGrid, ratio, basAll::LineGraphZoom,
                                 mdlDeclare::DataKind, mdlKoteiHei::LevelMean(1, 1, 0));
    if (overrun) {
        HScroll1.setVisible(true);
        if (HScroll1.Value() != 0) HScroll1.setValue(0);
    } else {
        // A strip within the plot box scrolls nothing.
        values.ScrollRange = 0;
        HScroll1.setVisible(false);
        if (HScroll1.Value() != 0) HScroll1.setValue(0);
    }
    Repaint();
    graphaccessible::changed(Picture2.widget());
}

// ---------------------------------------------------------------- buttons

void frm7GlfAForm::Command1_Click() { basPrterDiaLog::ShowPrintDialog(71, this); }

void frm7GlfAForm::Smartprint()
{
    // The page takes the designed plot box: a window opened narrower draws its graph for
    // it, and for itself again afterwards.
    const double screenPlot = values.PlotWidth;
    if (screenPlot != frm7GlfAGraph::kPlotWidth) {
        values.PlotWidth = frm7GlfAGraph::kPlotWidth;
        GlfHyouji(1);
    }
    frm7GlfAPrint::PrintPage(*this);
    if (screenPlot != values.PlotWidth) {
        values.PlotWidth = screenPlot;
        GlfHyouji(1);
    }
}

void frm7GlfAForm::cmdPreView_Click()
{
    cmdHide.setVisible(true);
    try {
        frm7GlfAPrint::FitToPage(*this, 0.5);
        values.PlotWidth = frm7GlfAGraph::kPlotWidth;
        GlfHyouji(0.5);
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
        // The preview could not be laid out or drawn: the screen as it was loaded.
        pf::MsgBox(frm7GlfAPrint::PrintFailedText(), pf::vbOKOnly);
        frm7GlfAPrint::RestoreScreenLayout(*this);
        setCaption(WindowTitle());
        cmdHide.setVisible(false);
        values.PlotWidth = LoadedLayout.picture1.width;
        Repaint();
    }
}

void frm7GlfAForm::cmdHide_Click() { Reload(); }

void frm7GlfAForm::Command2_Click()
{
    ZoomRequest = 0;
    Unload();
}

void frm7GlfAForm::Reload()
{
    Unload();
    Show();
    GlfHyouji(1);
}

void frm7GlfAForm::Command3_Click()
{
    Unload();
    AskXPitch = -1;
    Show();
    GlfHyouji(1);
    AskXPitch = 0;
}

void frm7GlfAForm::Command4_Click()
{
    ZoomRequest = 1;
    AskXPitch = 0;
    Reload();
}

void frm7GlfAForm::Command5_Click()
{
    ZoomRequest = -1;
    AskXPitch = 0;
    Reload();
}

void frm7GlfAForm::Text1_KeyPress(int&) { Text1.setBackColor(BackColor()); }

// ---------------------------------------------------------------- the level choice

void frm7GlfAForm::Label1_Click(int index)
{
    // The evaluation must have been started and must not wait for its old-level button.
    if (!mdlF7GtoGsGr_Glf::PassPickGates(evaluationhost::EvaluationLoaded()
                                             ? evaluationhost::Evaluation().Command5.Caption()
                                             : QStringLiteral("始めます")))
        return;
    // Only a pick made is an undo step of the evaluation screen.
    evaluationhost::RecordPick([index] {
        const evaluationhost::EvaluationView k = evaluationhost::Evaluation();
        if (mdlDeclare::DataKind < 1 || mdlDeclare::DataKind > 2) return false;
        // No pick goes into an old-level grid that is not on the screen yet.
        if (k.Check1.Value() == 1 && k.OldPicksHidden()) {
            pf::MsgBox(k.chooseOuterLevelFirstText, pf::vbOKOnly);
            return false;
        }
        const pf::FlexGridModel& anova = frm6BS.object().flxGrid;
        const auto finished = [&k](bool old) { return k.sideFinished && k.sideFinished(old); };
        if (k.Check1.Value() == 0)
            return mdlF7GtoGsGr_Glf::PickGraphFactorA(index, {k.flxGrid, k.flxGridS, k.flxGridKomeH, anova, finished(false)});
        if (k.Check1.Value() == 1)
            return mdlF7GtoGsGr_Glf::PickGraphFactorAOld(index, {k.flxGrid, k.flxGridR, k.flxGridKomeH, anova, finished(true)},
                                                         k.cmdRsentaku.Caption());
        return false;
    });
}

void frm7GlfAForm::Label1_MouseDown(int index)
{
    if (index < 1 || size_t(index) >= graph.Label1.size()) return;
    graph.Label1[size_t(index)].BorderStyle = 1;
    Repaint();
}

void frm7GlfAForm::Label1_MouseUp(int index)
{
    if (index < 1 || size_t(index) >= graph.Label1.size()) return;
    graph.Label1[size_t(index)].BorderStyle = 0;
    Repaint();
}

double frm7GlfAForm::StripY(double y) const { return y - frm7GlfAGraph::kStripHeight * graph.ratio; }

void frm7GlfAForm::Picture2_MouseDown(int, double x, double y)
{
    pressed_ = frm7GlfAGraph::SlotAt(graph, x, StripY(y));
    released_ = 0;
    if (pressed_) Label1_MouseDown(pressed_);
}

void frm7GlfAForm::Picture2_MouseUp(int, double x, double y)
{
    released_ = frm7GlfAGraph::SlotAt(graph, x, StripY(y));
    if (pressed_) Label1_MouseUp(pressed_);
}

void frm7GlfAForm::Picture2_Click()
{
    const int index = pressed_ == released_ ? pressed_ : 0;
    pressed_ = 0;
    released_ = 0;
    if (index) Label1_Click(index);
}

// ---------------------------------------------------------------- scrolling

void frm7GlfAForm::HScroll1_Change()
{
    HScroll1.setMax(100);
    HScroll1.setMin(0);
    HScroll1.LargeChange = 10;
    HScroll1.SmallChange = 2;
    frm7GlfAGraph::ScrollTo(graph, values, CountGraphRows(), HScroll1.Value());
    Repaint();
    graphaccessible::changed(Picture2.widget());
}
