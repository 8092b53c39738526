#pragma once
// The evaluation screen "工程平均 ": the level-mean tables, the picks of new and old
// levels and the process means with their confidence limits. Its six grids are laid out
// for the study at every load (frm7KandSLayout.cpp); the ANOVA screen's next button
// writes the level tables into them (basBSto7), sizes the screen and shows it. Its
// buttons lead through the estimate: "始めます" (and the pseudo-factor steps,
// frm7KandSSteps.cpp), the picks by a click on the level grid, "新水準選択完了",
// "工程平均", the comparison with the old levels ("旧水準と比較", "Ｒ選択", "旧水準選択完了")
// and the next button to the confirmation screen; every action can be undone (the
// toolbar's "F7UNDO": the screen's history of its records). The picks are saved and read in a file of their own
// (EvaluationFile), and the screen prints itself as a page.
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "estimates/EvaluationFile.h"
#include "estimates/bascmdBackEstimate.h"
#include "estimates/evaluationactions.h"
#include "estimates/stepactions.h"
#include "processmean/EvaluationRecord.h"
#include "estimates/estimaterule.h"
#include "platform/msflexgrid.h"
#include "shell/stepform.h"

namespace AnovaConstruction {
struct Inputs;
}
namespace pf {
class FlexGridModel;
}
namespace mdlShinraiGen {
struct Marks;
}

class frm7KandSForm : public StepForm {
public:
    frm7KandSForm();
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::MenuArray& menuFileIndex = FileItems;
    pf::MSFlexGrid flxGrid{this, "flxGrid"};          // LevelMeanGrid
    pf::MSFlexGrid flxGridS{this, "flxGridS"};        // new-level picks
    pf::MSFlexGrid flxGridR{this, "flxGridR"};        // old-level picks
    pf::MSFlexGrid flxGridKs{this, "flxGridKs"};      // process means, new levels
    pf::MSFlexGrid flxGridKr{this, "flxGridKr"};      // process means, old levels
    pf::MSFlexGrid flxGridKomeH{this, "flxGridKomeH"};  // PickMarkGrid
    pf::CommandButton Command1{this, "Command1"};  // next: to the confirmation screen
    pf::CommandButton Command2{this, "Command2"};  // "工程平均"
    pf::CommandButton Command3{this, "Command3"};  // "新水準選択完了"
    pf::CommandButton Command4{this, "Command4"};  // "旧水準選択完了"
    pf::CommandButton Command5{this, "Command5"};  // step button "始めます"
    pf::CommandButton cmdRsentaku{this, "cmdRsentaku"};  // "Ｒ選択"
    pf::CheckBox Check1{this, "Check1"};           // "旧水準と比較"
    // The picture the next button shows while it has no caption.
    pf::Label Image1{this, "Image1"};
    // The prompt "　下表のデータをクリック、選択して下さい。　", hidden at load.
    pf::Label Label2{this, "Label2"};
    pf::Label LabelJmei{this, "LabelJmei"};
    // The frame above the level grid and its five group labels (class layout).
    pf::Frame FramelblNamae{this, "FramelblNamae"};
    pf::ControlArray<pf::Label> lblNamae{this, "lblNamae"};
    // "フォームビュウ(&V)": 0 the ANOVA table, 3 the back data, 4 the graph, 5 close.
    pf::MenuItem formVew{this, "formVew"};
    pf::MenuArray formVewItem{this, "formVewItem", {0, 3, 4, 5}};

    // The height the screen returns to after it was enlarged or printed.
    double frm7Height = 0;

    // ---- The workflow.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Check1_Click();
    void cmdRsentaku_Click();
    // Back to the ANOVA screen; with unsaved picks the save question first (none while
    // "トップへ" closes the screens: it asked before). False when the screen stays.
    bool cmdBack_Click();
    void flxGrid_Click();
    // A pick of row `row` of the level tables into the side in work, the action of a click
    // on that row (the graphs' picks too): its refusals said, an undo step kept when it
    // picked. With `oldSideRow`, a pick on the old side takes the row it gives for the
    // level tables and the old levels' outer level ("R2", or the caption of "Ｒ選択" while
    // none is chosen), none below 1. True when it picked.
    bool PickLevelRow(int row,
                      const std::function<int(const pf::FlexGridModel&, int, const QString&)>& oldSideRow = {});
    void flxGridKs_Click();
    void flxGridKr_Click();
    void flxGridS_Click();
    void flxGridR_Click();
    // "F7UNDO": the state before the last action back (nothing with an empty history).
    void Undo();
    // The records before each recorded action of this visit, newest last: every action
    // keeps the record before it, a level pick only when it picked. The back move and
    // "トップへ" empty it, and a new study (ForgetStudy).
    bascmdBack::EstimateHistory UndoHistory;
    void OtherToolbarButton(const QString& key) override;
    void formVewItem_Click(int index);
    // Shown for reading from the confirmation screen (hidden behind it, loaded), which
    // "閉じる" leads back to.
    bool ViewedFromConfirmation() const;
    // The close box: "閉じる" while viewed from the confirmation screen, else the back move.
    void CloseBox() override;
    // The next button shows its picture only while it has no caption.
    void NextButtonFace();
    // "旧水準と比較" set from a kept state, without its click action.
    void RestoreCheck1Value(int value);
    // The evaluation as it stands: the record the screen keeps (the step, the side in work,
    // each side's "選択完了", the comparison, the old levels' outer level, the cells of its
    // grids and each side's stars), which every action gives and the screen draws.
    const evaluationrecord::EvaluationRecord& Current() const;
    // A new study begins: the outer level "Ｒ選択" chose last and the undo history go with
    // the study before (the next visit's first "Ｒ選択" chooses R1).
    void ForgetStudy();
    // The grids as the screen's load laid them out and the ANOVA screen's next button built
    // the level tables into them become the record's cells (the record starts from them).
    void TakeBuiltGrids();
    // The study handed over with the level tables just taken (TakeBuiltGrids): its record
    // made once from the ANOVA table `table` in force, the settings and the samples per run
    // `samples`; every action reads it, and no other screen's controls.
    void TakeStudy(const pf::FlexGridModel& table, double samples);
    // A study record is held: made at the hand-over, or when a file was read on a screen
    // that was handed none (no ANOVA table then: its rows, stages and back tables stay
    // empty).
    bool StudyHeld() const;
    // What the screen's actions read beside the record (evaluationaction::Inputs), and its
    // steps (stepaction::Inputs).
    evaluationaction::Inputs ActionInputs();
    stepaction::Inputs StepInputs();
    // The old-level picks grid, which the checked box fills, is not on the screen: with
    // an outer factor it shows once "Ｒ選択" chose a level. No pick goes into it then.
    bool OldPicksHidden() const;
    // The step of the estimate ("始めます", a pseudo-factor step, "旧水準", "Total"): kept
    // and named by the start button's caption.
    void SetStep(const QString& step);
    // The old picks and process-mean grids shown or not (they fold as OldPicksHidden says).
    void ShowOldGrids(bool shown);
    // The old process-mean grid holds an estimate.
    bool OldEstimateShown() const;
    // The step of the record.
    QString StepCaption() const { return record_.step; }
    // The old levels' outer level ("R2"; empty for none) set from a kept state, and shown
    // on "Ｒ選択".
    void SetOuterLevel(const QString& level);
    // The refusal of a pick while it is hidden.
    static QString ChooseOuterLevelFirstText() { return evaluationaction::ChooseOuterLevelFirstText(); }
    // The one routine behind every change of what the process means stand on (the picks,
    // the marks, the old levels' outer level): the record after the rule
    // (evaluationaction::AfterChange) shown, then AfterChangeShown.
    void AfterEstimateChange(estimaterule::Change change);
    // The screen after such a change: the prompt, the buttons of the state left, and the
    // confirmation screen's means that this screen no longer shows emptied there.
    void AfterChangeShown(estimaterule::Change change);
    // The process means now standing lead on (evaluationaction::MeansLeadOn).
    void MeansLeadOn(bool compareOffered);
    // The next button's font after a process mean: 9 points at a step (8 at an
    // outer-crossed one, "RA1"), at Total 11 points with `largeAtTotal`.
    void NextButtonFont(bool largeAtTotal);
    // The screen taken up again (after an action, on the way back from the confirmation
    // screen, whose view of this screen may have changed the means, and after an undo):
    // the buttons shown, the next button lit exactly while the means it carries stand.
    void EnableNextByMeans();
    // The buttons the record lights, lit (evaluationrecord::Lit).
    void ShowButtons();
    // After a process mean of a side computed here: the buttons and the colours as the
    // means now standing call for.
    void AfterOwnEstimate();
    // A record (an action's result, an undo entry's) kept as the screen's state and drawn:
    // the six grids over their current rows and columns (a cell the record holds no text
    // for becomes empty), the label colours of the steps' rows where the record's changed,
    // the step, the side in work (without the box's click action), the old grids, the
    // captions of "Ｒ選択" and of the next button.
    void ShowRecord(evaluationrecord::EvaluationRecord record);
    // The record held drawn beside its cells: the step, the side in work, the old grids and
    // the captions.
    void ShowRecordState();

    // At load: Command1 lavender when enabled; in every case 11 pt bold.
    void HighlightEstimateNext();

    // ---- Unsaved work: the picks grids and the marks of the mark grid (its degrees of
    // freedom belong to the level tables) differ from those last loaded, read or saved.
    // The picks as they stand count as saved: the screen's load and its file's read and
    // write call it.
    void MarkWorkSaved() override;
    bool HasUnsavedWork() override;

    // ---- The pseudo-factor steps (frm7KandSSteps.cpp): the next button at a step, its
    // process mean written into the level table (stepaction::StoreStep), then the step
    // button pressed.
    void StoreStepAndGoOn();

    // ---- Sizing.
    // Before the first display: the screen as high as the display - 567, then lowered to
    // the level grid's next free row + 6 (+ 3 for classes) and centred.
    void SpreadGamen();
    // After the comparison is switched on: the screen grows until that row fits.
    void SpreadGamenBiCyouSei();
    // The level grid, the picks beside and below it and the screen widened by `growth`
    // twips over their designed widths (the process means moved right by as much).
    void WidenGrids(double growth);
    // How much wider than designed the level grid must be to show every column that holds
    // values (a heading or a value), and the picks to show theirs.
    double LevelGridShortfall() const;
    double PickGridShortfall() const;
    double Widened = 0;  // the growth the grids have now
    // The grids widened to their columns of values as far as the display allows (at the
    // sizing and after picks are written), never narrowed.
    void FitWidthToValueColumns(bool inPlace = false);
    // The process-mean grids as wide as their mean and half-width need, their picks
    // narrowed by as much.
    void FitMeanGridsToTheirColumns();
    // The level tables of a new study built: the back-data viewer, if loaded, emptied and
    // laid out for it, then the screen spread (SpreadGamen) and that height kept as
    // frm7Height.
    void LayOutNewStudy();
    // The ANOVA screen's next button: the level tables of the marked rows of the evaluated
    // table built (class averages for classified data) and kept, the steps of the
    // significant pseudo factors listed afresh, the screen laid out for the study, the
    // ANOVA screen hidden and this screen shown (its demonstration timer started in a
    // demonstration).
    void OpenFromAnova(pf::FlexGridModel& table, const AnovaConstruction::Inputs& in, StepForm& anovaScreen);

    // ---- File and printing (Myfile is the evaluation file's path).
    bool FileWrite() override;
    bool Fileread() override;
    // The picks and marks of a file's record (as EvaluationFile reads it for `study`, the
    // screen's StudyForFile) checked and drawn as a read draws them, not counted as saved:
    // the read of a file and the restore of a recovery copy.
    void ApplyFileRecord(const evaluationrecord::EvaluationRecord& file, const evaluationrecord::StudyRecord& study);
    // The evaluation as the screen shows it, as values (frm7KandSRecord.cpp): the study its
    // numbers stand on (the study record made when the ANOVA screen handed the study over,
    // with the level rows' labels and effective df as the record holds them now) and one
    // side's picks, process means, stars and outer level.
    evaluationrecord::StudyRecord StudyShown() const;
    evaluationrecord::Side SideShown(bool old) const;
    // A grid's cells as values.
    static evaluationrecord::Cells CellsOf(const pf::FlexGridModel& g);
    // What a file of picks is checked against: StudyShown with the level tables' means (each
    // class's for classified data), the ANOVA table's sources and marks and the back data
    // (as the study was handed over), the picks and mark grids' layout and the grand-mean
    // terms as the screen writes them now. Without `forFile`, what the actions read alone:
    // no back tables (an action reads those it needs through BackTableOf), no grids' layout
    // and no grand-mean terms.
    evaluationrecord::StudyRecord StudyForFile(bool forFile = true);
    // Its parts: the grand-mean terms of each side (the old side at each outer level it may
    // stand at); and, made once with the study (TakeStudy), the ANOVA table's sources and
    // marks (`anova`: the ANOVA table in force) with the back tables of the sources without
    // a mark.
    void AddFileGrandMeanTerms(evaluationrecord::StudyRecord& study);
    void AddFileAnova(evaluationrecord::StudyRecord& study, pf::FlexGridModel& anova) const;
    void AddFileBackTables(evaluationrecord::StudyRecord& study);
    // The back table of the study's ANOVA source `index` (0 ..; row index + 1 of the table),
    // built from the study's ANOVA table the first time it is asked for and kept with the
    // study; none for a source with a mark or whose symbol is not one or two letters.
    const evaluationrecord::Cells* BackTableOf(size_t index);
    // The captions of the pseudo-factor steps' levels ("A1", "A2" ...); none without steps.
    QStringList StepLevelCaptions() const;
    void Smartprint() override;
    // The print steps: controls hidden, the screen given the page's size with the level
    // grid centred on it, and everything put back.
    void HideForPrint();
    void PageSetup(int orientation);
    void ShiftForPrint();
    void ShiftBackAfterPrint();
    void RestoreAfterPrint();
    void ShowAfterPrint();
    double PrintShift = 0;
    // The grids' growth and the screen's width before the print widened them, and the
    // page the picture is scaled to (empty: as on the screen).
    double PrintWidened = 0, PrintSavedWidth = 10000;
    double PrintSavedLeft = 0, PrintSavedTop = 0;
    QSizeF PrintPage;
    // Where the title label stood before the print moved it over the level grid.
    double PrintTitleLeft = 0;

    // ---- Layouts of the grids, made at every load (the level grid's by steplayout).
    // The row where the next block of the level grid begins.
    int NextFreeRow() const;
    void SizeNewPickGrids();
    void SizeOldPickGrids();
    void SideGridSpec();
    void NewMeanGridSpec();
    void OldMeanGridSpec();
    void PickGridSpecClassesOuter();
    void PickGridSpecClasses();
    void PickGridSpecOuter();
    void PickGridSpecPlain();
    void PickMarkGridSpec();
    // The title label under the action buttons, the prompt on its own line under it.
    void PlaceTitleLabels();
    void PlaceGroupFrame();
    // The grids placed from the screen's height: the picks and their process means grown
    // to show the rows of up to three outer levels (FitPickGridsToRows), the level grid
    // below the prompt (and the group labels) taking the height left.
    void LayoutGrids();
    void FitPickGridsToRows();
    // The rows the level grid shows below its last filled row given to the new picks, up
    // to every outer level's classes (off while the screen is sized by its level grid's
    // rows, so that the sizing keeps its height).
    void GivePickGridsTheLevelGridsSpareRows();
    bool pickGridsTakeSpareRows_ = true;
    double pickGridsGiven_ = 0;  // what the new picks took, given back at the next layout
    void flxGrid_Scroll();

protected:
    void InitializeComponent() override;
    // The demonstration of the case being played (frm7KandSDemo.cpp): "始めます", the
    // case's picks on the level table, "新水準選択完了", "工程平均" and on to the
    // confirmation screen; case 1 in 28 ticks, case 2 in 39.
    std::vector<DemoAction> DemoTable() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_Resize() override;

private:
    // Leaving the screen: its graphs closed, both sides' steps to start again.
    void LetGoOfVisit();
    // One recorded action begins: the record shown kept in the undo history.
    void Push();
    // Row `row` of the level tables picked into the side in work (PickLevelRow); false when
    // refused.
    bool PickRow(int row, const std::function<int(const pf::FlexGridModel&, int, const QString&)>& oldSideRow);
    // "新水準選択完了" / "旧水準選択完了".
    void FinishSide(bool old);
    // A click on a side's process-mean grid.
    void MeanGridClicked(bool old);
    // The record the screen stands on (Current): every action gives the next one, and the
    // grids, captions and the comparison box only draw it (ShowRecord).
    evaluationrecord::EvaluationRecord record_ = Designed();
    static evaluationrecord::EvaluationRecord Designed();
    // The study as the ANOVA screen handed it over (TakeStudy): its record, the ANOVA table
    // it stood on (a copy of its cells, which the stars, the back data and a file's check
    // read) and the samples per run; no record before the first hand-over of a study.
    std::optional<evaluationrecord::StudyRecord> study_;
    // The back tables of the study's sources built so far (BackTableOf), by source index: a
    // file's check and a finishing read a few, a study handed over may have dozens.
    std::map<size_t, evaluationrecord::Cells> backTables_;
    int backCols_ = 0;  // their columns: the level tables' at the hand-over
    pf::FlexGridModel anova_;
    // The cells of the ANOVA table handed over: what the picks' stars and the steps read.
    evaluationrecord::Cells anovaCells_;
    // The cells last put into each of the screen's grids, with the grid's contents mark right
    // after: a grid of the same mark still holds them (frm7KandSRecord.cpp).
    struct PutMark {
        quint64 revision = 0;
        evaluationrecord::Cells cells;
    };
    std::map<const pf::FlexGridModel*, PutMark> lastPut_;
    double samples_ = 0;
    // The study record made from the settings, the level rows of the record and the samples
    // per run held, over the ANOVA table `anova` (none: without one).
    void MakeStudy(pf::FlexGridModel* anova);

    void PlaceToolbarButtons();
    void ShowHelpTopic(int topic);
    void Message(const QString& text);
    // A process mean or half-width beyond the range of a double was left empty: said once.
    void SayOverflowUnless(bool finite);
    // The record read from a file with the old levels' outer level the one their picks
    // name ("R2"), which "Ｒ選択" shows (the confirmation screen labels their process mean
    // by it) and goes on from; where a file of no old picks names none, the level "Ｒ選択"
    // chose stands and the old picks name it.
    evaluationrecord::EvaluationRecord OuterLevelAdopted(evaluationrecord::EvaluationRecord r) const;
    // The texts that make the saved work (MarkWorkSaved).
    std::vector<QString> WorkTexts() const;
    std::vector<QString> savedWork_;
    bool backRunning_ = false;
    bool check1Quiet_ = false;
    // The box set by the program itself (a click on a process-mean grid): its value only.
    bool check1ByProgram_ = false;
};

inline pf::Screen<frm7KandSForm> frm7KandS;

// The evaluation screen set up for classified data (with the classified analysis,
// basKRBnRui, src/classified/; defined in frm7KandSLayout.cpp).
namespace basKRBnRui {

// The evaluation screen at load in classified mode: the level grid (LayoutResultGrid), the
// pick grids' and process-mean grids' sizes and headings.
void SetUpEstimateScreen(frm7KandSForm& form);
// Pick grids and process-mean grids: (C - T) nR + nR + 1 rows for the new levels, C - T +
// nR + 1 for the old ones, 50 pick columns.
void SizeNewLevelGrids(frm7KandSForm& form);
void SizeOldLevelGrids(frm7KandSForm& form);
// Their headings: "新旧の別", "新水準"/"旧水準", "組" (and "Ｒ", "Ｒ" & r with the outer
// factor), "工程平均", "信頼限界(±)".
void HeadLevelGrids(frm7KandSForm& form);

} // namespace basKRBnRui
