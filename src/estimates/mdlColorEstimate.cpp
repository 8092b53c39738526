/*
 * Colours the evaluation screen's buttons and hint label from their enabled state at the moment of
 * the call, so it must run again after that state changes.
 */
#include "estimates/mdlColorEstimate.h"

#include "estimates/frm7KandS.h"

namespace mdlColor {

void HighlightEstimateScreen()
{
    frm7KandSForm& f = *frm7KandS;
    const pf::OleColor off = f.BackColor();
    pf::Control* controls[] = {&f.Command1, &f.Command2, &f.Command3, &f.Command4,
                               &f.Command5, &f.Check1, &f.cmdRsentaku};
    for (pf::Control* c : controls)
        c->setBackColor(c->Enabled() ? PaleLavender : off);
    f.Label2.setForeColor(f.Label2.Enabled() ? Magenta : off);
}

} // namespace mdlColor
