#pragma once
// What a printed page holds, read back from its PDF with poppler's tools: the stroked
// straight lines and the filled rectangles (pdftocairo -svg) and the words with their
// boxes (pdftotext -bbox), all in twips from the paper's corner.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <vector>

namespace pdfpage {

struct Box {
    double x1, y1, x2, y2;
};

struct Word {
    QString text;
    Box box;
};

inline bool Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page 1 as SVG text.
inline QString Svg(const QString& pdf, const QString& svg)
{
    QProcess p;
    p.start(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("1"), pdf, svg});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

namespace detail {

// The points of a path's "M x y L x y ..." under its transform, in twips.
inline std::vector<std::pair<double, double>> Points(const QString& d, const QString& matrix)
{
    double a = 1, b = 0, c = 0, dd = 1, e = 0, f = 0;
    const QStringList mx = matrix.split(',', Qt::SkipEmptyParts);
    if (mx.size() == 6) {
        a = mx[0].toDouble();
        b = mx[1].toDouble();
        c = mx[2].toDouble();
        dd = mx[3].toDouble();
        e = mx[4].toDouble();
        f = mx[5].toDouble();
    }
    std::vector<std::pair<double, double>> points;
    static const QRegularExpression pair(QStringLiteral("[ML] ([-0-9.]+) ([-0-9.]+)"));
    for (auto it = pair.globalMatch(d); it.hasNext();) {
        const auto m = it.next();
        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
        // Points of 1/72 inch, 20 twips each.
        points.emplace_back((a * x + c * y + e) * 20, (b * x + dd * y + f) * 20);
    }
    return points;
}

inline std::vector<Box> Paths(const QString& svgText, bool filled)
{
    std::vector<Box> boxes;
    static const QRegularExpression path(QStringLiteral(
        "<path style=\"(fill:none;)?[^\"]*\" d=\"([^\"]*)\"(?: transform=\"matrix\\(([-0-9.,]+)\\)\")?"));
    for (auto it = path.globalMatch(svgText); it.hasNext();) {
        const auto m = it.next();
        if (filled == !m.captured(1).isEmpty()) continue;
        const auto p = Points(m.captured(2), m.captured(3));
        if (p.empty()) continue;
        if (!filled) {
            if (p.size() == 2) boxes.push_back({p[0].first, p[0].second, p[1].first, p[1].second});
            continue;
        }
        Box r{p[0].first, p[0].second, p[0].first, p[0].second};
        for (const auto& [x, y] : p) {
            r.x1 = std::min(r.x1, x);
            r.y1 = std::min(r.y1, y);
            r.x2 = std::max(r.x2, x);
            r.y2 = std::max(r.y2, y);
        }
        boxes.push_back(r);
    }
    return boxes;
}

} // namespace detail

// The stroked straight lines (x1, y1) - (x2, y2) of page 1.
inline std::vector<Box> Lines(const QString& pdf, const QString& svg)
{
    return detail::Paths(Svg(pdf, svg), false);
}

// The filled shapes of page 1 by their bounding boxes.
inline std::vector<Box> Fills(const QString& pdf, const QString& svg)
{
    return detail::Paths(Svg(pdf, svg), true);
}

// The words of page 1.
inline std::vector<Word> Words(const QString& pdf)
{
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                          QStringLiteral("1"), QStringLiteral("-l"),
                                                          QStringLiteral("1"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), {m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20,
                                         m.captured(3).toDouble() * 20, m.captured(4).toDouble() * 20}});
    }
    return words;
}

// A box of `page` within `tolerance` of `b`; lines match in either direction.
inline bool Found(const std::vector<Box>& page, const Box& b, double tolerance = 1)
{
    auto near = [tolerance](double u, double v) { return std::abs(u - v) <= tolerance; };
    for (const Box& p : page) {
        if (near(p.x1, b.x1) && near(p.y1, b.y1) && near(p.x2, b.x2) && near(p.y2, b.y2)) return true;
        if (near(p.x1, b.x2) && near(p.y1, b.y2) && near(p.x2, b.x1) && near(p.y2, b.y1)) return true;
    }
    return false;
}

} // namespace pdfpage
