#include "shell/bascmdKakutei.h"

#include "array/frm3Ck.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"
#include "shell/stepform.h"

namespace bascmdKakutei {

void ShowNextStep(ConfirmStepForm& caller, pf::Form& next, int16_t /*step*/, const QString& stepName)
{
    if (stepName == QLatin1String("3ck"))
        frm3Ck->LabelJmei.setCaption(mdlDeclare::StudyTitle);
    next.Show();
    pf::CommandButton& nextButton = caller.Command1;
    pf::CommandButton& confirm = caller.cmdKakutei;
    nextButton.setEnabled(false);
    nextButton.setBackColor(caller.BackColor());
    confirm.setEnabled(true);
    confirm.setBackColor(mdlColor::PinkNext);
}

} // namespace bascmdKakutei
