#pragma once
// The numbers of the table's rows: each row's degrees of freedom, variation, variance,
// variance ratio and contribution ratio as doubles, unrounded, kept with the row in the
// grid (its row data, which moves with the row when the table is sorted). Every step
// computes from these numbers; the row's cells are drawn from them where they are set,
// to the decimals the table shows. A value the table takes as shown (the error variance
// of the tests of errors, the half-widths and the contribution ratios) is rounded by
// pf::AsShown at the place that takes it (src/analysis/README.md lists the places).
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace anova {

struct RowNumbers {
    std::optional<double> df;   // φ
    std::optional<double> S;    // the variation
    std::optional<double> V;    // the variance, S / φ
    std::optional<double> F;    // the variance ratio
    std::optional<double> rho;  // the contribution ratio in percent
    bool operator==(const RowNumbers&) const = default;
};

// The numbers of a row (none of a row never written or emptied).
RowNumbers NumbersOf(const pf::FlexGridModel& grid, int row);
void SetNumbers(pf::FlexGridModel& grid, int row, const RowNumbers& numbers);
// The record of the rows 0 .. Rows() - 1.
std::vector<RowNumbers> RowsOf(const pf::FlexGridModel& grid);
// The row's degrees of freedom and variation (0 without), its variance (0 without).
double DfOf(const pf::FlexGridModel& grid, int row);
double VariationOf(const pf::FlexGridModel& grid, int row);
double VarianceOf(const pf::FlexGridModel& grid, int row);

// The writers: each sets the numbers and draws their cells.
// φ (column 2, "###0") and S (column 3, "###0.000"); V, F and ρ emptied.
void WriteDfAndVariation(pf::FlexGridModel& grid, int row, std::optional<double> df, std::optional<double> S);
// V (column 4) as frm5DBfAnova::VarianceCell shows it with `decimals`; none empties it.
void WriteVariance(pf::FlexGridModel& grid, int row, std::optional<double> V, int decimals);
// F (column 5, "###0.00"); none empties it.
void WriteRatio(pf::FlexGridModel& grid, int row, std::optional<double> F);
// ρ (column 7, "#0.00"); none empties it.
void WriteContribution(pf::FlexGridModel& grid, int row, std::optional<double> rho);
// The row's numbers gone and its cells 2 to 5 and 7 emptied.
void EmptyNumbers(pf::FlexGridModel& grid, int row);

// The numbers of a table whose cells were read from its file: each row's cells 2 to 5
// and 7 taken as the numbers they show (a cell that is not wholly a number is none), its
// variance S / φ of those where it has both.
void NumbersFromCells(pf::FlexGridModel& grid);

} // namespace anova
