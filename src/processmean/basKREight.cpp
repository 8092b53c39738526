#include "processmean/basKREight.h"

#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "processmean/gridtext.h"
#include "shell/mdlDeclare.h"

namespace basKREight {

int FindLimitLabelRow(const pf::FlexGridModel& grid8, const pf::FlexGridModel& shinRai)
{
    const QString label = gridtext::Cell(shinRai, 1, 0);
    int row = 0;
    for (int r = 2; r < grid8.Rows(); ++r)
        if (gridtext::Cell(grid8, r, 0) == label) row = r;
    return row;
}

bool TransferClassValues(pf::FlexGridModel& shinRai, const pf::FlexGridModel& grid8)
{
    if (basKRBnRui::ClassifiedMode != -1) return false;
    const int row = mdlDeclare::OuterFactorDf >= 1 ? FindLimitLabelRow(grid8, shinRai) : 2;
    if (row == 0) return false;
    const int b = basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    for (int i = 1; i <= basKRBnRui::ClassCount - b; ++i)
        gridtext::SetCell(shinRai, 1, 2 * i - 1, gridtext::Cell(grid8, row, i));
    return true;
}

} // namespace basKREight
