#pragma once
// The number of levels of the factor on a row of the analysis-of-variance table, read from
// the row's column in a level table as it is (part of basDatIpt2, whose counts over the
// data's working copy of the levels are in src/datasheet/basDatIpt2.h).
#include <cstdint>

#include "array/basBnksDeclare.h"
#include "array/basDateInputLevels.h"

namespace basDatIpt2 {

// The largest level number in row's column (at least 1) of the table (run 0..15, column
// 0..14; nothing re-read); empty for row < 2.
basDateInput::Stat LevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                                   const basDateInput::LevelTable& levels, int32_t row);
// How many of the levels 1..LevelCountOfRow occur in row's column; at least 1.
int16_t UsedLevelCountOfRow(const basBnksDeclare::AnovaLookup& lookup,
                            const basDateInput::LevelTable& levels, int32_t row);

} // namespace basDatIpt2
