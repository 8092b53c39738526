#pragma once
// The frame layouts of the result-type screens and of the array screen.
#include <cstdint>

namespace pf {
class Form;
class Control;
}

namespace basFrameAll {

// Screen 10000 x 6250 centred; the frame fills the screen under the toolbar and above
// the status bar ("StatusBar1"); the title label stands centred at labelTop.
void LayoutResultForm(pf::Form& form, pf::Control& frame, pf::Control& label, pf::Control& toolbar,
                      int16_t labelTop, float allowance);
// Screen 10000 x 6250 centred; "Frame1" under the button bar, 200 * n twips narrower
// than the screen (a product that does not fit 16 bits is an overflow error).
void LayoutArrayForm(pf::Form& form, int16_t n);

} // namespace basFrameAll
