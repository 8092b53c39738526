#pragma once
// The pointer as a demonstration (and later the guidance) moves it: the visible cursor
// goes to the centre of a control or of a grid cell, and a click there is a real left
// press and release on whatever widget lies under that point, so it goes through the
// same path as the user's click (a disabled or covered control does not react).
// A click is a Qt event to one of the program's own widgets, never input to the window
// system: a target that is hidden, covered by another window at that point or blocked
// by a modal window is not shown, and nothing is moved or clicked. A tip shown where the
// pointer rested goes as the pointer moves (as on the user's screen): it covers no target.
// After a point or a click the cursor stays on its target while the target moves (a
// screen that grows or widens after a click moves the button that was clicked, before the
// message the click brings): it follows the target's centre until the next move or click,
// until the user moves the cursor away from where it was put, or until the target goes
// or is no longer shown there.
// In test mode every move and click is recorded, so a test reads what was done.
#include <QPoint>
#include <QString>
#include <vector>

class QWidget;

namespace pf {

class Control;
class MSFlexGrid;
class Toolbar;

// Moves the cursor to the centre of the control; false when it has no widget shown.
bool pointAt(const Control& control);
// Moves the cursor there and clicks; false when it has no widget shown.
bool clickAt(const Control& control);
// The same for a cell of a grid; the grid first scrolls so that the cell shows.
bool pointAt(MSFlexGrid& grid, int row, int col);
bool clickAt(MSFlexGrid& grid, int row, int col);
// The same for button i (1-based, as Buttons(i)) of a toolbar; false when the toolbar
// is not shown or the button is hidden.
bool pointAt(Toolbar& toolbar, int button);
bool clickAt(Toolbar& toolbar, int button);

namespace Pointer {
// True when a modal window is up that keeps input from w's window (an application-modal
// one, or one modal to a window w's window belongs to): a click on w would be refused.
bool blockedByModal(const QWidget* w);

struct Action {
    // Follow: the cursor went after its target, which had moved (one entry per point or
    // click, holding the last place it went to).
    enum Kind { Point, Click, Follow } kind = Point;
    // "screen.control", "screen.control(index)"; a grid cell adds "[row,col]", a
    // toolbar button ".Buttons(i)".
    QString target;
    QPoint global;  // the cursor position used (screen pixels)
    bool shown = false;  // the control (cell) showed at that point and was acted on
};
// The recorded actions (test mode only), oldest first.
const std::vector<Action>& log();
// The targets of the recorded actions, each prefixed "point ", "click " or "follow ".
std::vector<QString> trail();
// Empties the record and ends the following of the last target.
void clearLog();
} // namespace Pointer

} // namespace pf
