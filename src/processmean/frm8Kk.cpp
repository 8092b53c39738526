#include "processmean/frm8Kk.h"
#include "processmean/gainlink.h"

#include "processmean/confirmationreport.h"

#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "anova/frm6BS.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "conditions/frm4RYN.h"
#include "datasheet/basDateInput.h"
#include "platform/app.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/runtime.h"
#include "platform/twips.h"
#include "processmean/ConfirmationFile.h"
#include "processmean/bargraphlink.h"
#include "processmean/evaluationlink.h"
#include "processmean/frm8KkGrids.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/gridtext.h"
#include "processmean/mdlShinraiGen.h"
#include "array/basBnksDeclare.h"
#include "shell/basApi.h"
#include "shell/basFrameAll.h"
#include "shell/basHyoudai.h"
#include "shell/basMenue.h"
#include "shell/bascmdBack.h"
#include "processmean/mdlColorConfirm.h"
#include "shell/mdlDeclare.h"
#include "shell/recovery.h"
#include "shell/stepscreens.h"
#include "shell/studyreport.h"

namespace {

const pf::OleColor kInputTint = pf::RGB(230, 230, 130);
const pf::OleColor kWhite = pf::RGB(255, 255, 255);

// The evaluation screen's outer-level button for the old levels ("Ｒ選択", R1, R2 ...),
// without loading that screen.
QString EvaluationOuterCaption()
{
    const std::optional<evaluationlink::Parts> e = evaluationlink::IfLoaded();
    return e ? e->outerCaption : QString();
}

} // namespace

frm8KkForm::frm8KkForm()
    : StepForm("frm8Kk", {"Toolbar2", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                          basBnksDeclare::StepConfirm, 8})
{
    // Left by its way back and opened again on the way forward: its window is kept.
    KeptAcrossVisits = true;
    for (int i : {3, 4, 5, 6, 8, 16}) Label7[i].Click = [this, i] { Label7_Click(i); };
    Command1.Click = [this] { Command1_Click(); };
    Text1.Change = [this] { RunsTyped(); };
    Command3.Click = [this] { Command3_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    cmdRsentaku.Click = [this] { cmdRsentaku_Click(); };
    cmdRsentakuShin.Click = [this] { cmdRsentakuShin_Click(); };
    formVewItem.Click = [this](int i) { formVewItem_Click(i); };
    flxGridHonto.KeyDown = [this](int& k, int s) { CellEditor.gridKeyDown(k, s); };
    flxGridHonto.KeyPress = [this](int& k) { CellEditor.gridKeyPress(k); };
    flxGridHonto.Scroll = [this] { CellEditor.gridScroll(); };
    txtForEdit.KeyDown = [this](int& k, int s) { CellEditor.boxKeyDown(k, s); };
    txtForEdit.KeyPress = [this](int& k) { CellEditor.boxKeyPress(k); };
    txtForEdit.LostFocus = [this] { CellEditor.boxLostFocus(); };
    txtForEdit.Change = [this] { CellEditor.boxChange(); };
    PutStepControlsLast({&Command1, &Command3});
}

// ------------------------------------------------------------------ design

void frm8KkForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    reportmenu::AddTableItems(*this, FileMenu, &FileItems[5], [this] { return confirmationreport::ConfirmationTables(*this); });
    studyreport::AddReportItem(*this, FileMenu, &FileItems[5]);
    formVew.setCaption(QStringLiteral("フォームビュウ(&V)"));
    formVewItem[0].setCaption(QStringLiteral("分散分析表(&B)"));
    formVewItem[1].setCaption(QStringLiteral("要因評価(&C)"));
    formVewItem[3].setCaption(QStringLiteral("バックデータ(&D)"));
    for (int i : {0, 1, 3}) formVew.add(formVewItem[i]);
    formVewGain.Click = [] { gainlink::Open(); };
    formVew.add(formVewGain);
    BuildHelpMenu();
    setMenuBar({&FileMenu, &formVew, &HelpMenu});
    AddFileButtons();
    Toolbar2.addButton({"GLF", QStringLiteral("グラフ"), QStringLiteral("グラフ表示")});
    AddStepPlaces({{"cmdback", 900}, {"command1", 900}, {"command3", 900}});
    cmdBack.setCaption(QStringLiteral("◀"));
    Command1.setCaption(QStringLiteral("計算"));
    Command3.setCaption(QStringLiteral("終了"));

    Frame1.Move(50, 340, 9800, 5000);
    auto inFrame = [this](pf::Control& c, double left, double top, double width, double height) {
        c.setContainer(&Frame1);
        c.Move(left, top, width, height);
    };
    inFrame(LabelJmei, 1500, 100, 6800, 255);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    auto label = [&](pf::Label& l, const char* text, double left, double top, double width, double height) {
        inFrame(l, left, top, width, height);
        l.setCaption(QString::fromUtf8(text));
        l.setBackStyle(0);
    };
    label(Label6, "１．工程平均", 30, 360, 1395, 255);
    inFrame(flxGrid8, 1860, 360, 6435, 975);
    inFrame(Text2, 1860, 165, 1875, 195);
    Text2.setText(QStringLiteral("分類値は累積表示"));
    Text2.BorderStyle = 0;
    Text2.setLocked(true);
    Text2.setFontSize(7);
    Text2.TabStop = false;
    label(Label7[16], "単位：", 8310, 210, 630, 315);
    inFrame(Text3, 8940, 180, 375, 315);
    Text3.setText(QStringLiteral("％"));
    Text3.BorderStyle = 0;
    Text3.setLocked(true);
    Text3.TabStop = false;
    label(Label7[4], "２．Ｎ回の確認実験を行った場合の信頼限界", 30, 1410, 3795, 225);
    label(Label7[3], "Ｎ＝", 180, 1710, 375, 255);
    inFrame(Text1, 600, 1650, 855, 300);
    Text1.setLabel(Label7[3]);
    inFrame(cmdRsentaku, 180, 2070, 1275, 405);
    cmdRsentaku.setCaption(QStringLiteral("Ｒ選択"));
    cmdRsentaku.setVisible(false);
    inFrame(flxGridShinRai, 1860, 1650, 6435, 885);
    label(Label7[5], "３．新旧の実験値から新水準を現場に適用した場合の工程平均を推定します", 30, 2580, 8295, 255);
    label(Label7[6], "現場工程平均（旧）  実際値　　　　入力", 150, 2910, 1695, 405);
    label(Label7[8], "現場工程平均（新）  推定値　　　　出力", 150, 3840, 1695, 375);
    for (int i : {6, 8}) Label7[i].setWordWrap(true);
    for (int i : {5, 6, 8}) Label7[i].setVisible(false);
    inFrame(flxGridHonto, 1860, 2850, 6435, 885);
    inFrame(flxGridSuitei, 1860, 3780, 6435, 855);
    for (pf::MSFlexGrid* g : {&flxGridHonto, &flxGridSuitei}) g->setVisible(false);
    inFrame(cmdRsentakuShin, 180, 4260, 1275, 375);
    cmdRsentakuShin.setCaption(QStringLiteral("Ｒ選択"));
    cmdRsentakuShin.setVisible(false);
    inFrame(txtForEdit, 0, 0, 1000, 300);
    txtForEdit.BorderStyle = 0;
    txtForEdit.setVisible(false);
    txtForEdit.TabStop = false;

    AddStatusPanels(QStringLiteral("２と３の項目にヘルプがあります"));
    StatusBar1.setToolTipText(QStringLiteral("左クリックしてください"));
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    SetTabOrder({&Text1, &cmdRsentaku, &flxGrid8, &flxGridShinRai, &flxGridHonto, &cmdRsentakuShin, &flxGridSuitei});
}

void frm8KkForm::Form_Resize()
{
    if (isLoaded()) DockStatusBar();
}

void frm8KkForm::Form_Load()
{
    basHyoudai::SetStepCaption(*this, 9, QString());
    basFrameAll::LayoutResultForm(*this, Frame1, LabelJmei, Toolbar2, 100, 200.0f);
    DockStatusBar();
    // The bar graph is reached from here for classes and in classified mode only.
    const bool classes = mdlDeclare::DataKind > 2 || basKRBnRui::ClassifiedMode == -1;
    Toolbar2.setButtonEnabled(QStringLiteral("GLF"), classes);
    Text2.setVisible(classes);
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    formVewGain.setCaption(gainlink::Caption());
    formVewGain.setVisible(!formVewGain.Caption().isEmpty());
    Text1.setBackColor(kInputTint);

    PlaceButtons();
    const frm8KkGrids::TableClassRange t = frm8KkGrids::SetTableClassRange();
    TableClassCount = t.TableClassCount;
    TableDroppedClasses = t.TableDroppedClasses;
    // The evaluation screen's outer-level caption and comparison, read once.
    const std::optional<evaluationlink::Parts> evaluation = evaluationlink::IfLoaded();
    const QString outer = evaluation ? evaluation->outerCaption : QString();
    const bool compared = evaluation && evaluation->record.compared;
    frm8KkGrids::LayoutMeanGrid(flxGrid8, outer, compared);
    frm8KkGrids::LayoutLimitGrid(flxGridShinRai);
    ShowFeedbackLabels(compared);
    if (frm8KkGrids::LayoutActualGrid(flxGridHonto, compared)) flxGridHonto.setVisible(true);
    if (frm8KkGrids::LayoutEstimateGrid(flxGridSuitei, compared)) flxGridSuitei.setVisible(true);
    Text2.Move(flxGrid8.Left(), flxGrid8.Top() - Text2.Height());

    const bool withOuter = mdlDeclare::OuterFactorDf > 0;
    cmdRsentaku.setVisible(withOuter);
    cmdRsentakuShin.setVisible(withOuter && compared);
    record_ = confirmationrecord::Empty(frm8KkGrids::Shape(compared), flxGridShinRai.Cols() - 1, flxGridHonto.Cols() - 1,
                                        outer);
    // The field values are measured at the outer level of this visit's start.
    flxGridHonto.setTextMatrix(1, 0, confirmationrecord::FieldLabel(record_, withOuter));
    Draw();

    mdlColor::HighlightConfirmScreen();
    SetUnitBox();
    cmdRsentaku.setToolTipText(ChooseOuterLevelText());
    Command1.setToolTipText(QStringLiteral("計算"));
    Command3.setToolTipText(QStringLiteral("終了"));
    FitSectionsToValues();
    for (const char* key : {"cmdback", "command1", "command3"}) Toolbar2.Buttons(QString::fromLatin1(key)).Width = 1400;
    Toolbar2.refreshButtons();
    LayButtonsOnPlaces(Toolbar2, {{"cmdback", &cmdBack}, {"command1", &Command1}, {"command3", &Command3}});
    ApplyTabOrder();
    MarkWorkSaved();
}

void frm8KkForm::PlaceButtons() { bascmdBack::HighlightBackButtonConfirm(*this); }

void frm8KkForm::ShowFeedbackLabels(bool oldCompared)
{
    if (!oldCompared) return;
    for (int i : {5, 6, 8}) Label7[i].setVisible(true);
}

void frm8KkForm::SetUnitBox()
{
    if (TableClassCount == 1 && mdlDeclare::IsPercentData == 0) {
        Text3.setText(QString());
    } else {
        Text3.setBackColor(BackColor());
    }
}

QString frm8KkForm::ChooseOuterLevelText() { return QStringLiteral("これをクリックしてＲを選択して下さい"); }

int frm8KkForm::HelpTopicOf(int labelIndex)
{
    if (labelIndex == 4) return 810;
    if (labelIndex == 5) return 820;
    return 0;
}

// ------------------------------------------------------------------ hand-over

namespace {

// What section 1 shows of the evaluation's record.
evaluationrecord::Cells MeansShown(const evaluationlink::Parts& e)
{
    return evaluationrecord::ConfirmationMeans(e.record, frm8KkGrids::Shape(e.record.compared));
}

// Those process means as numbers.
evaluationrecord::Values MeanValues(const evaluationlink::Parts& e)
{
    return evaluationrecord::ConfirmationMeanValues(e.record, frm8KkGrids::Shape(e.record.compared));
}

} // namespace

bool frm8KkForm::OldLevelsCompared() const
{
    const std::optional<evaluationlink::Parts> e = evaluationlink::IfLoaded();
    return e && e->record.compared;
}

void frm8KkForm::DateTenshaKyu7to8(const evaluationlink::Parts* given) { CarryMeans(true, given); }

void frm8KkForm::DateTenshaShin7to8(const evaluationlink::Parts* given) { CarryMeans(false, given); }

void frm8KkForm::CarryMeans(bool old, const evaluationlink::Parts* given)
{
    const frm8KkGrids::TableClassRange t = frm8KkGrids::SetTableClassRange();
    TableClassCount = t.TableClassCount;
    TableDroppedClasses = t.TableDroppedClasses;
    TakeInputs();
    const std::optional<evaluationlink::Parts> read = given ? std::nullopt : std::optional(evaluationlink::Loaded());
    const evaluationlink::Parts& e = given ? *given : *read;
    record_ = confirmationrecord::Carried(record_, MeansShown(e), MeanValues(e), old);
    Draw();
}

void frm8KkForm::DropMeansNotShown()
{
    const std::optional<evaluationlink::Parts> e = evaluationlink::IfLoaded();
    if (!e) return;
    TakeInputs();
    record_ = confirmationrecord::DroppedNotShown(record_, MeansShown(*e));
    Draw();
}

void frm8KkForm::TakeEvaluationMeans()
{
    TakeInputs();
    const evaluationlink::Parts e = evaluationlink::Loaded();
    record_ = confirmationrecord::Taken(record_, MeansShown(e), MeanValues(e));
    Draw();
}

// ------------------------------------------------------------------ the record drawn

void frm8KkForm::Draw()
{
    using namespace confirmationrecord;
    const ConfirmationRecord& r = record_;
    for (int row = 1; row < r.means.rows; ++row)
        for (int c = 1; c < r.means.cols; ++c) gridtext::SetCell(flxGrid8, row, c, r.means.at(row, c));
    cmdRsentaku.setCaption(LimitCaption(r));
    flxGridShinRai.setTextMatrix(1, 0, LimitLabel(r));
    for (size_t i = 0; i < r.limits.size(); ++i)
        gridtext::SetCell(flxGridShinRai, 1, int(i + 1), evaluationrecord::Drawn(r.limits[i]));
    if (Text1.Text() != r.runs) Text1.setText(r.runs);
    cmdRsentakuShin.setCaption(r.estimateOuter);
    flxGridSuitei.setTextMatrix(1, 0, EstimateLabel(r, mdlDeclare::OuterFactorDf > 0));
    for (size_t i = 0; i < r.fieldValues.size(); ++i) gridtext::SetCell(flxGridHonto, 1, int(i + 1), r.fieldValues[i]);
    for (size_t i = 0; i < r.estimates.size(); ++i)
        gridtext::SetCell(flxGridSuitei, 1, int(i + 1), evaluationrecord::Drawn(r.estimates[i]));
    // Every change of the record is drawn here: the study's recovery copy is due.
    recovery::Changed(QStringLiteral("l16"));
}

void frm8KkForm::TakeInputs()
{
    record_.runs = Text1.Text();
    for (size_t i = 0; i < record_.fieldValues.size(); ++i)
        record_.fieldValues[i] = gridtext::Cell(flxGridHonto, 1, int(i + 1));
}

// ------------------------------------------------------------------ handlers

void frm8KkForm::RunsTyped()
{
    // The record drawn writes N only where it differs: what differs was typed.
    if (Text1.Text() == record_.runs) return;
    record_ = confirmationrecord::WithRuns(record_, Text1.Text());
    Draw();
}

void frm8KkForm::FieldValueTyped()
{
    const std::vector<QString> typed = [this] {
        std::vector<QString> v;
        for (int c = 1; c < flxGridHonto.Cols(); ++c) v.push_back(gridtext::Cell(flxGridHonto, 1, c));
        return v;
    }();
    record_ = confirmationrecord::WithFieldValues(record_, typed);
    Draw();
}

void frm8KkForm::Command1_Click()
{
    CellEditor.commitIfOpen();
    TakeInputs();
    // The limits stand beside the new levels' process means: their stars.
    const std::optional<evaluationlink::Parts> e = evaluationlink::IfLoaded();
    confirmationrecord::CalculationInputs in;
    if (e) {
        in.study = &e->study;
        in.stars = evaluationrecord::Stars(e->record, false);
    }
    in.shape = frm8KkGrids::Shape(e && e->record.compared);
    in.limitValues = frm8KkGrids::LimitValues();
    in.classified = basKRBnRui::ClassifiedMode == -1;
    in.kind = {mdlDeclare::DataKind, mdlDeclare::IsPercentData, mdlDeclare::OuterFactorDf > 0,
               mdlDeclare::DataKind - basDateInput::DroppedClassCount};
    const confirmationrecord::Calculation c = confirmationrecord::Calculated(record_, in);
    record_ = c.record;
    Draw();
    // With an outer factor the limits are those of the level chosen with "Ｒ選択": none
    // chosen yet, nothing is computed.
    if (c.chooseOuterFirst) {
        pf::MsgBox(ChooseOuterLevelText());
        cmdRsentaku.SetFocus();
        return;
    }
    FieldEstimateComputed = true;
    ReportRefusedInputs(c.runsVerdict, c.feedback);
}

void frm8KkForm::ReportRefusedInputs(int runs, const mdlKoteiHei::FeedbackOutcome& feedback)
{
    using Runs = mdlShinraiGen::ConfirmationRunCount;
    if (runs == Runs::NotACount || runs == Runs::TooLarge) {
        pf::MsgBox(runs == Runs::NotACount ? mdlShinraiGen::RunsRefusedText()
                                           : mdlShinraiGen::RunsTooLargeText(Text1.Text()));
        Text1.SetFocus();
    }
    using Feedback = mdlKoteiHei::FeedbackOutcome;
    if (feedback.kind == Feedback::NotANumber) pf::MsgBox(frm8KkGrids::FieldValueRefusedText(flxGridHonto, feedback.column));
    else if (feedback.kind == Feedback::Overflow) pf::MsgBox(frm8KkGrids::FeedbackOverflowText(flxGridHonto, feedback.column));
    if ((feedback.kind == Feedback::NotANumber || feedback.kind == Feedback::Overflow) && feedback.column > 0) {
        flxGridHonto.setRow(1);
        flxGridHonto.setCol(feedback.column);
        flxGridHonto.SetFocus();
    }
}

void frm8KkForm::Command3_Click()
{
    if (!basMenue::AskUnsavedWork()) return;
    basMenue::ReturnToTop();
}

bool frm8KkForm::cmdBack_Click()
{
    if (!basBnksDeclare::InGoToTop() && !AskSaveWork()) return false;
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    bascmdBack::UnloadAndShow(*this, stepscreens::Screen(stepscreens::Step::Evaluation));
    evaluationlink::EnableNext();
    return true;
}

void frm8KkForm::CloseWithEvaluation()
{
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    Unload();
}

void frm8KkForm::Form_Unload(int& cancel)
{
    // "トップへ" has asked already and closes every step: nothing to go back to. Else the
    // unload is the back move, and stays when its save question does.
    if (!backRunning_ && !basBnksDeclare::InGoToTop() && !cmdBack_Click()) {
        cancel = 1;
        return;
    }
    // The screens viewed from here lead back here no more.
    ShowsForReading = false;
}

// ------------------------------------------------------------------ unsaved work

std::vector<QString> frm8KkForm::WorkTexts() const
{
    const ConfirmationFile::Contents c = confirmationrecord::Contents(record_);
    std::vector<QString> t{c.caption, c.label, c.runs};
    t.insert(t.end(), c.values.begin(), c.values.end());
    return t;
}

void frm8KkForm::MarkWorkSaved()
{
    TakeInputs();
    savedWork_ = WorkTexts();
    // Saved or read: the study's recovery copy is looked at again.
    recovery::Changed(QStringLiteral("l16"));
}

bool frm8KkForm::InputsChanged() const { return isLoaded() && WorkTexts() != savedWork_; }

bool frm8KkForm::HasUnsavedWork()
{
    if (!isLoaded()) return false;
    // A value being typed counts as typed.
    CellEditor.commitIfOpen();
    TakeInputs();
    return WorkTexts() != savedWork_;
}

void frm8KkForm::cmdRsentaku_Click()
{
    // The process means and limits shown were those of the level before: "計算" computes
    // this level's.
    TakeInputs();
    record_ = confirmationrecord::NextLimitLevel(record_, mdlDeclare::OuterFactorDf + 1);
    Draw();
}

void frm8KkForm::cmdRsentakuShin_Click()
{
    TakeInputs();
    record_ = confirmationrecord::WithEstimateOuter(record_, EvaluationOuterCaption());
    Draw();
}

void frm8KkForm::OtherToolbarButton(const QString& key)
{
    if (key != QLatin1String("GLF")) return;
    // The graph reads the grids as they stand: a value being typed is written first.
    CellEditor.commitIfOpen();
    Hide();
    Show();
    // An open graph is drawn afresh: a new "計算" shows in it.
    bargraphlink::Show();
}

void frm8KkForm::formVewItem_Click(int index)
{
    if (index != 0 && index != 1 && index != 3) return;
    ShowsForReading = true;
    frm6BS.object().ViewedFromEvaluation = false;
    // Modal over this screen only: the windows the viewed screen opens (the print dialog,
    // the graphs) take input beside it.
    if (index == 0) {
        Hide();
        frm6BS->Show(1, this);
    } else if (index == 1) {
        Hide();
        stepscreens::Screen(stepscreens::Step::Evaluation).Show(1, this);
    } else {
        // The back data, this screen staying visible.
        evaluationlink::ShowBackData();
    }
}

void frm8KkForm::Label7_Click(int index)
{
    const int topic = HelpTopicOf(index);
    if (topic == 0) return;
    if (!pf::HelpFileExists(pf::App::helpFile())) {
        pf::MsgBox(basApi::NoHelpMessage(), pf::vbInformation, Caption());
        return;
    }
    try {
        pf::WinHelp(window(), pf::App::helpFile(), pf::HELP_CONTEXT, QString(), topic);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description(), pf::vbOKOnly);
    }
}

// ------------------------------------------------------------------ file and printing

bool frm8KkForm::FileWrite()
{
    CellEditor.commitIfOpen();
    TakeInputs();
    ConfirmationFile::Write(Myfile, confirmationrecord::Contents(record_));
    MarkWorkSaved();
    return true;
}

bool frm8KkForm::Fileread()
{
    // Read completely first: a file that is refused changes nothing.
    const int outerLevels = mdlDeclare::OuterFactorDf > 0 ? frm8KkGrids::OuterLevels() : 0;
    ApplyContents(ConfirmationFile::Read(Myfile, flxGridHonto.Cols() - 1, outerLevels));
    MarkWorkSaved();
    return true;
}

void frm8KkForm::ApplyContents(const ConfirmationFile::Contents& c)
{
    CellEditor.cancel();
    TakeInputs();
    // No number stays beside inputs it was not computed from: "計算" computes them again.
    record_ = confirmationrecord::Read(record_, c);
    Draw();
}

namespace {

// The page of the printer's orientation in twips (1 portrait, 2 landscape), no larger than
// what the printer prints on: a screen made as large as the paper would print scaled down
// on a printer with margins, its smallest text with it. 0 x 0 for any other value.
QSizeF PageOf(int orientation)
{
    QSizeF page;
    if (orientation == pf::vbPRORPortrait) page = {12077.1, 16839.9};
    else if (orientation == pf::vbPRORLandscape) page = {16839.9, 12077.1};
    else return {};
    const QSizeF area = pf::Printer().PrintableArea(orientation).size();
    return {std::min(page.width(), area.width()), std::min(page.height(), area.height())};
}

} // namespace

void frm8KkForm::PrepareForPrint(int orientation)
{
    printSaved_.left = Left();
    printSaved_.top = Top();
    printSaved_.width = Width();
    printSaved_.height = Height();
    printSaved_.frameLeft = Frame1.Left();
    printSaved_.frameTop = Frame1.Top();
    printSaved_.backLeft = cmdBack.Left();
    printSaved_.backTop = cmdBack.Top();
    printSaved_.backColor = BackColor();
    // The screen takes the page's size; a screen grown wider or higher than the page for
    // its values keeps its own, and its picture is scaled to the page (Smartprint). One
    // wider than the page keeps its height as well: made as high as the page it would be
    // scaled down as much on a turned page, which could then not print its text larger.
    const QSizeF page = PageOf(orientation);
    if (!page.isEmpty()) {
        setWidth(std::max(page.width(), printSaved_.width));
        if (printSaved_.width <= page.width()) setHeight(std::max(page.height(), printSaved_.height));
    }
    Frame1.Move((Width() - Frame1.Width()) / 2, (Height() - Frame1.Height()) / 2);
    // The back button stays where it stands beside the frame.
    cmdBack.Move(printSaved_.backLeft + Frame1.Left() - printSaved_.frameLeft,
                 printSaved_.backTop + Frame1.Top() - printSaved_.frameTop);
    // The page around the frame prints white; the frame keeps the screen's colour.
    setBackColor(kWhite);
    Frame1.setBackColor(printSaved_.backColor);
    for (pf::Control* c : std::initializer_list<pf::Control*>{&Toolbar2, &Command1, &Command3, &StatusBar1})
        c->setVisible(false);
}

void frm8KkForm::RestoreAfterPrint()
{
    // Back to its own size and place: a page taller than the display moved it to the top.
    Move(printSaved_.left, printSaved_.top, printSaved_.width, printSaved_.height);
    Frame1.Move(printSaved_.frameLeft, printSaved_.frameTop);
    cmdBack.Move(printSaved_.backLeft, printSaved_.backTop);
    setBackColor(printSaved_.backColor);
    for (pf::Control* c : std::initializer_list<pf::Control*>{&Toolbar2, &Command1, &Command3, &StatusBar1})
        c->setVisible(true);
}

double frm8KkForm::PrintTwipsPerPixel(int orientation, const QSize& pixels)
{
    const double screen = pf::twipsPerPixelX();
    const QSizeF page = PageOf(orientation);
    if (page.isEmpty() || pixels.width() <= 0 || pixels.height() <= 0) return screen;
    return std::min({screen, page.width() / pixels.width(), page.height() / pixels.height()});
}

void frm8KkForm::Smartprint()
{
    CellEditor.commitIfOpen();
    pf::PrinterTarget& printer = pf::Printer();
    const int orientation = printer.Orientation();
    PrepareForPrint(orientation);
    struct Restore {
        frm8KkForm* f;
        ~Restore() { f->RestoreAfterPrint(); }
    } restore{this};
    printer.setScaleMode(pf::vbTwips);
    printer.setOrientation(orientation);
    QWidget* picture = client();
    printer.PrintWidget(picture, picture ? PrintTwipsPerPixel(orientation, picture->size()) : 0);
}
