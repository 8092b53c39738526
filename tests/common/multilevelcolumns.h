#pragma once
// The two component columns of a 3- and a 7-level factor in a level table, as the
// assignment splits them. Header-only.
#include <QString>

#include "array/basDateInputLevels.h"

namespace multilevelcolumns {

// A 3-level factor X on columns `first` and `first` + 1: X12 holds levels 1 and 2 in runs
// 1..8, X13 levels 1 and 3 in runs 9..16.
inline void ThreeLevelColumnsAt(basDateInput::LevelTable& t, int first)
{
    for (int r = 0; r <= 15; ++r) {
        t[size_t(r)][size_t(first)] = r < 8 ? QString::number(r < 4 ? 1 : 2) : QString();
        t[size_t(r)][size_t(first + 1)] = r >= 8 ? QString::number(r < 12 ? 1 : 3) : QString();
    }
}

// A 7-level factor on columns 2 and 3 (`first` and `first` + 1): X14 levels 1..4 in runs
// 1..8, X17 levels 1, 5, 6, 7 in runs 9..16, two runs each.
inline void SevenLevelColumnsAt(basDateInput::LevelTable& t, int first)
{
    const int second[4] = {1, 5, 6, 7};
    for (int r = 0; r <= 15; ++r) {
        t[size_t(r)][size_t(first)] = r < 8 ? QString::number(r / 2 + 1) : QString();
        t[size_t(r)][size_t(first + 1)] = r >= 8 ? QString::number(second[(r - 8) / 2]) : QString();
    }
}

// The usual places: the 3-level factor on columns 1 and 2 (0 and 1 counted from 0), the
// 7-level one on columns 2 and 3.
inline void ThreeLevelColumns(basDateInput::LevelTable& t) { ThreeLevelColumnsAt(t, 0); }
inline void SevenLevelColumns(basDateInput::LevelTable& t) { SevenLevelColumnsAt(t, 1); }

} // namespace multilevelcolumns
