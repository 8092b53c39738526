/*
 * Moves from one screen back to another, colours the back buttons and holds the navigation flags
 * and the array levels, which are registered separately because the levels belong to one study.
 */
#include "shell/bascmdBack.h"

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/modulestate.h"
#include "shell/basApi.h"
#include "shell/mdlColor.h"
#include "shell/stepform.h"

namespace bascmdBack {

State state;
const pf::RegisteredState registered(state);
StudyState studyState;
const pf::RegisteredState registeredStudy(studyState, pf::StateScope::Study);
// The references alias fields of the state objects. reset() assigns into those same objects, so
// the references stay valid and show the start-up values afterwards.
int16_t& PlanMode = state.PlanMode;
int16_t& AnalysisOnly = state.AnalysisOnly;
int16_t& PlanCalled = state.PlanCalled;
std::array<std::array<QString, 16>, 17>& ArrayLevels = studyState.ArrayLevels;

void HideAndShow(pf::Form& current, pf::Form& target)
{
    basApi::StopDemonstration();
    current.Hide();
    target.Show();
}

void UnloadAndShow(pf::Form& current, pf::Form& target)
{
    basApi::StopDemonstration();
    current.Unload();
    target.Show();
}

namespace {
void Lavender(StepForm& form) { form.cmdBack.setBackColor(mdlColor::PaleLavender); }
} // namespace

void HighlightBackButton(StepForm& form) { Lavender(form); }
void HighlightBackButtonAnova(StepForm& form) { Lavender(form); }
void HighlightBackButtonEstimate(StepForm& form) { Lavender(form); }
void HighlightBackButtonConfirm(StepForm& form) { Lavender(form); }

} // namespace bascmdBack
