// The level grid of the evaluation screen and the back-data viewer in classified mode: the
// class layout of the level tables (its columns counted by the classes of the classified
// data) and the group labels over its columns.
#include "classified/basKRBnRui.h"
#include "shell/steplayout.h"

namespace basKRBnRui {

void LayoutResultGrid(ResultGrid form)
{
    if (ClassifiedMode == 0) return;
    steplayout::KandSFlxSpec({form.flxGrid, form.lblNamae}, ClassCount, DroppedInTables());
}

void PlaceResultGroupLabels(ResultGrid form)
{
    steplayout::lblNamaePos({form.flxGrid, form.lblNamae}, ClassCount, DroppedInTables());
}

} // namespace basKRBnRui
