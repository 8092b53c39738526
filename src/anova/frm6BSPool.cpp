#include "anova/frm6BSPool.h"

#include <cmath>
#include <vector>

#include "analysis/Analysis.h"
#include "anova/AnovaRows.h"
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

int32_t Whole(double value)
{
    if (!std::isfinite(value)) return 0;
    return int32_t(std::nearbyint(value));
}

} // namespace anova

namespace frm6BSPool {

using anova::Whole;

bool TakesCandidateMark(const QString& symbol)
{
    return !symbol.isEmpty() && !symbol.startsWith(QLatin1Char('e')) && !symbol.startsWith(QLatin1Char('(')) &&
           symbol != QLatin1String("St");
}

analysis::AnovaRow RecordOf(const pf::FlexGridModel& grid, int row)
{
    analysis::AnovaRow out;
    out.label = grid.TextMatrix(row, 1);
    out.S = anova::VariationOf(grid, row);
    out.df = Whole(anova::DfOf(grid, row));
    return out;
}

void PoolRows(pf::FlexGridModel& grid, int firstRow, int lastRow, int errorRow, int target, const QString& label)
{
    std::vector<analysis::AnovaRow> rows;
    for (int r = std::max(firstRow, 1); r <= lastRow && r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 8).isEmpty()) continue;
        // A split-plot stage starts at the error row of the stage before, which has
        // entered that stage already.
        const QString symbol = grid.TextMatrix(r, 1);
        if (symbol.startsWith(QLatin1Char('e')) || symbol.startsWith(QLatin1Char('('))) continue;
        rows.push_back(RecordOf(grid, r));
    }
    rows.push_back(RecordOf(grid, errorRow));
    if (target < 1 || target >= grid.Rows()) return;
    std::vector<const analysis::AnovaRow*> pooled;
    for (const analysis::AnovaRow& row : rows) pooled.push_back(&row);
    WritePooledRow(grid, target, analysis::PooledRow(label, analysis::RowKind::PooledError, pooled));
}

void WritePooledRow(pf::FlexGridModel& grid, int row, const analysis::AnovaRow& pooled)
{
    grid.setTextMatrix(row, 1, pooled.label);
    anova::WriteDfAndVariation(grid, row, double(pooled.df), pooled.S);
    anova::WriteVariance(grid, row, pooled.V.value_or(0), 3);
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
