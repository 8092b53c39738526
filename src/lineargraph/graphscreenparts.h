#pragma once
// What the linear-graph screens do beyond their boxes: the Spec view of the conditions
// screen (one switch for all six screens) and the printing of a graph screen.
#include <vector>

namespace pf {
class CommandButton;
class Control;
class Form;
}

namespace basStz {

struct SpecViewState {
    int specViewPresses = 0;  // odd: the conditions screen is shown as the Spec view
    void reset() { *this = SpecViewState(); }
};
SpecViewState& specViewState();

// "Spec画面参照" / "Spec画面閉" of any graph screen: shows the conditions screen at the
// top left with its editing switched off, or hides it and gives it back its editing.
void ToggleSpecView(pf::CommandButton& command5);

} // namespace basStz

namespace mdlMenu {
// Prints a graph screen on one page: the screen sized to the page of the printer's
// orientation, Frame1 centred, on white, without its toolbars, next button and status
// bar; everything is put back afterwards.
void PrintGraphScreen(pf::Form& form, pf::Control& frame1, const std::vector<pf::Control*>& hidden);
} // namespace mdlMenu
