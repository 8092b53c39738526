#pragma once
// The number of levels of the factor on a row of the analysis-of-variance table, from the
// row's column in a level table: over the ANOVA grid model and the array screen's column
// symbols that the caller passes.
#include <cstdint>

#include "array/basBnksDeclare.h"
#include "array/basDatIpt2Levels.h"
#include "datasheet/basDateInput.h"

namespace basDatIpt2 {

// The largest level number in row's column (at least 1); empty for row < 2. Re-reads
// the levels first.
basDateInput::Stat LevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                                   const basDateInput::SumsContext& ctx, int32_t row);
// How many of the levels 1..LevelCountOfRow occur in row's column; at least 1.
int16_t UsedLevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                            const basDateInput::SumsContext& ctx, int32_t row);
// The same over a level table as it is: array/basDatIpt2Levels.h.

} // namespace basDatIpt2
