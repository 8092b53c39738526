#pragma once
// The confirm/next button pair of the planning screens, the step buttons laid over
// the toolbar placeholders, and two helpers of the conditions screen layout.
// Controls are reached by name ("cmdKakutei", "Command1", "cmdBack", "Command3").
#include <QString>

namespace pf {
class Form;
class Toolbar;
}

namespace basF4Load {

// Confirm pending, unless the confirm button is already enabled (then nothing changes).
void ArmConfirmButton(pf::Form& form);
// Confirmed: confirm disabled in the screen's colour, next enabled and pink.
void ArmNextButton(pf::Form& form);
// Lays cmdBack, (kind "1": Command3,) cmdKakutei and Command1 over the toolbar
// buttons keyed "cmdback", "command3", "cmdKakutei" and "command1", and gives them
// the colours of the state confirm pending.
void SetupStepButtons(pf::Form& form, pf::Toolbar& toolbar, const QString& kind = QString());

// Conditions screen: the option buttons of the four two-choice groups.
void PlaceConditionOptions(pf::Form& form);
// Conditions screen: the class count, outer levels and maximum repetitions boxes.
void SizeConditionTexts(pf::Form& form);

} // namespace basF4Load
