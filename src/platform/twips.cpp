#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace pf {

namespace {
double g_overrideW = 0, g_overrideH = 0;
QRect g_areaOverride;
int g_frameHeight = 0, g_frameHeightOverride = -1;

double dpiX()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double dpiY()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}
} // namespace

double twipsPerPixelX() { return 1440.0 / dpiX(); }
double twipsPerPixelY() { return 1440.0 / dpiY(); }
int toPixelsX(double twips) { return int(std::lround(twips / twipsPerPixelX())); }
int toPixelsY(double twips) { return int(std::lround(twips / twipsPerPixelY())); }
double toTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
double toTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

double screenWidth()
{
    if (g_overrideW > 0) return g_overrideW;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwipsX(s->geometry().width()) : 15360;
}
double screenHeight()
{
    if (g_overrideH > 0) return g_overrideH;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwipsY(s->geometry().height()) : 11520;
}
QRect availableArea()
{
    if (!g_areaOverride.isNull()) return g_areaOverride;
    if (g_overrideW > 0 && g_overrideH > 0) return QRect(0, 0, toPixelsX(g_overrideW), toPixelsY(g_overrideH));
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRectF availableAreaTwips()
{
    const QRect a = availableArea();
    return {toTwipsX(a.x()), toTwipsY(a.y()), toTwipsX(a.width()), toTwipsY(a.height())};
}

double frameHeightTwips() { return toTwipsY(g_frameHeightOverride >= 0 ? g_frameHeightOverride : g_frameHeight); }

void setFrameHeightOverride(int pixels) { g_frameHeightOverride = pixels > 0 ? pixels : -1; }

double tallestWindowHeight()
{
    return std::min(screenHeight() - 567, availableAreaTwips().height() - frameHeightTwips());
}

double topKeepingBottomIn(double top, double height)
{
    const QRectF area = availableAreaTwips();
    const double lowest = std::min(screenHeight() - 567, area.bottom() - frameHeightTwips());
    return top + height > lowest ? std::max(area.top(), lowest - height) : top;
}

double centredTop(double height)
{
    const QRectF area = availableAreaTwips();
    return area.top() + std::max(0.0, (area.height() - (height + frameHeightTwips())) / 2);
}

namespace {
// What the window's frame adds to its height, noted for the layouts (the most seen).
void noteFrame(const QWidget* window)
{
    const int added = window->frameGeometry().height() - window->geometry().height();
    if (added > g_frameHeight && added < 200) g_frameHeight = added;
}

// The window's frame moved so that its top left corner lies within the area and a rectangle of
// the size `reach` from there does too; larger than the area, to the area's top left corner
// (the clamp's upper bound is then below its lower one).
void moveWithin(QWidget* window, const QRect& area, const QSize& reach)
{
    const QRect frame = window->frameGeometry();
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - reach.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - reach.height()));
    if (x != frame.x() || y != frame.y()) window->move(x, y);
}
} // namespace

void keepWithinAvailableArea(QWidget* window)
{
    if (!window || !window->isWindow()) return;
    const QRect area = availableArea();
    if (area.isEmpty()) return;
    // The frame adds the title bar and borders to the inner size the window is given.
    noteFrame(window);
    const QRect inner = window->geometry();
    const QRect frame = window->frameGeometry();
    // A window the manager has not framed yet (its frame as large as its inside) gets the
    // title bar seen on the others above its inside.
    const int pending = frame.size() == inner.size() ? std::max(0, g_frameHeightOverride >= 0 ? g_frameHeightOverride
                                                                                              : g_frameHeight)
                                                     : 0;
    const int extraW = frame.width() - inner.width(), extraH = frame.height() + pending - inner.height();
    int w = inner.width(), h = inner.height();
    if (frame.width() > area.width()) w = std::max(window->minimumWidth(), area.width() - extraW);
    // A window laid out for the whole area gives up the strip its frame takes; one whose
    // own inside is taller than the area keeps its height.
    if (frame.height() + pending > area.height() && inner.height() <= area.height())
        h = std::max(window->minimumHeight(), area.height() - extraH);
    if (w != inner.width() || h != inner.height()) window->resize(std::max(1, w), std::max(1, h));
    moveWithin(window, area, window->frameGeometry().size() + QSize(0, pending));
}

void keepTitleBarWithinAvailableArea(QWidget* window)
{
    if (!window || !window->isWindow()) return;
    const QRect area = availableArea();
    if (area.isEmpty()) return;
    noteFrame(window);
    // The title bar and the left edge within the area; past the right and the bottom edge the
    // window may reach by as much as its frame adds (one as large as the area stays where the
    // program put it).
    moveWithin(window, area, window->geometry().size());
}

void setScreenSizeOverride(double w, double h)
{
    g_overrideW = w;
    g_overrideH = h;
}

void setAvailableAreaOverride(const QRect& area) { g_areaOverride = area; }

} // namespace pf
