#pragma once
// Shared tables and conversions of the factor assignment: the interaction table of
// the L16 columns, what the entries of a linear graph do to the array screen, and the
// pseudo-factor marks of the analysis-of-variance table (the level sums over the runs in
// which a column holds a level are declared in datasheet/basGandS2Sums.h).
#include <QString>
#include <array>
#include <cstdint>

class GraphForm;
namespace anova {
struct AnovaContext;
}

namespace basGandS2 {

// Indexed by 1-based column numbers 0..15: entry (a, b) = the column that carries the
// interaction of columns a and b (a XOR b); 0 on the diagonal and in row and column 0.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    std::array<std::array<int16_t, 16>, 16> InteractionColumnTable{};
    int16_t PseudoFactorUsed = 0;
    void reset() { *this = State(); }
};
extern State state;

extern std::array<std::array<int16_t, 16>, 16>& InteractionColumnTable;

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
// 0 when none (kept for the callers that rely on it).
int16_t FindParentFactorBox(const GraphBoxView& form, int box);
// The same, -1 when there is no parent factor.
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

// ---- The pseudo-factor marks of the analysis-of-variance table (column 9): "#" on the row of
// a pseudo factor's parent, the parent's letter with "1" or "2" on the rows of its two
// components; and the list of significant parents for the estimates.

namespace basGandS2 {

void MarkPseudoFactorRows(anova::AnovaContext& a);

// The significant pseudo-factor parents collected for the estimates: entries 1..15.
struct PseudoParentList {
    int16_t FactorRowCount = 0;
    std::array<QString, 16> FactorLabelList;
    std::array<int16_t, 16> FactorItemList{};
    void reset();
};
// Appends the parents whose row carries a significance mark and "#". A full list takes
// no further entries.
void CollectSignificantPseudoParents(const anova::AnovaContext& a, PseudoParentList& list);

} // namespace basGandS2

// ---- The step-by-step process mean of pseudo factors ----

namespace basGandS2 {

// The grand mean of a step, in place of mdlKoteiHei::LevelMean while the step caption is
// not "Total": read from the level-mean table (labels in column 0) at the rows of the
// current pseudo level (the caption "A1", or "RA1" for the outer-crossed entry). r = 0 the
// level's mean (the last matching row), r = 1 its mean at outer level p (the rows R1A1,
// R2A1, ... in the order they follow one another); q the class. Two-class counts, classes
// and, for r = 0, percentage data come back as fractions; 0 when no row matches or r is
// neither 0 nor 1.
double LevelMeanFromFactorTable(const pf::FlexGridModel& levels, const QString& stepCaption, int p, int q, int r);

// The last row (1 .. Rows - 1) of the level-mean table labelled `label`; 0 when none (or
// the label is empty).
int LastRowLabelled(const pf::FlexGridModel& levels, const QString& label);
// The level row a step caption names: the last row (1 .. Rows - 1) labelled with the
// caption's first two characters (A1 for "A1"); 0 when none.
int RowOfCaptionFactor(const pf::FlexGridModel& levels, const QString& stepCaption);
// With an outer factor (outerFactorDf >= 1) and a caption beginning with "R": the last row
// labelled "R1" and the caption's characters 2 and 3 (R1A1 for "RA1", always the first
// outer level); 0 otherwise.
int RowOfCaptionRLevel(const pf::FlexGridModel& levels, const QString& stepCaption, int outerFactorDf);

} // namespace basGandS2
