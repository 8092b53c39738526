#pragma once
// The File menu of the linear-graph input screens and the printing of a graph screen.
#include <cstdint>

class GraphForm;

namespace mdlMenu {

// 1 open, 2 overwrite, 3 save as, 4 print (code 2), 5 "トップへ" (code 2), 7 end.
void LinearGraphFileMenu(GraphForm& form, int16_t index);
// Prints the screen as displayed, without its toolbars, step buttons and status bar,
// fitted to a landscape page of 16839.9 x 12077.1 twips.
void PrintGraphForm(GraphForm& form);

} // namespace mdlMenu
