#pragma once
// "新水準選択完了" for classified data: the correction columns of the new-level picks grid,
// then its grand-mean columns (basKRKoteiHei::NewLevelProcessMeans).
//
// The picks hold levels of higher-order tables that contain lower-order effects: A1B2 the
// levels A1 and B2, R1A1 the level A1, R1A1B2 the levels A1B2, R1A1, R1B2, A1 and B2. A
// contained source without a significance mark in the ANOVA table is taken out again with
// its mean from the back data (its table appended to the back-data grid first): "-A1B2",
// "-2*R1A1", "-1*A1"; a significant one contained more or fewer times than once is brought
// back to one with its mean from the level grid: "-1* R1A1" (with the blank: a repeated
// outer part, counted for A1 and as a term of R), "-1*A1", "1*A1". The value of each class
// row is that of the row's outer level (R2A1 in block 2) and cumulative class; a mean that
// is not found leaves the cell without a value (a negated interaction: empty; a
// multiplier: its prefix alone), which leaves that class's process mean empty. A source
// without a row of the ANOVA table asks for no back data and adds no term; a grid without
// a free column takes no further term. The same steps as the plain data's finishing
// (mdlKTHKoGoChoSe), on the class columns.
#include <QString>
#include <optional>

#include "processmean/mdlKTHKoGoChoSe.h"

namespace pf {
class FlexGridModel;
}

namespace basKrBunRui2 {

struct State {
    mdlKTHKoGoChoSe::SelectionLists lists;  // filled during one finishing, empty between
    void reset() { *this = State(); }
};
extern State state;

// The whole finishing of s.picks (flxGridS): the three correction steps, the grand-mean
// columns, the lists cleared. s.classes and s.grandMeans are set here.
void FinishNewLevelSelection(const mdlKTHKoGoChoSe::Selection& s);

// The selection on the class columns of the study in force, with the grand means of the
// side (new: true) at its end.
mdlKTHKoGoChoSe::Selection ClassSelection(const mdlKTHKoGoChoSe::Selection& s, bool newSide);

// The mean of cumulative class k in the last row of `grid` labelled `label` (column C + 2
// + k); none when no row has the label. Both sides read their tables through it.
std::optional<double> ReadGridNumber(const QString& label, const pf::FlexGridModel& grid, int k);

} // namespace basKrBunRui2
