#include "lineargraph/mdlProTectSymbols.h"

#include <QStringList>

#include "lineargraph/frm2Stz2L.h"
#include "platform/msgbox.h"

namespace mdlProTect {

void CheckFactorSymbols(GraphForm& graphForm)
{
    QStringList empty;
    for (int i = 0; i <= 14; ++i) {
        pf::TextBox& box = graphForm.Text1[i];
        if (box.Visible() && box.Text().isEmpty()) empty << QString::number(i + 1);
    }
    if (empty.isEmpty()) {
        SymbolCheckResult = 0;
        return;
    }
    pf::MsgBox(empty.join(",") + QStringLiteral(" が空欄です。因子記号を入力してください。"),
               pf::vbCritical | pf::vbOKOnly, QStringLiteral("注意"));
    SymbolCheckResult = 1;
}

} // namespace mdlProTect
