// The interaction lookups of the analysis-of-variance rows.
#include "assignment/mdlKogo.h"

#include "platform/flexgrid.h"
#include "platform/modulestate.h"

namespace mdlKogo {

State state;
const pf::RegisteredState registered(state);
int16_t& InteractionColumnA = state.InteractionColumnA;
int16_t& InteractionColumnB = state.InteractionColumnB;

void State::reset()
{
    InteractionColumnA = -1;
    InteractionColumnB = -1;
}

void FindInteractionColumns(const basBnksDeclare::AnovaLookup& lookup, int32_t row)
{
    InteractionColumnA = -1;
    InteractionColumnB = -1;
    if (row < 0 || row >= lookup.rows()) return;
    const QString text = lookup.rowSymbol(row);
    if (text.size() < 2) return;
    const QStringView s = QStringView(text).right(2);
    for (int j = 0; j <= 14; ++j) {
        const QStringView symbol(lookup.symbols[size_t(j)]);
        if (symbol == s.left(1)) InteractionColumnA = int16_t(j);
        if (symbol == s.mid(1, 1)) InteractionColumnB = int16_t(j);
    }
}

std::optional<int64_t> InteractionDegreesOfFreedom(const basBnksDeclare::AnovaLookup& lookup,
                                                   const basDateInput::SumsContext& ctx)
{
    if (InteractionColumnA < 0 || InteractionColumnB < 0) return std::nullopt;
    const int16_t rowA = basBnksDeclare::AnovaRowOfColumn(lookup, InteractionColumnA);
    const int16_t rowB = basBnksDeclare::AnovaRowOfColumn(lookup, InteractionColumnB);
    const int64_t nA = basDatIpt2::UsedLevelCountOfRow(lookup, ctx, rowA);
    const int64_t nB = basDatIpt2::UsedLevelCountOfRow(lookup, ctx, rowB);
    const int64_t base = (nA - 1) * (nB - 1);
    const basDateInput::Study& s = ctx.study;
    int64_t k = s.DataKind, d = s.DroppedClassCount;
    if (s.ClassifiedMode == -1) {
        // The class factor of the main effects: nC - 1 for classified measured values
        // (shares of a whole, ordered or not), nC for the multi kinds.
        k = s.ClassCount;
        d = s.IsClassifiedMeasured == -1 ? 1 : 0;
    } else if (k >= 3) {
        // Plain classes take the main effects' factor k - 1, ordered or not: the frequency
        // analysis of unordered classes fits k - 1 free class proportions per cell, as the
        // accumulation fits k - 1 cumulative classes.
        d = 1;
    }
    if (k >= 3 || s.IsMultiCount == -1 || s.IsMultiMeasured == -1) return (k - d) * base;
    return base;
}

} // namespace mdlKogo
