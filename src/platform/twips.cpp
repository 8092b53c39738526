#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pf {

namespace {
double g_overrideW = 0, g_overrideH = 0;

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
void setScreenSizeOverride(double w, double h)
{
    g_overrideW = w;
    g_overrideH = h;
}

} // namespace pf
