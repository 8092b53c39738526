#pragma once
// Dragging the floating toolbar ("Toolbar1") of the linear-graph input screens.

class GraphForm;

namespace basDrag {

// -1 while a floating toolbar is dragged; one state for all linear-graph screens.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    short Dragging = 0;
    float StartX = 0;
    float StartY = 0;
    void reset() { *this = State(); }
};
extern State state;

extern short& Dragging;
// The start point of the drag, in the toolbar's own coordinates.
extern float& StartX;
extern float& StartY;

// MouseDown on the toolbar: a left button (1) starts a drag and brings the toolbar to the front.
void BeginToolbarDrag(GraphForm& form, short button, float x, float y);
// MouseMove: while a left-button drag runs, the toolbar follows the mouse.
void DragToolbar(GraphForm& form, short button, float x, float y);
// MouseUp: the drag ends, whatever button was released.
void EndToolbarDrag();

} // namespace basDrag
