#pragma once
// What a window needs on an X11 desktop beyond Qt's window flags: kept out of the task bar
// (ShowInTaskbar = False), or framed as a dialog (a fixed dialog border: the window type
// that managers give no maximise button, whatever they make of the Motif hints). Does
// nothing on other platforms.
#include <QByteArray>
#include <functional>

class QWidget;

namespace pf {

void applyX11WindowStyle(QWidget* window, bool skipTaskbar, bool dialogFrame = false);
// Puts a window into the task bar or keeps it out of it, shown or not: a shown window asks the
// window manager (EWMH), and the window's own state says so for its next showing.
void setX11SkipTaskbar(QWidget* window, bool skipTaskbar);
// The window a shown window blocks (none: nullptr), named to the window manager as the one
// it is transient for: the manager keeps it above that window, and a click on that window
// brings it forward. Qt names one for its dialogs only.
void applyX11Owner(QWidget* window, QWidget* owner);
// Calls `focused` with the program's top-level window that the X server gives the keyboard
// focus to (a window manager activating it), before Qt handles the focus; once, for the
// program's life. Does nothing on other platforms.
void watchX11FocusIn(std::function<void(QWidget*)> focused);
// Gives a shown window of the program the keyboard focus at once (the program holds the
// focus, so it may pass it between its own windows); the window manager makes it the active
// window.
void giveX11Focus(QWidget* window);
// Asks the window manager for the frame it will put round a window not yet shown
// (_NET_FRAME_EXTENTS), which Qt then counts in the window's frame: the window is placed
// within the work area frame included when it is first shown.
void requestX11FrameExtents(QWidget* window);

// The Qt platform the program asks for, given the user's QT_QPA_PLATFORM and whether an X
// server is at hand (DISPLAY): with none chosen, X11 (on a Wayland desktop through
// XWayland), which keeps the positions the screens are designed on; the user's choice
// wins, and without an X server Qt chooses. Empty: Qt chooses.
QByteArray platformToAskFor(const QByteArray& userChoice, bool x11Display);
// Asks Qt for that platform; called before the application object is made.
void askForPlatform();

} // namespace pf
