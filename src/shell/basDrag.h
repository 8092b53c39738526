#pragma once
// Dragging the floating toolbar ("Toolbar1") of the linear-graph input screens.

class GraphForm;

namespace basDrag {

// -1 while a floating toolbar is dragged; one state for all linear-graph screens.
extern short Dragging;
// The start point of the drag, in the toolbar's own coordinates.
extern float StartX, StartY;

// MouseDown on the toolbar: a left button (1) starts a drag and brings the toolbar to the front.
void BeginToolbarDrag(GraphForm& form, short button, float x, float y);
// MouseMove: while a left-button drag runs, the toolbar follows the mouse.
void DragToolbar(GraphForm& form, short button, float x, float y);
// MouseUp: the drag ends, whatever button was released.
void EndToolbarDrag();

} // namespace basDrag
