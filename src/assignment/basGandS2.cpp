#include "anova/basMltiR16.h"
#include "assignment/basGandS2.h"

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "assignment/frmBKogo.h"
#include "conditions/frm2SujHyoki.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/runtime.h"

namespace basGandS2 {

State state;
std::array<std::array<int16_t, 16>, 16>& InteractionColumnTable = state.InteractionColumnTable;
int16_t& PseudoFactorUsed = state.PseudoFactorUsed;

// The screen object's forms of the entry rules go through the rules' view of it.
void ApplyMultiLevelEntries(GraphForm& form)
{
    ApplyMultiLevelEntries(static_cast<GraphBoxView&>(form.View()));
}

void MarkOneColumnsIdle(GraphForm& form)
{
    MarkOneColumnsIdle(static_cast<GraphBoxView&>(form.View()));
}

void SetArrayScreenHeader(GraphForm& form, int box)
{
    SetArrayScreenHeader(static_cast<GraphBoxView&>(form.View()), box);
}

void SetLevelSheetInteractionLabel(GraphForm& form, int box)
{
    SetLevelSheetInteractionLabel(form.View(), box, frm2SujHyoki->SujFlxGrid);
}

} // namespace basGandS2

namespace basMltiR16 {

void LoadInteractionTable()
{
    auto& t = basGandS2::InteractionColumnTable;
    for (int m = 1; m <= 14; ++m)
        for (int n = 2; n <= 15; ++n) t[m][n] = pf::CInt(pf::Val(frmBKogo->Box(n, m).Text()));
    for (int i = 1; i <= 15; ++i)
        for (int j = 1; j <= 15; ++j)
            if (j < i) t[i][j] = t[j][i];
}

} // namespace basMltiR16
