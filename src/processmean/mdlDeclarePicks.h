#pragma once
// The characters of the evaluation screen's picks grids' headings (the settings of the same
// module are in shell/mdlDeclare.h; a level pick is levelpick::PickOutcome, which
// recordpick::Pick runs on the evaluation's record).
#include <QString>

#include "processmean/mdlF7GtoGsGr.h"

namespace mdlDeclare {

// ch(heading of column `column`, n) of the new-level and the old-level picks grid.
QString NewPickHeaderChar(const pf::FlexGridModel& picksNew, int column, int n);
QString OldPickHeaderChar(const pf::FlexGridModel& picksOld, int column, int n);

} // namespace mdlDeclare
