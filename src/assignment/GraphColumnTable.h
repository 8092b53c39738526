#pragma once
// The six standard linear graphs of L16: which columns each graph draws as points and
// which as lines, with the two end columns of every line, and the template examples
// each graph screen writes. Boxes are numbered 0..14 (box i = L16 column i + 1).
//
// The order of a line's ends is part of the table: end A is the more significant digit
// of a 4-level column written from the line (A=1 B=1 -> 1, 1 2 -> 2, 2 1 -> 3, 2 2 -> 4).
#include <QString>
#include <vector>

namespace GraphColumnTable {

constexpr int kGraphs = 6;
constexpr int kBoxes = 15;
// "none" for box lookups.
constexpr int kNone = 99;

struct Line {
    int box;   // the line column's box
    int endA;  // end A box
    int endB;  // end B box
};

struct Graph {
    std::vector<int> points;  // point boxes, ascending
    std::vector<Line> lines;  // line boxes in table order
};

// Graph n = 1..6; any other n gives graph 1's table.
const Graph& Of(int graph);
bool IsLine(int graph, int box);
bool IsPoint(int graph, int box);
// The table row of a line box, or nullptr for a point or a box outside 0..14.
const Line* LineOf(int graph, int box);

// End 1 -> end A box, end 2 -> end B box of a line box; 0 for a box that is no line
// of the graph and for any other end (the screens' public lookup, kept as it answers).
int S4CoreAorB(int graph, int lineBox, int end);
// The same lookup with kNone for "no line" (what the show/hide routines use, so that a
// point box never reaches box 0).
int LineEnd(int graph, int lineBox, int end);

// ---- Template examples ----

// One write of a template: the box gets `text`, or, when `fromA` >= 0, the texts of
// boxes fromA and fromB joined (read when the write happens).
struct TemplateWrite {
    int box;
    QString text;
    int fromA = -1;
    int fromB = -1;
};

// The template numbers a graph's menu offers, in menu order.
const std::vector<int>& OfferedTemplates(int graph);
// The writes of template `number` on `graph`, in order; empty for 0, 1 and numbers the
// graph does not know.
std::vector<TemplateWrite> TemplateWrites(int graph, int number);

// ---- The drawing of a graph (twips inside the graph frame) ----

struct Place {
    double x;
    double y;
};
// The centre of a point on the drawing.
Place PointPlace(int graph, int pointBox);
// The centre of a box: the point itself for a point box, a place on the line between
// its ends for a line box.
Place BoxPlace(int graph, int box);

} // namespace GraphColumnTable
