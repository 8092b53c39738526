#include "anova/mdlColorAnova.h"

#include "anova/frm6BS.h"

namespace mdlColor {

void HighlightAnovaScreen()
{
    frm6BSForm& f = *frm6BS;
    f.cmdNext.setBackColor(f.cmdNext.Enabled() ? PaleLavender : f.BackColor());
}

} // namespace mdlColor
