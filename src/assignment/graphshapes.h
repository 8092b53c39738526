#pragma once
// The shapes of the six L16 linear graphs as the assignment rules use them: the points
// and lines of the graphs' column table (end A first: the more significant end of a
// 4-level column), and the partner boxes a point accepts for a nesting parent or an
// idle column. Box i = L16 column i + 1; graphs outside 1..6 have no boxes.
#include <vector>

namespace graphshapes {

// True for a point box of graph `graph` (1..6).
bool IsPoint(int graph, int box);
// True for a line box; its end boxes in `endA`, `endB`.
bool LineEnds(int graph, int box, int& endA, int& endB);
// The line box that joins two point boxes, or -1.
int LineBetween(int graph, int pointA, int pointB);
// The partner boxes accepted at point `box` for a nesting parent or an idle column.
bool IsAcceptedPartner(int graph, int box, int partner);

} // namespace graphshapes
