#pragma once
// What a window kept out of the task bar (ShowInTaskbar = False) needs on an X11 desktop
// beyond Qt's window flags. Does nothing on other platforms.
class QWidget;

namespace pf {

void applyX11WindowStyle(QWidget* window, bool skipTaskbar);

} // namespace pf
