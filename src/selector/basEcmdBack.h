#pragma once
// Moving between the selector's screens, and the styling of the array screen's BACK.
namespace pf {
class Form;
class CommandButton;
class Frame;
} // namespace pf

namespace basEcmdBack {
// Hides the first screen, then shows the second.
void SwitchScreen(pf::Form& leave, pf::Form& show);
// BACK on the right edge of the frame: 1665 × 420, top -30, bold 10 pt, "BACK".
void StyleBackButton(pf::CommandButton& cmdBack, const pf::Frame& frame1);
} // namespace basEcmdBack
