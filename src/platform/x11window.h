#pragma once
// What a window kept out of the task bar (ShowInTaskbar = False) needs on an X11 desktop
// beyond Qt's window flags. Does nothing on other platforms.
class QWidget;

namespace pf {

void applyX11WindowStyle(QWidget* window, bool skipTaskbar);
// The window a shown window blocks (none: nullptr), named to the window manager as the one
// it is transient for: the manager keeps it above that window, and a click on that window
// brings it forward. Qt names one for its dialogs only.
void applyX11Owner(QWidget* window, QWidget* owner);

} // namespace pf
