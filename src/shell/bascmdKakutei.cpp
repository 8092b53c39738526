/*
 * Opens the next step's screen and sets the caller's two buttons back, leaving Command1 disabled
 * and cmdKakutei enabled.
 */
#include "shell/bascmdKakutei.h"

#include "platform/controls.h"
#include "platform/form.h"
#include "shell/mdlColor.h"
#include "shell/byname.h"
#include "shell/mdlDeclare.h"
#include "shell/stepform.h"
#include "shell/stepscreens.h"

namespace bascmdKakutei {

void ShowNextStep(ConfirmStepForm& caller, pf::Form& next, int16_t /*step*/, const QString& stepName)
{
    // The title goes in before the next screen is shown; a missing label raises error 438 here,
    // while the caller's buttons are still untouched.
    if (stepName == QLatin1String("3ck"))
        byname::Member<pf::Label>(stepscreens::Screen(stepscreens::Step::Array), QStringLiteral("LabelJmei"))
            .setCaption(mdlDeclare::StudyTitle);
    next.Show();
    pf::CommandButton& nextButton = caller.Command1;
    pf::CommandButton& confirm = caller.cmdKakutei;
    nextButton.setEnabled(false);
    nextButton.setBackColor(caller.BackColor());
    confirm.setEnabled(true);
    confirm.setBackColor(mdlColor::PinkNext);
}

} // namespace bascmdKakutei
