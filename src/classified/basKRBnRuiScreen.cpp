// The evaluation screen's grids in classified mode: the level grid in the class layout of
// the level tables (its columns counted by the classes of the classified data), the pick
// grids and the process-mean grids sized by the analysed classes and the outer levels.
#include "classified/basKRBnRui.h"
#include "estimates/frm7KandS.h"

namespace basKRBnRui {

namespace {

frm7KandSForm::LevelGridParts Parts(ResultGrid form) { return {form.flxGrid, form.lblNamae}; }

} // namespace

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
    frm7KandSForm::KandSFlxSpec(Parts(form), ClassCount, DroppedInTables());
}

void PlaceResultGroupLabels(ResultGrid form)
{
    frm7KandSForm::lblNamaePos(Parts(form), ClassCount, DroppedInTables());
}

void SizeNewLevelGrids(frm7KandSForm& form) { form.SizeNewPickGrids(); }

void SizeOldLevelGrids(frm7KandSForm& form) { form.SizeOldPickGrids(); }

void HeadLevelGrids(frm7KandSForm& form) { form.SideGridSpec(); }

} // namespace basKRBnRui
