#include "anova/AnovaRows.h"

#include <any>
#include <cmath>

#include "anova/frm5DBfAnova.h"
#include "platform/fieldtext.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"

namespace anova {

RowNumbers NumbersOf(const pf::FlexGridModel& grid, int row)
{
    if (row < 0 || row >= grid.Rows()) return {};
    const RowNumbers* n = std::any_cast<RowNumbers>(&grid.RowData(row));
    return n ? *n : RowNumbers{};
}

void SetNumbers(pf::FlexGridModel& grid, int row, const RowNumbers& numbers)
{
    if (row < 0 || row >= grid.Rows()) return;
    if (numbers == RowNumbers{}) grid.setRowData(row, std::any());
    else grid.setRowData(row, numbers);
}

std::vector<RowNumbers> RowsOf(const pf::FlexGridModel& grid)
{
    std::vector<RowNumbers> rows;
    rows.reserve(size_t(grid.Rows()));
    for (int r = 0; r < grid.Rows(); ++r) rows.push_back(NumbersOf(grid, r));
    return rows;
}

double DfOf(const pf::FlexGridModel& grid, int row) { return NumbersOf(grid, row).df.value_or(0); }
double VariationOf(const pf::FlexGridModel& grid, int row) { return NumbersOf(grid, row).S.value_or(0); }
double VarianceOf(const pf::FlexGridModel& grid, int row) { return NumbersOf(grid, row).V.value_or(0); }

void WriteDfAndVariation(pf::FlexGridModel& grid, int row, std::optional<double> df, std::optional<double> S)
{
    grid.setTextMatrix(row, 2, df ? frm5DBfAnova::FormatFixed(*df, 0) : QString());
    grid.setTextMatrix(row, 3, S ? frm5DBfAnova::TableCell(*S, 3) : QString());
    RowNumbers n;
    n.df = df;
    n.S = S;
    SetNumbers(grid, row, n);
}

void WriteVariance(pf::FlexGridModel& grid, int row, std::optional<double> V, int decimals)
{
    grid.setTextMatrix(row, 4, V ? frm5DBfAnova::VarianceCell(*V, decimals) : QString());
    RowNumbers n = NumbersOf(grid, row);
    n.V = V;
    SetNumbers(grid, row, n);
}

void WriteRatio(pf::FlexGridModel& grid, int row, std::optional<double> F)
{
    grid.setTextMatrix(row, 5, F ? pf::Format(*F, QStringLiteral("###0.00")) : QString());
    RowNumbers n = NumbersOf(grid, row);
    n.F = F;
    SetNumbers(grid, row, n);
}

void WriteContribution(pf::FlexGridModel& grid, int row, std::optional<double> rho)
{
    grid.setTextMatrix(row, 7, rho ? pf::Format(*rho, QStringLiteral("#0.00")) : QString());
    RowNumbers n = NumbersOf(grid, row);
    n.rho = rho;
    SetNumbers(grid, row, n);
}

void EmptyNumbers(pf::FlexGridModel& grid, int row)
{
    for (int c : {2, 3, 4, 5, 7})
        if (c < grid.Cols()) grid.setTextMatrix(row, c, QString());
    SetNumbers(grid, row, {});
}

void NumbersFromCells(pf::FlexGridModel& grid)
{
    const auto number = [&](int row, int col) -> std::optional<double> {
        if (col >= grid.Cols()) return std::nullopt;
        const QString& t = grid.cellText(row, col);
        if (!pf::IsNumberText(t)) return std::nullopt;
        return pf::Val(t);
    };
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        RowNumbers n;
        n.df = number(r, 2);
        n.S = number(r, 3);
        // The variance of the variation read, as the table computes it (the cell's two
        // decimals are fewer than the variation's three); the cell's where there is none.
        n.V = n.df && *n.df > 0 && n.S ? std::optional<double>(*n.S / *n.df) : number(r, 4);
        n.F = number(r, 5);
        n.rho = number(r, 7);
        SetNumbers(grid, r, n);
    }
}

} // namespace anova
