/*
 * Moves a screen's toolbar with the mouse; the start point recorded at the press serves every
 * later move until the release clears the flag.
 */
#include "lineargraph/basDrag.h"

#include "lineargraph/frm2Stz2L.h"
#include "platform/modulestate.h"

namespace basDrag {

State state;
const pf::RegisteredState registered(state);
short& Dragging = state.Dragging;
float& StartX = state.StartX;
float& StartY = state.StartY;

void BeginToolbarDrag(GraphForm& form, short button, float x, float y)
{
    if (button != 1 || Dragging)
        return;
    Dragging = -1;
    StartX = x;
    StartY = y;
    form.Toolbar1.ZOrder(0);
}

void DragToolbar(GraphForm& form, short button, float x, float y)
{
    if (button != 1 || !Dragging)
        return;
    pf::Control& bar = form.Toolbar1;
    // After each move the mouse is back over the grabbed point, so StartX and StartY stay
    // unchanged. Grabbed at 100 and now at 130, the bar moves right by 30.
    bar.Move(bar.Left() + x - StartX, bar.Top() + y - StartY);
}

void EndToolbarDrag() { Dragging = 0; }

} // namespace basDrag
