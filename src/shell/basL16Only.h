#pragma once
// The current linear-graph input screen (basL16Only::CurrentGraphForm, declared with
// the linear-graph screens) and its choice from the graph-selection screen.
#include "lineargraph/frm2Stz2L.h"

namespace basL16Only {

// The first chosen option i of frm1SseLect.Option1(0..5) makes the screen of linear
// graph i + 1 the current one (its object is created, not loaded); with none chosen
// the current screen stays what it was. Loads the selection screen when needed.
void SelectGraphForm();

} // namespace basL16Only
