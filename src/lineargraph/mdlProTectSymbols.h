#pragma once
// The symbol check on the way from a linear graph to the next step (part of mdlProTect,
// whose flags are in src/shell/mdlProTect.h).
#include "shell/mdlProTect.h"

class GraphForm;

namespace mdlProTect {

// The visible boxes of Text1(0..14) must not be empty.
void CheckFactorSymbols(GraphForm& graphForm);

} // namespace mdlProTect
