#pragma once
// The entry cautions of the column boxes, run on every change of a box while the input
// assist is on: the point chain and the line chain. Every refusal shows a caution and
// cuts the box back (or empties it); setting the box's text runs its change handling
// again, so the chain runs once more on the shorter text.
#include <cstdint>

class GraphBoxView;

namespace basStzInputCyui {

// Class of the character at `position` (1-based) of box `box`: 1 = A..Z, 2 = a..z,
// 3 = 0..9, 0 = anything else (also beyond the end and any non-ASCII character).
int16_t CharClassAt(const GraphBoxView& form, int box, int position);

// The point chain: single character, digits, duplicate, the screen's 3-level and
// lower-case cautions, nesting digits, two letters at a point.
void CheckPointEntry(GraphBoxView& form, int box);
// The line chain's first two checks.
void CheckLineEntry(GraphBoxView& form, int box);
// Duplicate letter in a line box with ends `endA`, `endB`.
void CheckLineDuplicate(GraphBoxView& form, int box, int endA, int endB);
// An interaction must be formed of the two end factors.
void CheckInteractionEnds(GraphBoxView& form, int box, int endA, int endB);
// Duplicate letter (point chain; also on leaving a one-character line box).
void CheckDuplicateSymbol(GraphBoxView& form, int box);

void CheckPointSingleChar(GraphBoxView& form, int box);
void CheckPointDigits(GraphBoxView& form, int box);
void CheckNestingDigits(GraphBoxView& form, int box);
void RefuseTwoLettersAtPoint(GraphBoxView& form, int box);
void RefuseLowerCaseOnLine(GraphBoxView& form, int box);
void CheckLineSingleChar(GraphBoxView& form, int box);

} // namespace basStzInputCyui
