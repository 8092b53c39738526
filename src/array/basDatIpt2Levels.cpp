// The level counts of the rows of the ANOVA table in a level table.
#include "array/basDatIpt2Levels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace basDatIpt2 {

basDateInput::Stat LevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                                   const basDateInput::LevelTable& levels, int32_t row)
{
    if (row < 2) return std::nullopt;
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    int64_t m = 0;
    for (int r = 0; r <= 15; ++r) {
        // nearbyint rounds to a whole level, halves to the even neighbour in the default rounding
        // mode: 2.5 counts as level 2.
        const double level = std::nearbyint(basDateInput::LevelValue(levels[size_t(r)][size_t(c)]));
        if (level > m) m = int64_t(level);
    }
    return double(std::max<int64_t>(m, 1));
}

int16_t UsedLevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                            const basDateInput::LevelTable& levelTable, int32_t row)
{
    // For row < 2 the empty statistic becomes 0, so the loops over j are skipped and the result is
    // 1.
    const int levels = int(basDateInput::value0(LevelCountOfRow(lookup, levelTable, row)));
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    std::vector<int> tally(size_t(std::max(levels, 0)) + 1, 0);
    for (int r = 0; r <= 15; ++r) {
        const double value = basDateInput::LevelValue(levelTable[size_t(r)][size_t(c)]);
        // The comparison uses the unrounded value: a 2.5 that raised the largest level to 2 is
        // tallied nowhere.
        for (int j = 1; j <= levels; ++j)
            if (value == j) ++tally[size_t(j)];
    }
    int16_t used = 0;
    // A column holding just 1 and 4 gives levels 4 and used 2.
    for (int j = 1; j <= levels; ++j)
        if (tally[size_t(j)] != 0) ++used;
    return used == 0 ? int16_t(1) : used;
}

} // namespace basDatIpt2
