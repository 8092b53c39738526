#pragma once
// The printed class sheet: the data screen's class input grid on the printer's page or
// the preview picture, in twips of the paper. Below the study title, band 0 carries the
// outer-level headings (with an outer factor), band 1 the sample headings ("1回", ...),
// band 2 the class headings of grid row 1 and bands 3..18 the 16 runs; the heading bands
// and column 0 are screened with light cyan dots, and black rules close the cells, the
// sample groups and the outer-level blocks. A sheet wider than a landscape page is cut
// into pages (whole sample groups where they fit, else column by column); every further
// page repeats column 0 and the title.
//
// The plain sheet's module (bas5BfPrt) decides the orientation and the pages and hands a
// classified sheet to the routines here; both share its print target, its centring
// offset and the sheet's horizontal shift.
#include <cstdint>
#include <vector>

#include "datasheet/bas5BfPrt.h"

namespace pf {
class PrintTarget;
}

namespace basKR5DBfPrint {

struct State {
    // Offset of the printed sheet in centimetres from its centred position (0 = centred);
    // the offset box of the data screen's preview writes it, the first-page routines of
    // both sheets read it.
    double SheetShift = 0;
    // The page's column slots in grid x (slot i starts at ColumnLeft(i)), as the last
    // first page set them, and the band edges on the paper (0..19).
    std::vector<double> ColumnLeft;
    std::vector<double> RowTop;
    // Grid x -> paper x: the centring offset less the grid's left edge plus the shift.
    float SheetOffsetX = 0;
    void reset() { *this = State(); }
};
State& state();

// The leading grid columns (column 0 included) that one landscape page holds without an
// outer factor: column 0 and the whole sample groups that end within 15989.4 twips of a
// start at 850.5, or column by column when the first group alone is wider.
int16_t ColumnsPerPage(const bas5BfPrt::Sheet& sheet);

// Page 1: sets the slots from grid columns 0..count, the centring offset (also
// bas5BfPrt's PageWidth) and the bands, then draws grid columns 0..count-1.
void PrintSheetHeader(const bas5BfPrt::Sheet& sheet, int count, pf::PrintTarget& target, double ratio);
// A further page: column 0 in slot 0 and grid columns from..to-1 in slots 1..to-from, at
// the slots of the last first page. `page` is its page number (2 for the second page).
void PrintSheetBody(const bas5BfPrt::Sheet& sheet, int from, int to, int page, pf::PrintTarget& target,
                    double ratio);

// The pages of a classified sheet: the width of grid columns 0..Cols-2 (the last column
// is never used) chooses portrait, landscape or pages; pages take ColumnsPerPage columns
// (without R) or the plain sheet's whole outer-level blocks (with R). A last page that
// would hold no data column is left out.
bas5BfPrt::PagePlan PlanPages(const bas5BfPrt::Sheet& sheet);
// Draws page `page` (1-based) of the plan.
void DrawPage(const bas5BfPrt::Sheet& sheet, const bas5BfPrt::PagePlan& plan, int page, pf::PrintTarget& target,
              double ratio);

// ---- The parts of a page (xo: the sheet's x offset).
// (Paper width - the width of slots 0..count-1) / 2; sets the printer's orientation first
// when the sheet goes to the printer.
float CentreOffset(const bas5BfPrt::Sheet& sheet, int count, pf::PrintTarget& target);
void ShadeHeadings(const bas5BfPrt::Sheet& sheet, float xo, int count, pf::PrintTarget& target);
// The rules of a page of `count` slots whose slot c (c >= 2) shows grid column
// gridColumn(c) (its left edge): sample-group and block edges start higher.
void DrawFirstPageLines(const bas5BfPrt::Sheet& sheet, int count, float xo, pf::PrintTarget& target);
void DrawNextPageLines(const bas5BfPrt::Sheet& sheet, float xo, int from, int to, pf::PrintTarget& target);
void PrintFirstPageTexts(const bas5BfPrt::Sheet& sheet, float xo, int count, pf::PrintTarget& target, double ratio);
void PrintNextPageTexts(const bas5BfPrt::Sheet& sheet, float xo, int from, int to, pf::PrintTarget& target,
                        double ratio);
// The study title centred across the paper above band 0.
void PrintSheetTitle(const bas5BfPrt::Sheet& sheet, pf::PrintTarget& target, double ratio);

} // namespace basKR5DBfPrint
