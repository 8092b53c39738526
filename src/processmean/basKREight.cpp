#include "processmean/basKREight.h"

#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "processmean/frm8KkGrids.h"
#include "shell/mdlDeclare.h"

namespace basKREight {

bool TransferClassValues(pf::FlexGridModel& shinRai, const pf::FlexGridModel& grid8)
{
    if (basKRBnRui::ClassifiedMode != -1) return false;
    const int row = mdlDeclare::OuterFactorDf >= 1 ? frm8KkGrids::FindLimitRow(grid8, shinRai) : 2;
    if (row == 0) return false;
    const int b = basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    frm8KkGrids::CopyLimitMeans(shinRai, grid8, row, basKRBnRui::ClassCount - b);
    return true;
}

} // namespace basKREight
