#include "platform/grideditor.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/keys.h"
#include "platform/msflexgrid.h"

namespace pf {

GridEditor::GridEditor(MSFlexGrid& grid, TextBox& box) : grid_(grid), box_(box) {}

bool GridEditor::isOpen() const { return box_.Visible(); }

void GridEditor::gridKeyDown(int& keyCode, int shift)
{
    if (keyCode == vbKeyDelete) open(vbKeyBack);
    else if (keyCode == 113) open(vbKeyReturn);  // F2
    else if (keyCode > 127) open(vbKeySpace);
}

void GridEditor::gridKeyPress(int& keyAscii)
{
    // The Delete key types no character (some keyboards report DEL): its KeyDown has
    // opened the editor already.
    if (keyAscii == 127) return;
    open(keyAscii);
}

void GridEditor::gridScroll()
{
    if (box_.Visible()) grid_.SetFocus();
}

void GridEditor::boxKeyPress(int& keyAscii)
{
    if (keyAscii == vbKeyReturn || keyAscii == vbKeyEscape) keyAscii = 0;
}

void GridEditor::boxLostFocus()
{
    if (box_.Visible()) commit();
}

void GridEditor::commit()
{
    if (editRow_ < grid_.Rows() && editCol_ < grid_.Cols()) grid_.setTextMatrix(editRow_, editCol_, box_.Text());
    box_.setVisible(false);
    if (QWidget* w = box_.widget()) w->setAccessibleName(QString());
}

void GridEditor::cancel()
{
    box_.setVisible(false);
    if (QWidget* w = box_.widget()) w->setAccessibleName(QString());
}

QString GridEditor::cellName(const MSFlexGrid& grid, int row, int col)
{
    QString rowHead, colHead;
    if (grid.FixedCols() > 0 && row < grid.Rows()) rowHead = grid.TextMatrix(row, 0).trimmed();
    if (grid.FixedRows() > 0 && col < grid.Cols()) colHead = grid.TextMatrix(0, col).trimmed();
    if (rowHead.isEmpty()) rowHead = QString::number(row);
    if (colHead.isEmpty()) colHead = QString::number(col);
    return rowHead + ' ' + colHead;
}

void GridEditor::open(int keyCode)
{
    if (keyCode == vbKeySpace) {
        box_.setText(grid_.Text());
        box_.setSelStart(0);
    } else if (keyCode >= 32 || keyCode < 0) {
        box_.setText(charOfAnsiCode(keyCode));
        box_.setSelStart(1);
    } else if (keyCode == vbKeyReturn) {
        box_.setText(grid_.Text());
        box_.setSelStart(std::min<int>(1000, box_.Text().size()));
    } else if (keyCode == vbKeyBack) {
        box_.setText(QString());
        box_.setSelStart(0);
    } else {
        return;
    }
    // The cell is scrolled into full view first: the box is placed over it as it then
    // shows, and the cell it writes is the current cell after the scroll.
    grid_.ensureVisible(grid_.Row(), grid_.Col());
    box_.Move(grid_.CellLeft() + grid_.Left(), grid_.CellTop() + grid_.Top(), grid_.CellWidth(), grid_.CellHeight());
    editCol_ = grid_.Col();
    editRow_ = grid_.Row();
    if (QWidget* w = box_.widget()) w->setAccessibleName(cellName(grid_, editRow_, editCol_));
    box_.setVisible(true);
    box_.SetFocus();
}

namespace {

// The first row from `row` on in direction `step` (+1 down, -1 up) that is shown (not of
// height 0) and not a fixed row; -1 when there is none, so the current row stays: a row
// of height 0 takes no typing, whose text would be drawn over the row above.
int shownRowFrom(const MSFlexGrid& grid, int row, int step)
{
    for (; row >= grid.FixedRows() && row < grid.Rows(); row += step)
        if (grid.RowHeight(row) > 0) return row;
    return -1;
}

// The same across the columns: a column of width 0 is skipped.
int shownColFrom(const MSFlexGrid& grid, int col, int step)
{
    for (; col >= grid.FixedCols() && col < grid.Cols(); col += step)
        if (grid.ColWidth(col) > 0) return col;
    return -1;
}

} // namespace

void GridEditor::leaveEditor()
{
    // Moving the focus to the grid commits the edit (the box's LostFocus); the pending
    // events run first so that the cell is written before the current cell moves. Where
    // the focus cannot move (no active window) the edit is committed here all the same.
    grid_.SetFocus();
    QCoreApplication::processEvents();
    if (box_.Visible()) commit();
}

void GridEditor::boxKeyDown(int& keyCode, int shift)
{
    MSFlexGrid& grid = grid_;
    switch (keyCode) {
    case vbKeyEscape:
        cancel();
        grid.SetFocus();
        break;
    case vbKeyReturn:
    case vbKeyDown:
        leaveEditor();
        if (const int next = shownRowFrom(grid, grid.Row() + 1, +1); next >= 0) {
            grid.setRow(next);
            grid.ensureVisible(next, grid.Col());
        }
        break;
    case vbKeyUp:
        leaveEditor();
        if (const int next = shownRowFrom(grid, grid.Row() - 1, -1); next >= 0) {
            grid.setRow(next);
            grid.ensureVisible(next, grid.Col());
        }
        break;
    case vbKeyLeft:
        leaveEditor();
        if (const int next = shownColFrom(grid, grid.Col() - 1, -1); next >= 0) {
            grid.setCol(next);
            grid.ensureVisible(grid.Row(), next);
        }
        break;
    case vbKeyRight:
        leaveEditor();
        if (const int next = shownColFrom(grid, grid.Col() + 1, +1); next >= 0) {
            grid.setCol(next);
            grid.ensureVisible(grid.Row(), next);
        }
        break;
    default:
        break;
    }
}

void GridEditor::copy()
{
    try {
        Clipboard::Clear();
        Clipboard::SetText(grid_.Clip());
    } catch (...) {
    }
}

void GridEditor::cut()
{
    try {
        Clipboard::Clear();
        Clipboard::SetText(grid_.Clip());
        grid_.setFillStyle(flexFillRepeat);
        grid_.setText(QString());
    } catch (...) {
    }
}

void GridEditor::paste()
{
    try {
        const QString text = Clipboard::GetText();
        if (!text.isEmpty()) grid_.setClip(text);
    } catch (...) {
    }
}

} // namespace pf
