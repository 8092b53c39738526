#include "processmean/mdlProTectStars.h"

#include "platform/flexgrid.h"
#include "processmean/mdlPrt.h"

namespace mdlProTect {

void StarRelatedRows(int column, int row, const pf::FlexGridModel& levels, pf::FlexGridModel& marks,
                     const pf::FlexGridModel& anova)
{
    if (row < 1 || row >= levels.Rows() || levels.cellText(row, 0).isEmpty()) return;
    mdlPrt::StarRelatedRows2(column, row, levels, marks, anova);
}

} // namespace mdlProTect
