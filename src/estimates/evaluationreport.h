#pragma once
// The tables of the evaluation screen and of the back-data viewer as a report takes them
// (shell/reportmenu.h): their grids as shown, with titles and the group labels over the
// class columns.
#include <vector>

#include "shell/reportmenu.h"

class frm7KandSForm;
class frm7BackForm;

namespace evaluationreport {

// The level table (under its group labels), the new levels' picks and process means, and
// the old levels' while the screen shows them.
std::vector<reportmenu::ScreenTable> EvaluationTables(frm7KandSForm& k);
// The back data, under its group labels.
std::vector<reportmenu::ScreenTable> BackDataTables(frm7BackForm& b);

} // namespace evaluationreport
