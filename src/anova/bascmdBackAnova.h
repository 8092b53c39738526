#pragma once
// The ANOVA screen one stage back (part of bascmdBack, whose header is in src/shell/).
#include "shell/bascmdBack.h"

namespace bascmdBack {

// The ANOVA screen one stage back: 2 -> 1, 3 -> 2, 4 -> 3.
void ResetAnovaScreenG();
void ResetAnovaScreen();
void ResetAnovaScreenK();

} // namespace bascmdBack
