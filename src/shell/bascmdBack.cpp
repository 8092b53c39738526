#include "shell/bascmdBack.h"

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/basApi.h"
#include "shell/stepform.h"
#include "shell/mdlColor.h"

#if __has_include("shell/basAll.h")
#include "shell/basAll.h"
#include "platform/modulestate.h"
#define DOVRANE_HAVE_BASALL 1
#endif

namespace bascmdBack {

State state;
const pf::RegisteredState registered(state);
int16_t& PlanMode = state.PlanMode;
int16_t& AnalysisOnly = state.AnalysisOnly;
int16_t& PlanCalled = state.PlanCalled;
int16_t& EstimateUndoDepth = state.EstimateUndoDepth;
std::array<std::array<QString, 16>, 17>& ArrayLevels = state.ArrayLevels;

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

void UnloadShowRestoreArray(pf::Form& current, pf::Form& target)
{
    UnloadAndShow(current, target);
    RestoreArrayLevels();
#ifdef DOVRANE_HAVE_BASALL
    basAll::RestoreArrayHeaders();
#endif
}

namespace {
void Lavender(StepForm& form) { form.cmdBack.setBackColor(mdlColor::PaleLavender); }
} // namespace

void HighlightBackButton(StepForm& form) { Lavender(form); }
void HighlightBackButtonAnova(StepForm& form) { Lavender(form); }
void HighlightBackButtonEstimate(StepForm& form) { Lavender(form); }
void HighlightBackButtonConfirm(StepForm& form) { Lavender(form); }

void SaveArrayLevels()
{
    frm3CkForm& f = *frm3Ck;
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            ArrayLevels[size_t(r)][size_t(c)] = f.LevelLabel(r, c).Caption();
}

void RestoreArrayLevels()
{
    frm3CkForm& f = *frm3Ck;
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            f.LevelLabel(r, c).setCaption(ArrayLevels[size_t(r)][size_t(c)]);
}

namespace {
// The enabled states of the stage buttons, in the order of the stage table.
void SetAnovaStage(bool gtougou, bool fhyouka, bool kiyo, bool syokyo, bool marutuika, bool kometuika)
{
    frm6BSForm& f = *frm6BS;
    f.cmdGtougou.setEnabled(gtougou);
    f.cmdFhyouka.setEnabled(fhyouka);
    f.cmdKiyo.setEnabled(kiyo);
    f.optSyokyo.setEnabled(syokyo);
    f.optMarutuika.setEnabled(marutuika);
    f.optKometuika.setEnabled(kometuika);
}
} // namespace

void ResetAnovaScreenG()
{
    frm6BS->LoadFlxGrid_G();
    SetAnovaStage(true, false, false, true, true, false);
}

void ResetAnovaScreen()
{
    frm6BS->LoadFlxGrid();
    SetAnovaStage(false, true, false, false, false, false);
}

void ResetAnovaScreenK()
{
    frm6BS->LoadFlxGrid_K();
    SetAnovaStage(false, false, true, false, false, false);
    frm6BS->cmdNext.setEnabled(false);
}

} // namespace bascmdBack
