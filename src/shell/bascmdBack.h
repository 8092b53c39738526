#pragma once
// Going back from a step screen, the navigation flags that decide the back moves of
// the conditions and data screens, the back-button colour, the confirmed array levels
// that the way back restores. The routines that touch one screen are with it: the array
// levels in array/bascmdBackArray.h, the ANOVA screen's step-back resets in
// anova/bascmdBackAnova.h, the evaluation screen's undo history in
// estimates/bascmdBackEstimate.h.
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
    std::array<std::array<QString, 16>, 17> ArrayLevels{};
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

} // namespace bascmdBack
