// The characters of the picks grids' headings.
#include "processmean/mdlDeclarePicks.h"

#include "processmean/gridtext.h"

namespace mdlDeclare {

QString NewPickHeaderChar(const pf::FlexGridModel& picksNew, int column, int n)
{
    return mdlF7GtoGsGr::Ch(gridtext::Cell(picksNew, 0, column), n);
}

QString OldPickHeaderChar(const pf::FlexGridModel& picksOld, int column, int n)
{
    return mdlF7GtoGsGr::Ch(gridtext::Cell(picksOld, 0, column), n);
}

} // namespace mdlDeclare
