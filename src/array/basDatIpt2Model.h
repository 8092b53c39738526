#pragma once
// The lookups between the rows of the analysis-of-variance table and the L16 columns,
// over the table's grid model, the 15 column symbols of the array screen and a level
// table, for the computing modules (the screen versions read the screens themselves).
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "datasheet/basDateInput.h"

namespace pf {
class FlexGridModel;
}

namespace basBnksDeclare {

// The ANOVA grid and the symbols over the 15 columns of the array screen.
struct AnovaLookup {
    const pf::FlexGridModel& anovaGrid;
    std::array<QString, 15> symbols;
    // When set: the grid's column 1 (the row symbols) as the caller keeps it up to date
    // while it writes the grid, read in place of the grid by the row searches.
    const std::vector<QString>* rowSymbols = nullptr;
    QString rowSymbol(int row) const;
    int rows() const;
};

// The column 0..14 whose symbol is row's symbol (one leading "R" dropped); the last
// match wins; 0 when the symbol is empty or matches nothing.
int16_t ColumnOfAnovaRow(const AnovaLookup& lookup, int32_t row);
// The last row whose symbol equals column col's symbol; 0 when there is none.
int16_t AnovaRowOfColumn(const AnovaLookup& lookup, int16_t col);

} // namespace basBnksDeclare

namespace basDatIpt2 {

// The largest level number in row's column (at least 1); empty for row < 2. Re-reads
// the levels first.
basDateInput::Stat LevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                                   const basDateInput::SumsContext& ctx, int32_t row);
// How many of the levels 1..LevelCountOfRow occur in row's column; at least 1.
int16_t UsedLevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                            const basDateInput::SumsContext& ctx, int32_t row);

} // namespace basDatIpt2
