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

// Ends the study, whichever step screen it is chosen on: first every loaded screen with
// unsaved work asks its save question (basMenue::AskUnsavedWork); a Cancel leaves every
// screen as it was. Then every step screen is unloaded, the latest first (their unloads
// ask nothing more and show no other step), every other window of the study closes (its
// graphs, the windows viewed from it), a demonstration stops and the start page shows.
// Errors are ignored. True when the study ended.
bool GoToTop();

// True while GoToTop closes the step screens: their unloads only let go of their state.
bool InGoToTop();

} // namespace basBnksDeclare
