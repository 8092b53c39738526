#include "datasheet/frm5DBf.h"

#include <algorithm>

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "datasheet/basKR5DBfPrint.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/basSuj.h"
#include "conditions/frm4RYN.h"
#include "lineargraph/frm2Stz2L.h"
#include "datasheet/AnovaPlan.h"
#include "datasheet/DataSheetFile.h"
#include "datasheet/PlanState.h"
#include "datasheet/analysislink.h"
#include "datasheet/anovahost.h"
#include "datasheet/basDateInput.h"
#include "guidance/basCase16.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/printsurface.h"
#include "platform/runtime.h"
#include "array/basBnksDeclare.h"
#include "platform/twips.h"
#include "shell/basAll.h"
#include "shell/basApi.h"
#include "shell/basFrameAll.h"
#include "shell/basHyoudai.h"
#include "lineargraph/basL16Only.h"
#include "shell/basPrtPreView.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/bascmdBack.h"
#include "array/bascmdBackArray.h"
#include "array/basAllArray.h"
#include "shell/frm0Start.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"
#include "shell/stepscreens.h"
#include "shell/mdlProTect.h"
#include "shell/reportmenu.h"

namespace {

constexpr pf::OleColor kLavender = pf::RGB(230, 230, 255);
constexpr pf::OleColor kPink = pf::RGB(255, 141, 241);
constexpr double kMaskExtra = 113.4 / 3;

} // namespace

AnovaConstruction::Inputs frm5DBfForm::AnovaInputs()
{
    AnovaConstruction::Inputs in;
    anova::AnovaPlan& p = in.plan;
    const PlanState::Assignment a = PlanState::AssignmentInForce();
    p.arraySymbols = a.symbols;
    p.factorNames = a.factorNames;
    p.graphBoxes = a.graphBoxes;
    p.SplitPlotFlag = basBnksDeclare::SplitPlotFlag;
    p.GroupSize = basBnksDeclare::GroupSize;
    // The conditions as their confirmation (or the plan's call-up) left them.
    p.outerFactorAbsentOption = basAll::ConditionsState[10].toBool();
    p.RepetitionsVary = mdlDeclare::RepetitionsVary;
    p.AnovaBaseRow = 17;
    p.AnovaEndRow = anova::AnovaEndRowFor(mdlDeclare::OuterFactorDf);
    in.repetitions = PlanState::SamplesPerRun().value_or(double(basDateInput::RepetitionCount));
    in.readArrayLevels = [] { basCyk16::ReadArrayScreen(); };
    return in;
}

frm5DBfForm::frm5DBfForm()
    : StepForm("frm5DBf", {"Toolbar2", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                           basBnksDeclare::StepDataInput, 5})
{
    cmdBack.Click = [this] { cmdBack_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    cmdYobidashi.Click = [this] { cmdYobidashi_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    menuFileIndex2.Click = [this](int i) { menuFileIndex2_Click(i); };
    Toolbar1.ButtonClick = [this](const QString& key) {
        if (key == QLatin1String("PRINT")) menuFileIndex2_Click(0);
    };
    Fgrid.KeyDown = [this](int& k, int s) { Fgrid_KeyDown(k, s); };
    Fgrid.KeyPress = [this](int& k) { Fgrid_KeyPress(k); };
    Fgrid.Scroll = [this] { Fgrid_Scroll(); };
    Fgrid.GotFocus = [this] { Fgrid_GotFocus(); };
    txtForEdit.KeyDown = [this](int& k, int s) { txtForEdit_KeyDown(k, s); };
    txtForEdit.KeyPress = [this](int& k) { txtForEdit_KeyPress(k); };
    txtForEdit.LostFocus = [this] { txtForEdit_LostFocus(); };
    txtForEdit.Change = [this] { txtForEdit_Change(); };
}

frm5DBfForm::~frm5DBfForm() = default;

void frm5DBfForm::ForgetFiles()
{
    Myfile.clear();
    dataFile_.clear();
    planFileName_.clear();
}

void frm5DBfForm::ResetRunState()
{
    if (isLoaded()) {
        quietUnload_ = true;
        Unload();
        quietUnload_ = false;
    }
    ForgetFiles();
    dataChangeCount_ = 0;
    recovery::Settled(QStringLiteral("l16"));
    dataSaved_ = lastSaveOk_ = planWritten_ = false;
    GridFocusCount = 0;
    PrgN = 0;
    YosiMuki = 1;
    JyouGe = 0;
    S = 0;
    PreviewRatio = 1;
    KeepPreviewPage = false;
    previewPage_ = 0;
    previewPlan_ = {};
    arrayConverted_ = false;
}

// ------------------------------------------------------------------ design

void frm5DBfForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    PrintItem(0).setCaption(QStringLiteral("印刷(&P)"));
    PrintItem(1).setCaption(QStringLiteral("印刷位置調整(&V)"));
    FileItem(4).add(PrintItem(0));
    FileItem(4).add(PrintItem(1));
    // The sheet's Ctrl+C is its own block copy (複写), which its paste writes back as it was;
    // the report's copy keeps the headings, marked for the sheet's paste.
    reportmenu::AddTableItems(
        *this, FileMenu, &FileItem(5),
        [this] {
            return std::vector<reportmenu::ScreenTable>{{&Fgrid, reportmenu::TitleOf(QStringLiteral("データ")),
                                                         DataSheetGrid::HeadingBoxRows(layout_, Fgrid.Cols()),
                                                         kSheetSource}};
        },
        false);
    // Every load starts with the file commands on (the start page's analysis entry turns
    // them off after the load, until a plan is called up).
    for (int i = 1; i <= 7; ++i) FileItem(i).setEnabled(true);
    for (int i = 0; i <= 1; ++i) PrintItem(i).setEnabled(true);
    menuAnalysis.setCaption(QStringLiteral("解析(&A)"));
    menuSnRatio.setCaption(QStringLiteral("ＳＮ比と感度(&N)"));
    menuSnRatio.Click = [this] {
        CellEditor.commitIfOpen();
        analysislink::OpenRatios();
    };
    menuAnalysis.add(menuSnRatio);
    menuSnRatio.setEnabled(true);
    BuildHelpMenu();
    setMenuBar({&FileMenu, &menuAnalysis, &HelpMenu});
    DesignToolbar();
    DesignSheet();
    DesignPreview();
    AddStatusPanels(QStringLiteral("サンプル数の入力について"));
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
}

void frm5DBfForm::DesignToolbar()
{
    // Buttons 1..7: OPEN, SAVE, PRINT, a separator, CUT, COPY, PASTE; then the places the
    // plan group, the back button and the analysis button lie over.
    AddFileButtons();
    Toolbar2.Buttons(QStringLiteral("OPEN")).ToolTipText = QStringLiteral("ファイルを開きます");
    Toolbar2.Buttons(QStringLiteral("SAVE")).ToolTipText = QStringLiteral("データを保存します");
    Toolbar2.Buttons(QStringLiteral("PRINT")).ToolTipText = QStringLiteral("印刷します");
    AddSeparator();
    Toolbar2.addButton({"CUT", QStringLiteral("切取"), QStringLiteral("切り取り")});
    Toolbar2.addButton({"COPY", QStringLiteral("複写"), QStringLiteral("コピー")});
    Toolbar2.addButton({"PASTE", QStringLiteral("貼付"), QStringLiteral("貼り付け")});
    AddPlace("KEIKAKU", 1300);
    AddPlace("cmdback", 1400);
    AddPlace("command1", 1400);
    KEIKAKU.setCaption(QString());
    cmdYobidashi.setContainer(&KEIKAKU);
    cmdYobidashi.setCaption(QStringLiteral("呼出"));
    cmdYobidashi.Move(0, 0, 800, 300);
    lblKEIHyoji.setContainer(&KEIKAKU);
    lblKEIHyoji.setCaption(QStringLiteral("計画"));
    lblKEIHyoji.Move(0, 0, 375, 200);
    cmdBack.setCaption(QStringLiteral("◀"));
    Command1.setCaption(QStringLiteral("分散分析表へ"));
    ProgressBar1.setVisible(false);
}

void frm5DBfForm::DesignSheet()
{
    LabelJmei.setContainer(&Frame2);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    LabelJmei.Move(1500, 150, 6800, 300);
    pf::FontSpec title;
    title.size = 12;
    title.bold = true;
    LabelJmei.setFont(title);
    // Frame1 starts as high as a sheet of more than seven columns, which centres the
    // usual sheets in Frame2.
    Frame1.setContainer(&Frame2);
    Frame1.setCaption(QString());
    Frame1.Move(1225, 600, 7350, 3850);
    Fgrid.setContainer(&Frame1);
    Fgrid.Move(0, 0, 7350, 3850);
    Fgrid.setRows(18);
    Fgrid.setCols(10);
    Fgrid.setFixedRows(2);
    Fgrid.setFixedCols(1);
    Fgrid.setFontSize(DataSheetGrid::kFontSize);
    txtForEdit.setContainer(&Frame1);
    txtForEdit.BorderStyle = 0;
    txtForEdit.setFontSize(DataSheetGrid::kFontSize);
    txtForEdit.setVisible(false);
    pf::FontSpec heading;
    heading.size = 12;
    for (int i = 0; i <= 9; ++i) {
        pf::TextBox& t = txtHyoji[i];
        t.setContainer(&Frame1);
        t.setFont(heading);
        t.setAlignment(2);
        t.setLocked(true);
        t.TabStop = false;
        t.setBackColor(pf::vbButtonFace);
        t.Move(0, 0, 1000, 360);
        t.setVisible(false);
    }
    pf::TextBox& k0 = txtKuRi[0];
    k0.setContainer(&Frame1);
    k0.setFont(heading);
    k0.setAlignment(2);
    k0.setLocked(true);
    k0.TabStop = false;
    k0.setBackColor(pf::vbButtonFace);
    k0.setVisible(false);
    txtMask.setContainer(&Frame1);
    txtMask.setLocked(true);
    txtMask.TabStop = false;
    txtMask.BorderStyle = 0;
    txtMask.setBackColor(pf::vbButtonFace);
    txtMask.setVisible(false);
    Command2.setContainer(&Frame2);
    Command2.setCaption(QStringLiteral("直交表変換確認"));
    Command2.Move(7700, 4450, 1800, 360);
    lblKeiKaku.setContainer(&Frame2);
    lblKeiKaku.setCaption(QStringLiteral("（個々の画面の保存はメニュより行って下さい）"));
    lblKeiKaku.setBackStyle(0);
    lblKeiKaku.Move(300, 4530, 4800, 240);
}

void frm5DBfForm::DesignPreview()
{
    DesignPreviewBar(Toolbar1, 5400, 4820,
                     {{&Command4, 600, 900, "次ページ"}, {&Combo1, 1520, 900, ""}, {&Command3, 2440, 780, "閉じる"},
                      {&Combo2, 3240, 900, ""}, {&Command5, 4160, 780, "用紙向"}});
    Combo1.Style = 0;
    Combo2.Style = 0;
    Combo1.setText(QStringLiteral("左右"));
    Combo2.setText(QStringLiteral("上下"));
    Command4.setEnabled(false);
    Picture1.Move(0, 420, 4000, 5657);
    Picture1.setVisible(false);
    Picture1.setBackColor(pf::vbWindowBackground);
    Timer2.setEnabled(false);
    Timer2.setInterval(1000);
}

// ------------------------------------------------------------------ load

void frm5DBfForm::Form_Load()
{
    arrayConverted_ = false;
    basHyoudai::SetStepCaption(*this, 6, QString());
    basFrameAll::LayoutResultForm(*this, Frame2, LabelJmei, Toolbar2, 150, 200.0f);
    Frame1.setTop((Frame2.Height() - Frame1.Height()) / 2);
    Command2.setTop(Frame2.Height() - 450);
    lblKeiKaku.setTop(Frame2.Height() - 370);
    LayoutSheet();
    Command1.setBackColor(kLavender);
    bascmdBack::HighlightBackButton(*this);
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    LayPlanGroup();
    if (mdlDeclare::RepetitionsVary != 0) {
        StatusBar1.SimpleText = DataSheetGrid::VaryingStatusText();
        StatusBar1.clearPanels();
        StatusBar1.addPanel({DataSheetGrid::VaryingStatusText(), 9000, 0, 1, QString()});
        StatusBar1.refreshPanels();
    } else {
        StatusBar1.setToolTipText(DataSheetGrid::ConstantStatusTip());
    }
    DockStatusBar();
    Combo1.Clear();
    Combo1.AddItem(QStringLiteral("中央"));
    for (int n = 10; n >= 1; --n) Combo1.AddItem(QString::number(n) + QStringLiteral("㎝"));
    Combo2.Clear();
    for (int n = 10; n >= 1; --n) Combo2.AddItem(QString::number(n) + QStringLiteral("㎝"));
    Combo1.setText(QStringLiteral("左右"));
    Combo2.setText(QStringLiteral("上下"));
    YosiMuki = 1;
}

void frm5DBfForm::LayoutSheet()
{
    DataSheetGrid::SheetSettings s;
    s.dataKind = mdlDeclare::DataKind;
    s.outerFactorDf = mdlDeclare::OuterFactorDf;
    s.repetitionsVary = mdlDeclare::RepetitionsVary;
    s.currentCols = Fgrid.Cols();
    s.repetitionCount = int(basDateInput::RepetitionCount);
    s.classified = basKRBnRui::ClassifiedMode == -1;
    s.classCount = basKRBnRui::ClassCount;
    s.sampleCount = basKRBnRui::SampleCount;
    if (s.dataKind >= 1 || s.classified) {
        frm4RYNForm& c = *frm4RYN;
        s.samplingText = c.Text4.Text();
        s.maximumText = c.Text5.Text();
        s.constantChosen = c.Option3[0].Value();
        s.varyingChosen = c.Option3[1].Value();
    }
    layout_ = DataSheetGrid::ComputeSheetLayout(s);
    Fgrid.setRedraw(false);
    DataSheetGrid::ApplySheetLayout(Fgrid, layout_);
    Fgrid.setRedraw(true);
    basDateInput::RepetitionCount = layout_.repetitionCount;
    Fgrid.setWidth(layout_.gridWidth);
    Fgrid.setHeight(layout_.gridHeight);
    if (layout_.classified && layout_.outer) {
        // The outer-level boxes lie above the grid, inside the frame.
        const double band = Fgrid.RowHeight(0);
        Frame1.setHeight(layout_.gridHeight + txtHyoji[0].Height());
        Frame1.setWidth(layout_.gridWidth);
        txtHyoji[0].setTop(0);
        txtHyoji[0].setHeight(band);
        Fgrid.Move(0, band);
    } else {
        Frame1.setHeight(layout_.gridHeight);
        Frame1.setWidth(layout_.gridWidth);
        Fgrid.Move(0, 0);
    }
    Frame1.setLeft((Frame2.Width() - Frame1.Width()) / 2);
    FitSheetAboveHint();
    PlaceHeadingBoxes();
    PlaceCornerMask();
}

void frm5DBfForm::FitSheetAboveHint()
{
    // The sheet stands whole between the title and the hint (and the button beside it):
    // where it reaches them it moves up, as far as the title allows, then its grid gives
    // up rows, which it scrolls to.
    constexpr double kGap = 60;
    double bottom = lblKeiKaku.Top();
    if (Frame1.Left() < Command2.Left() + Command2.Width() && Command2.Left() < Frame1.Left() + Frame1.Width())
        bottom = std::min(bottom, Command2.Top());
    bottom -= kGap;
    double over = Frame1.Top() + Frame1.Height() - bottom;
    if (over <= 0) return;
    Frame1.setTop(std::max(LabelJmei.Top() + LabelJmei.Height() + kGap, Frame1.Top() - over));
    over = Frame1.Top() + Frame1.Height() - bottom;
    if (over <= 0) return;
    Fgrid.setHeight(Fgrid.Height() - over);
    Frame1.setHeight(Frame1.Height() - over);
}

void frm5DBfForm::PlaceHeadingBoxes()
{
    // Each box follows its columns as the grid scrolls; it never covers the run numbers.
    const double inner = Fgrid.cellsArea().width;
    const double fixedWidth = Fgrid.fixedColsWidth();
    int hyoji = 0, kuri = 1;
    for (const DataSheetGrid::HeadingBox& b : layout_.boxes) {
        const bool sampleBox = layout_.classified && b.band == 0;
        const int index = sampleBox ? kuri++ : hyoji++;
        pf::TextBox& t = sampleBox ? txtKuRi.Load(index) : (index <= 9 ? txtHyoji[index] : txtHyoji.Load(index));
        double left = Fgrid.ColPos(b.firstColumn) + 30;
        double right = left + double(Fgrid.ColWidth(1)) * b.span;
        left = std::max(left, fixedWidth);
        right = std::min(right, inner);
        const double height = b.band == 0 ? Fgrid.RowHeight(0) + 30 : Fgrid.RowHeight(0);
        const double top = b.band == 0 ? Fgrid.Top() : Fgrid.Top() - height;
        t.setText(b.caption);
        t.setAccessibleName(b.caption);  // read by its caption ("R1", "1回")
        t.setFontSize(12);
        t.Move(Fgrid.Left() + left, top, std::max(0.0, right - left), height);
        t.setVisible(right - left > 30);
        t.ZOrder(0);
    }
}

void frm5DBfForm::PlaceCornerMask()
{
    if (!layout_.outer && !layout_.classified) {
        txtMask.setVisible(false);
        return;
    }
    double top = Fgrid.Top();
    double height = Fgrid.RowHeight(0) + kMaskExtra;
    if (layout_.classified && layout_.outer) {
        top = txtHyoji[0].Top();
        height = 2 * Fgrid.RowHeight(0) + kMaskExtra;
    }
    txtMask.Move(Fgrid.Left(), top, Fgrid.ColWidth(0) + kMaskExtra, height);
    txtMask.setVisible(true);
    txtMask.ZOrder(0);
}

void frm5DBfForm::LayPlanGroup()
{
    LayButtonsOnPlaces(Toolbar2, {{"KEIKAKU", &KEIKAKU}, {"cmdback", &cmdBack}, {"command1", &Command1}});
    ProgressBar1.Move(Command1.Left() + Command1.Width() + 100, Command1.Top() + 60, 2000, std::max(120.0, Command1.Height() - 120));
    KEIKAKU.setVisible(true);
    KEIKAKU.setBackColor(BackColor());
    KEIKAKU.setToolTipText(QStringLiteral("データインプット手前までを「計画」"));
    cmdYobidashi.setHeight(300);
    cmdYobidashi.setTop((KEIKAKU.Height() - cmdYobidashi.Height()) / 2);
    cmdYobidashi.setLeft(KEIKAKU.Width() - cmdYobidashi.Width());
    cmdYobidashi.setToolTipText(
        QStringLiteral("「前のステップ」で保存された計画を呼び出し，計画に合せたインプット画面を表示します。計画そのものはバックステップで確認できます。"));
    lblKEIHyoji.Move(KEIKAKU.Width() - (cmdYobidashi.Width() + 375), (KEIKAKU.Height() - 200) / 2 + 30, 375, 200);
    lblKEIHyoji.setToolTipText(QStringLiteral("計画とは 「データインプットの手前まで」を指します。"));
    lblKEIHyoji.setBackColor(BackColor());
    Command1.setToolTipText(QStringLiteral("分散分析表へ"));
}

// ------------------------------------------------------------------ small handlers

void frm5DBfForm::Form_MouseDown(int button, int shift, double x, double y)
{
    if (button == 2) basCase16::GuideStep6();
}

void frm5DBfForm::Form_Unload(int& cancel)
{
    // The screen's own unloads (the back move, the reload after a plan call-up) pass.
    if (backRunning_ || quietUnload_) return;
    if (basBnksDeclare::InGoToTop()) {
        // "トップへ" has asked already and closes every step: the back move is not
        // replayed (it would ask again and show the planning screens).
        dataChangeCount_ = 0;
        recovery::Settled(QStringLiteral("l16"));
        bascmdBack::PlanCalled = 0;
        mdlProTect::InputChanged = 0;
        return;
    }
    if (!bascmdBack::AnalysisOnly) {
        if (!cmdBack_Click()) cancel = 1;
        return;
    }
    // Analysis only: closing asks about changed data too, and can be cancelled.
    if (dataChangeCount_ > 0 && !AskSaveData()) cancel = 1;
}

void frm5DBfForm::Fgrid_GotFocus()
{
    if (!bascmdBack::AnalysisOnly) return;
    if (GridFocusCount == 0)
        pf::MsgBox(QStringLiteral("計画を呼び出し後データをインップットして下さい。"), pf::vbCritical | pf::vbOKOnly);
    if (GridFocusCount < 32767) ++GridFocusCount;
}

// The array screen waits over this screen alone, so that what it opens (its print window,
// the help) takes input.
void frm5DBfForm::Command2_Click() { frm3Ck->Show(1, this); }

// ------------------------------------------------------------------ the in-cell editor

void frm5DBfForm::Fgrid_KeyDown(int& keyCode, int shift)
{
    if (keyCode == 'C' && (shift & pf::vbCtrlMask) && !(shift & (pf::vbShiftMask | pf::vbAltMask))) {
        keyCode = 0;
        CopyBlock();
        return;
    }
    CellEditor.gridKeyDown(keyCode, shift);
}
void frm5DBfForm::Fgrid_KeyPress(int& keyAscii) { CellEditor.gridKeyPress(keyAscii); }

void frm5DBfForm::Fgrid_Scroll()
{
    CellEditor.gridScroll();
    PlaceHeadingBoxes();
}

void frm5DBfForm::txtForEdit_KeyDown(int& keyCode, int shift)
{
    // A move scrolls the new cell into full view; the heading boxes follow the columns.
    if (CellEditor.boxKeyDown(keyCode, shift)) PlaceHeadingBoxes();
}

void frm5DBfForm::txtForEdit_KeyPress(int& keyAscii) { CellEditor.boxKeyPress(keyAscii); }
void frm5DBfForm::txtForEdit_LostFocus() { CellEditor.boxLostFocus(); }
void frm5DBfForm::txtForEdit_Change() { CellEditor.boxChange(); }

void frm5DBfForm::CountEdit(int64_t n)
{
    if (n > 0 && dataChangeCount_ < INT64_MAX - n) dataChangeCount_ += n;
    // The sheet's recovery copy is due (a timer started, no more).
    if (n > 0) recovery::Changed(QStringLiteral("l16"));
}

// ------------------------------------------------------------------ clipboard

void frm5DBfForm::CopyBlock() { CellEditor.copy(); }
void frm5DBfForm::CutBlock() { CountEdit(CellEditor.cut() > 0 ? 1 : 0); }
void frm5DBfForm::PasteBlock() { CountEdit(CellEditor.paste() > 0 ? 1 : 0); }

// ------------------------------------------------------------------ menus and buttons

void frm5DBfForm::FileItems_Click(int index)
{
    if (index == 1 && basApi::DemoCase != 0) {
        LoadCaseStudyData();
        return;
    }
    if (index == 4) return;  // the print submenu
    // Opening a file replaces the sheet: it asks about typed data first, as the back
    // button and the plan call-up do (the end of the program asks through the routine
    // every end shares).
    if (index == 1) {
        CellEditor.commitIfOpen();
        if (dataChangeCount_ > 0 && !AskSaveData()) return;
    }
    StepForm::FileItems_Click(index);
}

void frm5DBfForm::OtherToolbarButton(const QString& key)
{
    if (key == QLatin1String("CUT")) CutBlock();
    else if (key == QLatin1String("COPY")) CopyBlock();
    else if (key == QLatin1String("PASTE")) PasteBlock();
}

void frm5DBfForm::PrintCommand()
{
    bas5BfPrt::state().PrintTarget = 1;
    StepForm::PrintCommand();
}

void frm5DBfForm::menuFileIndex2_Click(int index)
{
    if (index == 0) PrintCommand();
    else if (index == 1) ShowPreview();
}

void frm5DBfForm::Command1_Click()
{
    CellEditor.commitIfOpen();
    // Without a plan the sheet has no design to analyse: nothing is built.
    if (!anovahost::PlanInForce()) {
        pf::MsgBox(anovahost::NoPlanText(), pf::vbExclamation);
        return;
    }
    // The edit count is cleared only by a save that succeeded (AskSaveData).
    if (dataChangeCount_ > 0 && !AskSaveData()) return;
    // The linear graph's conversions (3- and 7-level factors, pseudo-factors) work on the
    // array as the planning screens left it: after the ANOVA screen's back step they start
    // again from that array, not from the one they converted before.
    if (arrayConverted_) {
        bascmdBack::RestoreArrayLevels();
        basAll::RestoreArrayHeaders();
    }
    basSuj::RebuildPlanScreens();
    PlanState::CaptureAssignment();
    arrayConverted_ = true;
    ProgressBar1.setVisible(true);
    ProgressBar1.setValue(PrgN);
    const auto raise = [this] {
        PrgN = int16_t(std::min(PrgN + 1, 100));
        ProgressBar1.setValue(PrgN);
    };
    // The table is built apart and handed to the ANOVA screen only when complete.
    pf::FlexGridModel table;
    try {
        const int width = int(std::min(10000.0, pf::screenWidth())) - 600;
        if (!anovahost::Build(Fgrid, table, width, raise)) return;
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(QStringLiteral("分散分析表を作成できませんでした。\n") + e.description(), pf::vbExclamation);
        return;
    }
    anovahost::HandToScreen(table);
    Hide();
    StepForm& anova = stepscreens::Screen(stepscreens::Step::Anova);
    anova.Show();
    if (basApi::DemoCase != 0) anova.Timer1.setEnabled(true);
}

bool frm5DBfForm::HasUnsavedWork()
{
    if (!isLoaded()) return false;
    // A value being typed counts as typed.
    CellEditor.commitIfOpen();
    return dataChangeCount_ > 0;
}

bool frm5DBfForm::AskSaveWork()
{
    if (stepscreens::ScriptRunning() || !HasUnsavedWork()) return true;
    return AskSaveData();
}

bool frm5DBfForm::AskSaveData()
{
    return basReadWrite::AskSaveData(
        [this] {
            lastSaveOk_ = false;
            FileItems_Click(2);
            if (lastSaveOk_) dataChangeCount_ = 0;
            return lastSaveOk_;
        },
        [this] { Fgrid.SetFocus(); });
}

bool frm5DBfForm::cmdBack_Click()
{
    if (backRunning_) return true;
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    CellEditor.commitIfOpen();
    if (dataChangeCount_ > 0 && !AskSaveData()) return false;
    dataChangeCount_ = 0;
    recovery::Settled(QStringLiteral("l16"));
    bool left = true;
    if (bascmdBack::PlanCalled) {
        const int answer = pf::MsgBox(QStringLiteral("計画を確認しますか？"), pf::vbYesNoCancel,
                                      QStringLiteral("計画の確認"));
        if (answer == pf::vbYes) {
            bascmdBack::UnloadShowRestoreArray(*this, *frm2SujHyoki);
        } else if (answer == pf::vbNo) {
            Unload();
            frm0Start->Show();
        } else {
            left = false;
        }
    } else if (bascmdBack::AnalysisOnly) {
        Unload();
        frm0Start->Show();
    } else {
        bascmdBack::UnloadShowRestoreArray(*this, *frm2SujHyoki);
    }
    bascmdBack::PlanCalled = 0;
    mdlProTect::InputChanged = 0;
    return left;
}

// ------------------------------------------------------------------ the data file

bool frm5DBfForm::FileWrite()
{
    lastSaveOk_ = false;
    CellEditor.commitIfOpen();
    try {
        DataSheetFile::Write(Myfile, Fgrid);
    } catch (const pf::RuntimeError& e) {
        // Nothing is lost: the edits stay counted and the previous file as it was; a name
        // that could not be written does not become the data file.
        Myfile = dataFile_;
        pf::MsgBox(e.description());
        return false;
    }
    dataFile_ = Myfile;
    dataSaved_ = true;
    dataChangeCount_ = 0;
    recovery::Settled(QStringLiteral("l16"));
    lastSaveOk_ = true;
    return true;
}

bool frm5DBfForm::Fileread()
{
    CellEditor.commitIfOpen();
    // In a demonstration the file is the case study's: its errors name it, and without
    // it the demonstration ends here.
    const bool demo = basApi::DemoCase != 0;
    bool read = false;
    try {
        // A large file shows its progress and can be cancelled; a cancelled read leaves the
        // sheet and its file as they were, and says nothing.
        pf::LongWork work(QStringLiteral("データファイルを読み込んでいます。"));
        const std::optional<std::vector<QString>> values = DataSheetFile::Read(
            Myfile, Fgrid.Rows(), Fgrid.Cols(), [&](qint64 done, qint64 total) { return work.step(done, total); });
        if (!values) {
            Myfile = dataFile_;
            if (demo) EndDemonstration();
            return false;
        }
        const std::vector<QString>& cells = *values;
        DataSheetFile::RequireSameHeadings(Fgrid, cells);
        DataSheetFile::Apply(Fgrid, cells);
        dataFile_ = Myfile;
        // The sheet holds the file as it is: nothing typed is left to save.
        dataChangeCount_ = 0;
        read = true;
        // Other data: the later steps' files were made from the data before.
        stepscreens::ForgetFiles(stepscreens::Step::Anova);
    } catch (const pf::RuntimeError& read) {
        // Fewer values, or values of another kind, belong to another screen's file.
        const pf::RuntimeError e = pf::OwnFileError(read, Myfile, QStringLiteral("データ"));
        const QString message = demo ? e.description() + QStringLiteral("\n") + Myfile : e.description();
        // A file that was refused never becomes the file the next save writes.
        Myfile = dataFile_;
        pf::MsgBox(message);
    }
    PlaceHeadingBoxes();
    if (demo) {
        if (read) Timer1.setEnabled(true);
        else EndDemonstration();
    }
    return read;
}

void frm5DBfForm::LoadCaseStudyData()
{
    const QString path = DataSheetFile::CaseStudyPath(basApi::DemoCase);
    if (path.isEmpty()) return;
    Myfile = path;
    // A case file is never a save target: once read, the next "上書き保存" asks for a
    // name (a refused one leaves the screen's file as it was).
    if (Fileread()) {
        Myfile.clear();
        dataFile_.clear();
    }
}

// ---- Demonstration: one step per tick. The OPEN click reads the case's data file; the
// next button builds the ANOVA table and starts the ANOVA screen's script.

std::vector<StepForm::DemoAction> frm5DBfForm::DemoTable()
{
    std::vector<DemoAction> table = OpenCaseFileSteps();
    AddPointAndClick(table, 5, Command1);
    table.push_back({11, {}});  // idle to the end
    return table;
}

// ------------------------------------------------------------------ printing and the preview

std::vector<QString> frm5DBfForm::SheetValues() const { return DataSheetFile::Cells(Fgrid); }

bas5BfPrt::Sheet frm5DBfForm::PrintSheet()
{
    bas5BfPrt::Sheet s;
    s.grid = &Fgrid;
    s.gridLeft = Fgrid.Left();
    s.fontSize = DataSheetGrid::kFontSize;
    s.JyouGe = JyouGe;
    s.YosiMuki = YosiMuki;
    s.SheetShift = basKR5DBfPrint::state().SheetShift;
    s.title = mdlDeclare::StudyTitle;
    s.outerFactorDf = mdlDeclare::OuterFactorDf;
    s.outerCaptions = layout_.outerCaptions;
    if (layout_.classified) {
        // The class sheet prints the texts of its heading boxes.
        for (int i = 0; i < s.outerCaptions.size(); ++i)
            if (txtHyoji.exists(i)) s.outerCaptions[i] = txtHyoji[i].Text();
        for (int k = 1; k <= basKRBnRui::SampleCount; ++k)
            s.sampleCaptions << (txtKuRi.exists(k) ? txtKuRi[k].Text() : QString::number(k) + QStringLiteral("回"));
    }
    s.dataKind = mdlDeclare::DataKind;
    s.repetitionCount = layout_.repetitionCount;
    s.classified = layout_.classified;
    s.classCount = basKRBnRui::ClassCount;
    s.sampleCount = basKRBnRui::SampleCount;
    s.multiKind = basKRBnRui::IsMultiCount == -1 || basKRBnRui::IsMultiMeasured == -1;
    return s;
}

pf::PictureTarget& frm5DBfForm::PreviewTarget()
{
    if (!previewSurface_) previewSurface_ = basPrtPreView::PreviewSurface(Picture1);
    return *previewSurface_;
}

bool frm5DBfForm::PreviewShown() const { return Picture1.Visible(); }

void frm5DBfForm::Smartprint(pf::PrintTarget& objPrint, double Ratio)
{
    CellEditor.commitIfOpen();
    // The printer prints (the print dialog hands it over); any other target is the preview.
    const bool printer = &objPrint == &pf::Printer();
    bas5BfPrt::state().PrintTarget = printer ? 1 : 2;
    bas5BfPrt::Sheet sheet = PrintSheet();
    const bas5BfPrt::PagePlan plan = bas5BfPrt::PlanPages(sheet);
    Command5.setEnabled(plan.fit == bas5BfPrt::Fit::Portrait);
    if (printer) {
        bas5BfPrt::PrintSheet(sheet, objPrint, Ratio);
        YosiMuki = sheet.YosiMuki;
        return;
    }
    previewPlan_ = plan;
    if (plan.fit == bas5BfPrt::Fit::Portrait) {
        if (YosiMuki == 1) Picture1.Move(Picture1.Left(), Picture1.Top(), 4000, 5657);
        else if (YosiMuki == 2) Picture1.Move(Picture1.Left(), Picture1.Top(), 5657, 4000);
    } else {
        YosiMuki = 2;
        Picture1.setHeight(4000);
        if (plan.fit == bas5BfPrt::Fit::Pages) Picture1.setWidth(297.0 / 210.0 * 4000);
    }
    FitPreviewInScreen();
    Picture1.setVisible(true);
    PreviewRatio = basPrtPreView::SizePreviewToPaperO(Picture1, objPrint, YosiMuki, false);
    sheet.YosiMuki = YosiMuki;
    if (plan.fit != bas5BfPrt::Fit::Pages) {
        bas5BfPrt::DrawPage(sheet, plan, 1, objPrint, PreviewRatio);
        Command4.setEnabled(false);
    } else {
        // The pages come one at a time from the page timer.
        Command4.setEnabled(true);
        Timer2.setEnabled(true);
    }
    objPrint.EndDoc();
    if (&objPrint == previewSurface_.get()) previewSurface_->flush();
}

void frm5DBfForm::Timer2_Timer()
{
    const int pages = previewPlan_.pageCount();
    const int page = bas5BfPrt::PreviewStep(previewPage_, KeepPreviewPage, pages);
    if (page == 0) {
        Command4.setCaption(QStringLiteral("ページ"));
        return;  // the timer stays armed: page 1 comes again
    }
    Command4.setCaption(QString::number(page) + QStringLiteral("ページ"));
    bas5BfPrt::Sheet sheet = PrintSheet();
    if (page == 1) YosiMuki = 2;
    sheet.YosiMuki = YosiMuki;
    Picture1.setHeight(4000);
    FitPreviewInScreen();
    Picture1.setVisible(true);
    pf::PictureTarget& surface = PreviewTarget();
    PreviewRatio = basPrtPreView::SizePreviewToPaperO(Picture1, surface, YosiMuki, false);
    bas5BfPrt::DrawPage(sheet, previewPlan_, page, surface, PreviewRatio);
    surface.flush();
    Timer2.setEnabled(false);
}

void frm5DBfForm::FitPreviewInScreen()
{
    // The whole page stays in sight between the preview's toolbar and the status bar
    // (the paper's proportions are kept by the fitting that follows).
    const double room = ScaleHeight() - Picture1.Top() - StatusBar1.Height() - 60;
    if (room > 1000 && Picture1.Height() > room) Picture1.setHeight(room);
}

void frm5DBfForm::ShowPreview()
{
    CellEditor.commitIfOpen();
    Toolbar2.setVisible(false);
    Frame2.setVisible(false);
    for (pf::Control* c : {static_cast<pf::Control*>(&KEIKAKU), static_cast<pf::Control*>(&cmdBack),
                           static_cast<pf::Control*>(&Command1)})
        c->setVisible(false);
    Toolbar1.setVisible(true);
    Toolbar1.setTop(0);
    bas5BfPrt::state().PrintTarget = 2;
    Picture1.setWidth(5500);
    Picture1.setVisible(true);
    Picture1.Move(0, Toolbar1.Top() + Toolbar1.Height());
    Command3.setBackColor(kPink);
    DrawPreview();
    Picture1.setLeft((ScaleWidth() - Picture1.Width()) / 2);
    Toolbar1.setLeft((ScaleWidth() - Toolbar1.Width()) / 2);
}

void frm5DBfForm::DrawPreview()
{
    pf::PictureTarget& surface = PreviewTarget();
    const double ratio = basPrtPreView::SizePreviewToPaperO(Picture1, surface, YosiMuki, false);
    Smartprint(surface, ratio);
}

void frm5DBfForm::Cm3(frm5DBfForm& frm)
{
    frm.Picture1.setVisible(false);
    frm.Toolbar1.setVisible(false);
    frm.Toolbar2.setVisible(true);
    frm.Frame2.setVisible(true);
    frm.KEIKAKU.setVisible(true);
    frm.cmdBack.setVisible(true);
    frm.Command1.setVisible(true);
    frm.Timer2.setEnabled(false);
}

void frm5DBfForm::Command3_Click() { Cm3(*this); }

void frm5DBfForm::Command4_Click() { Timer2.setEnabled(true); }

void frm5DBfForm::Command5_Click()
{
    TurnPreviewPaper(YosiMuki, Picture1, 4000, 5650);
    bas5BfPrt::state().PrintTarget = 2;
    DrawPreview();
    Picture1.setLeft((ScaleWidth() - Picture1.Width()) / 2);
    Toolbar1.setLeft((ScaleWidth() - Toolbar1.Width()) / 2);
}

namespace {
// "N㎝" -> N (1..10); 0 for any other text.
int Centimetres(const QString& text)
{
    if (!text.endsWith(QStringLiteral("㎝"))) return 0;
    bool ok = false;
    const int n = text.chopped(1).toInt(&ok);
    return ok && n >= 1 && n <= 10 ? n : 0;
}
} // namespace

void frm5DBfForm::Combo1_Click()
{
    KeepPreviewPage = true;
    const double x = bas5BfPrt::state().PageWidth / 567;
    const QString t = Combo1.Text();
    if (t == QStringLiteral("中央")) basKR5DBfPrint::state().SheetShift = 0;
    else if (const int n = Centimetres(t)) basKR5DBfPrint::state().SheetShift = n - x;
    Picture1.setWidth(5500);
    if (YosiMuki == 2) Picture1.setHeight(4000);
    DrawPreview();
}

void frm5DBfForm::Combo2_Click()
{
    KeepPreviewPage = true;
    if (const int n = Centimetres(Combo2.Text())) JyouGe = int16_t(n - 1);
    Picture1.setWidth(5500);
    if (YosiMuki == 2) Picture1.setHeight(4000);
    DrawPreview();
}
