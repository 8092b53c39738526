#pragma once
// The printout of the orthogonal-array screen: the array redrawn in centimetres on the
// printer or on a preview, as a ruled table with tinted rows, the column symbols, the
// column and run numbers and the levels, the title and study name above it, the corner
// legend and, when split-plot groups are set, the group band under the table. Positions
// and font sizes come from the screen's own controls; the whole is centred on the page
// width and moved by the screen's page offsets.
#include <array>
#include <cstdint>

class frm3CkForm;
namespace pf {
class Control;
class Label;
class PrintTarget;
template <class C>
class ControlArray;
} // namespace pf

namespace mdlTxtPrtOK {

// x of the vertical lines of the printed table (0 = left edge of the run-number column,
// i + 1 = left edge of L16 column i + 1, 16 = right edge of column 15), in cm.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    std::array<double, 21> ColumnEdges{};
    std::array<double, 30> RowEdges{};
    // Added to every screen top (in cm) to place it on the page: the vertical offset
    // less 0.4, and further down when the topmost item would otherwise leave the page.
    double TopOffset = 0;
    void reset() { *this = State(); }
};
extern State state;

extern std::array<double, 21>& ColumnEdges;
// y of the horizontal lines (0 top of the symbol row, 1 top of the column-number row,
// r + 2 top of run r + 1, 18 bottom of run 16; 19 and 20 the group band), in cm.
extern std::array<double, 30>& RowEdges;

// Draws the array screen on `target` (a page: its unit becomes centimetres and its
// orientation the screen's paper orientation; a preview keeps its paper scale). Every
// item lies on the page: when the offset would put the topmost one (the study name at
// offset 0) above the paper's edge, the whole drawing goes down until it starts there.
// anchor = the corner cell Label3, cellBox = Text1(0), columnCount 16, rowCount 18;
// every font size is multiplied by ratio.
void PrintArrayScreen(frm3CkForm& form, const pf::Control& anchor, const pf::Control& cellBox,
                      int16_t columnCount, int16_t rowCount, pf::PrintTarget& target, double ratio);
// Prints element `run` (0..15) of the level-label array in the cell of L16 column
// `column` (1..15) and run `run` + 1.
void PrintLevelCell(pf::ControlArray<pf::Label>& labels, int run, int column, pf::PrintTarget& target,
                    double ratio);
// Prints the legend texts of the array screen `form` (legendLabel = Label6(2), then
// Label6(0)) and its five legend lines, moved right by shift cm.
void PrintCornerLegend(frm3CkForm& form, pf::PrintTarget& target, pf::Label& legendLabel, double shift,
                       double ratio);

} // namespace mdlTxtPrtOK
