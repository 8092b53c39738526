#include "platform/picturefile.h"

#include <QBuffer>
#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>

#include "platform/printsurface.h"
#include "platform/twips.h"

namespace pf::picturefile {

namespace {

double ScreenTwipsPerPixel() { return QGuiApplication::instance() ? twipsPerPixelX() : 15.0; }

// The drawing on a painter whose device has `pixelsPerTwip` pixels a twip.
void PaintOn(QPainter& painter, const Drawing& d, double pixelsPerTwip)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(pixelsPerTwip, pixelsPerTwip);
    painter.translate(-d.area.topLeft());
    painter.setClipRect(d.area);
    PainterTarget target(painter, d.surface);
    target.setScaleMode(vbTwips);
    if (d.paint) d.paint(target);
}

// The text without the characters XML 1.0 forbids (controls other than tab, line feed and
// carriage return, U+FFFE, U+FFFF and lone surrogates).
QString XmlCharacters(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            out += s[i];
            out += s[++i];
            continue;
        }
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (allowed) out += s[i];
    }
    return out;
}

QString XmlUnescaped(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// The font a text element of the generator names, for its advance.
QFont FontOf(const QString& attributes)
{
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    static const QRegularExpression size(QStringLiteral("font-size=\"([0-9.]+)\""));
    static const QRegularExpression weight(QStringLiteral("font-weight=\"([0-9]+)\""));
    static const QRegularExpression style(QStringLiteral("font-style=\"([a-z]+)\""));
    QFont f(family.match(attributes).captured(1));
    f.setPixelSize(std::max(1, int(std::lround(size.match(attributes).captured(1).toDouble()))));
    const int w = weight.match(attributes).captured(1).toInt();
    if (w > 0) f.setWeight(QFont::Weight(w));
    f.setItalic(style.match(attributes).captured(1) == QLatin1String("italic"));
    return f;
}

// One drawn text in one text element. The generator writes a text in pieces where its script
// changes (kanji, kana, latin letters: "突合" "せ" "溶接継手"); a piece that continues the one
// before it on its line (same looks, the same baseline, starting where that one ends) is put
// back into it, so that every label is one element a reader finds whole. Texts drawn apart
// (the cells of a row) stay apart.
QByteArray JoinTextPieces(const QByteArray& svg)
{
    static const QRegularExpression text(
        QStringLiteral("<text ([^>]*?) x=\"([-0-9.e]+)\" y=\"([-0-9.e]+)\"([^>]*)>([^<]*)</text>"));
    const QString in = QString::fromUtf8(svg);
    QString out;
    qsizetype copied = 0;
    struct Open {
        qsizetype start = -1, end = -1;
        QString before, after, content;
        double x = 0, y = 0;
    } open;
    auto flush = [&] {
        if (open.start < 0) return;
        out += in.mid(copied, open.start - copied);
        out += QStringLiteral("<text %1 x=\"%2\" y=\"%3\"%4>%5</text>")
                   .arg(open.before, QString::number(open.x, 'g', 10), QString::number(open.y, 'g', 10), open.after,
                        open.content);
        copied = open.end;
        open = Open{};
    };
    for (auto it = text.globalMatch(in); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString before = m.captured(1), after = m.captured(4), content = m.captured(5);
        const double x = m.captured(2).toDouble(), y = m.captured(3).toDouble();
        if (open.start >= 0 && before == open.before && after == open.after && y == open.y &&
            in.mid(open.end, m.capturedStart() - open.end).trimmed().isEmpty()) {
            const QFont font = FontOf(before + after);
            const double end = open.x + QFontMetricsF(font).horizontalAdvance(XmlUnescaped(open.content));
            if (std::abs(x - end) <= std::max(1.0, 0.02 * font.pixelSize())) {
                open.content += content;
                open.end = m.capturedEnd();
                continue;
            }
        }
        flush();
        open = {m.capturedStart(), m.capturedEnd(), before, after, content, x, y};
    }
    flush();
    out += in.mid(copied);
    return out.toUtf8();
}

} // namespace

QSize ScreenSize(const Drawing& d)
{
    const double tpp = ScreenTwipsPerPixel();
    return QSize(std::max(1, int(std::ceil(d.area.width() / tpp - 1e-6))),
                 std::max(1, int(std::ceil(d.area.height() / tpp - 1e-6))));
}

QImage Image(const Drawing& d, double scale)
{
    const QSize screen = ScreenSize(d);
    QImage image(int(std::lround(screen.width() * scale)), int(std::lround(screen.height() * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintOn(painter, d, scale / ScreenTwipsPerPixel());
    painter.end();
    return image;
}

Picture Render(const Drawing& d, const QString& title) { return {Image(d, 2), Svg(d, title)}; }

QByteArray Png(const Picture& p)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    p.image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(const Drawing& d, const QString& title)
{
    const QSize size = ScreenSize(d);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The generator escapes the texts it draws but writes the title as it is given.
    svg.setTitle(XmlCharacters(title).toHtmlEscaped());
    // The screen's pixels an inch: the controls' fonts in points come out as on the screen.
    svg.setResolution(int(std::lround(1440 / ScreenTwipsPerPixel())));
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    PaintOn(painter, d, 1 / ScreenTwipsPerPixel());
    painter.end();
    // Its size in pixels, as its view box has it (the generator writes millimetres of its
    // own resolution, which a reader turns into pixels of another).
    static const QRegularExpression mm(QStringLiteral("<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    const QString head = QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height());
    const qsizetype end = bytes.indexOf('>', bytes.indexOf("<svg"));
    if (end > 0) {
        QString start = QString::fromUtf8(bytes.left(end));
        start.replace(mm, head);
        bytes = start.toUtf8() + bytes.mid(end);
    }
    // A drawn text may hold characters no XML file may (a control character typed into a
    // title): they are left out, so that every reader reads the file.
    return JoinTextPieces(XmlCharacters(QString::fromUtf8(bytes)).toUtf8());
}

void Copy(const Picture& p)
{
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) return;
    auto* data = new QMimeData;
    data->setImageData(p.image);
    data->setData(QStringLiteral("image/svg+xml"), p.svg);
    board->setMimeData(data);
}

} // namespace pf::picturefile
