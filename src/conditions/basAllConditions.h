#pragma once
// The conditions screen captured into the plan state and written back through its
// controls (part of basAll, whose slot arrays are in src/shell/basAll.h).
#include "shell/basAll.h"

namespace basAll {

// Slots 1..24 of ConditionsState from the conditions screen, and back.
void SaveConditions();
void RestoreConditions();

} // namespace basAll
