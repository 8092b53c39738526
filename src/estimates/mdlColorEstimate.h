#pragma once
// The colour routine of the evaluation screen (part of mdlColor, whose colours are in
// src/shell/mdlColor.h).
#include "shell/mdlColor.h"

namespace mdlColor {

// Evaluation screen, at load and after each action: enabled buttons lavender, disabled
// ones in the screen's colour; the hint label magenta while enabled.
void HighlightEstimateScreen();

} // namespace mdlColor
