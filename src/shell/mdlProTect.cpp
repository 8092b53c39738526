#include "shell/mdlProTect.h"

#include <QStringList>
#include <algorithm>

#include "lineargraph/frm2Stz2L.h"
#include "platform/flexgrid.h"
#include "processmean/mdlPrt.h"
#include "platform/msgbox.h"
#include "shell/mdlDeclare.h"
#include "platform/modulestate.h"

namespace mdlProTect {

State state;
const pf::RegisteredState registered(state);
int16_t& SymbolCheckResult = state.SymbolCheckResult;
int16_t& SamplingCheckResult = state.SamplingCheckResult;
int16_t& InputChanged = state.InputChanged;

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

void CheckSamplingNumber()
{
    int column = 0;
    const int kind = mdlDeclare::DataKind;
    if (kind == 1) column = basDateInput::RepetitionCount + 1;
    else if (kind == 2) column = 2;
    else if (kind >= 3) column = kind + 1;

    // A sampling number below 1 is missing as well as an empty one: a run cannot have
    // no samples, nor a negative number of them.
    long missing = 0;
    if (mdlDeclare::RepetitionsVary == 1) {
        const int levels = mdlDeclare::OuterFactorDf + 1;
        for (int r = 1; r <= levels; ++r)
            for (int run = 1; run <= 16; ++run)
                if (basDateInput::DataCube.at(r, run, column) < 1) ++missing;
    }
    if (missing == 0) {
        SamplingCheckResult = 0;
        return;
    }
    pf::MsgBox(QStringLiteral("サンプリング数の入力が必要です（１以上）"), pf::vbCritical | pf::vbOKOnly,
               QStringLiteral("注意"));
    SamplingCheckResult = 1;
}

void StarRelatedRows(int column, int row, const pf::FlexGridModel& levels, pf::FlexGridModel& marks,
                     const pf::FlexGridModel& anova)
{
    if (row < 1 || row >= levels.Rows() || levels.cellText(row, 0).isEmpty()) return;
    mdlPrt::StarRelatedRows2(column, row, levels, marks, anova);
}

} // namespace mdlProTect
