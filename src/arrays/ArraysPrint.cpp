#include "arrays/ArraysPrint.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "platform/printsurface.h"

namespace arrays {

namespace {

constexpr double kMargin = 1000;  // twips
constexpr double kGap = 240;
constexpr double kLargest = 9, kSmallest = 6;  // points

// Each column as wide as its widest text in the page's font, and a gap.
std::vector<double> ColumnWidths(pf::PrintTarget& page, const pf::tableexport::Table& t)
{
    std::vector<double> widths;
    for (const QStringList& row : t.rows)
        for (int c = 0; c < row.size(); ++c) {
            if (widths.size() <= size_t(c)) widths.push_back(0);
            widths[size_t(c)] = std::max(widths[size_t(c)], page.TextWidth(row[c]) + kGap);
        }
    return widths;
}

double Sum(const std::vector<double>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// The columns of each part of a table too wide for `room`: its heading columns (the run
// column) on every part, the others in order, as many as fit beside them (one at least).
std::vector<std::vector<int>> ColumnParts(const std::vector<double>& widths, int headingCols, double room)
{
    const int n = int(widths.size());
    const int heads = std::clamp(headingCols, 0, n);
    double headWidth = 0;
    for (int c = 0; c < heads; ++c) headWidth += widths[size_t(c)];
    std::vector<std::vector<int>> parts;
    int c = heads;
    while (c < n || parts.empty()) {
        std::vector<int> part(static_cast<size_t>(heads));
        std::iota(part.begin(), part.end(), 0);
        double used = headWidth;
        do {
            if (c >= n) break;
            part.push_back(c);
            used += widths[size_t(c)];
            ++c;
        } while (c < n && used + widths[size_t(c)] <= room);
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace

double PrintTables(pf::PrintTarget& page, const QString& title, const std::vector<pf::tableexport::Table>& tables)
{
    page.setScaleMode(pf::vbTwips);
    const double bottom = page.ScaleHeight() - kMargin;
    const double room = page.ScaleWidth() - 2 * kMargin;
    double y = kMargin;
    page.setFontSize(12);
    page.setFontBold(true);
    page.setCurrentX(kMargin);
    page.setCurrentY(y);
    page.Print(title);
    page.setFontBold(false);
    page.setFontSize(kLargest);
    double h = page.TextHeight(QStringLiteral("0")) * 1.3;
    y += 2 * h;
    // A line of cells, each right-aligned in its column; a new page where it would pass
    // the bottom, the part's heading rows printed again at its top.
    const std::vector<QStringList>* headings = nullptr;
    std::vector<int> shown;
    std::vector<double> widths;
    std::function<void(const QStringList&, bool)> line = [&](const QStringList& cells, bool heading) {
        if (y + h > bottom) {
            page.NewPage();
            y = kMargin;
            if (!heading && headings)
                for (const QStringList& r : *headings) line(r, true);
        }
        double x = kMargin;
        for (int c : shown) {
            const double w = widths[size_t(c)];
            const QString text = cells.value(c);
            page.setCurrentX(x + w - kGap / 2 - page.TextWidth(text));
            page.setCurrentY(y);
            page.Print(text);
            x += w;
        }
        y += h;
    };
    for (const pf::tableexport::Table& t : tables) {
        page.setFontSize(kLargest);
        h = page.TextHeight(QStringLiteral("0")) * 1.3;
        headings = nullptr;
        shown = {0};
        widths = {page.TextWidth(t.title) + kGap};
        line({t.title}, true);
        // A table wider than the page prints smaller (L32's 31 columns), down to 6 points,
        // measured again at each size; one still too wide goes on in parts of its columns.
        widths = ColumnWidths(page, t);
        for (double size = kLargest; Sum(widths) > room && size > kSmallest;) {
            size = std::max(kSmallest, std::min(size - 0.5, kLargest * room / Sum(widths)));
            page.setFontSize(size);
            widths = ColumnWidths(page, t);
        }
        h = page.TextHeight(QStringLiteral("0")) * 1.3;
        const std::vector<QStringList> heads(t.rows.begin(),
                                             t.rows.begin() + std::clamp<qsizetype>(t.headingRows, 0, qsizetype(t.rows.size())));
        const std::vector<std::vector<int>> parts = ColumnParts(widths, t.headingCols, room);
        for (size_t p = 0; p < parts.size(); ++p) {
            if (p > 0) y += h;
            shown = parts[p];
            headings = nullptr;
            for (const QStringList& row : heads) line(row, true);
            headings = &heads;
            for (size_t r = heads.size(); r < t.rows.size(); ++r) line(t.rows[r], false);
        }
        headings = nullptr;
        page.setFontSize(kLargest);
        h = page.TextHeight(QStringLiteral("0")) * 1.3;
        y += h;
    }
    return y;
}

} // namespace arrays
