/*
 * Sizes the array screen, then fits its main frame from the resulting height and width and the
 * status bar.
 */
#include "array/basFrameAllArray.h"

#include "array/frm3Ck.h"
#include "platform/app.h"
#include "shell/basFrameAll.h"

namespace basFrameAll {

void LayoutArrayForm(frm3CkForm& form, int16_t n)
{
    SizeAndCentre(form);
    pf::Control& frame = form.Frame1;
    pf::Control& status = form.StatusBar1;
    // Computed in 32 bits so that the check can see the overflow: n = 163 gives 32600, n = 164
    // gives 32800 and raises error 6.
    const int32_t reduction = 200 * int32_t(n);
    if (reduction > 32767 || reduction < -32768)
        throw pf::RuntimeError(QStringLiteral("オーバーフローしました。"), 6);
    frame.setHeight(form.Height() - 640 - 590 - status.Height() + 80);
    frame.setWidth(form.Width() - reduction);
    frame.setTop(340);
    frame.setLeft(50);
}

} // namespace basFrameAll
