#pragma once
// Grids sized to what they hold, and the controls around them moved clear: the outer size
// at which a grid shows its rows or its columns whole without scrolling (its border and the
// scroll bar the other way counted), a grid grown to it (never shrunk below its designed
// size), and the controls below or right of a grown grid moved by its growth. Plain
// geometry in twips over the platform's grids and controls; it reaches no screen.
#include <vector>

#include "platform/flexgrid.h"

namespace pf {
class Control;
class MSFlexGrid;
}

namespace gridfit {

// The outer height at which rows 0 .. lastRow show whole (the rows after them scrolled
// out), at the grid's present width: a horizontal bar is counted when the columns do not
// fit, a vertical one when rows are left out.
double HeightShowingRows(const pf::FlexGridModel& g, int lastRow);
// The outer width at which every column shows whole, at the grid's present height (a
// vertical bar counted when the rows do not fit).
double WidthShowingColumns(const pf::FlexGridModel& g);

// Grows the grid's height until rows 0 .. lastRow (every row when lastRow < 0) show;
// returns the growth (0 when they showed).
double GrowToRows(pf::MSFlexGrid& g, int lastRow = -1);
// Grows the grid's width until every column shows; returns the growth.
double GrowToColumns(pf::MSFlexGrid& g);

// Moves each control whose top lies at or below `from` down by `by` twips.
void MoveDownFrom(const std::vector<pf::Control*>& controls, double from, double by);
// Moves each control whose left lies at or right of `from` right by `by` twips.
void MoveRightFrom(const std::vector<pf::Control*>& controls, double from, double by);

// The right and bottom edges of the controls, hidden ones included.
double RightEdge(const std::vector<pf::Control*>& controls);
double BottomEdge(const std::vector<pf::Control*>& controls);

} // namespace gridfit
