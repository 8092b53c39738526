// The level counts of the rows of the ANOVA table.
#include "datasheet/basDatIpt2.h"

#include "platform/runtime.h"

namespace basDatIpt2 {

basDateInput::Stat LevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                                   const basDateInput::SumsContext& ctx, int32_t row)
{
    if (row < 2) return std::nullopt;
    ctx.reload();
    if (ctx.memo) {
        // While a memo stands the level table does not change: the count is the column's.
        double& count = ctx.memo->levelCounts[size_t(basBnksDeclare::ColumnOfAnovaRow(lookup, row))];
        if (count < 0) count = basDateInput::value0(LevelCountOfRow(lookup, ctx.levels, row));
        return count;
    }
    return LevelCountOfRow(lookup, ctx.levels, row);
}

int16_t UsedLevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                            const basDateInput::SumsContext& ctx, int32_t row)
{
    if (row >= 2) ctx.reload();
    if (ctx.memo && row >= 2) {
        int16_t& used = ctx.memo->usedLevelCounts[size_t(basBnksDeclare::ColumnOfAnovaRow(lookup, row))];
        if (used < 0) used = UsedLevelCountOfRow(lookup, ctx.levels, row);
        return used;
    }
    return UsedLevelCountOfRow(lookup, ctx.levels, row);
}

} // namespace basDatIpt2
