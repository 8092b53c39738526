#pragma once
// The split-plot state of a study and the lookups between the rows of the analysis-of-
// variance table and the columns of the L16 array.
//
// A split-plot pattern is a list of group sizes: group k takes the next GroupSize(k)
// columns of the array, counted from column 1. The pattern is chosen with the pattern
// button of the array screen and drawn there as a band of group labels "n群".
#include <array>
#include <cstdint>

class frm3CkForm;
namespace pf {
class Form;
}

namespace basBnksDeclare {

// -1 while split-plot is in force, 0 when not.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t SplitPlotFlag = 0;
    std::array<int16_t, 7> GroupSize{};
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& SplitPlotFlag;
// Elements 1..4: the group sizes of the pattern last selected (0 = no such group);
// element 5 is always 0; elements 0 and 6 are never written.
extern std::array<int16_t, 7>& GroupSize;

// The group sizes of pattern n (1..5) in elements 1..5; false for any other n. A group
// never runs past column 15 of the array: the stored-only pattern 5 (3 + 28 columns) is
// cut to 3 + 12.
bool PatternSizes(int n, std::array<int16_t, 7>& sizes);

// Split-plot on: the band, its note and the pattern button appear; the pattern in force
// is not touched.
void SwitchSplitPlotOn();
// Split-plot off: band and note hidden, pattern button disabled; the pattern number and
// the group sizes stay.
void SwitchSplitPlotOff();
// Group sizes, note and group-label captions of pattern n.
void SelectSplitPattern(int n);
// Widths and places of the group labels from GroupSize.
void LayOutGroupLabels(frm3CkForm& form);
// Places the band and its note and lays the group labels out in the basic pattern
// (1, 2, 4, 8 columns), creating them when they do not exist yet.
void PaintSplitPattern(frm3CkForm& form);
void RepaintSplitPattern(frm3CkForm& form);
// Captions "1群" .. "4群" of the group labels.
void CaptionGroupLabels();
void PlaceGroupFrame(frm3CkForm& form);
void PlaceSplitNote(frm3CkForm& form);

// The column index 0..14 whose symbol box on the array screen holds the symbol of
// ANOVA row `row` (a leading "R" of the outer factor dropped); the last matching box
// wins; 0 when the symbol is empty or found in no box.
int16_t ColumnOfAnovaRow(int32_t row);
// The last ANOVA row whose symbol equals the text of the array screen's symbol box
// `col`; 0 when that box is empty or no row matches.
int16_t AnovaRowOfColumn(int16_t col);

} // namespace basBnksDeclare

namespace basCyk16 {
// The confirmation of the array screen: the split-plot question when split-plot is on
// and no pattern was chosen, then the capture of the confirmed array, the level-value
// table and the next button.
void ConfirmSplitPlot(frm3CkForm& form);
// Shows the next step from the array screen (the step name has no effect there).
void ShowNextStepPlain(frm3CkForm& form, pf::Form& next, int16_t step);
} // namespace basCyk16
