#pragma once
// A grid's cells painted on the screen at less cost, to the same pixels. The texts of a grid
// are shaped once and kept, so that a grid repainted step after step with mostly the same
// numbers draws them without shaping each again; its lines are filled as the rows and
// columns of pixels they cover. A painter that records or prints (no raster engine), a
// scaled or turned painter, a text of more than one line or of right-to-left script and a
// decorated font are drawn through QPainter's own calls. A whole cell (its background, its
// text and its lines) drawn once is kept as its picture, and a paint that meets the same cell
// again copies the picture's pixels.
#include <QLine>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>
#include <functional>

class QColor;
class QFont;
class QPainter;
class QRect;

namespace pf {

// True where the painter paints pixels unscaled (on a screen of one pixel a point, into an
// image): there the calls below draw from what they keep and fill lines as spans.
bool paintsPixels(const QPainter& p);

// The width QFontMetrics(font).horizontalAdvance(text) gives, kept.
int cellTextAdvance(const QFont& font, const QString& text);

// As p.drawText(box, flags, text) with the painter's font, pen and clip; flags are an
// alignment with Qt::TextSingleLine.
void paintCellText(QPainter& p, const QRect& box, int flags, const QString& text);
// The same, `set` being the font last given to p.setFont (equal to the painter's font): the
// texts kept are found by that font object, without comparing fonts for every cell.
void paintCellText(QPainter& p, const QRect& box, int flags, const QString& text, const QFont& set);

// As p.setPen(colour) and p.drawLines(lines) for lines that run across or down.
void drawGridLines(QPainter& p, const QColor& colour, const QList<QLine>& lines);

// All that a cell's pixels depend on beside its font: its size, its colours, its text with
// the flags it is drawn with, and the lines on its edges (a grid's line style: 0 none, 1 flat
// on the right and bottom edges in `lineColour`, 2 raised, 3 sunken).
struct CellLook {
    QSize size;
    QRgb back = 0;
    QRgb fore = 0;
    QString text;
    int flags = 0;
    int lines = 0;
    QRgb lineColour = 0;
    bool operator==(const CellLook&) const = default;
};

// True where paintKeptCell copies kept pictures: the painter paints pixels unscaled into an
// image of 32-bit pixels, each drawing over what lies beneath at full opacity.
bool keepsCellPictures(const QPainter& p);

// Paints the part of the cell `cell` inside `visible` (both in the painter's coordinates):
// from the cell's kept picture, drawn once by `draw` (given a painter on the picture with
// `font` set and the cell's rectangle there, at (0, 0)) where it is not kept yet.
// `font` is the font the cell's text is drawn in. Only where keepsCellPictures(p). Returns
// false, painting nothing, for a cell too large to keep (over a megabyte of pixels): the
// caller paints it itself.
bool paintKeptCell(QPainter& p, const QRect& cell, const QRect& visible, const CellLook& look, const QFont& font,
                   const std::function<void(QPainter&, const QRect&)>& draw);

// Forgets the texts and the cells' pictures kept (the fonts changed, or for a test).
void clearCellTexts();

// Turns the copying of the cells' kept pictures off and on again (on at the start; the
// pictures kept stay), for a test that compares the cells drawn anew with those copied.
void setCellPicturesKept(bool on);

} // namespace pf
