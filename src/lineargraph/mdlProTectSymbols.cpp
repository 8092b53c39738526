#include "lineargraph/mdlProTectSymbols.h"

#include <QStringList>

#include "assignment/interactionplaces.h"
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
    if (!empty.isEmpty()) {
        pf::MsgBox(empty.join(",") + QStringLiteral(" が空欄です。因子記号を入力してください。"),
                   pf::vbCritical | pf::vbOKOnly, QStringLiteral("注意"));
        SymbolCheckResult = 1;
        return;
    }
    // A two-capital symbol where the graph places no such interaction (whatever the
    // assist's state): the factor of that column would be dropped without a word.
    const QString misplaced = interactionplaces::MisplacedInteractionsText(graphForm.View());
    if (!misplaced.isEmpty()) {
        pf::MsgBox(misplaced, pf::vbCritical | pf::vbOKOnly, QStringLiteral("注意"));
        SymbolCheckResult = 1;
        return;
    }
    SymbolCheckResult = 0;
}

} // namespace mdlProTect
