#pragma once
// The array screen's symbols and split-plot pattern captured into the plan state and
// written back through its controls (part of basAll, whose slot arrays are in
// src/shell/basAll.h).
#include "shell/basAll.h"

namespace basAll {

// SplitPlotState from the array screen, and back.
void SaveSplitPlot();
void RestoreSplitPlot();
// ArrayHeaderState from the array screen's symbols, and back; either leaves no assignment
// of the analysis captured (AnalysisAssignmentState).
void SaveArrayHeaders();
void RestoreArrayHeaders();

} // namespace basAll
