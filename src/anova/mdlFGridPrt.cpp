#include "anova/mdlFGridPrt.h"

#include <algorithm>
#include <cmath>

#include "anova/mdlITensha.h"
#include "anova/mdlKurankankei.h"
#include "anova/mdlflxPrtok.h"
#include "platform/flexgrid.h"
#include "platform/printsurface.h"
#include "shell/pagetitle.h"

namespace mdlflxPrtok {

namespace {
constexpr double kPitch = 28.35;
constexpr double kRightGap = 38;
constexpr pf::OleColor kShade = 0xFFFF00;  // QBColor 11: RGB(0, 255, 255)
constexpr pf::OleColor kBlack = 0x000000;
} // namespace

double CentredTableLeft(pf::PrintTarget& p, const Edges& e, int n)
{
    double page = 0;
    if (p.Orientation() == pf::vbPRORPortrait) page = 12020.4;
    else if (p.Orientation() == pf::vbPRORLandscape) page = 16839.9;
    return float((page - (e.ColumnEdges[size_t(n)] - e.ColumnEdges[0])) / 2);
}

void PrintGridCells(pf::PrintTarget& p, const pf::FlexGridModel& grid, const Edges& e, double offset, int n)
{
    for (int r = 0; r <= e.last; ++r) {
        const double h = e.RowEdges[size_t(r + 1)] - e.RowEdges[size_t(r)];
        for (int c = 0; c < n; ++c) {
            const QString t = grid.TextMatrix(r, c);
            if (t.isEmpty() || h <= 0) continue;
            const double w = e.ColumnEdges[size_t(c + 1)] - e.ColumnEdges[size_t(c)];
            const double tw = p.TextWidth(t), th = p.TextHeight(t);
            const bool centred = r == 0 || c == 0 || c == 1 || c == 6 || c == 8;
            const double x = offset + e.ColumnEdges[size_t(c)] + (centred ? (w - tw) / 2 : (w - tw) - kRightGap);
            // Each text stays inside its own cell, whatever its width.
            p.SetTextClip(offset + e.ColumnEdges[size_t(c)], e.RowEdges[size_t(r)],
                          offset + e.ColumnEdges[size_t(c + 1)], e.RowEdges[size_t(r + 1)]);
            p.setCurrentX(x);
            p.setCurrentY(e.RowEdges[size_t(r)] + (h - th));
            p.Print(t);
        }
    }
    p.ClearTextClip();
}

double PrintedColumnWidth(pf::PrintTarget& p, const pf::FlexGridModel& grid, int col, int last)
{
    const double w = grid.ColWidth(col);
    if (w <= 0) return w;
    double need = w;
    for (int r = 0; r <= last && r < grid.Rows(); ++r) {
        const QString t = grid.TextMatrix(r, col);
        if (t.isEmpty() || grid.RowHeight(r) <= 0) continue;
        need = std::max(need, p.TextWidth(t) + 2 * kRightGap);
    }
    return need;
}

void PrintGridTitle(pf::PrintTarget& p, const QString& title, const QString& legend, const Edges& e,
                    double offset, int n)
{
    // A title that would reach the legend prints smaller, then shortened, short of it.
    const double size = p.FontSize();
    const double room = e.ColumnEdges[size_t(n)] - e.ColumnEdges[0] - p.TextWidth(legend) - 120;
    const QString text = pagetitle::Fit(p, title, room);
    p.setCurrentX(offset + e.ColumnEdges[0]);
    p.setCurrentY(e.RowEdges[0] - p.TextHeight(text));
    p.Print(text);
    p.setFontSize(size);
    p.setCurrentX(offset + e.ColumnEdges[size_t(n)] - p.TextWidth(legend));
    p.setCurrentY(e.RowEdges[0] - p.TextHeight(legend));
    p.Print(legend);
}

void ShadeFixedCells(pf::PrintTarget& p, const Edges& e, double offset, int n)
{
    const double x0 = offset + e.ColumnEdges[0], y0 = e.RowEdges[0];
    const double w1 = e.ColumnEdges[2] - e.ColumnEdges[0], h1 = e.RowEdges[size_t(e.last + 1)] - e.RowEdges[0];
    for (double dx = kPitch; dx <= w1 + 1e-9; dx += kPitch)
        for (double dy = kPitch; dy <= h1 + 1e-9; dy += kPitch) p.PSet(x0 + dx, y0 + dy, kShade);
    const double x2 = offset + e.ColumnEdges[2];
    const double w2 = e.ColumnEdges[size_t(n)] - e.ColumnEdges[2], h2 = e.RowEdges[1] - e.RowEdges[0];
    for (double dx = kPitch; dx <= w2 + 1e-9; dx += kPitch)
        for (double dy = kPitch; dy <= h2 + 1e-9; dy += kPitch) p.PSet(x2 + dx, y0 + dy, kShade);
}

} // namespace mdlflxPrtok

namespace mdlFGridPrt {

void PrintFlexGridPage(pf::PrintTarget& p, const pf::FlexGridModel& grid, int n, double gridLeft, double gridTop,
                       const QString& title, const QString& legend)
{
    using namespace mdlflxPrtok;
    Edges e;
    n = std::clamp(n, 0, std::min(50, grid.Cols()));
    e.last = std::clamp(mdlKurankankei::StRow(grid), 0, std::min(200, grid.Rows() - 1));
    e.ColumnEdges[0] = gridLeft;
    for (int i = 1; i <= n; ++i)
        e.ColumnEdges[size_t(i)] = e.ColumnEdges[size_t(i - 1)] + PrintedColumnWidth(p, grid, i - 1, e.last);
    const double offset = CentredTableLeft(p, e, n) - e.ColumnEdges[0];
    e.RowEdges[0] = gridTop;
    for (int j = 1; j <= e.last + 1; ++j) e.RowEdges[size_t(j)] = e.RowEdges[size_t(j - 1)] + grid.RowHeight(j - 1);
    for (int k = 0; k <= e.last + 1; ++k)
        p.Line(offset + e.ColumnEdges[0], e.RowEdges[size_t(k)], offset + e.ColumnEdges[size_t(n)], e.RowEdges[size_t(k)],
               kBlack);
    for (int i = 0; i <= n; ++i)
        p.Line(offset + e.ColumnEdges[size_t(i)], e.RowEdges[0], offset + e.ColumnEdges[size_t(i)],
               e.RowEdges[size_t(e.last + 1)], kBlack);
    PrintGridCells(p, grid, e, offset, n);
    PrintGridTitle(p, title, legend, e, offset, n);
    ShadeFixedCells(p, e, offset, n);
    p.EndDoc();
}

} // namespace mdlFGridPrt
