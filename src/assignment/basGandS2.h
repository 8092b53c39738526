#pragma once
// Shared conversions of the factor assignment: what the entries of a linear graph do to
// the array screen. The rest
// of basGandS2 is declared beside its code: the level sums over the runs in which a column
// holds a level in datasheet/basGandS2Sums.h, the pseudo-factor marks of the
// analysis-of-variance table in anova/basGandS2Pseudo.h, the grand mean of a step of the
// step-by-step process mean in processmean/basGandS2StepMean.h.
#include <QString>
#include <array>
#include <cstdint>

class GraphForm;

namespace basGandS2 {

// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t PseudoFactorUsed = 0;
    void reset() { *this = State(); }
};
extern State state;

// -1 when a pseudo-factor entry (five characters, such as "aB2C2") was transferred to
// the array screen, else 0.
extern int16_t& PseudoFactorUsed;

// The rules below on a linear-graph screen object, the array screen and the level-value
// sheet frm2SujHyoki (see the view forms further down).
void ApplyMultiLevelEntries(GraphForm& form);
void MarkOneColumnsIdle(GraphForm& form);
void SetArrayScreenHeader(GraphForm& form, int box);
void SetLevelSheetInteractionLabel(GraphForm& form, int box);

} // namespace basGandS2

// ---- Multi-level entries on a linear graph (the rules' view of a graph screen) ----
class GraphBoxView;
namespace pf {
class FlexGridModel;
}

namespace basGandS2 {

// While the user types: "3X", "7X" and five-character nesting entries rewrite the level
// table into the merged layout (the factor's own column carries all its levels); run by
// the screens' rule chain after the box's column was restored to the standard levels.
void CheckMultiLevelEntry(GraphBoxView& form, int box);
// The idle column: the last box beginning "0", else the last beginning "ア"; 99 when none.
int16_t FindIdleColumnBox(const GraphBoxView& form);
// The last box whose whole text is the capital of box `box`'s first letter (a..z);
// -1 when there is no parent factor.
int ParentFactorBoxOrNone(const GraphBoxView& form, int box);
// The lower-case letter of box `box`'s single capital; "" when it holds none.
QString ParentLetterLowerCase(const GraphBoxView& form, int box);
void MergeThreeLevelColumn(GraphBoxView& form, int box);
void SetUpSevenLevelColumn(GraphBoxView& form, int box);
void MergeSevenLevelColumn(GraphBoxView& form, int box, int idle, const int absorbed[5]);
void NestTwoAndTwoLevels(GraphBoxView& form, int box);
void NestInFirstLevel(GraphBoxView& form, int box);
void NestInSecondLevel(GraphBoxView& form, int box);
void NestTwoAndThreeLevels(GraphBoxView& form, int box);
void NestThreeAndTwoLevels(GraphBoxView& form, int box);

// Headings of a five-character nesting entry: the array screen's factor box gets the
// 2nd and 4th characters; the level-value sheet (column 0) and the comment grid
// (column 1) get the 2nd character on the entry's row and the 4th on the row of the
// column that carries the interaction with the parent.
void SetArrayScreenHeader(GraphBoxView& form, int box);
void SetLevelSheetInteractionLabel(GraphBoxView& form, int box, pf::FlexGridModel& levelSheet);
void SetInteractionHeader(GraphBoxView& form, int box);

// At the analysis build: the merged layout becomes component columns ("X12"/"X13",
// "X14"/"X17", the nested letters), box by box; then boxes holding "1" mark "ア1".
void ApplyMultiLevelEntries(GraphBoxView& form);
void ApplyMultiLevelEntry(GraphBoxView& form, int box);
void MarkOneColumnsIdle(GraphBoxView& form);
void SplitThreeLevelColumn(GraphBoxView& form, int box);
void SplitSevenLevelColumn(GraphBoxView& form, int box);
void SplitNestedTwoAndTwo(GraphBoxView& form, int box);
void SplitNestedTwoAndThree(GraphBoxView& form, int box);
void SplitNestedThreeAndTwo(GraphBoxView& form, int box);
void SplitNestedInFirstLevel(GraphBoxView& form, int box);
void SplitNestedInSecondLevel(GraphBoxView& form, int box);

} // namespace basGandS2
