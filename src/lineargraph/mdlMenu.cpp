#include "lineargraph/mdlMenu.h"

#include "lineargraph/frm2Stz2L.h"
#include "platform/printsurface.h"
#include "shell/basPrtPreView.h"
#include "shell/basReadWrite.h"

namespace mdlMenu {

void LinearGraphFileMenu(GraphForm& form, int16_t index)
{
    basReadWrite::FileMenu(form, index, 2, 2);
}

void PrintGraphForm(GraphForm& form)
{
    basPrtPreView::PrintScreenImage(form, pf::vbPRORLandscape, 16839.9, 12077.1,
                                    {&form.Toolbar1, &form.Toolbar2, &form.cmdBack, &form.cmdKakutei,
                                     &form.Command1, &form.StatusBar1});
}

} // namespace mdlMenu
