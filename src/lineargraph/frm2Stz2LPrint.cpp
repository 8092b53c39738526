// The print of a graph screen leaves its step bars off the page.
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/mdlMenu.h"

namespace mdlMenu {

void PrintGraphForm(GraphForm& form)
{
    // The step buttons lie on Toolbar2 and go with it.
    PrintGraphScreen(form, form.Frame1,
                     {&form.cmdBack, &form.cmdKakutei, &form.Command1, &form.Toolbar1, &form.Toolbar2, &form.StatusBar1});
}

} // namespace mdlMenu
