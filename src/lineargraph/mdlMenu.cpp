#include "lineargraph/mdlMenu.h"

#include "lineargraph/frm2Stz2L.h"
#include "platform/printsurface.h"
#include "shell/basPrtPreView.h"

namespace mdlMenu {

void PrintGraphForm(GraphForm& form)
{
    basPrtPreView::PrintScreenImage(form, pf::vbPRORLandscape, 16839.9, 12077.1,
                                    {&form.Toolbar1, &form.Toolbar2, &form.cmdBack, &form.cmdKakutei,
                                     &form.Command1, &form.StatusBar1});
}

} // namespace mdlMenu
