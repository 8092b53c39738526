#pragma once
// Small helpers of the assignment rules over the level table and the interaction table.
#include <QString>

#include "assignment/graphboxview.h"

namespace assignment {

// The column (1-based) that carries the interaction of columns a and b (a XOR b).
inline int InteractionColumn(int a, int b)
{
    return a ^ b;
}

// The level of box `box` in run `run` as a number (Val of the cell; empty = 0).
double LevelNumber(const LevelTable& t, int run, int box);
// The same, but the standard L16 level where the cell holds no level 1 or 2: an end or
// group column that an earlier confirmation emptied still counts by its standard levels.
int TwoLevelOrStandard(const LevelTable& t, int run, int box);
// The cell's text ("3" of "3", "B1" of "B1").
QString LevelText(const LevelTable& t, int run, int box);
void SetLevel(LevelTable& t, int run, int box, const pf::Variant& v);
inline void ClearLevel(LevelTable& t, int run, int box)
{
    SetLevel(t, run, box, pf::Variant(QString()));
}

// Every rule module's state back to its start (a fresh run).
void ResetRuleModules();

} // namespace assignment
