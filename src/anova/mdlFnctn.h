#pragma once
// Counts of runs at given levels of the factors on rows of the analysis-of-variance table.
#include "array/basBnksDeclare.h"
#include "datasheet/basDateInput.h"

namespace mdlFnctn {
// The runs whose level in the row's column equals level (the table is turned numeric).
int CountRunsAtLevel(const basBnksDeclare::AnovaLookup& lookup, basDateInput::LevelTable& levels, int row, double level);
int CountRunsAtLevelPair(const basBnksDeclare::AnovaLookup& lookup, basDateInput::LevelTable& levels, int rowA, int rowB,
                         double levelA, double levelB);
} // namespace mdlFnctn
