#pragma once
// The level picks of measured and two-class data on the evaluation screen, and the
// characters of the picks grids' headings (the settings of the same module are in
// shell/mdlDeclare.h).
//
// A click on a row of the level-mean table picks its level for the new levels (into
// flxGridS) or the old levels (into flxGridR): the label goes into row 0 of the next free
// column, the mean (column 1) into the value rows, and the rows the level contains are
// starred in the mark grid (column 1 new, 2 old). Refused with a message alone (OK, the
// program's title): an outer level other than R1 on the new side, an outer level other
// than the chosen one on the old side, a level of R itself, a factor an earlier pick
// covers; a factor that belongs to a larger block of the table gets the prompt of
// mdlF7GtoGsGr::PromptFactorChoice. A row without a mean, a label of another length or a
// grid without a free column picks nothing.
#include <QString>

#include "processmean/mdlF7GtoGsGr.h"

namespace mdlDeclare {

// The new side fills the rows of the other outer levels from the rows R2…, R3… of the
// same level (the same mean for a level without R). True when a column was written.
bool PickNewLevelFactor(int row, const mdlF7GtoGsGr::PickGrids& g);
// outerCaption: the caption of "Ｒ選択"; a label beginning with "R" must begin with it.
bool PickOldLevelFactor(int row, const mdlF7GtoGsGr::PickGrids& g, const QString& outerCaption);

// ch(heading of column `column`, n) of the new-level and the old-level picks grid.
QString NewPickHeaderChar(const pf::FlexGridModel& picksNew, int column, int n);
QString OldPickHeaderChar(const pf::FlexGridModel& picksOld, int column, int n);

} // namespace mdlDeclare
