#include "arrays/ArraysPrint.h"

#include <algorithm>

#include "platform/printsurface.h"

namespace arrays {

namespace {

constexpr double kMargin = 1000;  // twips
constexpr double kGap = 240;

std::vector<double> ColumnWidths(pf::PrintTarget& page, const pf::tableexport::Table& t)
{
    page.setFontSize(9);
    std::vector<double> widths;
    for (const QStringList& row : t.rows)
        for (int c = 0; c < row.size(); ++c) {
            if (widths.size() <= size_t(c)) widths.push_back(0);
            widths[size_t(c)] = std::max(widths[size_t(c)], page.TextWidth(row[c]) + kGap);
        }
    return widths;
}

} // namespace

double PrintTables(pf::PrintTarget& page, const QString& title, const std::vector<pf::tableexport::Table>& tables)
{
    page.setScaleMode(pf::vbTwips);
    const double bottom = page.ScaleHeight() - kMargin;
    double y = kMargin;
    page.setFontSize(12);
    page.setFontBold(true);
    page.setCurrentX(kMargin);
    page.setCurrentY(y);
    page.Print(title);
    page.setFontBold(false);
    page.setFontSize(9);
    const double h = page.TextHeight(QStringLiteral("0")) * 1.3;
    y += 2 * h;
    const auto line = [&](const QStringList& cells, const std::vector<double>& widths) {
        if (y + h > bottom) {
            page.NewPage();
            y = kMargin;
        }
        double x = kMargin;
        for (int c = 0; c < cells.size(); ++c) {
            const double w = widths[size_t(c)];
            page.setCurrentX(std::min(x + w - kGap / 2 - page.TextWidth(cells[c]), page.ScaleWidth() - kMargin));
            page.setCurrentY(y);
            page.Print(cells[c]);
            x += w;
        }
        y += h;
    };
    for (const pf::tableexport::Table& t : tables) {
        line({t.title}, {page.TextWidth(t.title) + kGap});
        std::vector<double> widths = ColumnWidths(page, t);
        // A table wider than the page prints smaller (L32's 31 columns), not under 6 points.
        double total = 0;
        for (double w : widths) total += w;
        const double room = page.ScaleWidth() - 2 * kMargin;
        if (total > room) {
            page.setFontSize(std::max(6.0, 9 * room / total));
            const double shrink = std::min(1.0, room / total);
            for (double& w : widths) w *= shrink;
        }
        for (const QStringList& row : t.rows) line(row, widths);
        page.setFontSize(9);
        y += h;
    }
    return y;
}

} // namespace arrays
