// The assignment rules on a graph screen object: they go through the rules' view of it;
// the level-value sheet is the level-value screen's grid.
#include "assignment/basGandS2.h"
#include "conditions/frm2SujHyoki.h"
#include "lineargraph/frm2Stz2L.h"

namespace basGandS2 {

void ApplyMultiLevelEntries(GraphForm& form)
{
    ApplyMultiLevelEntries(static_cast<GraphBoxView&>(form.View()));
}

void MarkOneColumnsIdle(GraphForm& form)
{
    MarkOneColumnsIdle(static_cast<GraphBoxView&>(form.View()));
}

void SetArrayScreenHeader(GraphForm& form, int box)
{
    SetArrayScreenHeader(static_cast<GraphBoxView&>(form.View()), box);
}

void SetLevelSheetInteractionLabel(GraphForm& form, int box)
{
    SetLevelSheetInteractionLabel(form.View(), box, frm2SujHyoki->SujFlxGrid);
}

} // namespace basGandS2
