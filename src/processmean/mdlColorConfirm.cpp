#include "processmean/mdlColorConfirm.h"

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

} // namespace mdlColor
