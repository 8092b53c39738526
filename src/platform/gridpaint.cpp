#include "platform/gridpaint.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <unordered_map>

namespace pf {

namespace {

// So many texts kept at most; beyond, the store starts again (a round of the analysis
// screens shows some hundreds).
constexpr size_t kKeptTexts = 4096;

// So many bytes of cells' pictures kept at most; beyond, the pictures start again (a round of
// the analysis screens shows some thousand cells of a few kilobytes each).
constexpr qsizetype kKeptPictureBytes = 24 * 1024 * 1024;

// The most pixels of a cell kept as a picture (a megabyte); a larger cell is drawn anew.
constexpr qint64 kLargestPicture = 256 * 1024;

bool g_picturesKept = true;

// A cell's picture is found by what it shows and by the pixels it is made of.
struct CellKey {
    CellLook look;
    QImage::Format format;
    bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
    size_t operator()(const CellKey& k) const noexcept
    {
        const CellLook& l = k.look;
        return qHashMulti(0, l.text, l.size.width(), l.size.height(), l.back, l.fore, l.flags, l.lines,
                          l.lineColour, int(k.format));
    }
};

// A text laid out on one line as QPainter lays out the text it draws in a box.
struct Shaped {
    std::unique_ptr<QTextLayout> layout;
    qreal width = 0;    // the line's natural width
    qreal advance = 0;  // its advance, trailing blanks included
    qreal height = 0;
    bool oneLine = false;
};

// The texts kept for one font on one device, by text. A grid paints its cells with a few
// fonts: they are found by comparing fonts (at once for the same font object), not by
// hashing each font again for every cell.
struct FontTexts {
    QFont font;
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    std::unordered_map<QString, int> advances;
    std::unordered_map<QString, Shaped> layouts;
    std::unordered_map<CellKey, QImage, CellKeyHash> cells;
};

struct Kept {
    std::vector<std::unique_ptr<FontTexts>> fonts;
    size_t texts = 0;  // the texts kept over all fonts
    qsizetype pictureBytes = 0;  // the bytes of the cells' pictures kept over all fonts
    FontTexts* last = nullptr;

    // Font objects met before, with the texts of the font each equals: a copy of one of
    // them is found without comparing fonts. Each holds its font, so no other font takes
    // its place while it is listed.
    struct Seen {
        QFont font;
        FontTexts* texts;
    };
    std::vector<Seen> seen;

    FontTexts& of(const QFont& font, int dpi, Qt::LayoutDirection direction)
    {
        for (const Seen& s : seen)
            if (s.font.isCopyOf(font) && s.texts->dpi == dpi && s.texts->direction == direction) return *s.texts;
        const auto fits = [&](const FontTexts* f) {
            return f->dpi == dpi && f->direction == direction && f->font == font;
        };
        const auto met = [&](FontTexts* f) -> FontTexts& {
            // The last few only: the oldest gives its place to the newest.
            if (seen.size() >= 4) seen.erase(seen.begin());
            seen.push_back({font, f});
            return *(last = f);
        };
        if (last && fits(last)) return met(last);
        for (const auto& f : fonts)
            if (fits(f.get())) return met(f.get());
        fonts.push_back(std::make_unique<FontTexts>());
        last = fonts.back().get();
        last->font = font;
        last->dpi = dpi;
        last->direction = direction;
        return *last;
    }
    // Room for one more text: beyond so many, the store starts again.
    void roomForOne()
    {
        if (texts >= kKeptTexts) clear();
    }
    // Room for a picture of so many bytes: beyond the most, the pictures start again.
    void roomForPicture(qsizetype bytes)
    {
        if (pictureBytes + bytes <= kKeptPictureBytes) return;
        for (const auto& f : fonts) f->cells.clear();
        pictureBytes = 0;
    }
    void clear()
    {
        seen.clear();
        fonts.clear();
        last = nullptr;
        texts = 0;
        pictureBytes = 0;
    }
};

// The fonts and layouts kept go with the application, before the fonts they hold.
void forgetWithApplication()
{
    static const bool registered = [] {
        qAddPostRoutine(clearCellTexts);
        return true;
    }();
    (void)registered;
}

Kept& kept()
{
    static Kept k;
    forgetWithApplication();
    return k;
}

// A text whose layout is one run from left to right whatever surrounds it.
bool plainText(const QString& text)
{
    for (const QChar ch : text) {
        if (ch.isSurrogate() || ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t') ||
            ch == QChar(ushort(0x9c)) || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return false;
        switch (ch.direction()) {
        case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
        case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF: case QChar::DirRLI: case QChar::DirLRI:
        case QChar::DirFSI: case QChar::DirPDI:
            return false;
        default: break;
        }
    }
    return true;
}

// `key` equals `font` (the painter's own): the texts are found by it; a text shaped anew is
// shaped with `font`.
const Shaped& shapedText(const QFont& key, const QFont& font, int dpi, Qt::LayoutDirection direction,
                         const QString& text)
{
    Kept& k = kept();
    {
        FontTexts& f = k.of(key, dpi, direction);
        const auto it = f.layouts.find(text);
        if (it != f.layouts.end()) return it->second;
    }
    k.roomForOne();
    FontTexts& f = k.of(key, dpi, direction);
    Shaped s;
    s.layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    s.layout->setTextOption(option);
    s.layout->setCacheEnabled(true);
    s.layout->beginLayout();
    QTextLine line = s.layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        s.width = line.naturalTextWidth();
        s.advance = line.horizontalAdvance();
        s.height = line.ascent() + line.descent();  // not rounded up, as QTextLine::height() is
        s.oneLine = !s.layout->createLine().isValid();
    }
    s.layout->endLayout();
    ++k.texts;
    return f.layouts.emplace(text, std::move(s)).first->second;
}

} // namespace

bool paintsPixels(const QPainter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && p.transform().type() <= QTransform::TxTranslate &&
           !p.testRenderHint(QPainter::Antialiasing) && p.device() && p.device()->devicePixelRatio() == 1;
}

int cellTextAdvance(const QFont& font, const QString& text)
{
    Kept& k = kept();
    {
        FontTexts& f = k.of(font, 0, Qt::LeftToRight);
        const auto it = f.advances.find(text);
        if (it != f.advances.end()) return it->second;
    }
    k.roomForOne();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    ++k.texts;
    k.of(font, 0, Qt::LeftToRight).advances.emplace(text, width);
    return width;
}

void paintCellText(QPainter& p, const QRect& box, int flags, const QString& text)
{
    paintCellText(p, box, flags, text, p.font());
}

void paintCellText(QPainter& p, const QRect& box, int flags, const QString& text, const QFont& set)
{
    const QFont& font = p.font();
    const Qt::LayoutDirection direction = p.layoutDirection();
    if (text.isEmpty() || !paintsPixels(p) || direction == Qt::RightToLeft || font.underline() ||
        font.strikeOut() || font.overline() || !plainText(text)) {
        p.drawText(box, flags, text);
        return;
    }
    const Shaped& s = shapedText(set, font, p.device() ? p.device()->logicalDpiY() : 0, direction, text);
    if (!s.oneLine) {
        p.drawText(box, flags, text);
        return;
    }
    // Placed in the box as QPainter places a line it lays out itself; the bounds the clip is
    // judged by are centred across on whole pixels.
    const QRectF r(box);
    qreal top = 0;
    if (flags & Qt::AlignBottom) top = r.height() - s.height;
    else if (flags & Qt::AlignVCenter) top = (r.height() - s.height) / 2;
    qreal boundsLeft = 0, left = 0;
    if (flags & Qt::AlignRight) {
        boundsLeft = r.width() - s.width;
        left = r.width() - s.advance;
    } else if (flags & Qt::AlignHCenter) {
        boundsLeft = qRound((r.width() - s.width) / 2);
        left = (r.width() - s.advance) / 2;
    }
    const bool cut = !r.contains(QRectF(r.x() + boundsLeft, r.y() + top, s.width, s.height));
    if (cut) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    s.layout->lineAt(0).draw(&p, QPointF(r.x() + left, r.y() + top));
    if (cut) p.restore();
}

void drawGridLines(QPainter& p, const QColor& colour, const QList<QLine>& lines)
{
    if (!paintsPixels(p)) {
        p.setPen(colour);
        p.drawLines(lines);
        return;
    }
    // A line of one pixel's pen covers the pixels from its first end to its last.
    bool straight = true;
    for (const QLine& l : lines) straight = straight && (l.x1() == l.x2() || l.y1() == l.y2());
    if (!straight) {
        p.setPen(colour);
        p.drawLines(lines);
        return;
    }
    p.setPen(colour);
    // As the spans they cover: the edges of the cells of a row (of a column) that meet or
    // overlap make one span, painted once, where the colour covers what lies beneath.
    std::vector<QRect> spans;
    spans.reserve(size_t(lines.size()));
    for (const QLine& l : lines)
        spans.emplace_back(QPoint(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2())),
                           QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2())));
    if (colour.alpha() == 255) {
        // Rows of one pixel first by row, then columns by column; each along its length.
        const auto across = [](const QRect& r) { return r.height() == 1 && r.width() > 1; };
        std::sort(spans.begin(), spans.end(), [&](const QRect& a, const QRect& b) {
            const bool ra = across(a), rb = across(b);
            if (ra != rb) return ra;
            return ra ? std::pair(a.top(), a.left()) < std::pair(b.top(), b.left())
                      : std::pair(a.left(), a.top()) < std::pair(b.left(), b.top());
        });
        std::vector<QRect> joined;
        for (const QRect& r : spans) {
            if (!joined.empty()) {
                QRect& last = joined.back();
                const bool row = across(r) && across(last) && r.top() == last.top() && r.left() <= last.right() + 1;
                const bool col = !across(r) && !across(last) && r.width() == 1 && last.width() == 1 &&
                                 r.left() == last.left() && r.top() <= last.bottom() + 1;
                if (row) {
                    last.setRight(std::max(last.right(), r.right()));
                    continue;
                }
                if (col) {
                    last.setBottom(std::max(last.bottom(), r.bottom()));
                    continue;
                }
            }
            joined.push_back(r);
        }
        spans.swap(joined);
    }
    for (const QRect& r : spans) p.fillRect(r, colour);
}

bool keepsCellPictures(const QPainter& p)
{
    if (!g_picturesKept || !paintsPixels(p) || p.compositionMode() != QPainter::CompositionMode_SourceOver ||
        p.opacity() != 1.0)
        return false;
    // Where the painter's pixels lie: a window's buffer, a picture.
    const QPaintDevice* target = p.paintEngine()->paintDevice();
    if (!target || target->devType() != QInternal::Image) return false;
    const QImage::Format format = static_cast<const QImage*>(target)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

bool paintKeptCell(QPainter& p, const QRect& cell, const QRect& visible, const CellLook& look, const QFont& font,
                   const std::function<void(QPainter&, const QRect&)>& draw)
{
    if (qint64(cell.width()) * cell.height() > kLargestPicture) return false;
    const QRect part = cell & visible;
    if (part.isEmpty()) return true;
    const QImage::Format format = static_cast<const QImage*>(p.paintEngine()->paintDevice())->format();
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    Kept& k = kept();
    CellKey key{look, format};
    key.look.size = cell.size();
    FontTexts* f = &k.of(font, dpi, p.layoutDirection());
    auto it = f->cells.find(key);
    if (it == f->cells.end()) {
        QImage picture(cell.size(), format);
        picture.setDotsPerMeterX(qRound(p.device()->logicalDpiX() / 0.0254));
        picture.setDotsPerMeterY(qRound(p.device()->logicalDpiY() / 0.0254));
        {
            QPainter painter(&picture);
            painter.setLayoutDirection(p.layoutDirection());
            painter.setFont(font);
            draw(painter, picture.rect());
        }
        k.roomForPicture(picture.sizeInBytes());
        f = &k.of(font, dpi, p.layoutDirection());
        k.pictureBytes += picture.sizeInBytes();
        it = f->cells.emplace(std::move(key), std::move(picture)).first;
    }
    p.drawImage(part.topLeft(), it->second, part.translated(-cell.topLeft()));
    return true;
}

void clearCellTexts() { kept().clear(); }

void setCellPicturesKept(bool on) { g_picturesKept = on; }

} // namespace pf
