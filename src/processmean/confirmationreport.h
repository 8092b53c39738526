#pragma once
// The tables of the confirmation screen as a report takes them (shell/reportmenu.h): the
// grids it shows, each titled by its section's heading.
#include <vector>

#include "shell/reportmenu.h"

class frm8KkForm;

namespace confirmationreport {

// Section 1's process means; section 2's limits (with N where it is typed); section 3's
// field value and estimate while the screen shows them.
std::vector<reportmenu::ScreenTable> ConfirmationTables(frm8KkForm& k);

} // namespace confirmationreport
