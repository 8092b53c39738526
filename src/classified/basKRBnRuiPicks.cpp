// The picks of a classified estimate: the level picks of the evaluation screen with the
// class columns of classified data.
#include "classified/basKRBnRui.h"
#include "platform/flexgrid.h"
#include "processmean/levelpick.h"
#include "processmean/mdlF7GtoGsGr.h"

namespace basKRBnRui {

namespace {

// The class columns of the level grid: C classes, the C - T analysed cumulative ones.
levelpick::ClassColumns Columns() { return {ClassCount, ClassCount - DroppedInTables()}; }

} // namespace

bool PickNewLevelFactor(int row, const mdlF7GtoGsGr::PickGrids& g)
{
    return levelpick::Pick(row, g, levelpick::Side::New, Columns(), QString());
}

bool PickOldLevelFactor(int row, const mdlF7GtoGsGr::PickGrids& g, const QString& outerCaption)
{
    return levelpick::Pick(row, g, levelpick::Side::Old, Columns(), outerCaption);
}

} // namespace basKRBnRui
