// Helpers of the picks grids.
#include "processmean/mdlF7GtoGsGr.h"

#include "platform/flexgrid.h"

namespace mdlF7GtoGsGr {

int CountFilledHeaderCells(int start, const pf::FlexGridModel& grid)
{
    int count = start;
    if (grid.Rows() < 1) return count;
    for (int c = start < 0 ? 0 : start; c < grid.Cols(); ++c)
        if (!grid.cellText(0, c).isEmpty()) ++count;
    return count;
}

int CountNewPickColumns(const pf::FlexGridModel& picksNew, int start) { return CountFilledHeaderCells(start, picksNew); }

int CountOldPickColumns(const pf::FlexGridModel& picksOld, int start) { return CountFilledHeaderCells(start, picksOld); }

} // namespace mdlF7GtoGsGr
