#include "shell/basDrag.h"

#include "platform/form.h"
#include "shell/byname.h"

namespace basDrag {

short Dragging = 0;
float StartX = 0, StartY = 0;

void BeginToolbarDrag(pf::Form& form, short button, float x, float y)
{
    if (button != 1 || Dragging)
        return;
    Dragging = -1;
    StartX = x;
    StartY = y;
    byname::Member(form, "Toolbar1").ZOrder(0);
}

void DragToolbar(pf::Form& form, short button, float x, float y)
{
    if (button != 1 || !Dragging)
        return;
    pf::Control& bar = byname::Member(form, "Toolbar1");
    bar.Move(bar.Left() + x - StartX, bar.Top() + y - StartY);
}

void EndToolbarDrag() { Dragging = 0; }

} // namespace basDrag
