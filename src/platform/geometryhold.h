#pragma once
// A screen's changes of place and size gathered into one request of its window.

namespace pf {

class Form;

// While a hold on a screen lives, the code's changes of its place and size (setLeft, setTop,
// setWidth, setHeight, Move) are kept in the screen, which reads them back and runs its resize
// handler as before, and reach its window together, as one request, when the last hold on it
// ends: a step that grows a window and centres it then sends the window system one configure
// request, not one for each change.
class GeometryHold {
public:
    explicit GeometryHold(Form& form);
    ~GeometryHold();
    GeometryHold(const GeometryHold&) = delete;
    GeometryHold& operator=(const GeometryHold&) = delete;

private:
    Form& form_;
};

// How many changes of a shown window's place or size the screens have asked of the window
// system since the program started (each a configure request on X), for the tests.
int windowGeometryRequests();

} // namespace pf
