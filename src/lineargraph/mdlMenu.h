#pragma once
// The printing of a linear-graph input screen (its File menu is the step screens' own:
// print code 2, "トップへ" from step 2).
#include <cstdint>

class GraphForm;

namespace mdlMenu {

// Prints the screen as displayed, without its toolbars, step buttons and status bar,
// fitted to a landscape page of 16839.9 x 12077.1 twips.
void PrintGraphForm(GraphForm& form);

} // namespace mdlMenu
