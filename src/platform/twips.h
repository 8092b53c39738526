#pragma once
// Screen geometry in twips (1440 per inch) and colours as the classic 0x00BBGGRR value.
#include <QColor>
#include <QRect>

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
// The one placement rule of every top-level window of both programs: its frame lies within
// availableArea(), moved. A window whose inside is taller than the area keeps its size and
// goes to the area's top (its title bar within the area, its bottom past it); one laid out
// for the whole area gives up the strip its frame takes, and one wider than the area is made
// narrower, so that its title bar's buttons stay within (to no less than its minimum size).
void keepWithinAvailableArea(QWidget* window);
// The same rule's move alone, for a window the program moves or sizes while it is shown: it
// goes within availableArea() where it fits, else to the area's top (and left) edge, its
// title bar always within; past the right and bottom edges it may reach by the strip its
// frame adds. Its size stays as the program set it.
void keepTitleBarWithinAvailableArea(QWidget* window);

} // namespace pf
