#pragma once
// The colour routine of the ANOVA screen (part of mdlColor, whose colours are in
// src/shell/mdlColor.h).
#include "shell/mdlColor.h"

namespace mdlColor {

// ANOVA screen, after the contribution ratios: the next button by its state.
void HighlightAnovaScreen();

} // namespace mdlColor
