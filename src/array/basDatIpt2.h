#pragma once
// The number of levels of the factor on a row of the analysis-of-variance table, read
// from the array screen on every call (the screen is the master of the levels).
#include <cstdint>

#include "platform/variant.h"

namespace basDatIpt2 {

// Empty for row < 2; otherwise the largest level number shown in the row's array column
// over the 16 runs, at least 1.
pf::Variant LevelCountOfRow(int32_t row);
// How many of the level numbers 1 .. LevelCountOfRow(row) occur in the row's column;
// at least 1 (and 1 for row < 2). A level text that is not a number matches no level.
int16_t UsedLevelCountOfRow(int32_t row);

} // namespace basDatIpt2
