#pragma once
// The sampling check on the way from the data sheet to the analysis (part of mdlProTect,
// whose flags are in src/shell/mdlProTect.h).
#include "shell/mdlProTect.h"

namespace mdlProTect {

// With varying sample counts every run of every outer level needs a sampling number of
// at least 1 in the data cube ("サンプリング数の入力が必要です（１以上）"), and for measured
// data one of at most the repetitions laid out (basDateInput::SampleCountRangeText).
void CheckSamplingNumber();

} // namespace mdlProTect
