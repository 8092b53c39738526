#pragma once
// The confirmation screen "まとめ ": the last step of a study. Section 1 shows the process
// means carried over from the evaluation screen (old levels, new levels per outer level);
// section 2 the limits a confirmation experiment of N runs should fall in, for the outer
// level chosen with "Ｒ選択"; section 3, after an old-level comparison, the field value
// measured today with the old levels (typed in the grid's cells) and the value the new
// levels should give. "計算" computes sections 2 and 3; the inputs are saved and read back
// (ConfirmationFile), the screen printed. The grids are laid out once, at load, for the
// study of that moment (frm8KkGrids).
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/grideditor.h"
#include "platform/msflexgrid.h"
#include "processmean/ConfirmationRecord.h"
#include "shell/stepform.h"

namespace evaluationlink {
struct Parts;
}

namespace mdlKoteiHei {
struct FeedbackOutcome;
}

class frm8KkForm : public StepForm {
public:
    frm8KkForm();
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::MenuArray& menuFileIndex = FileItems;
    pf::MenuArray& mnuHelpIndex = HelpItems;
    // "フォームビュウ(&V)": 0 the ANOVA table, 1 the evaluation, 3 the back data, shown
    // for reading (ShowsForReading).
    pf::MenuItem formVew{this, "formVew"};
    pf::MenuArray formVewItem{this, "formVewItem", {0, 1, 3}};
    // The gain of an SN study, shown only for a study whose gain a later folder offers.
    pf::MenuItem formVewGain{this, "formVewGain"};

    // Frame1: the sheet under the toolbar; the study's name centred at its top.
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};
    // Section 1 "１．工程平均": the process means, the unit and the note on classes.
    pf::Label Label6{this, "Label6"};
    pf::MSFlexGrid flxGrid8{this, "flxGrid8"};
    pf::TextBox Text2{this, "Text2"};  // "分類値は累積表示"
    pf::TextBox Text3{this, "Text3"};  // "％", empty for plain measured data
    // Label7: 3 "Ｎ＝", 4 and 5 the headings of sections 2 and 3 (help topics 810, 820),
    // 6 and 8 the rows of section 3, 16 "単位：".
    pf::ControlArray<pf::Label> Label7{this, "Label7"};
    // Section 2: N, the outer level of the limit row, the limits.
    pf::TextBox Text1{this, "Text1"};
    pf::CommandButton cmdRsentaku{this, "cmdRsentaku"};  // "Ｒ選択"
    pf::MSFlexGrid flxGridShinRai{this, "flxGridShinRai"};
    // Section 3: the field value with the old levels (typed), the estimate for the new ones.
    pf::MSFlexGrid flxGridHonto{this, "flxGridHonto"};
    pf::MSFlexGrid flxGridSuitei{this, "flxGridSuitei"};
    pf::CommandButton cmdRsentakuShin{this, "cmdRsentakuShin"};  // the estimate's outer level
    // The in-place editor of flxGridHonto: Enter, Down and Right move one column right.
    pf::TextBox txtForEdit{this, "txtForEdit"};
    pf::GridEditor CellEditor{flxGridHonto, txtForEdit,
                              {.edited = [this] { FieldValueTyped(); }, .keys = pf::GridEditorOptions::rowEntryKeys()}};
    pf::CommandButton Command1{this, "Command1"};  // "計算"
    pf::CommandButton Command3{this, "Command3"};  // "終了": hand-back to the top program

    // The class count and dropped classes the grids were laid out for.
    int16_t TableClassCount = 0, TableDroppedClasses = 0;
private:
    // The screen's state: what it was given, what was typed and what "計算" computed. Each
    // action makes a new record (confirmationrecord) and the screen draws it (Draw).
    confirmationrecord::ConfirmationRecord record_;

public:
    const confirmationrecord::ConfirmationRecord& Record() const { return record_; }
    // The outer level last chosen with "Ｒ選択" (0 at load).
    const int& LimitLevel = record_.chosenLevel;

    // The evaluation this screen stands on compared the old levels (its record's
    // comparison): section 1's old levels' row, section 3 and the bar graph's old levels
    // are shown. False while the evaluation screen is not loaded.
    bool OldLevelsCompared() const;
    // "計算" computed the field estimate in this study: the bar graph draws the field value
    // and the forecast beside the old levels. It stays past this screen's visits; a new
    // study forgets it (ForgetStudy).
    bool FieldEstimateComputed = false;
    void ForgetStudy() { FieldEstimateComputed = false; }
    // The view menu showed the ANOVA screen, the evaluation screen or the back data for
    // reading: the "閉じる" of the ANOVA and evaluation screens leads back here. It holds
    // until this screen unloads.
    bool ShowsForReading = false;

    // ---- The hand-over from the evaluation screen: old, then new process means (of the
    // evaluation screen's parts when given, read from it otherwise).
    void DateTenshaKyu7to8(const evaluationlink::Parts* given = nullptr);
    void DateTenshaShin7to8(const evaluationlink::Parts* given = nullptr);
    // The process means carried over that the evaluation screen no longer shows emptied,
    // and with them the limits and the estimate computed from them.
    void DropMeansNotShown();
    // The evaluation screen viewed from here closes: its process means as they stand now,
    // both sides; where they differ from those shown, the limits and the estimate computed
    // from those go with them.
    void TakeEvaluationMeans();

    // ---- Handlers.
    // What "計算" wrote from an input goes with the input's change: the limits with N, the
    // estimate of the new levels with the field value typed.
    void RunsTyped();
    void FieldValueTyped();
    void Command1_Click();
    // "終了": the save questions of this screen's inputs and of the evaluation screen's
    // picks, then the hand-back to the top program.
    void Command3_Click();
    // Back to the evaluation screen; with unsaved inputs the save question first (none
    // while "トップへ" closes the screens: it asked before). False when the screen stays.
    bool cmdBack_Click();
    // The evaluation screen viewed from here goes back to the ANOVA screen: this screen,
    // whose process means it took from there, closes with it (its question already asked).
    void CloseWithEvaluation();
    void cmdRsentaku_Click();
    void cmdRsentakuShin_Click();
    void formVewItem_Click(int index);
    void Label7_Click(int index);
    void OtherToolbarButton(const QString& key) override;

    // ---- Unsaved work: the inputs the file holds (the outer level of the limits, N, the
    // actual values) differ from those last loaded, read or saved. The inputs as they stand
    // count as saved: the screen's load and its file's read and write call it.
    void MarkWorkSaved() override;
    bool HasUnsavedWork() override;
    // The inputs as the record holds them (a value in the cell editor not yet taken)
    // differ from the saved ones; asks nothing of the screen.
    bool InputsChanged() const;

    // ---- File and printing (Myfile is the confirmation file's path).
    bool FileWrite() override;
    bool Fileread() override;
    // The inputs of a file's contents put on the screen as a read puts them, not counted as
    // saved: the read of a file and the restore of a recovery copy.
    void ApplyContents(const ConfirmationFile::Contents& c);
    void Smartprint() override;
    // The print steps: the screen given the page's size (by the printer's orientation,
    // 1 portrait, 2 landscape; no larger than the printer's printable area) with the frame
    // centred and the page white around it, the bars hidden; then everything put back.
    void PrepareForPrint(int orientation);
    void RestoreAfterPrint();
    // The twips per screen pixel the screen's picture prints at: the screen's own, less
    // where the picture would be larger than the page of the orientation.
    static double PrintTwipsPerPixel(int orientation, const QSize& pixels);

    // The help topics of the section headings Label7(4) and Label7(5); 0 for the others.
    static int HelpTopicOf(int labelIndex);
    // The message of "計算" before an outer level is chosen for the limits.
    static QString ChooseOuterLevelText();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    // The status bar along the window's bottom edge whatever its size (grown to the values,
    // given the page's size for printing, moved aside by a graph).
    void Form_Resize() override;
    // The demonstration of the case being played (frm8KkDemo.cpp): one confirmation run
    // typed into N, case 1's outer level R1 chosen, "計算", and the focus on "終了";
    // case 1 in 16 ticks, case 2 in 11.
    std::vector<DemoAction> DemoTable() override;

private:
    // The record on the screen: section 1's means, the limit row with its label and the
    // caption of "Ｒ選択", N, the field values, the estimates with their label and the
    // caption of section 3's "Ｒ選択".
    void Draw();
    // What the user typed into N and the field-value grid taken into the record as typed
    // (nothing computed goes: the typing itself did that).
    void TakeInputs();
    // One side's process means (the old levels' or the new) carried over from the
    // evaluation's parts (read from it when none are given), and the record drawn.
    void CarryMeans(bool old, const evaluationlink::Parts* given);
    void PlaceButtons();
    // The sections fitted to what they hold (frm8KkLayout.cpp): the note on classes
    // clear of the study's name, each grid grown to show its rows and columns whole, what
    // lies below or beside a grown grid moved clear of it, and the frame and the screen
    // grown to hold it all (centred again).
    void FitSectionsToValues();
    void ShowFeedbackLabels(bool oldCompared);
    void SetUnitBox();
    // After "計算": the refusal of an N that is no count or too large (runs: the verdict of
    // mdlShinraiGen::JudgeConfirmationRuns) and of a field value that is no number, or the
    // overflow of an estimate (naming a field value too large); the refusals with the focus
    // on their input.
    void ReportRefusedInputs(int runs, const mdlKoteiHei::FeedbackOutcome& feedback);
    // The texts that make the saved work (MarkWorkSaved).
    std::vector<QString> WorkTexts() const;
    std::vector<QString> savedWork_;
    bool backRunning_ = false;
    // What the print changed, to put back.
    struct PrintSaved {
        double left = 0, top = 0, width = 0, height = 0, frameLeft = 0, frameTop = 0;
        double backLeft = 0, backTop = 0;
        pf::OleColor backColor = 0;
    } printSaved_;
};

inline pf::Screen<frm8KkForm> frm8Kk;
