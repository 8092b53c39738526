#pragma once
// The factor-assignment rules the linear-graph chain calls, in the least form the
// screens need until the rule modules of the assignment folder take their place: the
// pending 4- and 8-level marks, the 4-level line and 8-level group entry checks, the
// clearing of columns at confirmation, and the parent lookup of nesting entries. The
// input caution and the interaction and multi-level entry checks are hooks that do
// nothing here.
#include <array>

class GraphScreenView;
class GraphBoxView;

namespace graphrules {

struct State {
    // basStz4an8S.FourLevelPending / EightLevelPending: set while typing, consumed at
    // confirmation.
    bool fourLevelPending = false;
    bool eightLevelPending = false;
    // basKogo8suijyun.EightLevelGroupBoxes: the seven boxes of the group in use.
    std::array<int, 7> eightLevelGroupBoxes{};
    void reset() { *this = State(); }
};
State& state();

// The input caution of a box while the assist is on (InputCyuiBeta).
void InputCaution(GraphScreenView& s, int box);
// A two-character "4" entry: pending mark, and its line's ends hidden (or the entry
// refused when an end is taken).
void HandleFourLevelEntry(GraphScreenView& s, int box);
void MarkFourLevelLine(GraphScreenView& s, int endA, int endB, int line);
// An "8" entry: refused outside box 2; a two-character entry in box 2 marks the
// pending 8-level factor and hides its group.
void CheckEightLevelGroup(GraphScreenView& s, int box, int group);
// Interaction entries next to 4- and 8-level factors (graphs 1 to 3), and the 3-,
// 7-level and nesting entries.
void CheckInteractionPosition(GraphScreenView& s, int box);
void CheckEightLevelInteraction(GraphScreenView& s, int box);
void CheckMultiLevelEntry(GraphScreenView& s, int box);

// At confirmation, on the level table: the columns of hidden boxes, of interactions
// (two capital letters) and of errors ("e") are emptied.
void ClearHiddenColumns(GraphScreenView& s);
void ClearInteractionColumns(GraphScreenView& s);
void ClearErrorColumns(GraphScreenView& s);

// The last box whose whole text is the capital of the box's first character (a
// lower-case letter); 99 when there is none.
int FindParentFactorBox(const GraphBoxView& s, int box);

} // namespace graphrules
