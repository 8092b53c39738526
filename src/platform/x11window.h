#pragma once
// What the classic window styles need on an X11 desktop beyond Qt's window flags: a
// window kept out of the task bar (ShowInTaskbar = False) and a tool-window frame
// (BorderStyle 4 or 5) for a window that is not kept above the others (no transient
// owner, unlike Qt's tool windows). Does nothing on other platforms.
class QWidget;

namespace pf {

void applyX11WindowStyle(QWidget* window, bool skipTaskbar, bool toolFrame);

} // namespace pf
