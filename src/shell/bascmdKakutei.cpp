#include "shell/bascmdKakutei.h"

#include "array/frm3Ck.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/byname.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"

namespace bascmdKakutei {

void ShowNextStep(pf::Form& caller, pf::Form& next, int16_t /*step*/, const QString& stepName)
{
    if (stepName == QLatin1String("3ck"))
        byname::Member<pf::Label>(*frm3Ck, "LabelJmei").setCaption(mdlDeclare::StudyTitle);
    next.Show();
    auto& nextButton = byname::Member<pf::CommandButton>(caller, "Command1");
    auto& confirm = byname::Member<pf::CommandButton>(caller, "cmdKakutei");
    nextButton.setEnabled(false);
    nextButton.setBackColor(caller.BackColor());
    confirm.setEnabled(true);
    confirm.setBackColor(mdlColor::PinkNext);
}

} // namespace bascmdKakutei
