#pragma once
// Helpers of the picks grids of the evaluation screen.
namespace pf {
class FlexGridModel;
}

namespace mdlF7GtoGsGr {

// start + the number of non-empty headings (row 0) in columns start..Cols - 1. On a picks
// grid whose used headings run on from column 1, called with start = 1, it is the next
// free column.
int CountFilledHeaderCells(int start, const pf::FlexGridModel& grid);
// The same on the new-level and the old-level picks grid.
int CountNewPickColumns(const pf::FlexGridModel& picksNew, int start);
int CountOldPickColumns(const pf::FlexGridModel& picksOld, int start);

} // namespace mdlF7GtoGsGr
