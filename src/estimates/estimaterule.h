#pragma once
// The rule that keeps the evaluation screen's process means true to what they were
// computed from: a process mean, its "±" and the stars of its side stand only while the
// picks, the marks of the ANOVA and the outer level they came from stand. The screen
// tells the one routine (frm7KandSForm::AfterEstimateChange) what changed; these are the
// parts of it over the grids: a side's stars rebuilt from its plain picks
// (evaluationrecord::PlainPicks), a picks grid cleared from a column and a process-mean grid
// emptied (whether one holds an estimate, and which buttons the record lights, are
// evaluationrecord::HoldsEstimate and Lit).
#include <QString>
#include <QStringList>
#include <functional>

namespace pf {
class FlexGridModel;
}

namespace estimaterule {

// What changed on the evaluation screen.
enum class Change {
    NewPicks,    // the new levels' picks (a cleared picks grid)
    OldPicks,    // the old levels' picks (a cleared picks grid)
    OuterLevel,  // the old levels' outer level ("Ｒ選択")
    Read,        // both sides' picks and the marks (a file read)
};

// Every mean and limit of a process-mean grid emptied; its headings stay.
void ClearEstimate(pf::FlexGridModel& means);

// A picks grid cleared from column `from` (at least its first unfixed column): that column,
// every column right of it and every term a finishing wrote (evaluationrecord::IsTerm); the plain picks left of it
// remain, an unfinished selection.
void ClearPicksFrom(pf::FlexGridModel& picks, int from);

// The stars of one side (mark grid column `column`: 1 new levels, 2 old levels) as a pick
// sets them: emptied, then those of each plain pick of `picks` (its row the last of its
// label in the level table; mdlProTect::StarRelatedRows), then those the side's
// pseudo-factor step sets for its own rows (`stepStars`, may be empty).
void RebuildStars(int column, const pf::FlexGridModel& picks, const pf::FlexGridModel& levels,
                  pf::FlexGridModel& marks, const pf::FlexGridModel& anova, const std::function<void()>& stepStars);

} // namespace estimaterule
