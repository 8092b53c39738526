/*
 * Each step back has the form load its grid, then sets all six stage controls in one call, so none
 * keeps its state from the stage being left.
 */
#include "anova/bascmdBackAnova.h"

#include "anova/frm6BS.h"

namespace bascmdBack {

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
    // cmdNext is not among the six controls SetAnovaStage covers, so it is disabled separately;
    // the other two resets do not touch it here.
    frm6BS->cmdNext.setEnabled(false);
}

} // namespace bascmdBack
