#pragma once
// The sampling check on the way from the data sheet to the analysis (part of mdlProTect,
// whose flags are in src/shell/mdlProTect.h).
#include "shell/mdlProTect.h"

namespace mdlProTect {

// With varying sample counts every run of every outer level needs a sampling number of
// at least 1 in the data cube.
void CheckSamplingNumber();

} // namespace mdlProTect
