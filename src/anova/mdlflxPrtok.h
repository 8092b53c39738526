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
void PrintGridCells(pf::PrintTarget& p, const pf::FlexGridModel& grid, const Edges& e, double offset, int n);
void PrintGridTitle(pf::PrintTarget& p, const QString& title, const QString& legend, const Edges& e,
                    double offset, int n);
void ShadeFixedCells(pf::PrintTarget& p, const Edges& e, double offset, int n);

} // namespace mdlflxPrtok
