// The degrees of freedom of an interaction row of the analysis-of-variance table.
#include "datasheet/mdlKogoDf.h"

#include "assignment/mdlKogo.h"
#include "datasheet/basDatIpt2.h"

namespace mdlKogo {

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
