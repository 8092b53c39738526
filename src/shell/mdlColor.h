#pragma once
// The shared colours of the step screens and the colour routines of the ANOVA,
// evaluation and confirmation screens.
#include "platform/twips.h"

namespace mdlColor {

// The button of the confirm/next pair to press next.
constexpr pf::OleColor PinkNext = pf::RGB(255, 141, 241);
// Back buttons and enabled action buttons of the result screens.
constexpr pf::OleColor PaleLavender = pf::RGB(230, 230, 255);
// Text colour of the hint labels of the evaluation and confirmation screens.
constexpr pf::OleColor Magenta = pf::RGB(200, 0, 200);

// Confirmation screen, at load: its two hint labels magenta, four buttons lavender.
void HighlightConfirmScreen();
// Evaluation screen, at load and after each action: enabled buttons lavender, disabled
// ones in the screen's colour; the hint label magenta while enabled.
void HighlightEstimateScreen();
// ANOVA screen, after the contribution ratios: the next button by its state.
void HighlightAnovaScreen();

} // namespace mdlColor
