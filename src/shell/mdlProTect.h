#pragma once
// Two checks that guard the way from one step to the next: every column of a linear
// graph that is still in use carries a factor symbol, and every run has its sampling
// number when the number of samples varies from run to run. Each check shows its
// warning itself and leaves its verdict in a flag that the caller tests. Besides, the
// star marks of a level picked on the evaluation screen.
#include <cstdint>

class GraphForm;
namespace pf {
class FlexGridModel;
}

namespace mdlProTect {

// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t SymbolCheckResult = 0;
    int16_t SamplingCheckResult = 0;
    int16_t InputChanged = 0;
    void reset() { *this = State(); }
};
extern State state;

// 1 when the last symbol check found empty boxes, else 0.
extern int16_t& SymbolCheckResult;
// 1 when the last sampling check found a missing sampling number, else 0.
extern int16_t& SamplingCheckResult;
// -1 while box texts are replayed (a graph's undo) or a saved plan has been restored onto
// the planning screens: the multi-level rules then change only box texts and visibility.
// The plan reader sets it, the data screen's back button clears it.
extern int16_t& InputChanged;

// The visible boxes of Text1(0..14) must not be empty.
void CheckFactorSymbols(GraphForm& graphForm);
// With varying sample counts every run of every outer level needs a sampling number of
// at least 1 in the data cube.
void CheckSamplingNumber();

// The stars of a pick on the level-mean table: row `row` (the clicked row) and the rows
// its level contains get "*" in column `column` of the mark grid (1 new levels, 2 old
// levels; mdlPrt::StarRelatedRows2). A row without a label (an empty area of the table,
// a row outside it) stars nothing.
void StarRelatedRows(int column, int row, const pf::FlexGridModel& levels, pf::FlexGridModel& marks,
                     const pf::FlexGridModel& anova);

} // namespace mdlProTect

// The data cube and the repetition count live in the data-input module.
#include "datasheet/basDateInput.h"
