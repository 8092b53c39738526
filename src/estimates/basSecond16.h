#pragma once
// The step-by-step process mean of pseudo factors on the evaluation screen: the list of
// the significant pseudo-factor sources the steps walk through, the look-ups and counts
// the steps use on the level table, the clearing of the previous step's picks, and the
// kept copy of the level tables as they were built (put back when the old levels are
// compared).
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "anova/basGandS2Pseudo.h"
#include "anova/basSecond16Anova.h"

namespace pf {
class FlexGridModel;
}

namespace basSecond16 {

struct State {
    // The steps: the sources 1 .. FactorRowCount (at most 15), their ANOVA symbols and
    // their numbers of levels (2 or 3). Built by the ANOVA screen's next button, the count
    // set back to 0 when the evaluation screen is left backwards.
    basGandS2::PseudoParentList Steps;
    // The body of the level grid (rows 1 .., columns 1 ..; the labels are not kept) and
    // the effective degrees of freedom of the mark grid (column 0), as the level tables
    // were built.
    std::vector<std::vector<QString>> KeptFactorGrid;
    std::vector<QString> KeptMarkGrid;
    void reset() { *this = State(); }
};
extern State state;
extern int16_t& FactorRowCount;
extern std::array<QString, 16>& FactorLabelList;
extern std::array<int16_t, 16>& FactorItemList;

// The level of entry n's symbol in the list (1 .. 15); the empty text outside.
QString StepSymbol(int n);
// Entry n's number of levels; 0 outside 1 .. 15.
int StepLevelCount(int n);

// With an outer factor and a caption beginning with "R": the last level row labelled with
// the caption's characters 2 and 3 (A1 for "RA1"); 0 otherwise. The second form is the
// entry the classified estimate tables use; it does the same.
int RowOfOuterCaptionFactor(const pf::FlexGridModel& levels, const QString& stepCaption, int outerFactorDf);
int RowOfOuterCaptionFactor2(const pf::FlexGridModel& levels, const QString& stepCaption, int outerFactorDf);
// The level rows labelled with 4 characters, beginning with "R", whose third character is
// the symbol of step entry n (R1A1, R2A2 ... of an R x A table for A).
int CountOuterRowsOfStepFactor(const pf::FlexGridModel& levels, int n);
// IsOuterRowMarked, which reads the ANOVA table, is in anova/basSecond16Anova.h.

// The first pick column of the new-level picks grid for the kind of data in force: 1 (2
// with an outer factor) for measured and two-class data, one more for classes and the
// multi-characteristic kinds.
int FirstNewPickColumn();
// Empties the stars of the side (mark column 1), the pick columns of its picks grid (every
// row, the heading included, from the first pick column on) and the process means below
// the heading.
void ClearNewStepGrids(pf::FlexGridModel& marks, pf::FlexGridModel& picksNew, pf::FlexGridModel& meansNew);
// The same for the old levels: mark column 2, the old picks grid and its process means.
void ClearOldStepGrids(pf::FlexGridModel& marks, pf::FlexGridModel& picksOld, pf::FlexGridModel& meansOld);

// Keeps the level grid's cells (rows 1 .., columns 1 ..) and the mark grid's column 0.
void SnapshotFactorGrids(const pf::FlexGridModel& levels, const pf::FlexGridModel& marks);
// Writes the kept texts back over the grids' current rows and columns; a cell the copy
// has no text for is left as it is. The labels and the stars stay.
void RestoreFactorGrids(pf::FlexGridModel& levels, pf::FlexGridModel& marks);

} // namespace basSecond16
