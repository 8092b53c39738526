#pragma once
// The three ways a user closes a window, as the tests of the close boxes drive them.
#include <functional>

class QWidget;

namespace testsupport {
// Its close box (a real close event to the window, as the window manager's close button or
// Alt+F4 sends it), Escape, and the window's own close.
enum CloseWay { CloseBox, Escape, OwnWay };
// Closes the window the way given (`own` is the window's own close, run as an event
// handler), then lets the event loop run.
void closeBy(QWidget* window, CloseWay way, const std::function<void()>& own);
} // namespace testsupport
