#pragma once
// A graph as a picture for a report: drawn by the drawing the page prints with (through
// the print surface, PainterTarget), as a PNG image at twice the screen's pixels, as an
// SVG file of vectors and text, and on the clipboard.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>

namespace pf {
class PrintTarget;
}

namespace pf::picturefile {

// What a picture shows: a drawing on a surface of `surface` twips (what the drawing reads
// as the target's Width and Height; it draws in twips or scales of its own), of which the
// picture takes `area` (twips of the surface).
struct Drawing {
    QSizeF surface;
    QRectF area;
    std::function<void(PrintTarget&)> paint;
};

// The picture's size in screen pixels (the area at the screen's twips per pixel).
QSize ScreenSize(const Drawing& d);
// The picture at `scale` times the screen's pixels, on white.
QImage Image(const Drawing& d, double scale = 2);
// An SVG file of the picture, the screen's pixels its size, with its title: every text of
// it escaped, the characters XML 1.0 forbids left out.
QByteArray Svg(const Drawing& d, const QString& title);

// A picture made once, in both forms: the image at twice the screen's pixels and the SVG
// file. A screen makes it while the drawing stands as the page draws it, and puts its own
// layout back before anything is asked of the user.
struct Picture {
    QImage image;
    QByteArray svg;
};
Picture Render(const Drawing& d, const QString& title);
// The image as a PNG file.
QByteArray Png(const Picture& p);
// The picture on the clipboard: the image, and the SVG for the programs that take it.
void Copy(const Picture& p);

} // namespace pf::picturefile
