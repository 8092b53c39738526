#pragma once
// The grid as assistive technology sees it: a table whose cells are the grid's cells.
// The fixed rows are the column headers and the fixed columns the row headers; the
// table's rows are the grid's rows below the fixed rows, its columns all the grid's
// columns (a fixed column's cells read as row headers). Every cell has its text as
// its name, its row and column, its extents on the screen and the states selected,
// focused (the current cell of a focused grid) and showing (not for a row of height 0
// or a column of width 0, nor for a cell scrolled away). The current cell moving sends
// the focus and selection events, a cell's text changing a name-changed event; a
// cell's press action makes it the current cell exactly as a click does.
class QAccessibleEvent;

namespace pf {

class FlexGridView;

namespace FlexGridAccessibility {
// Registers the grid's accessible interfaces with Qt (once; the view does it).
void install();
// What the view tells the table about its model (current cell, texts, shape).
void currentCellMoved(FlexGridView* view);
void contentsChanged(FlexGridView* view);
void layoutChanged(FlexGridView* view);
void focusGained(FlexGridView* view);
// Tests: every event the grids send also goes to this observer, and the grids send
// them while it is set even where no assistive technology is active.
void setObserver(void (*observer)(QAccessibleEvent*));
} // namespace FlexGridAccessibility

} // namespace pf
