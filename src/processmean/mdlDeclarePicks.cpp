// The level picks of measured and two-class data, and the characters of the picks grids'
// headings.
#include "processmean/mdlDeclarePicks.h"

#include "processmean/gridtext.h"
#include "processmean/levelpick.h"

namespace mdlDeclare {

bool PickNewLevelFactor(int row, const mdlF7GtoGsGr::PickGrids& g)
{
    return levelpick::Pick(row, g, levelpick::Side::New, false, QString());
}

bool PickOldLevelFactor(int row, const mdlF7GtoGsGr::PickGrids& g, const QString& outerCaption)
{
    return levelpick::Pick(row, g, levelpick::Side::Old, false, outerCaption);
}

QString NewPickHeaderChar(const pf::FlexGridModel& picksNew, int column, int n)
{
    return mdlF7GtoGsGr::Ch(gridtext::Cell(picksNew, 0, column), n);
}

QString OldPickHeaderChar(const pf::FlexGridModel& picksOld, int column, int n)
{
    return mdlF7GtoGsGr::Ch(gridtext::Cell(picksOld, 0, column), n);
}

} // namespace mdlDeclare
