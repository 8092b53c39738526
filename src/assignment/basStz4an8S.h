#pragma once
// Four- and eight-level factors on a linear graph: a "4X" entry on a line takes the line
// and both its ends; an "8X" entry in box 2 takes a group of seven columns. While the
// user types, the entries are only accepted, refused and marked pending; the level
// columns are written when the graph is confirmed.
#include <QString>
#include <cstdint>

class GraphBoxView;

namespace basStz4an8S {

struct State {
    // -1: a "4X" entry was made since the last confirmation.
    int16_t FourLevelPending = 0;
    // -1: an accepted "8X" entry waits for its level column.
    int16_t EightLevelPending = 0;
    void reset() { *this = State(); }
};
extern State state;

// The refusal of a 4-level entry whose ends are taken (title "注意", OK only).
QString FourLevelTakenText();
// The refusal of an "8" outside box 2.
QString EightLevelBoxText();

// Accepts the "4X" in line box `line` (ends `endA`, `endB`) by hiding both ends, or
// refuses it when an end is hidden or filled.
void MarkFourLevelLine(GraphBoxView& form, int endA, int endB, int line);
// The screen's taiou4Suijyun: MarkFourLevelLine with the ends of the graph's line `box`.
void MarkFourLevelEntry(GraphBoxView& form, int box);
// At confirm: when a 4-level entry is pending, writes the 4-level column of every line
// box beginning "4" (the screen's taiou4SuijyunB), then clears the flag.
void ApplyFourLevelColumns(GraphBoxView& form);
// Writes 2 (A - 1) + B into the line's column for every run, empties both end columns
// and hides both end boxes.
void WriteFourLevelColumn(GraphBoxView& form, int endA, int endB, int line);
// The per-run mapping on the level table alone.
void ComputeFourLevelValues(GraphBoxView& form, int endA, int endB, int line);

// An "8" entry: refused outside box 2; "8X" in box 2 marks the entry pending and takes
// group 1 (boxes 0-6) or group 2 (boxes 0, 1, 2, 7, 8, 9, 10).
void CheckEightLevelGroup1(GraphBoxView& form, int box);
void CheckEightLevelGroup2(GraphBoxView& form, int box);
// Empties and hides the six other boxes of group 1 or 2 when box 2 holds a two-character
// entry beginning "8", and records the group's seven boxes for the interaction rules.
void HideEightLevelGroup(GraphBoxView& form, int group);
// At confirm: when an 8-level entry is pending, writes column 3 of group 1 or 2 into the
// level table and clears the flag.
void WriteEightLevelGroup1(GraphBoxView& form);
void WriteEightLevelGroup2(GraphBoxView& form);

} // namespace basStz4an8S
