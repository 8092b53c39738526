#include "shell/mdlFrmLocation.h"

#include "platform/form.h"

namespace mdlFrmLocation {

void CenterStepForm(pf::Form& form)
{
    form.setHeight(6250);
    form.setWidth(10000);
    form.setTop(pf::screenHeight() / 2 - form.Height() / 2);
    form.setLeft(pf::screenWidth() / 2 - form.Width() / 2);
}

} // namespace mdlFrmLocation
