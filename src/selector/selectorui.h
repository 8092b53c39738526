#pragma once
// Small helpers of the selector's screens.
#include <QString>

#include "platform/twips.h"

namespace pf {
class Control;
class Label;
class TextBox;
}

namespace selectorui {
// The colour of the boxes the user types into and of the buttons that compute from them.
inline constexpr pf::OleColor kInputColor = pf::RGB(255, 180, 240);
// Only direct input reaches the box: the input method is switched off.
void DisableInputIme(pf::TextBox& box);
// Enter and → move the focus on from a box.
bool IsMoveKey(int keyCode);
// A label with its caption, placed in its container.
void PlaceLabel(pf::Label& label, pf::Control* container, const QString& caption, double left, double top,
                double width, double height);
} // namespace selectorui
