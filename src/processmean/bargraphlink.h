#pragma once
// How the confirmation screen opens the process-mean bar graph, which is a later folder's
// window: drawn afresh from the screen's grids when it is open, then shown. The graph's
// folder fills it when the program starts (an object at namespace scope in
// src/graphs/shellentries.cpp); shown while unfilled is the runtime error 91.
#include <functional>

namespace bargraphlink {

// Fills the routine; a later fill replaces it.
struct Fill {
    explicit Fill(std::function<void()> show);
};

// The bar graph shown; an open graph is drawn afresh first.
void Show();

// True when the program's start-up has entered it (asking never raises).
bool IsSet();

} // namespace bargraphlink
