#pragma once
// Screen geometry in twips (1440 per inch) and colours as the classic 0x00BBGGRR value.
#include <QColor>
#include <QRect>
#include <QRectF>

class QWidget;
#include <cstdint>

namespace pf {

using OleColor = uint32_t;

constexpr OleColor RGB(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}
inline QColor toQColor(OleColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline OleColor fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The classic system colours used as design defaults.
constexpr OleColor vbButtonFace = RGB(212, 208, 200);
constexpr OleColor vbWindowBackground = RGB(255, 255, 255);
constexpr OleColor vbWindowText = RGB(0, 0, 0);
constexpr OleColor vbBlack = RGB(0, 0, 0);
constexpr OleColor vbWhite = RGB(255, 255, 255);

// Twips per pixel on the primary screen (15 at 96 dpi).
double twipsPerPixelX();
double twipsPerPixelY();
int toPixelsX(double twips);
int toPixelsY(double twips);
double toTwipsX(int pixels);
double toTwipsY(int pixels);
// The primary screen's size in twips (the classic Screen.Width / Screen.Height).
double screenWidth();
double screenHeight();
// Test hook: pretend the screen has this size in twips (0, 0 restores the real one).
void setScreenSizeOverride(double widthTwips, double heightTwips);
// Test hook: pretend the display's area for windows is this rectangle in pixels (a desktop's
// panel takes the rest); a null rectangle restores the one availableArea() gives.
void setAvailableAreaOverride(const QRect& area);
// The display's area for windows, in pixels: the primary screen's available area (without
// the panels of the desktop), or the pretended size from the top left.
QRect availableArea();
// The display's area for windows in twips.
QRectF availableAreaTwips();
// What a window manager's frame adds to a window's height (title bar and borders), in
// twips: the most a frame round one of the program's windows has added so far (the rules
// below note it), 0 before any (and without a manager).
double frameHeightTwips();
// Test hook: pretend frames add this many pixels to a window's height (0 restores the
// frames seen).
void setFrameHeightOverride(int pixels);
// The tallest inner height a screen's layout may give it: the area's height less what its
// frame adds, and never more than the display's height less 567 twips (a title bar and a
// task bar), so that a screen grown to it stands with its frame within the area.
double tallestWindowHeight();
// Where the top of a window of inner height `height` goes from `top`: up as far as it must
// for its frame to end within the area and its inside no lower than 567 twips above the
// display's bottom, never above the area's top.
double topKeepingBottomIn(double top, double height);
// The top that centres a window of inner height `height` in the area, its frame included
// (at the area's top when it is taller).
double centredTop(double height);

// The one placement rule of every top-level window of both programs: its frame lies within
// availableArea(), moved. A window whose inside is taller than the area keeps its size and
// goes to the area's top (its title bar within the area, its bottom past it); one laid out
// for the whole area gives up the strip its frame takes, and one wider than the area is made
// narrower, so that its title bar's buttons stay within (to no less than its minimum size).
// A window the manager has not framed yet counts the title bar seen on the others.
void keepWithinAvailableArea(QWidget* window);
// The same rule's move alone, for a window the program moves or sizes while it is shown: it
// goes within availableArea() where it fits, else to the area's top (and left) edge, its
// title bar always within; past the right and bottom edges it may reach by the strip its
// frame adds. Its size stays as the program set it.
void keepTitleBarWithinAvailableArea(QWidget* window);

} // namespace pf
