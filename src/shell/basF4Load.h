#pragma once
// The confirm/next button pair of the planning screens, the step buttons laid over
// the toolbar placeholders, and two helpers of the conditions screen layout.
#include <QString>

class ConfirmStepForm;
class frm4RYNForm;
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

// Conditions screen: the option buttons of the four two-choice groups.
void PlaceConditionOptions(frm4RYNForm& form);
// Conditions screen: the class count, outer levels and maximum repetitions boxes.
void SizeConditionTexts(frm4RYNForm& form);

} // namespace basF4Load
