#pragma once
// The two columns of the interaction on a row of the analysis-of-variance table (its
// degrees of freedom over the data are in datasheet/mdlKogoDf.h).
#include <cstdint>

#include "array/basBnksDeclare.h"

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

} // namespace mdlKogo
