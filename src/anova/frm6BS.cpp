/*
 * Drives the analysis-of-variance step screen: one grid is taken through pooling of the errors,
 * evaluation, contribution ratios and the handover to the evaluation screen. The stage reached is
 * held in the enabled states of the buttons; each stage's handler disables its own button and
 * enables the next, and the click on the grid and the step back read those states. Before a stage
 * changes the grid, its texts and row numbers are copied into a snapshot, from which that stage
 * can be undone. The error terms found by the evaluation go to the program's shared variables and
 * are read from there for the contribution ratios. Layout works in twips, from a design 10000 wide
 * and from column widths recorded when the grid is laid out.
 */
#include "anova/frm6BS.h"

#include <algorithm>
#include <cmath>

#include <QWidget>

#include "anova/AnovaConstruction.h"
#include "anova/AnovaFile.h"
#include "anova/AnovaNext.h"
#include "anova/frm5DBfAnova.h"
#include "anova/frm6BSEvaluate.h"
#include "anova/frmHalfNormal.h"
#include "anova/frm6BSPool.h"
#include "anova/mdlFGridPrt.h"
#include "anova/mdlITensha.h"
#include "anova/mdlKurankankei.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "datasheet/frm5DBf.h"
#include "guidance/basCase16.h"
#include "platform/app.h"
#include "platform/geometryhold.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/pointer.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "shell/basAll.h"
#include "shell/basApi.h"
#include "shell/basHyoudai.h"
#include "shell/bascmdBack.h"
#include "anova/bascmdBackAnova.h"
#include "anova/mdlColorAnova.h"
#include "shell/mdlDeclare.h"
#include "shell/reportmenu.h"
#include "shell/studyreport.h"
#include "shell/steplayout.h"
#include "shell/stepscreens.h"

frm6BSForm::frm6BSForm()
    : StepForm("frm6BS", {"Toolbar2", "menuFile", "FileMnuIndex", "mnuHelp", "mnuHelpIndex",
                          basBnksDeclare::StepAnova, 6})
{
    // Left by its way back and opened again on the way forward: its window is kept.
    KeptAcrossVisits = true;
    cmdGtougou.Click = [this] { cmdGtougou_Click(); };
    cmdFhyouka.Click = [this] { cmdFhyouka_Click(); };
    cmdKiyo.Click = [this] { cmdKiyo_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    flxGrid.Click = [this] { flxGrid_Click(); };
    formVewItem.Click = [this](int i) { formVewItem_Click(i); };
    PutStepControlsLast({&cmdNext});
}

// ------------------------------------------------------------------ design

void frm6BSForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    // The lambda reads the title when it is called, so a caption changed by a new study or a file
    // read is the one reported.
    reportmenu::AddTableItems(*this, FileMenu, &FileItems[5], [this] {
        return std::vector<reportmenu::ScreenTable>{{&flxGrid, LabelJmei.Caption(), {}}};
    });
    studyreport::AddReportItem(*this, FileMenu, &FileItems[5]);
    formVew.setCaption(QStringLiteral("フォームビュウ(&V)"));
    // The empty first entry lets the menu index run from 1 to 4, the numbers formVewItem_Click
    // receives. Item 4 alone starts enabled, and the handler ignores the other indexes.
    const QString views[] = {QString(), QStringLiteral("要因評価(&C)"), QStringLiteral("工程平均まとめ(&K)"),
                             QStringLiteral("バックデータ(&D)"), QStringLiteral("閉じる(&S)")};
    for (int i = 1; i <= 4; ++i) {
        formVewItem[i].setCaption(views[i]);
        formVewItem[i].setEnabled(i == 4);
        formVew.add(formVewItem[i]);
    }
    pf::MenuItem& halfNormal = ownMenuItem(QStringLiteral("mnuHalfNormal"));
    halfNormal.setCaption(QStringLiteral("効果の半正規プロット(&H)"));
    halfNormal.Click = [] { halfnormalview::ShowForStudyInForce(); };
    formVew.insert(halfNormal, &formVewItem[4]);
    BuildHelpMenu();
    setMenuBar({&FileMenu, &formVew, &HelpMenu});

    AddFileButtons();
    AddSeparator();
    AddPlace("cmdback", 1400);
    AddPlace("cmdnext", 1400);
    Toolbar1.Align = 0;
    Toolbar1.Move(300, 5000, 9400, 420);
    // These keys are looked up again by PlaceStepButtons, which sets the widths and lays the
    // controls over the places; a key changed here must be changed there too.
    const char* places[] = {"cmdgtougou", "cmdfhyouka", "cmdkiyo", "cmdSpc", "optsyokyo", "optmarutuika", "optkometuika"};
    for (const char* p : places) Toolbar1.addButton({p, "", "", 4, true, true, 0, 1000});

    cmdGtougou.setCaption(QStringLiteral("Σe"));
    cmdFhyouka.setCaption(QStringLiteral("Cal"));
    cmdFhyouka.setEnabled(false);
    cmdKiyo.setCaption(QStringLiteral("k%"));
    cmdKiyo.setEnabled(false);
    cmdSpc.setVisible(false);
    optSyokyo.setCaption(QStringLiteral("χ"));
    optSyokyo.setEnabled(false);
    optMarutuika.setCaption(QStringLiteral("○"));
    optMarutuika.setEnabled(false);
    optKometuika.setCaption(QStringLiteral("*"));
    optKometuika.setEnabled(false);
    // The hidden option stands for "no editing tool": flxGrid_Click tests the three visible
    // options and has no branch for this one. The step handlers select it after each stage, so
    // that a tool has to be chosen anew.
    Option1.setVisible(false);
    Option1.setDesignValue(true);
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdNext.setCaption(QStringLiteral("▶"));
    cmdNext.setEnabled(false);
    for (pf::TextBox* t : {&Text1, &Text2, &Text3}) t->setVisible(false);
    Text1.setText(QStringLiteral("○"));
    Text3.setText(QStringLiteral("*"));

    LabelJmei.setBackStyle(0);
    LabelJmei.Move(300, 476.7, 6000, 300);
    LabelJmei.setFontSize(11);
    LabelJmei.setFontBold(true);
    Label2.setBackStyle(0);
    Label2.setCaption(QStringLiteral("＊　 ：　 5 ％ ，　＊＊ ： 1 ％"));
    Label2.setAlignment(1);
    Label2.Move(6500, 476.7, 3200, 300);
    flxGrid.Move(300, 776.7, 9400, 4000);
    AddStatusPanels(QString());
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
}

void frm6BSForm::SetToolTips()
{
    cmdGtougou.setToolTipText(QStringLiteral("誤差（〇印）を決定後このボタンをクリック"));
    cmdFhyouka.setToolTipText(QStringLiteral("計算します"));
    cmdKiyo.setToolTipText(QStringLiteral("寄与率を表示します"));
    optSyokyo.setToolTipText(QStringLiteral("○*消去　これを押してから　表中の　○　or　*　をクリック"));
    optMarutuika.setToolTipText(QStringLiteral("○追加　これを押してから　選択欄をクリック"));
    optKometuika.setToolTipText(QStringLiteral("*追加　これを押してから評価欄をクリック"));
    cmdNext.setToolTipText(QStringLiteral("工程平均算出画面へ"));
}

// Places title, legend and grid for the window's present size, then has the columns laid out for
// the grid's width. It needs ToolbarAllowance set beforehand, because the grid's height is what
// remains after the title, the status bar and that allowance.
void frm6BSForm::LayoutAnovaGrid()
{
    LabelJmei.setCaption(mdlDeclare::StudyTitle + QStringLiteral("   分散分析表"));
    LabelJmei.setTop(476.7);
    flxGrid.setLeft(300);
    flxGrid.setTop(LabelJmei.Top() + LabelJmei.Height());
    flxGrid.setWidth(Width() - 600);
    flxGrid.setHeight(Height() - (StatusBar1.Height() + LabelJmei.Height() + ToolbarAllowance + 1134));
    LabelJmei.setLeft(flxGrid.Left());
    LabelJmei.setWidth(std::max(1000.0, flxGrid.Width() - Label2.Width()));
    Label2.setTop(LabelJmei.Top());
    Label2.setLeft(flxGrid.Left() + flxGrid.Width() - Label2.Width());
    mdlITensha::LayoutAnovaGrid(flxGrid, int(flxGrid.Width()));
    // The widths as laid out are the base for every later FitColumns. They must be recorded after
    // the columns are laid out and before a fit changes them.
    LaidOutWidths.clear();
    for (int c = 0; c < flxGrid.Cols(); ++c) LaidOutWidths.push_back(flxGrid.ColWidth(c));
}

// Hands over the recorded widths, not the current ones, so that a fit does not start from the
// result of the one before. The window is adjusted only if widths have been recorded and the fit
// reports true.
void frm6BSForm::FitColumns()
{
    if (LaidOutWidths.empty() || !steplayout::FitColumnsToFont(flxGrid, LaidOutWidths)) return;
    FitWidthToColumns();
}

// Sizes the window for a freshly built table, counting five rows beyond the last "St" row. StL
// gives 0 when there is no such row, and the count is then 5.
void frm6BSForm::FitToNewTable()
{
    const pf::GeometryHold oneRequest(*this);
    FitColumns();
    steplayout::f6GamenCyousei(*this, flxGrid, frm5DBfAnova::StL(flxGrid) + 5);
}

// Widens the window to show every column, or brings it back to the laid-out width when less is
// needed. The columns are fitted first, as the need is taken from the grid's total width.
void frm6BSForm::FitWidthToColumns()
{
    if (!isLoaded()) return;
    const double margins = 600;  // the grid's left and right margins in the window
    const double bar = flxGrid.innerArea().vBar ? flxGrid.scrollBarTwipsX() : 0;
    const double need = flxGrid.totalWidth() + 2 * flxGrid.borderTwipsX() + bar + margins;
    // The width stays between the laid-out width and the display's width. On a display 20000 wide,
    // a need of 8000 gives 10000, 12000 gives 12000 and 25000 gives 20000; on one 9000 wide the
    // result is 9000 whatever the need.
    const double laidOut = std::min(10000.0, pf::screenWidth());
    const double width = std::min(std::max(need, laidOut), std::max(laidOut, pf::screenWidth()));
    // A difference below one pixel would not show, so the window is left where it is and nothing
    // is laid out again.
    if (std::abs(width - Width()) < pf::twipsPerPixelX()) return;
    const pf::GeometryHold oneRequest(*this);  // wider and centred at once
    setWidth(width);
    setLeft((pf::screenWidth() - Width()) / 2);
    flxGrid.setWidth(Width() - margins);
    LabelJmei.setWidth(std::max(1000.0, flxGrid.Width() - Label2.Width()));
    Label2.setLeft(flxGrid.Left() + flxGrid.Width() - Label2.Width());
    Toolbar1.setWidth(flxGrid.Width());
    PlaceStepButtons();
    DockStatusBar();
}

// Shares the band among six equal buttons and the narrow place "cmdSpc". With a band of 9400, a
// ratio of 1 and 15 twips to the pixel, each button gets (9400 - 283.5 - 60) / 6, about 1509.
// WidthRatio must be set before, and the places need their widths before the controls are laid on
// them.
void frm6BSForm::PlaceStepButtons()
{
    // The band's buttons start 2 pixels in; as much stays free at its end.
    const double w = (Toolbar1.Width() - 283.5 - 4 * pf::twipsPerPixelX()) * WidthRatio / 6;
    const char* places[] = {"cmdgtougou", "cmdfhyouka", "cmdkiyo", "optsyokyo", "optmarutuika", "optkometuika"};
    for (const char* p : places) Toolbar1.Buttons(QString::fromLatin1(p)).Width = w;
    Toolbar1.Buttons(QStringLiteral("cmdSpc")).Width = 283.5 * WidthRatio;
    Toolbar1.refreshButtons();
    LayButtonsOnPlaces(Toolbar1, {{"cmdgtougou", &cmdGtougou}, {"cmdfhyouka", &cmdFhyouka}, {"cmdkiyo", &cmdKiyo},
                                  {"cmdSpc", &cmdSpc}, {"optsyokyo", &optSyokyo}, {"optmarutuika", &optMarutuika},
                                  {"optkometuika", &optKometuika}});
    // The place keeps its width as a gap between the stage buttons and the editing options, while
    // the control lying on it stays hidden.
    cmdSpc.setVisible(false);
}

void frm6BSForm::Form_Load()
{
    ToolbarAllowance = 435;
    basHyoudai::SetStepCaption(*this, 7, QString());
    // Centred on the display, at most as wide as the table is laid out for: one move.
    const double width = std::min(10000.0, pf::screenWidth());
    // The share of the design width of 10000 that the display allows: 1 on a display at least that
    // wide, 0.9 on one 9000 wide. PlaceStepButtons scales the buttons by it.
    WidthRatio = width / 10000;
    Move((pf::screenWidth() - width) / 2, (pf::screenHeight() - 6250) / 2, width, 6250);
    ErrorTermFailed = 0;
    SplitStageCount = 0;
    optSyokyo.setEnabled(true);
    optMarutuika.setEnabled(true);
    Option1.setValue(true);
    // Must be read before ColourStepButtons runs: that call paints an enabled button lavender, and
    // the lavender would then be kept as the colour for disabled buttons.
    NormalBackColor = cmdGtougou.BackColor();
    ColourStepButtons();
    LayoutAnovaGrid();
    Toolbar1.Move(flxGrid.Left(), flxGrid.Top() + flxGrid.Height(), flxGrid.Width(), Toolbar1.Height());
    HighlightAnovaNext();
    mdlColor::HighlightAnovaScreen();
    bascmdBack::HighlightBackButtonAnova(*this);
    Toolbar2.Buttons(QStringLiteral("cmdback")).Width = 1400;
    Toolbar2.Buttons(QStringLiteral("cmdnext")).Width = 1400;
    Toolbar2.refreshButtons();
    LayButtonsOnPlaces(Toolbar2, {{"cmdback", &cmdBack}, {"cmdnext", &cmdNext}});
    SetToolTips();
    PlaceStepButtons();
    DockStatusBar();
    // As high as the display's area holds it with its frame, from the area's top.
    Move(Left(), pf::availableAreaTwips().top(), Width(), pf::tallestWindowHeight());
    // The layout above was reckoned for a height of 6250; this fits the grid, and the band below
    // it, to the height just set.
    Form_Resize();
}

void frm6BSForm::Form_Resize()
{
    if (!isLoaded()) return;
    // The grid takes the height left over by title, status bar and bands. If 300 twips or less
    // remain it keeps its former height, so a very low window cannot give it a negative one; the
    // band follows its lower edge either way.
    const double h = Height() - (LabelJmei.Top() + LabelJmei.Height() + StatusBar1.Height() + ToolbarAllowance + 850.5);
    if (h > 300) flxGrid.setHeight(h);
    Toolbar1.setTop(flxGrid.Top() + flxGrid.Height());
    PlaceStepButtons();
    DockStatusBar();
}

void frm6BSForm::Form_Unload(int&)
{
    // cmdBack_Click sets this flag while it runs, so an unloading it brings about returns here at
    // once instead of starting a second step back.
    if (backRunning_) return;
    if (basBnksDeclare::InGoToTop()) {
        // "トップへ" closes every step: the data screen is not shown again.
        frm5DBf.object().PrgN = 0;
        ViewedFromEvaluation = false;
        return;
    }
    cmdBack_Click();
}

// The rectangle, in display pixels, around the visible rows with one of the given symbols; an
// empty list takes every visible row. It is a union, so rows lying between two matches are covered
// as well. It is empty when the grid is not on display or no row matches.
QRect frm6BSForm::RowsOnDisplay(const QStringList& symbols) const
{
    const QWidget* w = flxGrid.widget();
    const QWidget* win = window();
    if (!w || !win || !w->isVisible()) return {};
    const QPoint at = win->geometry().topLeft() + w->mapTo(win, QPoint(0, 0));
    const double inner = flxGrid.innerArea().height;
    QRect rows;
    for (int r = flxGrid.FixedRows(); r < flxGrid.Rows(); ++r) {
        if (!flxGrid.RowIsVisible(r)) continue;
        if (!symbols.isEmpty() && !symbols.contains(flxGrid.TextMatrix(r, 1).trimmed())) continue;
        // Cuts a row scrolled partly out of view to the grid's inner area. A row from 3800 to 4100
        // in an area 4000 high counts with 200 twips; one with nothing left is skipped.
        const double top = std::max(0, flxGrid.RowPos(r)), bottom = std::min(inner, double(flxGrid.RowPos(r + 1)));
        if (bottom <= top) continue;
        const int y = pf::toPixelsY(flxGrid.borderTwipsY() + top);
        rows |= QRect(at.x(), at.y() + y, w->width(), std::max(1, pf::toPixelsY(bottom - top)));
    }
    return rows;
}

void frm6BSForm::Form_MouseDown(int button, int, double, double)
{
    if (button == 2) basCase16::GuideStep7([this](const QStringList& s) { return RowsOnDisplay(s); });
}

// ------------------------------------------------------------------ states and colours

void frm6BSForm::ColourByEnabled(pf::Control& c)
{
    c.setBackColor(c.Enabled() ? mdlColor::PaleLavender : NormalBackColor);
}

// Colours the button only when it is enabled; a disabled one keeps the colour it has, unlike in
// ColourByEnabled.
void frm6BSForm::HighlightAnovaNext()
{
    if (cmdNext.Enabled())
        cmdNext.setBackColor(mdlColor::PaleLavender);
}

void frm6BSForm::ColourStepButtons()
{
    for (pf::Control* c : std::initializer_list<pf::Control*>{&cmdGtougou, &cmdFhyouka, &cmdKiyo, &optSyokyo,
                                                               &optMarutuika, &optKometuika})
        ColourByEnabled(*c);
}

// Gathers the shared study state afresh on each call, so pooling, evaluation and ratios each work
// with the values then in force and nothing has to be kept in step here.
anova::StepSettings frm6BSForm::Settings() const
{
    anova::StepSettings s;
    s.SplitPlotFlag = basBnksDeclare::SplitPlotFlag;
    s.GroupSize = basBnksDeclare::GroupSize;
    s.OuterFactorDf = mdlDeclare::OuterFactorDf;
    // The outer factor's option as the conditions' confirmation (or the plan's call-up) left
    // it; without either, whether the study has outer levels.
    const auto& conditions = basAll::ConditionsState;
    // Option 0 stands for a study with the outer factor, 1 for one without. An empty entry 9 means
    // that no choice was recorded, and the degrees of freedom decide: 2 gives 0, and 0 gives 1. If
    // a choice was recorded but neither entry is true, the default of StepSettings stays.
    if (conditions[9].isEmpty()) s.OuterOption = mdlDeclare::OuterFactorDf > 0 ? 0 : 1;
    else if (conditions[9].toBool()) s.OuterOption = 0;
    else if (conditions[10].toBool()) s.OuterOption = 1;
    s.AnovaBaseRow = 17;
    s.AnovaEndRow = mdlDeclare::OuterFactorDf > 0 ? 35 : 19;
    s.SplitStageRows = mdlITensha::state.SplitStageRows;
    s.SplitBlockEndRow = mdlITensha::state.SplitBlockEndRow;
    s.OuterBlockEndRow = mdlITensha::state.OuterBlockEndRow;
    s.VarianceDecimals = mdlDeclare::RepetitionsVary == 1 ? 4 : 2;
    return s;
}

namespace {
// SplitStageCount is not among the shared variables. The form keeps it from the evaluation, and
// cmdKiyo_Click adds it to these terms itself.
anova::ErrorTerms currentTerms()
{
    anova::ErrorTerms t;
    t.ErrorVariance1 = mdlDeclare::ErrorVariance1;
    t.ErrorDf1 = mdlDeclare::ErrorDf1;
    t.ErrorVariance2 = mdlDeclare::ErrorVariance2;
    t.ErrorDf2 = mdlDeclare::ErrorDf2;
    t.SplitErrorVariance = basBnksDeclare::SplitErrorVariance;
    t.SplitErrorDf = basBnksDeclare::SplitErrorDf;
    return t;
}
// Called only after an evaluation that succeeded. Evaluate works on a local copy, so a failed one
// leaves the shared error terms as they were.
void storeTerms(const anova::ErrorTerms& t)
{
    mdlDeclare::ErrorVariance1 = t.ErrorVariance1;
    mdlDeclare::ErrorDf1 = t.ErrorDf1;
    mdlDeclare::ErrorVariance2 = t.ErrorVariance2;
    mdlDeclare::ErrorDf2 = t.ErrorDf2;
    basBnksDeclare::SplitErrorVariance = t.SplitErrorVariance;
    basBnksDeclare::SplitErrorDf = t.SplitErrorDf;
}
} // namespace

void frm6BSForm::growToSt()
{
    // The window's new width, height and place reach it as one request.
    const pf::GeometryHold oneRequest(*this);
    mdlKurankankei::ShowFilledRows(flxGrid);
    FitColumns();
    // By now the rows are shown and the columns fitted, so a RuntimeError from the sizing is
    // dropped and the stage goes on with the table, without the window being fitted to it.
    try {
        steplayout::f6GamenBiCyousei(*this, flxGrid, mdlKurankankei::StRow(flxGrid) + 5);
    } catch (const pf::RuntimeError&) {
    }
}

// ------------------------------------------------------------------ the steps

void frm6BSForm::cmdGtougou_Click()
{
    // Taken before PoolErrors writes to the grid, so it also holds the candidate marks chosen in
    // column 8, and undoing the pooling brings them back.
    GridBeforePooling = take();
    frm6BSPool::PoolErrors(flxGrid, Settings());
    cmdFhyouka.setVisible(true);
    growToSt();
    cmdFhyouka.setEnabled(true);
    optSyokyo.setEnabled(false);
    optMarutuika.setEnabled(false);
    Option1.setValue(true);
    cmdGtougou.setEnabled(false);
    ColourStepButtons();
    basCase16::GuideStep8([this](const QStringList& s) { return RowsOnDisplay(s); });
}

// Evaluates the pooled table. On success the terms are stored and the ratios become available; on
// failure the message is shown and the screen returns to the choice of candidates, with the button
// for pooling enabled again.
void frm6BSForm::cmdFhyouka_Click()
{
    GridBeforeEvaluation = take();
    anova::ErrorTerms terms = currentTerms();
    const frm6BSEvaluate::Outcome o = frm6BSEvaluate::Evaluate(flxGrid, Settings(), terms);
    if (o.failed) {
        pf::MsgBox(o.message);
        ErrorTermFailed = -1;
    }
    if (ErrorTermFailed == -1) {
        cmdFhyouka.setEnabled(false);
        cmdGtougou.setEnabled(true);
        optSyokyo.setEnabled(true);
        optMarutuika.setEnabled(true);
        // Restores the texts from column 2 on and the rows' numbers, undoing whatever the failed
        // evaluation had written there. Columns 0 and 1, the second of which holds the symbols,
        // are left alone.
        put(GridBeforeEvaluation, 2);
        FitColumns();
        ColourStepButtons();
        ErrorTermFailed = 0;
        return;
    }
    storeTerms(terms);
    SplitStageCount = terms.SplitStageCount;
    growToSt();
    cmdKiyo.setEnabled(true);
    optSyokyo.setEnabled(false);
    optMarutuika.setEnabled(false);
    Option1.setValue(true);
    cmdFhyouka.setEnabled(false);
    ColourStepButtons();
    basCase16::GuideStep9([this](const QStringList& s) { return RowsOnDisplay(s); });
}

// The last stage on this table. It opens the way to the next screen and enables the eraser and the
// "*" option; with pooling disabled, flxGrid_Click then accepts changes in column 6 alone.
void frm6BSForm::cmdKiyo_Click()
{
    GridBeforeContribution = take();
    anova::ErrorTerms terms = currentTerms();
    terms.SplitStageCount = SplitStageCount;
    frm6BSKiyo::Contribute(flxGrid, Settings(), terms);
    FitColumns();
    cmdNext.setEnabled(true);
    cmdKiyo.setEnabled(false);
    optSyokyo.setEnabled(true);
    optKometuika.setEnabled(true);
    Option1.setValue(true);
    cmdNext.setBackColor(cmdNext.Enabled() ? mdlColor::PaleLavender : BackColor());
    ColourStepButtons();
    mdlColor::HighlightAnovaScreen();
    basCase16::GuideStep10([this](const QStringList& s) { return RowsOnDisplay(s); });
}

void frm6BSForm::flxGrid_Click()
{
    // Candidates "○" are edited in the selection column before pooling, the marks "*" in
    // the evaluation column after the contribution ratios; a click elsewhere changes
    // nothing, so a symbol or a value can never be overwritten.
    const int r = flxGrid.Row(), c = flxGrid.Col();
    if (r < 1 || r >= flxGrid.Rows()) return;
    // At most one of the two can hold, as they ask for different columns. After pooling and before
    // the ratios neither does, because both controls are then disabled, and a click changes
    // nothing.
    const bool candidates = cmdGtougou.Enabled() && c == 8;
    const bool marks = optKometuika.Enabled() && c == 6;
    // The eraser works in whichever column is open, while "○" goes into column 8 and "*" into
    // column 6. A new "○" also needs a row whose symbol TakesCandidateMark accepts; erasing has no
    // such condition.
    if (optSyokyo.Value() && optSyokyo.Enabled() && (candidates || marks)) {
        flxGrid.setTextMatrix(r, c, Text2.Text());
    } else if (optMarutuika.Value() && optMarutuika.Enabled() && candidates &&
               frm6BSPool::TakesCandidateMark(flxGrid.TextMatrix(r, 1))) {
        Text1.setText(QStringLiteral("○"));
        flxGrid.setTextMatrix(r, c, Text1.Text());
    } else if (optKometuika.Value() && optKometuika.Enabled() && marks) {
        Text3.setText(QStringLiteral("*"));
        flxGrid.setTextMatrix(r, c, Text3.Text());
    }
}

void frm6BSForm::cmdNext_Click()
{
    basCyk16::ArrayLevelsToNumbers();
    // The row order has to be dealt with before the grid is handed over, since the evaluation
    // screen builds its level tables from the rows as it finds them.
    frm6BSPool::RestoreRowOrder(flxGrid, Settings());
    // The evaluation screen builds its level tables from this table and takes over.
    anova::OpenEvaluation(flxGrid, frm5DBfForm::AnovaInputs(), *this);
}

// Takes back one stage per call, or leaves for the data screen when nothing has been pooled. The
// enabled control tells which stage was the last.
void frm6BSForm::cmdBack_Click()
{
    // A step back stops a demonstration, whichever stage it takes back.
    basApi::StopDemonstration();
    backRunning_ = true;
    // The destructor clears the flag on every way out, the early return and an exception included.
    // A flag left set would make Form_Unload ignore each later closing.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    if (cmdGtougou.Enabled()) {
        bascmdBack::UnloadAndShow(*this, *frm5DBf);
        frm5DBf->PrgN = 0;
        frm5DBf->ProgressBar1.setVisible(false);
        return;
    }
    // An enabled cmdFhyouka means that pooling was the last stage done, cmdKiyo the evaluation,
    // and optKometuika the ratios. A new stage needs its own branch here and its own snapshot.
    if (cmdFhyouka.Enabled()) {
        bascmdBack::ResetAnovaScreenG();
    } else if (cmdKiyo.Enabled()) {
        bascmdBack::ResetAnovaScreen();
    } else if (optKometuika.Enabled()) {
        bascmdBack::ResetAnovaScreenK();
        mdlColor::HighlightAnovaScreen();
    }
    // The table taken back may have other blank rows than the one just shown, so the hiding is
    // worked out again before the columns are fitted to the texts.
    mdlKurankankei::HideBlankRows(flxGrid);
    mdlKurankankei::ShowFilledRows(flxGrid);
    FitColumns();
    ColourStepButtons();
}

void frm6BSForm::formVewItem_Click(int index)
{
    if (index != 4) return;
    if (ViewedFromEvaluation) {
        Hide();
    } else if (stepscreens::ShowsForReading(stepscreens::Step::Confirmation)) {
        Hide();
        // The confirmation screen as it was left: a step screen like any other, whose
        // own windows (the print dialog, the graph) take input beside it.
        stepscreens::Loaded(stepscreens::Step::Confirmation)->Show();
    }
}

// The flag alone is not enough: the evaluation screen must still be loaded, or there would be no
// screen to go back to once this one is hidden.
bool frm6BSForm::Viewed() const
{
    return (ViewedFromEvaluation && stepscreens::Loaded(stepscreens::Step::Evaluation)) ||
           stepscreens::ShowsForReading(stepscreens::Step::Confirmation);
}

// While the table is open for reading, the close box acts as the menu's close item and hides the
// window. Unloading it would run Form_Unload, which takes a stage back.
void frm6BSForm::CloseBox()
{
    if (Viewed()) formVewItem_Click(4);
    else StepForm::CloseBox();
}

// ------------------------------------------------------------------ snapshots

frm6BSForm::Snapshot frm6BSForm::take() const
{
    // Row 0, the heading, is left out, so entry i belongs to grid row i + 1. The row's attached
    // numbers are copied with its texts because later stages calculate from those numbers, not
    // from the rounded cells.
    Snapshot s;
    const int rows = flxGrid.Rows(), cols = flxGrid.Cols();
    s.reserve(size_t(std::max(0, rows - 1)));
    for (int r = 1; r < rows; ++r) {
        SnapshotRow row;
        row.cells.reserve(cols);
        for (int c = 0; c < cols; ++c) row.cells << flxGrid.TextMatrix(r, c);
        row.numbers = flxGrid.RowData(r);
        s.push_back(std::move(row));
    }
    return s;
}

// Writes a snapshot into the rows the grid has now, without changing their count. Rows beyond the
// snapshot are blanked: with 30 entries and grid rows 1 to 32, rows 31 and 32 lose texts and
// numbers. Entries beyond the grid are dropped.
void frm6BSForm::put(const Snapshot& s, int firstCol)
{
    for (int r = 1; r < flxGrid.Rows(); ++r) {
        const size_t i = size_t(r - 1);
        for (int c = firstCol; c < flxGrid.Cols(); ++c)
            flxGrid.setTextMatrix(r, c, i < s.size() && c < s[i].cells.size() ? s[i].cells[c] : QString());
        // The numbers are put back whatever firstCol is; texts restored without them would show
        // one table while the next stage calculated from another.
        flxGrid.setRowData(r, i < s.size() ? s[i].numbers : std::any());
    }
}

// Each of the three undoes one stage: this one the evaluation, _G the pooling and _K the
// contribution ratios. Before its stage has run, a snapshot is empty, and putting it back would
// blank the table.
void frm6BSForm::LoadFlxGrid() { put(GridBeforeEvaluation); }
void frm6BSForm::LoadFlxGrid_G() { put(GridBeforePooling); }
void frm6BSForm::LoadFlxGrid_K() { put(GridBeforeContribution); }

// ------------------------------------------------------------------ file and printing

bool frm6BSForm::FileWrite()
{
    // A failed write ends in a message and false, so the caller can tell that the table was not
    // saved.
    try {
        AnovaFile::Write(Myfile, AnovaFile::FromGrid(flxGrid, LabelJmei.Caption()));
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    return true;
}

bool frm6BSForm::Fileread()
{
    AnovaFile::Contents c;
    // The file is read and parsed into c first. If that fails, the grid and the title still show
    // the former table.
    try {
        c = AnovaFile::Parse(pf::loadFileBytes(Myfile), Myfile);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    AnovaFile::Apply(flxGrid, c);
    LabelJmei.setCaption(c.title);
    FitColumns();
    return true;
}

void frm6BSForm::Smartprint()
{
    try {
        mdlFGridPrt::PrintFlexGridPage(pf::Printer(), flxGrid, 10, flxGrid.Left(), flxGrid.Top(), LabelJmei.Caption(),
                                       Label2.Caption());
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
    }
}

// ------------------------------------------------------------------ demonstration

int frm6BSForm::RowOfSymbol(const QString& symbol) const
{
    // The last matching row wins, and 0 means none, which is free for this use because the search
    // starts at row 1. The text must match exactly; spaces are not trimmed here as they are in
    // RowsOnDisplay.
    int found = 0;
    for (int r = 1; r < flxGrid.Rows(); ++r)
        if (flxGrid.TextMatrix(r, 1) == symbol) found = r;
    return found;
}

// A row number outside the table's body is ignored, which covers the 0 RowOfSymbol gives for a
// missing symbol.
void frm6BSForm::ScrollRowIntoView(int row)
{
    if (row < flxGrid.FixedRows() || row >= flxGrid.Rows()) return;
    // A row can count as visible while its lower part is cut off, so its bottom edge is compared
    // with the inner height as well.
    if (flxGrid.RowIsVisible(row) && flxGrid.RowPos(row) + flxGrid.RowHeight(row) <= flxGrid.innerArea().height)
        return;
    // Leaves three rows above the target where there are that many: row 20 gives top row 17, while
    // row 2 gives the first row below the headings.
    flxGrid.setTopRow(std::max(flxGrid.FixedRows(), row - 3));
}

// The script is a list of ticks with their actions. Case 1 first marks two candidates and then
// presses the four step buttons; case 2 presses the buttons alone; for any other case the list is
// empty.
std::vector<StepForm::DemoAction> frm6BSForm::DemoTable()
{
    std::vector<DemoAction> table;
    int step = 1;
    if (basApi::DemoCase == 1) {
        // The candidates "○" in the selection column of the rows of AC and RD, the rows
        // found by their symbols at the tick.
        auto pointAtCandidate = [this](const char* symbol, bool click) {
            // A symbol missing from the table gives row 0, and the action then does nothing.
            if (const int r = RowOfSymbol(QString::fromLatin1(symbol)))
                click ? pf::clickAt(flxGrid, r, 8) : pf::pointAt(flxGrid, r, 8);
        };
        AddPointAndClick(table, 1, optMarutuika);
        table.push_back({4, [pointAtCandidate] { pointAtCandidate("AC", false); }});
        table.push_back({6, [pointAtCandidate] { pointAtCandidate("AC", true); }});
        // Scrolls one tick before the pointer moves to the row, so that the row is on display by
        // then.
        table.push_back({7, [this] { ScrollRowIntoView(RowOfSymbol(QStringLiteral("RD"))); }});
        table.push_back({8, [pointAtCandidate] { pointAtCandidate("RD", false); }});
        table.push_back({10, [pointAtCandidate] { pointAtCandidate("RD", true); }});
        step = 11;
    } else if (basApi::DemoCase != 2) {
        return table;
    }
    // The buttons start three ticks apart: at 11, 14, 17 and 20 in case 1, and at 1, 4, 7 and 10
    // in case 2.
    for (pf::Control* c : std::initializer_list<pf::Control*>{&cmdGtougou, &cmdFhyouka, &cmdKiyo, &cmdNext}) {
        AddPointAndClick(table, step, *c);
        step += 3;
    }
    // The end lies three ticks after the value step has reached, 23 or 13. An action added above
    // moves it, and these two numbers must move too.
    EndScriptAt(table, basApi::DemoCase == 1 ? 26 : 16);
    return table;
}
