#pragma once
// The frame layouts of the result-type screens (the array screen's is in
// array/basFrameAllArray.h).
#include <cstdint>

class StepForm;
namespace pf {
class Control;
class Form;
}

namespace basFrameAll {

// Screen 10000 x 6250 centred; the frame fills the screen under the toolbar and above
// the status bar; the title label stands centred at labelTop.
void LayoutResultForm(StepForm& form, pf::Control& frame, pf::Control& label, pf::Control& toolbar,
                      int16_t labelTop, float allowance);
// The screen 10000 x 6250, centred on the screen.
void SizeAndCentre(pf::Form& form);

} // namespace basFrameAll
