#pragma once
// Going forward from a step screen.
#include <QString>
#include <cstdint>

class ConfirmStepForm;
namespace pf {
class Form;
}

namespace bascmdKakutei {

// Shows the next screen (modeless) and puts the calling screen back into the state
// confirm pending. The step number has no effect. The step name "3ck" (exactly) first
// puts the study title on the array screen's title label.
void ShowNextStep(ConfirmStepForm& caller, pf::Form& next, int16_t step = 0, const QString& stepName = QString());

} // namespace bascmdKakutei
