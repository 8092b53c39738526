#pragma once
// The pieces of the printed ANOVA table: where the table stands on the page, its ruled
// cells, its title and legend, and the shading of the heading cells.
#include <QString>
#include <array>

namespace pf {
class FlexGridModel;
class PrintTarget;
}

namespace mdlflxPrtok {

struct Edges {
    std::array<double, 51> ColumnEdges{};
    std::array<double, 202> RowEdges{};
    int last = 0;  // the last printed row
};

// The paper x at which columns 0..n-1 are centred (page width 12020.4 twips portrait,
// 16839.9 landscape, 0 for another orientation).
double CentredTableLeft(pf::PrintTarget& p, const Edges& e, int n);
// The paper width of a column: its width on the screen, or as much more as the widest
// of its texts in rows 0..last needs (0 stays 0: a hidden column is not printed).
double PrintedColumnWidth(pf::PrintTarget& p, const pf::FlexGridModel& grid, int col, int last);
// Prints the texts of rows 0..last, each clipped to its own cell.
void PrintGridCells(pf::PrintTarget& p, const pf::FlexGridModel& grid, const Edges& e, double offset, int n);
void PrintGridTitle(pf::PrintTarget& p, const QString& title, const QString& legend, const Edges& e,
                    double offset, int n);
void ShadeFixedCells(pf::PrintTarget& p, const Edges& e, double offset, int n);

} // namespace mdlflxPrtok
