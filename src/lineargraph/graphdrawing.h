#pragma once
// The drawing of a linear graph inside its frame: one line control per line column
// between the places of its two ends, the fifteen column boxes on their points and
// lines with their column numbers beside them, and on graphs 1, 4, 5 and 6 the point
// symbols of the split-plot groups ("◎" column 2, "◯" with "●" columns 4 to 7, a small
// circle column 1 and columns 8 to 15).
#include <vector>

#include "platform/controls.h"

namespace graphdrawing {

struct Controls {
    pf::Control& frame;                            // Frame2
    pf::ControlArray<pf::TextBox>& boxes;          // Text1(0..14)
    pf::ControlArray<pf::Label>& numbers;          // Label1(0..14)
    pf::ControlArray<pf::LineShape>& lines;        // one per line column
    pf::ControlArray<pf::Label>& symbols;          // point symbols
};

// A rectangle of the drawing in twips (left, top, right, bottom).
struct Rect {
    double l = 0, t = 0, r = 0, b = 0;
    bool meets(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};
// A line of the graph from the centre of one point to the centre of the other.
struct Segment {
    double x1, y1, x2, y2;
    // Whether the line passes through the rectangle.
    bool crosses(const Rect& rc) const;
};
// Where everything of a graph's drawing lies: the fifteen boxes and their column numbers
// (index = box), the lines, and the point symbols (one rectangle per point of the
// graphs that draw them, in the order of the graph's points). Each number and symbol
// takes the first place beside its box that meets no box, no line and nothing placed
// before it, inside the drawing above the floating toolbar.
struct Layout {
    Rect boxes[15];
    Rect numbers[15];
    std::vector<Segment> lines;
    std::vector<Rect> symbols;
};
Layout LayOut(int graph);
// The part of the drawing that numbers and symbols may take (the floating toolbar lies
// below it).
Rect DrawingArea();

// Design time: places every control of the graph's drawing.
void Draw(const Controls& c, int graph);
// Graphs that draw point symbols.
bool HasPointSymbols(int graph);

} // namespace graphdrawing

namespace graphdrawing {

// A small drawing of a graph for the selection screen: its lines and a dot on every
// point, fitted into the rectangle (twips) of the container.
void DrawMiniature(pf::Control& frame, pf::ControlArray<pf::LineShape>& lines, int firstLine,
                   pf::ControlArray<pf::Label>& dots, int firstDot, int graph, double left, double top,
                   double width, double height);

} // namespace graphdrawing
