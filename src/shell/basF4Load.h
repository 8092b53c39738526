#pragma once
// The confirm/next button pair of the planning screens and the step buttons laid over
// the toolbar placeholders (the conditions screen's layout helpers are in
// conditions/basF4LoadConditions.h).
#include <QString>

class ConfirmStepForm;
namespace pf {
class CommandButton;
}

namespace basF4Load {

// Confirm pending, unless the confirm button is already enabled (then nothing changes).
void ArmConfirmButton(ConfirmStepForm& form);
// Confirmed: confirm disabled in the screen's colour, next enabled and pink.
void ArmNextButton(ConfirmStepForm& form);
// Lays cmdBack, (the array screen's pattern button command3,) cmdKakutei and Command1
// over the step toolbar's buttons keyed "cmdback", "command3", "cmdKakutei" and
// "command1", and gives them the colours of the state confirm pending.
void SetupStepButtons(ConfirmStepForm& form, pf::CommandButton* command3 = nullptr);

} // namespace basF4Load
