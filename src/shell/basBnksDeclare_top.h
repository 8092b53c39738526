#pragma once
// "トップへ": the start page and the closing of the step screens (part of basBnksDeclare,
// whose split-plot state and lookups are in src/array/basBnksDeclare.h).
#include <cstdint>

namespace basBnksDeclare {

// Step codes of the step screens (the screen "トップへ" is chosen on).
enum StepCode : int16_t {
    StepConditions = 4, StepGraphSelect = 1, StepGraphInput = 2, StepArray = 3,
    StepLevelValues = 21, StepDataInput = 5, StepAnova = 6, StepEstimates = 7, StepConfirm = 8
};

// Shows the start page (modeless), unloads the step screens from the one of the code
// back to the conditions screen (each one's own unload handling runs), and stops a
// demonstration. Errors are ignored; any other code only shows the start page.
void GoToTop(int16_t stepCode);

// True while GoToTop closes the step screens.
bool InGoToTop();

} // namespace basBnksDeclare
