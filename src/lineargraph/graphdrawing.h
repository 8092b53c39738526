#pragma once
// The drawing of a linear graph inside its frame: one line control per line column
// between the places of its two ends, the fifteen column boxes on their points and
// lines with their column numbers beside them, and on graphs 1, 4, 5 and 6 the point
// symbols of the split-plot groups ("◎" column 2, "◯" with "●" columns 4 to 7, a small
// circle column 1 and columns 8 to 15).
#include "platform/controls.h"

namespace graphdrawing {

struct Controls {
    pf::Control& frame;                            // Frame2
    pf::ControlArray<pf::TextBox>& boxes;          // Text1(0..14)
    pf::ControlArray<pf::Label>& numbers;          // Label1(0..14)
    pf::ControlArray<pf::LineShape>& lines;        // one per line column
    pf::ControlArray<pf::Label>& symbols;          // point symbols
};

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
