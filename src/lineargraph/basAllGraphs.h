#pragma once
// The graph choice and the current linear-graph screen captured into the plan state and
// written back through their controls (part of basAll, whose slot arrays are in
// src/shell/basAll.h).
#include <cstdint>

#include "shell/basAll.h"

namespace basAll {

// The choice of graphs 1..count taken from the selection screen into the plan state, at
// its confirmation.
void ConfirmGraphChoice(int16_t count);
// Stores the current linear-graph screen's boxes and comment grid beside the choice its
// confirmation took.
void SaveGraphChoice(int16_t count);
// Sets the choice of graphs 1..count and writes the boxes and grid back into the chosen
// linear-graph screen. With no graph chosen the boxes and grid are not written (there is
// no screen they belong to).
void RestoreGraphChoice(int16_t count);
// Selects the current linear-graph screen from the graph choice.
void SaveGraphFormState();

} // namespace basAll
