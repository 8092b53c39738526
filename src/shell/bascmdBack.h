#pragma once
// Going back from a step screen, the navigation flags that decide the back moves of
// the conditions and data screens, the back-button colour, the confirmed array levels
// that the way back restores and the undo history of the evaluation screen. The routines
// that touch one screen are with it: the array levels in array/bascmdBackArray.h, the
// ANOVA screen's step-back resets in anova/bascmdBackAnova.h, the evaluation screen's
// undo in estimates/bascmdBackEstimate.h.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/twips.h"

class StepForm;
namespace pf {
class Form;
}

namespace bascmdBack {

// The state of the evaluation screen's buttons kept in one undo entry: Enabled and
// BackColor of Command1 .. Command5, cmdRsentaku and Check1 (in this order), the value of
// Check1, the captions of Command1, Command5 and cmdRsentaku, the number of pseudo-factor
// steps and the four step counters cmd5N, cmd5NSui, cmd5N_Kyu, cmd5NSui_kyu.
struct EstimateControls {
    std::array<bool, 7> Enabled{};
    int16_t Check1Value = 0;
    std::array<pf::OleColor, 7> BackColor{};
    QString Command1Caption, Command5Caption, RsentakuCaption;
    int16_t FactorRowCount = 0;
    std::array<int16_t, 4> Counters{};
    // The comparison with the old levels as the screen had set it (the bar graph and the
    // confirmation screen read these).
    int16_t OldLevelView = 0;
    bool OldLevelCompared = false;
    // The old levels' picks and process-mean grids on the screen (with an outer factor,
    // once "Ｒ選択" chose a level): no pick goes into them while they are not.
    bool OldGridsShown = false;
    // The outer level "Ｒ選択" chose last, which the old levels' finishing and process mean
    // read: it goes back with the button's caption.
    int16_t OldOuterLevel = 0;
    int16_t SelectedOuterLevel = 0;
    // Each side's "選択完了" done, the comparison switched on at this visit and the means
    // gone on to the confirmation screen: the buttons are lit from these and the grids.
    std::array<bool, 4> Progress{};
};
// One undo entry: every cell of the six grids (level grid, new and old picks, new and old
// process means, mark grid; [grid][row][column]) and the buttons.
struct EstimateSlot {
    std::array<std::vector<std::vector<QString>>, 6> Grids;
    EstimateControls Controls;
};

// -1 True, 0 False; all False at start. The navigation flags: each way into a study
// sets them.
struct State {
    int16_t PlanMode = 0;
    int16_t AnalysisOnly = 0;
    int16_t PlanCalled = 0;
    void reset() { *this = State(); }
};
extern State state;
// What one study keeps; a new study starts it empty.
struct StudyState {
    int16_t EstimateUndoDepth = 0;
    std::array<std::array<QString, 16>, 17> ArrayLevels{};
    // The undo history of the evaluation screen: entry s in EstimateSlots[s], s = 1 ..
    // EstimateUndoDepth (index 0 unused).
    std::vector<EstimateSlot> EstimateSlots;
    void reset() { *this = StudyState(); }
};
extern StudyState studyState;

extern int16_t& PlanMode;      // "計画" was pressed on the start page (never cleared)
extern int16_t& AnalysisOnly;  // the data screen was reached for analysis alone
extern int16_t& PlanCalled;    // a plan was called up on the data screen

// Stops a demonstration, hides the current screen, shows the target (modeless).
void HideAndShow(pf::Form& current, pf::Form& target);
// Stops a demonstration, unloads the current screen, shows the target (modeless).
void UnloadAndShow(pf::Form& current, pf::Form& target);

// The screen's cmdBack becomes pale lavender (four identical routines).
void HighlightBackButton(StepForm& form);
void HighlightBackButtonAnova(StepForm& form);
void HighlightBackButtonEstimate(StepForm& form);
void HighlightBackButtonConfirm(StepForm& form);

// The level captions of the array screen as last confirmed: (run 0..16, column 0..15),
// runs 0..15 and columns 0..14 used; column c = label array lblSjnA + c.
// SaveArrayLevels and RestoreArrayLevels (array/bascmdBackArray.h) fill and put them back.
extern std::array<std::array<QString, 16>, 17>& ArrayLevels;

// Entries of the evaluation screen's undo history in use, and the slot of the newest.
// A recorded action raises it by 1 and then calls PushEstimateState; an undo pops the
// newest entry and lowers it by 1; the evaluation screen's back move sets it to 0.
extern int16_t& EstimateUndoDepth;
// The history keeps the newest entries up to this many.
constexpr int kEstimateUndoSlots = 50;

} // namespace bascmdBack
