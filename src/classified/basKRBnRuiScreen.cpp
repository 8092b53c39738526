// The evaluation screen's grids in classified mode: the level grid in the class layout of
// the level tables (its columns counted by the classes of the classified data), the pick
// grids and the process-mean grids sized by the analysed classes and the outer levels.
#include "classified/basKRBnRui.h"
#include "estimates/frm7KandS.h"
#include "shell/steplayout.h"

namespace basKRBnRui {

void SetUpEstimateScreen(frm7KandSForm& form)
{
    LayoutResultGrid(ResultGridOf(form));
    SizeNewLevelGrids(form);
    SizeOldLevelGrids(form);
    HeadLevelGrids(form);
}

void LayoutResultGrid(ResultGrid form)
{
    if (ClassifiedMode == 0) return;
    steplayout::KandSFlxSpec({form.flxGrid, form.lblNamae}, ClassCount, DroppedInTables());
}

void PlaceResultGroupLabels(ResultGrid form)
{
    steplayout::lblNamaePos({form.flxGrid, form.lblNamae}, ClassCount, DroppedInTables());
}

void SizeNewLevelGrids(frm7KandSForm& form) { form.SizeNewPickGrids(); }

void SizeOldLevelGrids(frm7KandSForm& form) { form.SizeOldPickGrids(); }

void HeadLevelGrids(frm7KandSForm& form) { form.SideGridSpec(); }

} // namespace basKRBnRui
