#pragma once
// The shared colours of the step screens. The colour routines of the ANOVA, evaluation
// and confirmation screens are with their screens (anova/mdlColorAnova.h,
// estimates/mdlColorEstimate.h, processmean/mdlColorConfirm.h).
#include "platform/twips.h"

namespace mdlColor {

// The button of the confirm/next pair to press next.
constexpr pf::OleColor PinkNext = pf::RGB(255, 141, 241);
// Back buttons and enabled action buttons of the result screens.
constexpr pf::OleColor PaleLavender = pf::RGB(230, 230, 255);
// Text colour of the hint labels of the evaluation and confirmation screens.
constexpr pf::OleColor Magenta = pf::RGB(200, 0, 200);

} // namespace mdlColor
