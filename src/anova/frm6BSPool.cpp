#include "anova/frm6BSPool.h"

#include <cmath>

#include "anova/frm5DBfAnova.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"

namespace anova {

int StepSettings::splitGroups() const
{
    int g = 0;
    for (int k = 1; k < int(GroupSize.size()) && GroupSize[size_t(k)] != 0; ++k) g = k;
    return g;
}

double CellValue(const pf::FlexGridModel& grid, int row, int col)
{
    if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) return 0;
    return pf::Val(grid.TextMatrix(row, col));
}

int32_t Whole(double value)
{
    if (!std::isfinite(value)) return 0;
    return int32_t(std::nearbyint(value));
}

int32_t CellDf(const pf::FlexGridModel& grid, int row) { return Whole(CellValue(grid, row, 2)); }

double RowVariation(const pf::FlexGridModel& grid, int row)
{
    const double shown = CellValue(grid, row, 3);
    // A variation that shows as 0 is none: what the copy holds is the rounding of a
    // difference of sums.
    if (shown == 0 || row < 0 || row >= grid.Rows() || grid.Cols() <= 11 || grid.TextMatrix(row, 11).isEmpty())
        return shown;
    const double held = CellValue(grid, row, 11);
    // Column 3 is column 11 to three decimals, or for a pooled row the sum of the rows'
    // column 3 (at most 50 rows, each within 0.0005 of its copy).
    return std::fabs(held - shown) <= 0.025 + 1e-12 * std::fabs(shown) ? held : shown;
}

double RowVariance(const pf::FlexGridModel& grid, int row)
{
    const double f = CellValue(grid, row, 2);
    return f > 0 ? RowVariation(grid, row) / f : 0;
}

double RoundedVariance(const pf::FlexGridModel& grid, int row, int decimals)
{
    const double f = CellValue(grid, row, 2);
    if (!(f > 0)) return 0;
    return pf::Val(frm5DBfAnova::FormatFixed(CellValue(grid, row, 3) / f, decimals));
}

} // namespace anova

namespace frm6BSPool {

using anova::CellValue;
using anova::Whole;

bool TakesCandidateMark(const QString& symbol)
{
    return !symbol.isEmpty() && !symbol.startsWith(QLatin1Char('e')) && !symbol.startsWith(QLatin1Char('(')) &&
           symbol != QLatin1String("St");
}

void PoolRows(pf::FlexGridModel& grid, int firstRow, int lastRow, int errorRow, int target, const QString& label)
{
    int32_t df = 0;
    double S = 0, held = 0;  // as shown, and as held to five decimals
    for (int r = std::max(firstRow, 1); r <= lastRow && r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 8).isEmpty()) continue;
        // A split-plot stage starts at the error row of the stage before, which has
        // entered that stage already.
        const QString symbol = grid.TextMatrix(r, 1);
        if (symbol.startsWith(QLatin1Char('e')) || symbol.startsWith(QLatin1Char('('))) continue;
        df = Whole(df + CellValue(grid, r, 2));
        S += CellValue(grid, r, 3);
        held += anova::RowVariation(grid, r);
    }
    df = Whole(df + CellValue(grid, errorRow, 2));
    S += CellValue(grid, errorRow, 3);
    held += anova::RowVariation(grid, errorRow);
    if (target < 1 || target >= grid.Rows()) return;
    WritePooledRow(grid, target, label, df, S, held);
}

void WritePooledRow(pf::FlexGridModel& grid, int row, const QString& label, int32_t df, double S, double held)
{
    grid.setTextMatrix(row, 1, label);
    grid.setTextMatrix(row, 2, pf::Format(df, QStringLiteral("###0")));
    grid.setTextMatrix(row, 3, pf::Format(S, QStringLiteral("###0.000")));
    grid.setTextMatrix(row, 4, df != 0 ? frm5DBfAnova::VarianceCell(S / df, held / df, 3) : QStringLiteral("0.000"));
    if (grid.Cols() > 11) grid.setTextMatrix(row, 11, frm5DBfAnova::FormatFixed(held, 5));
}

void PoolFirstError(pf::FlexGridModel& grid, const anova::StepSettings& s)
{
    if (s.SplitPlotFlag == -1) return;
    const int base = s.AnovaBaseRow;
    PoolRows(grid, 2, base - 1, base, base + 1, QStringLiteral("(e1)"));
    grid.sortRows(2, base - 1, 1, pf::flexSortGenericAscending);
}

void PoolSecondError(pf::FlexGridModel& grid, const anova::StepSettings& s)
{
    if (s.SplitPlotFlag == -1 || !s.outerChosen()) return;
    const int base = s.AnovaBaseRow, end = s.AnovaEndRow;
    PoolRows(grid, base + 2, end - 1, end, end + 1, QStringLiteral("(e2)"));
    grid.sortRows(base + 3, end - 1, 1, pf::flexSortGenericAscending);
}

void PoolStageError(pf::FlexGridModel& grid, const anova::StepSettings& s, int startRow, int errorRow, int stage)
{
    if (s.SplitPlotFlag == 0) return;
    PoolRows(grid, startRow, errorRow - 1, errorRow, errorRow + 1,
             QStringLiteral("(e") + QString::number(stage) + QLatin1Char(')'));
}

void PoolSplitErrors(pf::FlexGridModel& grid, const anova::StepSettings& s)
{
    if (s.SplitPlotFlag == 0) return;
    std::array<int16_t, 11> rows = s.SplitStageRows;
    rows[0] = 2;
    int k = 1;
    for (; k <= 6 && s.GroupSize[size_t(k)] != 0; ++k)
        PoolStageError(grid, s, rows[size_t(k - 1)], rows[size_t(k)], k);
    // The stage of the outer factor R: its error row is the one after the last group's.
    if (s.OuterFactorDf > 0 && k <= 10) PoolStageError(grid, s, rows[size_t(k - 1)], rows[size_t(k)], k);
}

void PoolErrors(pf::FlexGridModel& grid, const anova::StepSettings& s)
{
    PoolFirstError(grid, s);
    PoolSecondError(grid, s);
    PoolSplitErrors(grid, s);
}

void RestoreRowOrder(pf::FlexGridModel& grid, const anova::StepSettings& s)
{
    // The split-plot layouts are never sorted by symbol: their rows are in order already.
    if (s.SplitPlotFlag != 0) return;
    grid.sortRows(2, s.AnovaBaseRow - 1, 10, pf::flexSortGenericAscending);
    if (s.OuterFactorDf > 0) grid.sortRows(s.AnovaBaseRow + 2, s.AnovaEndRow - 1, 10, pf::flexSortGenericAscending);
}

} // namespace frm6BSPool
