#pragma once
// Effective degrees of freedom per level ("実効自由度") of a factor on a row of the
// analysis-of-variance table, from the runs that carry each level in its array column,
// and the marks of the array columns that carry a 4- or 8-level factor (the marks
// themselves are in array/basJKD2Array.h).
#include <array>
#include <cstdint>

#include "array/basBnksDeclare.h"
#include "array/basDateInputLevels.h"
#include "array/basJKD2Array.h"

class GraphBoxView;
namespace pf {
class FlexGridModel;
}

namespace basJKD2 {

// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t LevelDfClasses = 0;
    int16_t PseudoParentRow = 0;
    int16_t PseudoParentLevel = 0;
    void reset() { *this = State(); }
};
extern State state;

// The class multiplier of the per-level degrees of freedom, set by every ColumnLevelDf.
extern int16_t& LevelDfClasses;
// The row and level of the parent of the last pseudo factor looked up.
extern int16_t& PseudoParentRow;
extern int16_t& PseudoParentLevel;

// Marks the columns of the linear graph's boxes whose text begins with "4" or "8"; every
// other column loses its mark, so the marks always follow the graph last confirmed.
void MarkMultiLevelColumns(const GraphBoxView& graph);
// The effective degrees of freedom of level `level` of the factor on ANOVA row `row`,
// before the class multiplier (read LevelDfClasses after the call). The lookup carries
// the ANOVA grid (row symbols in column 1, pseudo-factor marks in column 9) and the
// array screen's column symbols; levels is the working array (run 0..15, column 0..14).
float EffectiveLevelDf(const basBnksDeclare::AnovaLookup& lookup, const basDateInput::LevelTable& levels,
                       int32_t row, int32_t level);
// The same for the row's single column, without the pseudo-factor and multi-level terms.
float ColumnLevelDf(const basBnksDeclare::AnovaLookup& lookup, const basDateInput::LevelTable& levels,
                    int32_t row, int32_t level);
// Looks up the parent row and level of the pseudo factor on `row` of the ANOVA grid;
// false when no row carries the parent's symbol (PseudoParentRow then keeps its value).
bool FindPseudoParent(const pf::FlexGridModel& anovaGrid, int32_t row);

} // namespace basJKD2
