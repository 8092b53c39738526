#include "shell/mdlColor.h"

#include "anova/frm6BS.h"
#include "estimates/frm7KandS.h"
#include "processmean/frm8Kk.h"

namespace mdlColor {

void HighlightConfirmScreen()
{
    frm8KkForm& f = *frm8Kk;
    f.Label7[3].setForeColor(Magenta);
    f.Label7[6].setForeColor(Magenta);
    f.Command1.setBackColor(PaleLavender);
    f.Command3.setBackColor(PaleLavender);
    f.cmdRsentaku.setBackColor(PaleLavender);
}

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

void HighlightAnovaScreen()
{
    frm6BSForm& f = *frm6BS;
    f.cmdNext.setBackColor(f.cmdNext.Enabled() ? PaleLavender : f.BackColor());
}

} // namespace mdlColor
