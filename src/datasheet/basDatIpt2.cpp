// The level counts of the rows of the ANOVA table.
#include "datasheet/basDatIpt2.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

basDateInput::Stat LevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                                   const basDateInput::LevelTable& levels, int32_t row)
{
    if (row < 2) return std::nullopt;
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    int64_t m = 0;
    for (int r = 0; r <= 15; ++r) {
        const double level = std::nearbyint(basDateInput::LevelValue(levels[size_t(r)][size_t(c)]));
        if (level > m) m = int64_t(level);
    }
    return double(std::max<int64_t>(m, 1));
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

int16_t UsedLevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                            const basDateInput::LevelTable& levelTable, int32_t row)
{
    const int levels = int(basDateInput::value0(LevelCountOfRow(lookup, levelTable, row)));
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    std::vector<int> tally(size_t(std::max(levels, 0)) + 1, 0);
    for (int r = 0; r <= 15; ++r) {
        const double value = basDateInput::LevelValue(levelTable[size_t(r)][size_t(c)]);
        for (int j = 1; j <= levels; ++j)
            if (value == j) ++tally[size_t(j)];
    }
    int16_t used = 0;
    for (int j = 1; j <= levels; ++j)
        if (tally[size_t(j)] != 0) ++used;
    return used == 0 ? int16_t(1) : used;
}

} // namespace basDatIpt2
