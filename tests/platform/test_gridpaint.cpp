// A grid's cells painted at less cost give the pixels of QPainter's own calls: texts in
// every alignment, cut by their box or not, in the faces and sizes the screens use, drawn
// from the kept layouts as on their first paint; the lines filled; a recording painter (a
// screen printed) given QPainter's calls unchanged. The program's style draws the captions
// of labels and buttons the same way, to the pixels of the style it is built on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <memory>
#include <QStyle>
#include <QStyleFactory>

#include "platform/gridpaint.h"
#include "platform/style.h"

using namespace pf;

namespace {

const QStringList kTexts = {"12.34", "-0.5", "A×B", "(e)", "R1A1", "工程平均", "信頼限界(±)", "Ｒ１", "1組", "**",
                            "  12 ", "12  ", "  ", "x", "123456789012345678901234", "a\tb", "two\nlines"};

const int kAlignments[] = {Qt::AlignLeft | Qt::AlignTop,       Qt::AlignLeft | Qt::AlignVCenter,
                           Qt::AlignLeft | Qt::AlignBottom,    Qt::AlignHCenter | Qt::AlignTop,
                           Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom,
                           Qt::AlignRight | Qt::AlignTop,      Qt::AlignRight | Qt::AlignVCenter,
                           Qt::AlignRight | Qt::AlignBottom};

std::vector<QFont> fonts()
{
    std::vector<QFont> out;
    for (const QString& family : {QString(), QStringLiteral("IPAGothic"), QStringLiteral("Liberation Sans")})
        for (double points : {9.0, 10.5})
            for (bool bold : {false, true}) {
                QFont f = family.isEmpty() ? QApplication::font() : QFont(family);
                f.setPointSizeF(points);
                f.setBold(bold);
                out.push_back(f);
            }
    return out;
}

// A cell of the given size at an odd place, its text box inside it as the grid lays it,
// painted by one of the two ways over a clip to the cell, then a mark after the clip is
// set back.
QImage paintedCell(const QFont& font, const QString& text, int alignment, QSize size, bool kept)
{
    QImage image(150, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(3, 2);
    const QRect cell(5, 7, size.width() + 5, size.height() + 2);
    const QRect box = cell.adjusted(2, 1, -3, -1);
    p.setClipRect(cell);
    p.setFont(font);
    p.setPen(QColor(10, 20, 30));
    const int flags = alignment | Qt::TextSingleLine;
    if (kept) paintCellText(p, box, flags, text);
    else p.drawText(box, flags, text);
    EXPECT_EQ(p.clipBoundingRect(), QRectF(cell)) << qPrintable(text);
    p.setClipRect(QRect(0, 0, 150, 40));
    p.drawLine(140, 30, 146, 36);
    return image;
}

} // namespace

TEST(GridPaint, KeptTextsGiveThePixelsOfDrawText)
{
    clearCellTexts();
    const QSize sizes[] = {{60, 16}, {61, 17}, {33, 15}, {7, 9}, {80, 11}};
    int inked = 0;
    // The second pass draws every text from its kept layout.
    for (int pass = 0; pass < 2; ++pass)
        for (const QFont& font : fonts())
            for (const QString& text : kTexts)
                for (int alignment : kAlignments)
                    for (QSize size : sizes) {
                        const QImage drawn = paintedCell(font, text, alignment, size, false);
                        ASSERT_EQ(paintedCell(font, text, alignment, size, true), drawn)
                            << qPrintable(text) << " in " << qPrintable(font.toString()) << ", alignment "
                            << alignment << ", box " << size.width() << "x" << size.height() << ", pass " << pass;
                        inked += drawn.pixel(20, 15) != qRgb(255, 255, 255) || drawn.pixel(40, 15) != qRgb(255, 255, 255);
                    }
    EXPECT_GT(inked, 100);  // the cells hold ink, not only the background
}

TEST(GridPaint, KeptAdvancesAreTheFontsWidths)
{
    clearCellTexts();
    for (int pass = 0; pass < 2; ++pass)
        for (const QFont& font : fonts())
            for (const QString& text : kTexts)
                EXPECT_EQ(cellTextAdvance(font, text), QFontMetrics(font).horizontalAdvance(text))
                    << qPrintable(text) << " in " << qPrintable(font.toString());
}

TEST(GridPaint, FilledLinesGiveThePixelsOfDrawLines)
{
    const QColor grey(128, 128, 128);
    for (int n = 0; n < 40; ++n) {
        QList<QLine> lines;
        for (int k = 0; k < 12; ++k) {
            const int x = (n * 7 + k * 13) % 90, y = (n * 11 + k * 17) % 90, length = (k * 5 + n) % 30;
            lines << (k % 2 ? QLine(x, y, x + length, y) : QLine(x, y + length, x, y));
        }
        // The edges of a grid's cells, meeting and overlapping along rows and columns.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                const QRect cell(5 + col * (17 + n % 3), 6 + row * 13, 17 + n % 3 + (col == 2), 13);
                lines << QLine(cell.topRight(), cell.bottomRight()) << QLine(cell.bottomLeft(), cell.bottomRight());
            }
        // Edges one pixel apart stay apart.
        lines << QLine(12, 95, 20, 95) << QLine(22, 95, 30, 95) << QLine(95, 12, 95, 20) << QLine(95, 22, 95, 30);
        if (n % 10 == 9) lines << QLine(0, 0, 50, 60);  // a slanting line: QPainter's own call
        const QColor colour = n % 4 == 3 ? QColor(128, 128, 128, 100) : grey;  // one seen through
        QImage drawn(100, 100, QImage::Format_ARGB32_Premultiplied), filled(drawn.size(), drawn.format());
        drawn.fill(Qt::white);
        filled.fill(Qt::white);
        {
            QPainter p(&drawn);
            p.setClipRect(QRect(10, 10, 88, 88));
            p.setPen(colour);
            p.drawLines(lines);
        }
        {
            QPainter p(&filled);
            p.setClipRect(QRect(10, 10, 88, 88));
            drawGridLines(p, colour, lines);
            EXPECT_EQ(p.pen().color(), colour);
        }
        ASSERT_EQ(filled, drawn) << "set " << n;
    }
}

TEST(GridPaint, ARecordingIsQPaintersOwnCalls)
{
    // A screen printed as displayed plays a recording of its painting onto the page.
    const QFont font = QApplication::font();
    const QList<QLine> lines = {QLine(0, 5, 40, 5), QLine(40, 0, 40, 20)};
    const auto recorded = [&](bool kept) {
        QPicture picture;
        QPainter p(&picture);
        p.setFont(font);
        p.setPen(Qt::black);
        for (int alignment : kAlignments)
            for (const QString& text : kTexts) {
                if (kept) paintCellText(p, QRect(3, 4, 40, 15), alignment | Qt::TextSingleLine, text);
                else p.drawText(QRect(3, 4, 40, 15), alignment | Qt::TextSingleLine, text);
            }
        if (kept) {
            drawGridLines(p, Qt::gray, lines);
        } else {
            p.setPen(Qt::gray);
            p.drawLines(lines);
        }
        p.end();
        return QByteArray(picture.data(), int(picture.size()));
    };
    EXPECT_EQ(recorded(true), recorded(false));
}

TEST(GridPaint, CaptionsGiveTheBaseStylesPixels)
{
    pf::installProgramStyle();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyle* program = QApplication::style();
    const QStringList captions = {"始めます", "新水準選択完了", "&File", "a&&b", "12.5 ", "two\nlines", "◀", "x"};
    const QPalette palette = QApplication::palette();
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& caption : captions)
            for (int alignment : {int(Qt::AlignLeft | Qt::AlignTop), int(Qt::AlignCenter), int(Qt::AlignRight | Qt::AlignBottom)})
                for (int extra : {0, int(Qt::TextShowMnemonic), int(Qt::TextWordWrap), int(Qt::TextSingleLine)})
                    for (bool enabled : {true, false})
                        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::NoRole}) {
                            QImage images[2];
                            for (int by = 0; by < 2; ++by) {
                                images[by] = QImage(160, 40, QImage::Format_ARGB32_Premultiplied);
                                images[by].fill(Qt::white);
                                QPainter p(&images[by]);
                                QFont font = QApplication::font();
                                font.setPointSizeF(pass ? 10.5 : 9);
                                p.setFont(font);
                                p.setPen(QColor(200, 0, 0));
                                (by ? program : base.get())
                                    ->drawItemText(&p, QRect(5, 4, 70, 17), alignment | extra, palette, enabled, caption, role);
                                p.drawLine(100, 5, 130, 30);  // in the pen set back
                            }
                            ASSERT_EQ(images[1], images[0]) << qPrintable(caption) << ", flags " << (alignment | extra)
                                                            << (enabled ? "" : ", disabled") << ", role " << role;
                        }
}
