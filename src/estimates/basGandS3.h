#pragma once
// The level-mean table while the process mean is estimated step by step for the levels of
// a significant pseudo factor: the extent of the table, and the label cells of the rows
// that belong to the current step (or, at "Total", to none of the steps) coloured light
// lavender, the others in the colour of the table's heading cell.
#include <QString>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace basGandS3 {

// The level rows coloured by the step highlights of the current step sequence, one entry
// per match (a row matched by two symbols of a step is listed twice). Emptied when a new
// step list is built; the Total highlight reads it.
struct State {
    std::vector<int> SteppedRows;
    void reset() { *this = State(); }
};
extern State state;
extern std::vector<int>& SteppedRows;

// The row after the last labelled row of the level table that two empty rows follow
// (rows 1 .. Rows - 4 looked at); the grid's current row + 1 when there is none. The
// grid's current row is not moved.
int LevelTableEnd(const pf::FlexGridModel& levels);

// A symbol s of the ANOVA table covers a level label M when s is M's first character (B
// covers B1, B1C2) or M's first and third characters (BC covers B1C2, RB covers R1B2).
bool SymbolCoversLabel(const QString& symbol, const QString& label);

// The step `stepCaption` ("A1", "RA1"): the symbols of the ANOVA rows (2 .. the "St" row)
// whose pseudo-factor mark (column 9) is the caption or its characters 2 and 3; the level
// rows those symbols cover get the light lavender label cell, every other label cell of
// the table the heading colour, and the coloured rows join SteppedRows. Nothing when no
// pseudo factor is in use or the caption is "Total".
void HighlightStepRows(pf::FlexGridModel& levels, const pf::FlexGridModel& anova, const QString& stepCaption);
// "Total": every labelled level row other than "平均" light lavender, then the rows of
// SteppedRows back in the heading colour. Nothing when no pseudo factor is in use or the
// caption is not "Total".
void HighlightTotalRows(pf::FlexGridModel& levels, const QString& stepCaption);

} // namespace basGandS3
