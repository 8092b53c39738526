#pragma once
// The current linear-graph input screen and its choice from the graph-selection screen.
#include "lineargraph/frm2Stz2L.h"

namespace basL16Only {

// The module's variables with their start-up values; reset() puts them back.
struct State {
    // The linear-graph input screen in use; none before a graph is chosen.
    GraphForm* CurrentGraphForm = nullptr;
    void reset() { *this = State(); }
};
extern State state;
extern GraphForm*& CurrentGraphForm;

// The first chosen option i of frm1SseLect.Option1(0..5) makes the screen of linear
// graph i + 1 the current one (its object is created, not loaded); with none chosen
// the current screen stays what it was. Loads the selection screen when needed.
void SelectGraphForm();

} // namespace basL16Only
