#pragma once
// The rows of the level-mean table that a pick of an outer level crossed with a pseudo
// factor brings with it, and the end of the level tables.
#include <QString>
#include <cstdint>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace basGandS3 {

// The symbols of the last collection: entries 0 .. PseudoFactorSymbolCount - 1.
struct State {
    std::vector<QString> PseudoFactorSymbols;
    int16_t PseudoFactorSymbolCount = 0;
    void reset() { *this = State(); }
};
extern State state;

// For an outer-level label such as R1A2: the symbols of the ANOVA rows (2 .. the row of
// "St") whose pseudo-factor mark (column 9) reads "R" & A & "2", the outer-crossed rows
// of the factors assigned under level 2 of A (RC ...), in table order. A label that does
// not begin with "R" collects nothing. Kept in the state until the next collection.
const std::vector<QString>& CollectPseudoFactorRows(const pf::FlexGridModel& anova, const QString& label);

// The row after the last labelled row of the level-mean table that two empty rows follow
// (rows 1 .. Rows - 4 are examined); currentRow + 1 when there is none. No current row
// is moved.
int LevelTableEnd(const pf::FlexGridModel& levels, int currentRow = 0);

} // namespace basGandS3
