#pragma once
// Small helpers of the selector's screens.
namespace pf {
class TextBox;
}

namespace selectorui {
// Only direct input reaches the box: the input method is switched off.
void DisableInputIme(pf::TextBox& box);
} // namespace selectorui
