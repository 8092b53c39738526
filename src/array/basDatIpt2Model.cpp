// Row and column lookups over the ANOVA grid model and a level table.
#include "array/basDatIpt2Model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/flexgrid.h"
#include "platform/runtime.h"

namespace basBnksDeclare {

QString AnovaLookup::rowSymbol(int row) const
{
    // The caller's list is read in place of the grid when it is set; row is not checked here and
    // must lie below rows().
    if (rowSymbols) return (*rowSymbols)[size_t(row)];
    return anovaGrid.TextMatrix(row, 1);
}

int AnovaLookup::rows() const
{
    // Returning zero rows for a grid without column 1 makes the row searches end at once; the
    // smaller count protects whichever of list and grid is shorter.
    if (anovaGrid.Cols() < 2) return 0;
    return rowSymbols ? std::min(int(rowSymbols->size()), anovaGrid.Rows()) : anovaGrid.Rows();
}

int16_t ColumnOfAnovaRow(const AnovaLookup& lookup, int32_t row)
{
    if (row < 0 || row >= lookup.rows()) return 0;
    QString s = lookup.rowSymbol(row);
    if (s.isEmpty()) return 0;
    // One R is dropped and no more: RA is matched as A, RRA as RA.
    if (s.startsWith(QLatin1Char('R'))) s = s.mid(1);
    int16_t result = 0;
    for (int i = 0; i <= 14; ++i)
        if (lookup.symbols[size_t(i)] == s) result = int16_t(i);
    return result;
}

int16_t AnovaRowOfColumn(const AnovaLookup& lookup, int16_t col)
{
    if (col < 0 || col > 14) return 0;
    const QString& s = lookup.symbols[size_t(col)];
    if (s.isEmpty()) return 0;
    if (lookup.rowSymbols) {
        // Searching from the bottom makes the first hit the last matching row, so the loop can
        // stop there.
        for (int i = lookup.rows() - 1; i >= 0; --i) {
            const QString& x = (*lookup.rowSymbols)[size_t(i)];
            if (x.size() == s.size() && x == s) return int16_t(i);
        }
        return 0;
    }
    for (int i = lookup.rows() - 1; i >= 0; --i)
        if (lookup.rowSymbol(i) == s) return int16_t(i);
    return 0;
}

} // namespace basBnksDeclare

namespace basDatIpt2 {

basDateInput::Stat LevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                                   const basDateInput::SumsContext& ctx, int32_t row)
{
    if (row < 2) return std::nullopt;
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    // The reload has to run before the first cell is read, otherwise the count would come from
    // levels kept from an earlier read.
    ctx.reload();
    int64_t m = 0;
    for (int r = 0; r <= 15; ++r) {
        const double level = std::nearbyint(basDateInput::LevelValue(ctx.levels[size_t(r)][size_t(c)]));
        if (level > m) m = int64_t(level);
    }
    return double(std::max<int64_t>(m, 1));
}

int16_t UsedLevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                            const basDateInput::SumsContext& ctx, int32_t row)
{
    // This call also reloads ctx.levels, so it must stay ahead of the tally loop. For row < 2 it
    // returns before the reload, but levels is then 0 and no cell is tallied.
    const int levels = int(basDateInput::value0(LevelCountOfRow(lookup, ctx, row)));
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    std::vector<int> tally(size_t(std::max(levels, 0)) + 1, 0);
    for (int r = 0; r <= 15; ++r) {
        const double value = basDateInput::LevelValue(ctx.levels[size_t(r)][size_t(c)]);
        for (int j = 1; j <= levels; ++j)
            if (value == j) ++tally[size_t(j)];
    }
    int16_t used = 0;
    for (int j = 1; j <= levels; ++j)
        if (tally[size_t(j)] != 0) ++used;
    return used == 0 ? int16_t(1) : used;
}

} // namespace basDatIpt2
