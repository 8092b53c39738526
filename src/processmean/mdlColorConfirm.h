#pragma once
// The colour routine of the confirmation screen (part of mdlColor, whose colours are in
// src/shell/mdlColor.h).
#include "shell/mdlColor.h"

namespace mdlColor {

// Confirmation screen, at load: its two hint labels magenta, four buttons lavender.
void HighlightConfirmScreen();

} // namespace mdlColor
