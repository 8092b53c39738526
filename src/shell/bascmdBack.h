#pragma once
// Going back from a step screen, the navigation flags that decide the back moves of
// the conditions and data screens, the back-button colour, the confirmed array levels
// that the way back restores, the step-back resets of the ANOVA screen and the undo
// depth of the evaluation screen.
#include <QString>
#include <array>
#include <cstdint>

class StepForm;
namespace pf {
class Form;
}

namespace bascmdBack {

// -1 True, 0 False; all False at start.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t PlanMode = 0;
    int16_t AnalysisOnly = 0;
    int16_t PlanCalled = 0;
    int16_t EstimateUndoDepth = 0;
    std::array<std::array<QString, 16>, 17> ArrayLevels{};
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& PlanMode;      // "計画" was pressed on the start page (never cleared)
extern int16_t& AnalysisOnly;  // the data screen was reached for analysis alone
extern int16_t& PlanCalled;    // a plan was called up on the data screen

// Stops a demonstration, hides the current screen, shows the target (modeless).
void HideAndShow(pf::Form& current, pf::Form& target);
// Stops a demonstration, unloads the current screen, shows the target (modeless).
void UnloadAndShow(pf::Form& current, pf::Form& target);
// UnloadAndShow, then the confirmed array levels and headers go back on the array screen.
void UnloadShowRestoreArray(pf::Form& current, pf::Form& target);

// The screen's cmdBack becomes pale lavender (four identical routines).
void HighlightBackButton(StepForm& form);
void HighlightBackButtonAnova(StepForm& form);
void HighlightBackButtonEstimate(StepForm& form);
void HighlightBackButtonConfirm(StepForm& form);

// The level captions of the array screen as last confirmed: (run 0..16, column 0..15),
// runs 0..15 and columns 0..14 used; column c = label array lblSjnA + c.
extern std::array<std::array<QString, 16>, 17>& ArrayLevels;
void SaveArrayLevels();
void RestoreArrayLevels();

// The ANOVA screen one stage back: 2 -> 1, 3 -> 2, 4 -> 3.
void ResetAnovaScreenG();
void ResetAnovaScreen();
void ResetAnovaScreenK();

// Entries of the evaluation screen's undo history in use.
extern int16_t& EstimateUndoDepth;

} // namespace bascmdBack
