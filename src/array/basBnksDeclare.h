#pragma once
// The split-plot state of a study and the lookups between the rows of the analysis-of-
// variance table and the columns of the L16 array ("トップへ", the closing of the step
// screens, is in src/shell/basBnksDeclare_top.h).
//
// A split-plot pattern is a list of group sizes: group k takes the next GroupSize(k)
// columns of the array, counted from column 1. The pattern is chosen with the pattern
// button of the array screen and drawn there as a band of group labels "n群".
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "shell/basBnksDeclare_top.h"

class frm3CkForm;
namespace pf {
class FlexGridModel;
}

namespace basBnksDeclare {

// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t SplitPlotFlag = 0;
    std::array<int16_t, 7> GroupSize{};
    std::array<double, 11> SplitErrorVariance{};
    std::array<double, 11> SplitErrorDf{};
    void reset() { *this = State(); }
};
extern State state;

// -1 while split-plot is in force, 0 when not.
extern int16_t& SplitPlotFlag;
// Elements 1..4: the group sizes of the pattern last selected (0 = no such group);
// element 5 is always 0; elements 0 and 6 are never written.
extern std::array<int16_t, 7>& GroupSize;
// The final error variance and degrees of freedom of each split-plot stage (element k
// for stage k), as the last successful evaluation on the ANOVA screen left them.
extern std::array<double, 11>& SplitErrorVariance;
extern std::array<double, 11>& SplitErrorDf;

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
// The band goes: the band and its note are hidden and the note is emptied, so no note
// stays on screen without its band. Switching on again shows the note of the pattern the
// band still holds.
void HideSplitBand(frm3CkForm& form);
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

// ---- Lookups over the ANOVA grid and the symbols over the 15 columns of the array
// screen (the caller passes the grid and the symbols it works on).
struct AnovaLookup {
    const pf::FlexGridModel& anovaGrid;
    std::array<QString, 15> symbols;
    // When set: the grid's column 1 (the row symbols) as the caller keeps it up to date
    // while it writes the grid, read in place of the grid by the row searches.
    const std::vector<QString>* rowSymbols = nullptr;
    QString rowSymbol(int row) const;
    int rows() const;
};

// The column 0..14 whose symbol is row's symbol (one leading "R" dropped); the last
// match wins; 0 when the symbol is empty or matches nothing.
int16_t ColumnOfAnovaRow(const AnovaLookup& lookup, int32_t row);
// The last row whose symbol equals column col's symbol; 0 when there is none.
int16_t AnovaRowOfColumn(const AnovaLookup& lookup, int16_t col);

} // namespace basBnksDeclare
