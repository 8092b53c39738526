/*
 * Draws the array screen on a print target by passing on its corner cell, first symbol box and
 * grid size.
 */
#include "array/basPrtPreViewArray.h"

#include "array/frm3Ck.h"
#include "array/mdlTxtPrtOK.h"

namespace basPrtPreView {

void PrintArrayPage(frm3CkForm& screen, pf::PrintTarget& target, double ratio)
{
    mdlTxtPrtOK::PrintArrayScreen(screen, screen.Label3, screen.Text1[0], 16, 18, target, ratio);
}

} // namespace basPrtPreView
