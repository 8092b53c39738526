#pragma once
// The ANOVA table on one printed page: a ruled table with the grid's column widths and
// row heights (rows from the heading down to "St"), centred across the page, the title
// and the legend above it, and a light dot shading over the heading row and the two
// heading columns. Works in the printer's current unit (twips).
#include <QString>

namespace pf {
class FlexGridModel;
class PrintTarget;
}

namespace mdlFGridPrt {

// Prints columns 0..n-1 of the grid standing at (gridLeft, gridTop) on its screen, with
// the screen's title and legend, and ends the document. A column whose texts are wider
// on paper than on the screen is printed as wide as they need. More than 50 columns or 200 rows
// are cut at those counts.
void PrintFlexGridPage(pf::PrintTarget& p, const pf::FlexGridModel& grid, int n, double gridLeft, double gridTop,
                       const QString& title, const QString& legend);

} // namespace mdlFGridPrt
