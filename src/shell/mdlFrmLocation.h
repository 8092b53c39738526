#pragma once
// The standard size and place of a step screen.

namespace pf {
class Form;
}

namespace mdlFrmLocation {

// 10000 x 6250 twips, centred on the screen.
void CenterStepForm(pf::Form& form);

} // namespace mdlFrmLocation
