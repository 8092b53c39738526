#pragma once
// The two columns of the interaction on a row of the analysis-of-variance table, and
// its degrees of freedom.
#include <cstdint>
#include <optional>

#include "datasheet/basDatIpt2.h"

namespace mdlKogo {

// The column (0..14) of each factor of the interaction last looked up; -1 = not found.
struct State {
    int16_t InteractionColumnA = -1;
    int16_t InteractionColumnB = -1;
    void reset();
};
extern State state;
extern int16_t& InteractionColumnA;
extern int16_t& InteractionColumnB;

// Matches the last two characters of row's symbol against the array screen's column
// symbols; of several matching columns the highest wins. A letter that no column holds,
// or a symbol shorter than two characters, leaves its column "not found" (-1), so the
// row stays empty instead of taking another pair's columns.
void FindInteractionColumns(const basBnksDeclare::AnovaLookup& lookup, int32_t row);

// (nA - 1)(nB - 1) of the used levels, times the main effects' class factor: k - 1 for
// k >= 3 plain classes, ordered or not; (k - d) for the classified kinds with three or
// more classes and the multi kinds. Empty while either column is not found.
std::optional<int64_t> InteractionDegreesOfFreedom(const basBnksDeclare::AnovaLookup& lookup,
                                                   const basDateInput::SumsContext& ctx);

} // namespace mdlKogo
