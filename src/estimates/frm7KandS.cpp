#include "anova/basGandS2Pseudo.h"
#include "estimates/frm7KandS.h"

#include "anova/AnovaBuild.h"
#include "anova/AnovaConstruction.h"
#include "anova/frm6BS.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "assignment/basGandS2.h"
#include "classified/basKR5DBfPrintBack.h"
#include "classified/basKRBnRui.h"
#include "classified/basKRGsKou.h"
#include "classified/basKRKoteiHei.h"
#include "conditions/frm4RYN.h"
#include "datasheet/basDateInput.h"
#include "datasheet/frm5DBf.h"
#include "estimates/EvaluationFile.h"
#include "estimates/basBSto7.h"
#include "estimates/basSecond16.h"
#include "estimates/evaluationreport.h"
#include "estimates/frm7Back.h"
#include "estimates/mdl6to7toBack.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "guidance/basCase16.h"
#include "platform/keys.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/printsurface.h"
#include "platform/runtime.h"
#include "processmean/evaluationlink.h"
#include "processmean/frm8Kk.h"
#include "processmean/mdlDeclarePicks.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/levelpick.h"
#include "processmean/recordcells.h"
#include "processmean/recordpick.h"
#include "processmean/recordcells.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"
#include "shell/basApi.h"
#include "shell/basHyoudai.h"
#include "shell/bascmdBack.h"
#include "estimates/bascmdBackEstimate.h"
#include "anova/mdlColorAnova.h"
#include "estimates/mdlColorEstimate.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlFrmLocation.h"
#include "shell/recovery.h"
#include "shell/steplayout.h"
#include "shell/studyreport.h"
#include "platform/twips.h"

namespace {

bool Classified() { return basKRBnRui::ClassifiedMode == -1; }

const QString& kStart = evaluationrecord::kStartStep;
const QString& kTotal = evaluationrecord::kTotalStep;

// The back tables of ANOVA row `row` appended to `back`, built from the study's data (the
// class data for classified data).
void BuildBackTables(pf::FlexGridModel& anova, pf::FlexGridModel& back, int row)
{
    const AnovaConstruction::Inputs in = frm5DBfForm::AnovaInputs();
    if (Classified()) {
        basKR5DBfPrint::BuildBackTablesOfRow(anova, in, back, row);
        return;
    }
    basDateInput::SumsContext sums{basDateInput::CurrentStudy(in.repetitions), basDateInput::DataCube,
                                   basDateInput::CumulativeCube, basCyk16::ArrayLevels, {}};
    mdl6to7toBack::BuildBackData(anova::AnovaContext{anova, sums, in.plan}, back, row);
}

} // namespace

frm7KandSForm::frm7KandSForm()
    : StepForm("frm7KandS", {"Toolbar2", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                             basBnksDeclare::StepEstimates, 7})
{
    // Left by its way back and opened again on the way forward: its window is kept.
    KeptAcrossVisits = true;
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    Check1.Click = [this] { Check1_Click(); };
    cmdRsentaku.Click = [this] { cmdRsentaku_Click(); };
    flxGrid.Click = [this] { flxGrid_Click(); };
    flxGridKs.Click = [this] { flxGridKs_Click(); };
    flxGridKr.Click = [this] { flxGridKr_Click(); };
    flxGridS.Click = [this] { flxGridS_Click(); };
    flxGridR.Click = [this] { flxGridR_Click(); };
    formVewItem.Click = [this](int i) { formVewItem_Click(i); };
    // The case-study guide: the left button released on a step button names the next one;
    // the right button on an enabled action button shows its help topic (a disabled
    // control takes no mouse button).
    auto onMouse = [this](pf::Control& control, void (*guide)(), int topic) {
        return std::pair{[guide](int button, int, double, double) {
                             if (button == pf::vbLeftButton && guide) guide();
                         },
                         [this, &control, topic](int button, int, double, double) {
                             if (button == pf::vbRightButton && control.Enabled()) ShowHelpTopic(topic);
                         }};
    };
    struct Hook {
        pf::Control& control;
        void (*guide)();
        int topic;
    };
    for (const Hook& h : {Hook{Command5, basCase16::GuideStep12, 700}, Hook{Command3, basCase16::GuideStep13, 710},
                          Hook{Check1, nullptr, 720}, Hook{cmdRsentaku, nullptr, 730},
                          Hook{Command4, basCase16::GuideStep13, 740}, Hook{Command2, basCase16::GuideStep14, 750}}) {
        auto [up, down] = onMouse(h.control, h.guide, h.topic);
        h.control.MouseUp = up;
        h.control.MouseDown = down;
    }
    flxGrid.Scroll = [this] {
        flxGrid_Scroll();
        if (flxGridKomeH.TopRow() != flxGrid.TopRow()) flxGridKomeH.setTopRow(flxGrid.TopRow());
    };
    flxGridKomeH.Scroll = [this] {
        if (flxGrid.TopRow() != flxGridKomeH.TopRow()) flxGrid.setTopRow(flxGridKomeH.TopRow());
    };
    // The picks and their process means scroll together, the new pair and the old pair.
    auto pair = [](pf::MSFlexGrid& a, pf::MSFlexGrid& b) {
        a.Scroll = [&a, &b] {
            if (b.TopRow() != a.TopRow()) b.setTopRow(a.TopRow());
        };
        b.Scroll = [&a, &b] {
            if (a.TopRow() != b.TopRow()) a.setTopRow(b.TopRow());
        };
    };
    pair(flxGridS, flxGridKs);
    pair(flxGridR, flxGridKr);
    PutStepControlsLast({&Command1});
}

// ---------------------------------------------------------------- design and load

void frm7KandSForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    reportmenu::AddTableItems(*this, FileMenu, &FileItems[5], [this] { return evaluationreport::EvaluationTables(*this); });
    studyreport::AddReportItem(*this, FileMenu, &FileItems[5]);
    formVew.setCaption(QStringLiteral("フォームビュウ(&V)"));
    formVewItem[0].setCaption(QStringLiteral("分散分析表（＆Ｂ）"));
    formVewItem[3].setCaption(QStringLiteral("バックデータ(&D)"));
    formVewItem[4].setCaption(QStringLiteral("グラフ表示(&G)"));
    formVewItem[5].setCaption(QStringLiteral("閉じる(&S)"));
    for (int i : {0, 3, 4, 5}) formVew.add(formVewItem[i]);
    BuildHelpMenu();
    setMenuBar({&FileMenu, &formVew, &HelpMenu});

    AddFileButtons();
    Toolbar2.addButton({"GLF", QStringLiteral("グラフ"), QStringLiteral("グラフ表示")});
    Toolbar2.addButton({"F7UNDO", QStringLiteral("戻す"), QStringLiteral("ピックアップ操作を一つ戻します")});
    // Wide enough for the next button's step captions ("RA1データ変更" and the like).
    AddStepPlaces({{"cmdback", 1400}, {"command1", 1400}});
    cmdBack.setCaption(QStringLiteral("◀"));
    Image1.setCaption(QStringLiteral("▶"));
    Image1.setVisible(false);
    // A visit of the screen begins: the outer level "Ｒ選択" chose last in the study goes on.
    const int outerChosen = record_.outerChosen;
    record_ = Designed();
    record_.outerChosen = outerChosen;
    Command1.setPicture(Image1.Caption());
    Command1.setEnabled(false);
    // The action row under the toolbar.
    struct Action {
        pf::Control& control;
        const char* caption;
        double left;
        bool enabled;
    };
    for (const Action& a : {Action{Command5, "始めます", 90, true}, Action{Command3, "新水準選択完了", 1710, false},
                            Action{Check1, "旧水準と比較", 3330, false}, Action{cmdRsentaku, "Ｒ選択", 4950, false},
                            Action{Command4, "旧水準選択完了", 6570, false}, Action{Command2, "工程平均", 8190, false}}) {
        a.control.Move(a.left, 480, 1630, 435);
        a.control.setEnabled(a.enabled);
        if (auto* b = dynamic_cast<pf::CommandButton*>(&a.control)) b->setCaption(QString::fromUtf8(a.caption));
        else Check1.setCaption(QString::fromUtf8(a.caption));
    }
    LabelJmei.Move(1500, 950, 6800, 180);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    Label2.setCaption(QStringLiteral("　下表のデータをクリック、選択して下さい。　"));
    Label2.Move(300, 980, 5000, 255);
    Label2.setBackStyle(0);
    Label2.setVisible(false);
    // The level grid and, above it, the frame of its group labels.
    flxGrid.Move(300, 1470, 9255, 3000);
    FramelblNamae.BorderStyle = 0;
    FramelblNamae.Move(300, 1185, 9255, 285);
    for (int i = 0; i <= 4; ++i) {
        pf::Label& l = lblNamae[i];
        l.setContainer(&FramelblNamae);
        l.Move(0, 0, 1000, 285);
        l.setAlignment(2);
        l.setBorderStyle(1);
    }
    // The mark grid lies beside the level grid, beyond the screen's right edge.
    flxGridKomeH.Move(10689, 1470, 4000, 3000);
    flxGridKomeH.setFixedCols(0);
    flxGridKomeH.setCols(5);
    // Pick grids and process-mean grids below the level grid; the old-level pair hidden.
    flxGridS.Move(300, 4500, 6945, 1125);
    flxGridR.Move(300, 5625, 6945, 915);
    flxGridR.setVisible(false);
    flxGridKs.Move(7230, 4500, 2325, 1125);
    flxGridKr.Move(7230, 5625, 2325, 885);
    flxGridKr.setVisible(false);
    for (pf::MSFlexGrid* g : {&flxGridKs, &flxGridKr}) {
        g->setCols(3);
        g->setFixedCols(0);
    }
    StatusBar1.addPanel({QStringLiteral("各ボタンにヘルプあり右クリックしてください"), 4200, 0, 1, QString(), true,
                         QStringLiteral("各ボタンが有効の時にのみヘルプが表示されます")});
    StatusBar1.addPanel({QStringLiteral("グラフからも因子を選択できます"), 3200, 0, 0, QString(), true,
                         QStringLiteral("グラフでは因子記号をクリックします")});
    StatusBar1.addPanel({QString(), 1100, 5, 0, QString(), true, QString()});
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
}

void frm7KandSForm::PlaceToolbarButtons()
{
    HighlightEstimateNext();
    bascmdBack::HighlightBackButtonEstimate(*this);
    cmdBack.setToolTipText(
        QStringLiteral("前の画面に戻ります。画面内のバックステップは左の矢印ボタンを操作してください。"));
    LayButtonsOnPlaces(Toolbar2, {{"cmdback", &cmdBack}, {"command1", &Command1}});
    LabelJmei.setCaption(mdlDeclare::StudyTitle + QStringLiteral(" 工程平均算出"));
}

void frm7KandSForm::Form_Load()
{
    basHyoudai::SetStepCaption(*this, 8, QString());
    mdlFrmLocation::CenterStepForm(*this);
    PlaceToolbarButtons();
    DockStatusBar();
    // The grids for this study.
    if (!Classified()) {
        if (mdlDeclare::DataKind < 3)
            steplayout::KandSFlxSpec_Z(steplayout::PartsOf(*this));
        else
            steplayout::KandSFlxSpec(steplayout::PartsOf(*this), mdlDeclare::DataKind, basDateInput::DroppedClassCount);
        SizeNewPickGrids();
        SizeOldPickGrids();
        SideGridSpec();
    } else {
        basKRBnRui::SetUpEstimateScreen(*this);
    }
    PickMarkGridSpec();
    PlaceTitleLabels();
    PlaceGroupFrame();
    LayoutGrids();
    TakeBuiltGrids();
    mdlColor::HighlightEstimateScreen();
    cmdRsentaku.setToolTipText(QStringLiteral("これをクリックしてＲを選択して下さい"));
    Command1.setToolTipText(QStringLiteral("確認実験とフイードバック画面へ"));
    MarkWorkSaved();
}

void frm7KandSForm::Form_Resize()
{
    if (!isLoaded()) return;
    LayoutGrids();
    DockStatusBar();
}

void frm7KandSForm::LetGoOfVisit()
{
    // The graphs of this screen's tables go with it, as on the way to the confirmation.
    if (frm7GlfA.object().isLoaded()) frm7GlfA.object().Unload();
    if (frm7GlfB.object().isLoaded()) frm7GlfB.object().Unload();
    // The steps are listed again, and both sides start them again, at the next visit.
    record_.steps.clear();
    record_.newPlace = {};
    record_.oldPlace = {};
}

void frm7KandSForm::Form_Unload(int& cancel)
{
    if (backRunning_) return;
    if (basBnksDeclare::InGoToTop()) {
        // "トップへ" has asked already and closes every step: nothing to go back to.
        LetGoOfVisit();
        UndoHistory.clear();
        frm6BS.object().ViewedFromEvaluation = false;
        return;
    }
    // Closing the window is the back move, and stays when its save question does.
    if (!cmdBack_Click()) cancel = 1;
}

void frm7KandSForm::Form_MouseDown(int button, int, double, double)
{
    if (button == pf::vbRightButton) basCase16::GuideStep11();
}

void frm7KandSForm::ShowHelpTopic(int topic) { basApi::ShowHelpTopic(*this, topic); }

void frm7KandSForm::Message(const QString& text) { pf::MsgBox(text, pf::vbOKOnly); }

void frm7KandSForm::SayOverflowUnless(bool finite)
{
    if (!finite) Message(QStringLiteral("オーバーフローしました。"));
}

// ---------------------------------------------------------------- helpers

void frm7KandSForm::Push()
{
    UndoHistory.push(Current());
}

void frm7KandSForm::NextButtonFace() { Command1.setPicture(record_.nextCaption.isEmpty() ? Image1.Caption() : QString()); }

void frm7KandSForm::RestoreCheck1Value(int value)
{
    check1Quiet_ = true;
    Check1.setValue(value);
    check1Quiet_ = false;
}

bool frm7KandSForm::OldPicksHidden() const { return evaluationrecord::OldPicksHidden(Current()); }

void frm7KandSForm::SetStep(const QString& step)
{
    record_.step = step;
    Command5.setCaption(step);
}

void frm7KandSForm::SetOuterLevel(const QString& level)
{
    record_.oldSide.outer = level.startsWith(QLatin1Char('R')) ? level : QString();
    cmdRsentaku.setCaption(evaluationaction::OuterCaption(record_));
}

void frm7KandSForm::ShowOldGrids(bool shown)
{
    record_.oldGridsShown = shown;
    flxGridR.setVisible(shown);
    flxGridKr.setVisible(shown);
}

bool frm7KandSForm::OldEstimateShown() const { return evaluationrecord::HoldsEstimate(Current().oldSide.means); }

void frm7KandSForm::NextButtonFont(bool largeAtTotal)
{
    const QString step = StepCaption();
    if (step != kTotal) Command1.setFontSize(step.startsWith(QLatin1Char('R')) ? 8 : 9);
    else if (largeAtTotal) Command1.setFontSize(11);
}

evaluationaction::Inputs frm7KandSForm::ActionInputs()
{
    evaluationaction::Inputs in;
    in.outerDf = mdlDeclare::OuterFactorDf;
    in.pseudoSteps = basGandS2::PseudoFactorUsed == -1;
    in.anova = anovaCells_;
    in.study = [this] { return StudyForFile(false); };
    in.backTable = [this](int row) {
        const evaluationrecord::Cells* back = row >= 1 ? BackTableOf(size_t(row - 1)) : nullptr;
        return back ? *back : evaluationrecord::Cells();
    };
    // The back tables a finishing read are shown in the back-data viewer.
    in.backRead = [this](int row) { BuildBackTables(anova_, frm7Back->flxGrid, row); };
    in.stepStars = [pseudo = in.pseudoSteps, outerDf = in.outerDf](const std::vector<evaluationrecord::StepSource>& steps,
                                                                   const QStringList& labels, const QString& step) {
        return pseudo ? stepaction::StepStarRows(steps, labels, step, outerDf) : std::vector<int>();
    };
    return in;
}

// ---------------------------------------------------------------- the workflow

void frm7KandSForm::flxGrid_Click()
{
    // Only a pick made is an action the undo takes back: a refused one changes nothing.
    if (record_.step == kStart) {
        Message(*evaluationaction::PickRefusal(record_));
        return;
    }
    PickLevelRow(flxGrid.Row());
}

bool frm7KandSForm::PickLevelRow(int row,
                                 const std::function<int(const pf::FlexGridModel&, int, const QString&)>& oldSideRow)
{
    // A refused pick (its message, or nothing to pick) leaves the history as it was.
    evaluationrecord::EvaluationRecord before = Current();
    if (!PickRow(row, oldSideRow)) return false;
    UndoHistory.push(std::move(before));
    return true;
}

bool frm7KandSForm::PickRow(int row,
                            const std::function<int(const pf::FlexGridModel&, int, const QString&)>& oldSideRow)
{
    // The row picked into the side in work, or the refusal said.
    evaluationrecord::EvaluationRecord r = Current();
    if (const std::optional<QString> refusal = evaluationaction::PickRefusal(r)) {
        if (!refusal->isEmpty()) Message(*refusal);
        return false;
    }
    if (oldSideRow && r.inWork == 1) {
        pf::FlexGridModel levels;
        recordcells::Fill(levels, r.levels);
        row = oldSideRow(levels, row, evaluationaction::OuterCaption(r));
        if (row < 1) return false;
    }
    std::optional<levelpick::ClassColumns> classes;
    if (Classified()) classes = levelpick::ClassColumns{basKRBnRui::ClassCount, basKRBnRui::ClassCount - basKRBnRui::DroppedInTables()};
    else if (mdlDeclare::DataKind > 2)
        classes = levelpick::ClassColumns{mdlDeclare::DataKind, mdlDeclare::DataKind - basDateInput::DroppedClassCount};
    const recordpick::Outcome o = recordpick::Pick(r, row, {classes, mdlDeclare::OuterFactorDf, anovaCells_});
    if (!o.record) {
        if (!o.refusal.isEmpty()) pf::MsgBox(o.refusal);
        return false;
    }
    ShowRecord(*o.record);
    return true;
}

void frm7KandSForm::FinishSide(bool old)
{
    Push();
    ShowRecord(evaluationaction::Finish(Current(), old, ActionInputs()));
    FitWidthToValueColumns(true);
    // "工程平均" estimates the side in work: with the old levels compared, the old selection
    // must be finished too.
    Label2.setVisible(false);
    ShowButtons();
    NextButtonFace();
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::Command3_Click() { FinishSide(false); }

void frm7KandSForm::Command4_Click() { FinishSide(true); }

evaluationrecord::EvaluationRecord frm7KandSForm::OuterLevelAdopted(evaluationrecord::EvaluationRecord r) const
{
    if (mdlDeclare::OuterFactorDf < 1 || r.oldSide.picks.rows < 2 || r.oldSide.picks.cols < 2) return r;
    // The outer level a caption names ("R2"), 0 for none.
    const auto levelOf = [](const QString& caption) {
        if (caption.size() < 2 || caption[0] != QLatin1Char('R')) return 0;
        bool ok = false;
        const int level = caption.mid(1).toInt(&ok);
        return ok && level >= 1 && level <= mdlDeclare::OuterFactorDf + 1 ? level : 0;
    };
    const QString cell = r.oldSide.picks.at(1, 1);
    const int level = levelOf(cell);
    if (level == 0) {
        // A file of no old picks and no outer level for them leaves the one chosen here:
        // its grid names it again, as "Ｒ選択" wrote it, for the picks that follow.
        if (evaluationrecord::Labels(r.oldSide.picks).isEmpty() && levelOf(r.oldSide.outer) > 0)
            r.oldSide.picks.set(1, 1, r.oldSide.outer);
        return r;
    }
    r.oldSide.outer = cell;
    r.outerChosen = level;
    return r;
}

// ---------------------------------------------------------------- the rule

void frm7KandSForm::ShowButtons()
{
    const evaluationrecord::EvaluationRecord& record = Current();
    // The old picks fold and unfold with the side in work and the old estimate.
    if (record.oldGridsShown && (flxGridR.Height() <= 0) != evaluationrecord::OldPicksHidden(record)) LayoutGrids();
    const evaluationrecord::LitButtons lit = evaluationrecord::Lit(record);
    const std::pair<pf::Control*, bool> buttons[] = {
        {&Command1, lit.next},  {&Command2, lit.mean},    {&Command3, lit.finishNew},   {&Command4, lit.finishOld},
        {&Command5, lit.start}, {&Check1, lit.compare}, {&cmdRsentaku, lit.chooseOuter}};
    // Each in the colour of its state, as the screen's highlight gives it.
    for (const auto& [button, on] : buttons) {
        button->setEnabled(on);
        button->setBackColor(on ? mdlColor::PaleLavender : BackColor());
    }
}

void frm7KandSForm::EnableNextByMeans()
{
    record_.nextHeld = false;
    ShowButtons();
}

void frm7KandSForm::AfterEstimateChange(estimaterule::Change change)
{
    const evaluationaction::Inputs in = ActionInputs();
    evaluationrecord::EvaluationRecord r = Current();
    if (change == estimaterule::Change::Read)
        r = evaluationaction::ReadValuesRebuilt(evaluationaction::ReadTermsRefinished(r, in), StudyForFile(), in);
    ShowRecord(evaluationaction::AfterChange(r, change, in));
    AfterChangeShown(change);
}

void frm7KandSForm::AfterChangeShown(estimaterule::Change change)
{
    using estimaterule::Change;
    const bool old = record_.inWork == 1;
    if (change == Change::NewPicks || change == Change::OldPicks)
        Label2.setVisible(old ? !OldPicksHidden() : StepCaption() != kStart);
    if (frm8Kk.object().isLoaded()) frm8Kk->DropMeansNotShown();
    NextButtonFace();
    LayoutGrids();
    ShowButtons();
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::Command2_Click()
{
    Push();
    const bool old = record_.inWork == 1;
    const bool offered = mdlDeclare::CompareOldLevels == -1;
    const evaluationaction::Estimated e = evaluationaction::ProcessMean(Current(), StudyShown(), offered);
    // The selection is finished: no prompt to pick stands beside its estimate, on either side,
    // also where the finished selection came from a file and "新水準選択完了" was not pressed.
    Label2.setVisible(false);
    ShowRecord(e.record);
    SayOverflowUnless(e.finite);
    NextButtonFont(old || offered);
    ShowButtons();
    mdlColor::HighlightEstimateScreen();
    cmdRsentaku.setBackColor(BackColor());
    NextButtonFace();
}

void frm7KandSForm::MeansLeadOn(bool compareOffered)
{
    ShowRecord(evaluationaction::MeansLeadOn(Current(), compareOffered));
}

void frm7KandSForm::AfterOwnEstimate()
{
    EnableNextByMeans();
    NextButtonFace();
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::Check1_Click()
{
    if (check1Quiet_) return;
    const int value = Check1.Value();
    // The entry keeps the box as it was before the change, the record's side in work.
    Push();
    const bool byUser = !check1ByProgram_;
    if (value != 1 || !byUser) {
        // The side in work alone changes.
        record_ = evaluationaction::CompareSwitched(record_, value, byUser, QString(), ActionInputs());
        return;
    }
    const evaluationrecord::EvaluationRecord current = Current();
    const evaluationrecord::EvaluationRecord after =
        evaluationaction::CompareSwitched(current, value, byUser, stepaction::OldWaitingStep(current), ActionInputs());
    if (basApi::DemoCase != 0) setHeight(7400);
    ShowRecord(after);
    if (frm8Kk.object().isLoaded()) frm8Kk->DropMeansNotShown();
    LayoutGrids();
    // The prompt to pick shows with the grid the picks go into (with an outer factor,
    // once "Ｒ選択" chose a level).
    Label2.setVisible(!OldPicksHidden());
    if (frm7Height > 0) setHeight(frm7Height);
    SpreadGamenBiCyouSei();
    ShowButtons();
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::cmdRsentaku_Click()
{
    Push();
    // The study's outer level last chosen (kept while the screen goes and comes in the
    // study, none in a new one) is followed by the next.
    const int level = evaluationaction::NextOuterLevel(record_.outerChosen, mdlDeclare::OuterFactorDf);
    ShowRecord(evaluationaction::ChooseOuter(Current(), level, ActionInputs()));
    if (record_.inWork == 1) Label2.setVisible(true);
    AfterChangeShown(estimaterule::Change::OuterLevel);
}

void frm7KandSForm::Command1_Click()
{
    Push();
    if (StepCaption() == kTotal) {
        // On to the confirmation screen: the box cleared (its own step), the means held.
        Check1.setValue(0);
        ShowRecord(stepaction::TotalColoured(evaluationaction::ToConfirmation(Current()), StepInputs()));
        ShowButtons();
        // The process means go with it: the old levels', then the new levels', both from
        // one reading of this screen (which neither hand-over changes).
        frm8KkForm& confirmation = *frm8Kk;
        const evaluationlink::Parts parts = evaluationlink::Loaded();
        confirmation.DateTenshaKyu7to8(&parts);
        confirmation.DateTenshaShin7to8(&parts);
        if (frm7GlfA.object().isLoaded()) frm7GlfA.object().Unload();
        if (frm7GlfB.object().isLoaded()) frm7GlfB.object().Unload();
        frm6BS->Hide();
        Hide();
        frm8Kk->Show();
        if (basApi::DemoCase != 0) frm8Kk->Timer1.setEnabled(true);
        mdlColor::HighlightEstimateScreen();
    } else {
        StoreStepAndGoOn();
    }
}

void frm7KandSForm::MeanGridClicked(bool old)
{
    // The side comes into work: the box changes its value only (as the program's own
    // change, so that the comparison is not switched on again, which would reopen a
    // finished old selection beside its process mean); "工程平均" follows that side's
    // selection, not the other one's it was lit for.
    check1ByProgram_ = true;
    Check1.setValue(old ? 1 : 0);
    check1ByProgram_ = false;
    ShowButtons();
    const std::optional<evaluationaction::Estimated> e =
        evaluationaction::MeanClicked(Current(), StudyShown(), old, ActionInputs());
    if (!e) return;
    ShowRecord(e->record);
    SayOverflowUnless(e->finite);
    // The process mean stands as "工程平均" leaves it: the next button leads on with it
    // (at a step, as the step's data change).
    NextButtonFont(false);
    AfterOwnEstimate();
}

void frm7KandSForm::flxGridKs_Click() { MeanGridClicked(false); }

void frm7KandSForm::flxGridKr_Click() { MeanGridClicked(true); }

void frm7KandSForm::flxGridS_Click()
{
    ShowRecord(evaluationaction::ClearPicks(Current(), false, flxGridS.Col(), ActionInputs()));
    AfterChangeShown(estimaterule::Change::NewPicks);
}

void frm7KandSForm::flxGridR_Click()
{
    ShowRecord(evaluationaction::ClearPicks(Current(), true, flxGridR.Col(), ActionInputs()));
    AfterChangeShown(estimaterule::Change::OldPicks);
}

void frm7KandSForm::Undo()
{
    const std::optional<evaluationrecord::EvaluationRecord> before = UndoHistory.pop();
    if (!before) return;
    ShowRecord(*before);
    // The next button by the means the restored grids hold, whatever it was when the entry
    // was saved (an entry saved while the screen was viewed from the confirmation screen
    // holds it off).
    NextButtonFace();
    LayoutGrids();
    EnableNextByMeans();
    // The confirmation screen keeps no process mean this screen no longer shows.
    if (frm8Kk.object().isLoaded()) frm8Kk->DropMeansNotShown();
}

void frm7KandSForm::OtherToolbarButton(const QString& key)
{
    if (key == QLatin1String("GLF")) formVewItem_Click(4);
    else if (key == QLatin1String("F7UNDO")) Undo();
}

void frm7KandSForm::formVewItem_Click(int index)
{
    switch (index) {
    case 0:
        frm6BS.object().ViewedFromEvaluation = true;
        frm6BS->Show();
        frm6BS->cmdBack.setEnabled(false);
        frm6BS->cmdNext.setEnabled(false);
        break;
    case 3:
        frm6BS.object().ViewedFromEvaluation = true;
        frm7Back->Show(1);
        break;
    case 4:
        // The screen to the front as it stands, never withdrawn and shown again: a window
        // shown again is activated only once the manager has mapped it, which may come after
        // the graph opened below and put the screen over the graph.
        Show();
        if (!Classified() && mdlDeclare::DataKind <= 2) {
            frm7GlfA->Show();
            frm7GlfA->GlfHyouji(1);
        } else if (Classified()) {
            frm7GlfB->flxtoGlf();
            frm7GlfB->Show();
        } else {
            frm7GlfB->Show();
            frm7GlfB->flxtoGlf();
        }
        break;
    case 5:
        if (ViewedFromConfirmation()) {
            Hide();
            // The confirmation screen takes the process means as they stand now.
            frm8Kk->TakeEvaluationMeans();
            frm8Kk->Show();
        }
        break;
    default:
        break;
    }
}

bool frm7KandSForm::ViewedFromConfirmation() const
{
    return frm8Kk.loaded() && frm8Kk.object().ShowsForReading && !frm8Kk.object().Visible();
}

void frm7KandSForm::CloseBox()
{
    if (ViewedFromConfirmation()) formVewItem_Click(5);
    else StepForm::CloseBox();
}

bool frm7KandSForm::cmdBack_Click()
{
    // Viewed from the confirmation screen, whose process means come from here: that screen
    // goes too, its question first (the later step).
    const bool viewed = ViewedFromConfirmation();
    if (!basBnksDeclare::InGoToTop()) {
        if (viewed && !frm8Kk->AskSaveWork()) return false;
        if (!AskSaveWork()) return false;
    }
    if (viewed) frm8Kk->CloseWithEvaluation();
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    LetGoOfVisit();
    bascmdBack::UnloadAndShow(*this, *frm6BS);
    UndoHistory.clear();
    // The ANOVA screen in its last state again, even when it was last opened here for
    // reading (its back and next buttons off, its "閉じる" hiding it).
    frm6BS->ViewedFromEvaluation = false;
    frm6BS->cmdBack.setEnabled(true);
    frm6BS->cmdNext.setEnabled(true);
    mdlColor::HighlightAnovaScreen();
    return true;
}

// ---------------------------------------------------------------- unsaved work

std::vector<QString> frm7KandSForm::WorkTexts() const
{
    std::vector<QString> t;
    const evaluationrecord::Cells* marks = &record_.marks;
    for (const evaluationrecord::Cells* g : {&record_.newSide.picks, &record_.oldSide.picks, marks}) {
        t.push_back(QString::number(g->rows) + QLatin1Char('x') + QString::number(g->cols));
        const int first = g == marks ? 1 : 0;
        for (int r = 0; r < g->rows; ++r)
            for (int c = first; c < g->cols; ++c) t.push_back(g->at(r, c));
    }
    return t;
}

void frm7KandSForm::HighlightEstimateNext()
{
    if (Command1.Enabled())
        Command1.setBackColor(mdlColor::PaleLavender);
    Command1.setFontSize(11);
    Command1.setFontBold(true);
}

void frm7KandSForm::MarkWorkSaved()
{
    savedWork_ = WorkTexts();
    // Saved or read: the study's recovery copy is looked at again (it goes when nothing
    // else of the study is changed).
    recovery::Changed(QStringLiteral("l16"));
}

bool frm7KandSForm::HasUnsavedWork() { return isLoaded() && WorkTexts() != savedWork_; }

// ---------------------------------------------------------------- sizing

namespace {

// The screen sized by its level grid's rows with the picks at their own height; then the
// picks take the level grid's spare rows.
struct SizingByLevelRows {
    explicit SizingByLevelRows(frm7KandSForm& f) : form(f) { form.pickGridsTakeSpareRows_ = false; }
    ~SizingByLevelRows()
    {
        form.pickGridsTakeSpareRows_ = true;
        if (form.isLoaded()) form.LayoutGrids();
    }
    frm7KandSForm& form;
};

} // namespace

void frm7KandSForm::SpreadGamen()
{
    SizingByLevelRows sizing(*this);
    // The level grid as wide as its columns of values need, as far as the display allows
    // (beyond, it scrolls to them); the designed width where they fit.
    FitWidthToValueColumns();
    // As high as the display's area holds it with its frame, from the area's top.
    setHeight(pf::tallestWindowHeight());
    setTop(pf::availableAreaTwips().top());
    const int e = (mdlDeclare::DataKind > 2 || Classified()) ? 3 : 0;
    steplayout::f6GamenCyousei(*this, flxGrid, NextFreeRow() + 6 + e);
}

void frm7KandSForm::SpreadGamenBiCyouSei()
{
    SizingByLevelRows sizing(*this);
    const int e = (mdlDeclare::DataKind > 2 || Classified()) ? 3 : 0;
    steplayout::f6GamenBiCyousei(*this, flxGrid, NextFreeRow() + 6 + e);
}

void frm7KandSForm::OpenFromAnova(pf::FlexGridModel& table, const AnovaConstruction::Inputs& in, StepForm& anovaScreen)
{
    // The level tables of the marked rows: class averages for classified data.
    if (basKRBnRui::ClassifiedMode != -1) basBSto7::BuildLevelTables(table, in, flxGrid, flxGridKomeH);
    else basKRBnRui::BuildEstimateTables(table, in, flxGrid, flxGridKomeH);
    TakeBuiltGrids();
    record_ = basSecond16::KeptAsBuilt(record_);
    TakeStudy(table, in.repetitions);
    // The steps of the significant pseudo factors, a list of this study's own, none of
    // their rows coloured yet.
    basGandS2::PseudoParentList steps;
    record_.colouredStep.clear();
    record_.stepRows.clear();
    record_.steppedRows.clear();
    if (basGandS2::PseudoFactorUsed == -1) {
        basDateInput::SumsContext sums{basDateInput::CurrentStudy(in.repetitions), basDateInput::DataCube,
                                       basDateInput::CumulativeCube, basCyk16::ArrayLevels, {}};
        const anova::AnovaContext a{table, sums, in.plan};
        basGandS2::CollectSignificantPseudoParents(a, steps);
    }
    record_.steps = basSecond16::StepsOf(steps);
    LayOutNewStudy();
    anovaScreen.Hide();
    Show();
    // The confirmation screen, still loaded from a visit before, keeps no process mean of
    // the tables built before.
    if (frm8Kk.object().isLoaded()) frm8Kk->DropMeansNotShown();
    if (basApi::DemoCase != 0) Timer1.setEnabled(true);
}

void frm7KandSForm::LayOutNewStudy()
{
    // The back data start afresh with this study, in its layout.
    if (frm7Back.loaded()) frm7Back->LayOutForStudy();
    SpreadGamen();
    frm7Height = Height();
}

// ---------------------------------------------------------------- file and printing

bool frm7KandSForm::FileWrite()
{
    EvaluationFile::Write(Myfile, Current());
    MarkWorkSaved();
    return true;
}

QStringList frm7KandSForm::StepLevelCaptions() const
{
    if (basGandS2::PseudoFactorUsed != -1) return {};
    return stepaction::StepCaptions(record_.steps);
}

evaluationrecord::StudyRecord frm7KandSForm::StudyForFile(bool forFile)
{
    // The picks of this study only: labels of its level tables, their means as shown, the
    // grand means and back data as the screen writes them now.
    evaluationrecord::StudyRecord study = StudyShown();
    if (Classified()) {
        study.classColumns = basKRBnRui::ClassCount;
        study.valueClasses = basKRBnRui::ClassCount - basKRBnRui::DroppedInTables();
    } else if (mdlDeclare::DataKind >= 3) {
        study.classColumns = mdlDeclare::DataKind;
        study.valueClasses = mdlDeclare::DataKind - basDateInput::DroppedClassCount;
    }
    // The level rows as the tables show them: the mean of column 1, or of class c in column
    // classColumns + 2 + c.
    const evaluationrecord::Cells& levels = record_.levels;
    if (study.levels.size() < size_t(std::max(0, levels.rows - 1))) study.levels.resize(size_t(levels.rows - 1));
    for (int r = 1; r < levels.rows; ++r) {
        evaluationrecord::LevelRow& row = study.levels[size_t(r - 1)];
        row.label = levels.at(r, 0);
        row.mean = evaluationrecord::FigureOf(levels, r, 1, evaluationrecord::kHundredths);
        row.classMeans.clear();
        for (int c = 1; c <= study.valueClasses; ++c)
            row.classMeans.push_back(
                evaluationrecord::FigureOf(levels, r, study.classColumns + 2 + c, evaluationrecord::kHundredths));
    }
    // The ANOVA in force and the back tables of its sources without a mark are the study's
    // as it was handed over (TakeStudy).
    if (basGandS2::PseudoFactorUsed == -1)
        for (const evaluationrecord::StepSource& source : record_.steps) study.stepSymbols << source.symbol;
    study.stepCaptions = StepLevelCaptions();
    if (!forFile) {
        // What an action reads of it: the back tables row by row (BackTableOf); the grids'
        // layout and the grand-mean terms are a file's check alone.
        study.oldOuterLevel = record_.outerChosen;
        return study;
    }
    AddFileBackTables(study);
    // The grids a file fills, as laid out: their shapes and headings.
    const std::array<const evaluationrecord::Cells*, 3> grids{&record_.newSide.picks, &record_.oldSide.picks,
                                                               &record_.marks};
    for (size_t b = 0; b < grids.size(); ++b) {
        evaluationrecord::Cells& layout = study.fileGrids[b];
        layout = *grids[b];
        for (int r = 0; r < layout.rows; ++r)
            for (int col = std::max(0, layout.fixedCols); col < layout.cols; ++col)
                if (b < 2 || r > 0) layout.set(r, col, QString());
    }
    AddFileGrandMeanTerms(study);
    return study;
}

void frm7KandSForm::AddFileGrandMeanTerms(evaluationrecord::StudyRecord& study)
{
    // The grand-mean terms a selection finished at "Total" or at a step's level gets, from
    // the level tables as they are or as they were built (before the steps wrote their
    // means into them); on the old side at each outer level it may stand at.
    std::optional<evaluationrecord::Cells> kept;
    if (basGandS2::PseudoFactorUsed == -1 && record_.builtLevels.rows > 0)
        kept = basSecond16::TablesAsBuilt(record_).levels;
    std::vector<std::pair<const evaluationrecord::Cells*, QString>> uses{{&record_.levels, kTotal}};
    for (const QString& step : study.stepCaptions) {
        uses.emplace_back(&record_.levels, step);
        if (kept) uses.emplace_back(&*kept, step);
    }
    study.oldOuterLevel = record_.outerChosen;
    auto written = [&](bool old, int outerLevel) {
        evaluationrecord::GrandMeanTerms terms{old, outerLevel, {}};
        const evaluationrecord::Cells& g = study.fileGrids[old ? 1 : 0];
        const int first = std::max(0, g.fixedCols);
        for (const auto& [levels, step] : uses) {
            // An empty grid of the side's shape; with an outer factor one other term beside,
            // so that both the outer-level and the grand-mean columns are written.
            pf::FlexGridModel shape;
            shape.setRows(g.rows);
            shape.setCols(g.cols);
            shape.setFixedCols(std::min(g.fixedCols, g.cols - 1));
            evaluationrecord::Cells scratch = CellsOf(shape);
            for (int r = 0; r < g.rows; ++r)
                for (int col = 0; col < first && col < g.cols; ++col) scratch.set(r, col, g.at(r, col));
            if (study.outerLevels > 1 && first < g.cols) scratch.set(0, first, QStringLiteral("X"));
            terms.grids.push_back(old ? mdlKoteiHei::AddGrandMeanTermsOld(study, scratch, *levels, step, outerLevel)
                                      : mdlKoteiHei::AddGrandMeanTermsNew(study, scratch, *levels, step));
        }
        study.grandMeanTerms.push_back(std::move(terms));
    };
    written(false, 0);
    // The old levels' means are those of the outer level they were estimated at.
    written(true, study.oldOuterLevel);
    for (int level = 1; study.outerLevels > 1 && level <= study.outerLevels; ++level)
        if (level != study.oldOuterLevel) written(true, level);
}

void frm7KandSForm::AddFileAnova(evaluationrecord::StudyRecord& study, pf::FlexGridModel& anova) const
{
    // Each source's symbol and mark.
    for (int r = 1; r < anova.Rows(); ++r) {
        evaluationrecord::AnovaRow row;
        row.symbol = anova.cellText(r, 1);
        row.mark = anova.cellText(r, 6);
        study.anova.push_back(row);
    }
}

void frm7KandSForm::AddFileBackTables(evaluationrecord::StudyRecord& study)
{
    // The back tables of each source without a mark that a selection's corrections read.
    study.backTables.clear();
    for (size_t i = 0; i < study.anova.size(); ++i)
        if (const evaluationrecord::Cells* back = BackTableOf(i)) study.backTables.push_back({int(i), *back});
}

const evaluationrecord::Cells* frm7KandSForm::BackTableOf(size_t index)
{
    if (!study_ || index >= study_->anova.size()) return nullptr;
    const evaluationrecord::AnovaRow& source = study_->anova[index];
    const QString& symbol = source.symbol;
    const bool letters = (symbol.size() == 1 || symbol.size() == 2) &&
                         std::all_of(symbol.begin(), symbol.end(),
                                     [](QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; });
    if (!letters || !source.mark.isEmpty()) return nullptr;
    auto built = backTables_.find(index);
    if (built == backTables_.end()) {
        // As wide as the level tables the study was handed over with.
        pf::FlexGridModel back;
        back.setRows(2);
        back.setCols(std::max(2, backCols_));
        BuildBackTables(anova_, back, int(index) + 1);
        built = backTables_.emplace(index, recordcells::LevelCellsOf(back)).first;
    }
    return &built->second;
}

bool frm7KandSForm::Fileread()
{
    // The study the file is read against is made now where none was handed over: every
    // action after the read stands on it.
    if (!study_) MakeStudy(nullptr);
    const evaluationrecord::StudyRecord study = StudyForFile();
    evaluationrecord::EvaluationRecord file;
    try {
        file = EvaluationFile::Read(Myfile, study);
    } catch (const pf::RuntimeError& e) {
        // Fewer values, or values of another kind, belong to another screen's file.
        throw pf::OwnFileError(e, Myfile, QStringLiteral("工程平均"));
    }
    ApplyFileRecord(file, study);
    MarkWorkSaved();
    return true;
}

void frm7KandSForm::ApplyFileRecord(const evaluationrecord::EvaluationRecord& file,
                                    const evaluationrecord::StudyRecord& study)
{
    EvaluationFile::Check(file, study);
    // The record the file holds, with the old levels' outer level its picks name; the rule
    // after a read gives its values as this screen writes them.
    ShowRecord(OuterLevelAdopted(EvaluationFile::Applied(Current(), file)));
    FitWidthToValueColumns(true);
    AfterEstimateChange(estimaterule::Change::Read);
}

void frm7KandSForm::HideForPrint()
{
    for (pf::Control* c : std::initializer_list<pf::Control*>{&Toolbar2, &Label2, &cmdBack, &Command1, &Command2,
                                                               &Command3, &Command4, &Command5, &Check1, &cmdRsentaku,
                                                               &flxGridKomeH, &StatusBar1})
        c->setVisible(false);
}

void frm7KandSForm::PageSetup(int orientation)
{
    double w = 0, h = 0;
    if (orientation == pf::vbPRORPortrait) {
        w = 12077.1;
        h = 16839.9;
    } else if (orientation == pf::vbPRORLandscape) {
        w = 16839.9;
        h = 12077.1;
    }
    frm7Height = Height();
    // The page holds every column of values of the level grid and the picks: the grids
    // widen to them, the screen with them where they pass the page (its picture is then
    // scaled to the page).
    PrintWidened = Widened;
    PrintSavedWidth = Width();
    PrintSavedLeft = Left();
    PrintSavedTop = Top();
    WidenGrids(std::max({Widened, LevelGridShortfall(), PickGridShortfall()}));
    const double x0 = flxGrid.Left();
    const double content = std::max(flxGrid.Left() + flxGrid.Width(), flxGridKs.Left() + flxGridKs.Width()) + x0;
    PrintPage = QSizeF(w, h);
    setWidth(std::max(w, content));
    setHeight(h);
    PrintShift = (Width() - flxGrid.Width()) / 2 - x0;
    setBackColor(pf::vbWhite);
}

void frm7KandSForm::ShiftForPrint()
{
    for (pf::Control* c : std::initializer_list<pf::Control*>{&FramelblNamae, &flxGrid, &flxGridS, &flxGridR,
                                                               &flxGridKs, &flxGridKr})
        c->setLeft(c->Left() + PrintShift);
    PrintTitleLeft = LabelJmei.Left();
    LabelJmei.setLeft(flxGrid.Left());
}

void frm7KandSForm::ShiftBackAfterPrint()
{
    for (pf::Control* c : std::initializer_list<pf::Control*>{&FramelblNamae, &flxGrid, &flxGridS, &flxGridR,
                                                               &flxGridKs, &flxGridKr})
        c->setLeft(c->Left() - PrintShift);
    // The title goes back where it stood, clear of the prompt.
    LabelJmei.setLeft(PrintTitleLeft);
}

void frm7KandSForm::RestoreAfterPrint()
{
    WidenGrids(PrintWidened);
    setWidth(PrintSavedWidth);
    setHeight(6250);
    setBackColor(lblNamae[0].BackColor());
    setHeight(frm7Height);
    // Back where it stood: a page taller than the display moved it to the top.
    Move(PrintSavedLeft, PrintSavedTop);
}

void frm7KandSForm::ShowAfterPrint()
{
    // The next and back buttons come back with the rest: the screen stays usable.
    for (pf::Control* c : std::initializer_list<pf::Control*>{&Toolbar2, &Label2, &cmdBack, &Command1, &Command2,
                                                               &Command3, &Command4, &Command5, &Check1, &cmdRsentaku,
                                                               &flxGridKomeH, &StatusBar1})
        c->setVisible(true);
}

void frm7KandSForm::Smartprint()
{
    pf::PrinterTarget& printer = pf::Printer();
    const int orientation = printer.Orientation();
    HideForPrint();
    struct Restore {
        frm7KandSForm* f;
        ~Restore()
        {
            f->ShiftBackAfterPrint();
            f->RestoreAfterPrint();
            f->ShowAfterPrint();
        }
    };
    PageSetup(orientation);
    ShiftForPrint();
    Restore restore{this};
    printer.setScaleMode(pf::vbTwips);
    printer.setOrientation(orientation);
    QWidget* picture = client();
    double scale = 0;
    if (picture && !PrintPage.isEmpty() && picture->width() > 0 && picture->height() > 0)
        scale = std::min({pf::twipsPerPixelX(), PrintPage.width() / picture->width(), PrintPage.height() / picture->height()});
    printer.PrintWidget(picture, scale);
}
