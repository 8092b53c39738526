#pragma once
// The frame layouts of the result-type screens and of the array screen.
#include <cstdint>

class StepForm;
class frm3CkForm;
namespace pf {
class Control;
}

namespace basFrameAll {

// Screen 10000 x 6250 centred; the frame fills the screen under the toolbar and above
// the status bar; the title label stands centred at labelTop.
void LayoutResultForm(StepForm& form, pf::Control& frame, pf::Control& label, pf::Control& toolbar,
                      int16_t labelTop, float allowance);
// Screen 10000 x 6250 centred; the array frame under the button bar, 200 * n twips narrower
// than the screen (a product that does not fit 16 bits is an overflow error).
void LayoutArrayForm(frm3CkForm& form, int16_t n);

} // namespace basFrameAll
