#include "platform/grideditor.h"

#include <QWidget>
#include <vector>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/flexgridaccessible.h"
#include "platform/keys.h"
#include "platform/msflexgrid.h"
#include "platform/tableexport.h"

namespace pf {

std::map<int, EditorMove> GridEditorOptions::standardKeys()
{
    return {{vbKeyReturn, EditorMove::Down}, {vbKeyDown, EditorMove::Down}, {vbKeyUp, EditorMove::Up},
            {vbKeyLeft, EditorMove::Left}, {vbKeyRight, EditorMove::Right}};
}

std::map<int, EditorMove> GridEditorOptions::rowEntryKeys()
{
    return {{vbKeyReturn, EditorMove::Right}, {vbKeyDown, EditorMove::Right}, {vbKeyUp, EditorMove::Up},
            {vbKeyLeft, EditorMove::Left}, {vbKeyRight, EditorMove::Right}};
}

GridEditor::GridEditor(MSFlexGrid& grid, TextBox& box, GridEditorOptions options)
    : grid_(grid), box_(box), options_(std::move(options))
{
}

bool GridEditor::isOpen() const { return box_.Visible(); }

void GridEditor::gridKeyDown(int& keyCode, int shift)
{
    if (keyCode == vbKeyDelete) open(vbKeyBack);
    else if (keyCode == vbKeyF2) open(options_.f2CaretAtEnd ? vbKeyReturn : vbKeySpace);
    else if (keyCode > 127 && options_.wideKeyOpens) open(vbKeySpace);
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
    if (!box_.Visible()) return;
    commit();
    grid_.SetFocus();
}

void GridEditor::boxKeyPress(int& keyAscii)
{
    if (keyAscii == vbKeyReturn || keyAscii == vbKeyEscape) keyAscii = 0;
    // Tab has moved to the next cell in KeyDown already.
    if (keyAscii == vbKeyTab && options_.tabMovesCells) keyAscii = 0;
}

void GridEditor::boxLostFocus()
{
    if (box_.Visible()) commit();
}

void GridEditor::boxChange()
{
    if (options_.edited) options_.edited();
}

void GridEditor::commit()
{
    if (editRow_ < grid_.Rows() && editCol_ < grid_.Cols()) grid_.setTextMatrix(editRow_, editCol_, box_.Text());
    box_.setVisible(false);
    if (QWidget* w = box_.widget()) w->setAccessibleName(QString());
}

void GridEditor::commitIfOpen()
{
    if (box_.Visible()) commit();
}

void GridEditor::cancel()
{
    box_.setVisible(false);
    if (QWidget* w = box_.widget()) w->setAccessibleName(QString());
}

QString GridEditor::cellName(const MSFlexGrid& grid, int row, int col)
{
    // The cell's headers as assistive technology reads them on the grid.
    QString rowHead = FlexGridAccessibility::rowHeading(grid, row);
    QString colHead = FlexGridAccessibility::columnHeading(grid, col);
    if (rowHead.isEmpty()) rowHead = QString::number(row);
    if (colHead.isEmpty()) colHead = QString::number(col);
    return rowHead + ' ' + colHead;
}

void GridEditor::open(int keyCode)
{
    if (keyCode == vbKeySpace) {
        box_.setText(grid_.Text());
        box_.setSelStart(0);
    } else if (keyCode > 32 || keyCode < 0) {
        // The caret after the typed character, one beyond the 16-bit range too.
        const QString typed = charOfAnsiCode(keyCode);
        box_.setText(typed);
        box_.setSelStart(int(typed.size()));
    } else if (keyCode == vbKeyReturn || keyCode == vbKeyBack) {
        box_.setText(keyCode == vbKeyReturn ? grid_.Text() : QString());
        box_.setSelStart(std::min<int>(1000, box_.Text().size()));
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
    box_.ZOrder(0);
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

void GridEditor::writeBack()
{
    // The edit goes into its cell at once; then the focus goes to the grid (the box's
    // LostFocus finds it closed). No events are pumped in between, so keys typed ahead
    // land after the move.
    if (box_.Visible()) commit();
    grid_.SetFocus();
}

bool GridEditor::move(EditorMove m)
{
    MSFlexGrid& grid = grid_;
    const bool vertical = m == EditorMove::Down || m == EditorMove::Up;
    const int step = m == EditorMove::Down || m == EditorMove::Right ? +1 : -1;
    if (vertical) {
        const int next = shownRowFrom(grid, grid.Row() + step, step);
        if (next < 0) return false;
        grid.setRow(next);
        grid.ensureVisible(next, grid.Col());
    } else {
        const int next = shownColFrom(grid, grid.Col() + step, step);
        if (next < 0) return false;
        grid.setCol(next);
        grid.ensureVisible(grid.Row(), next);
    }
    return true;
}

bool GridEditor::boxKeyDown(int& keyCode, int shift)
{
    if (keyCode == vbKeyEscape) {
        cancel();
        grid_.SetFocus();
        return false;
    }
    if (keyCode == vbKeyTab && options_.tabMovesCells) {
        writeBack();
        keyCode = 0;  // the focus stays on the grid
        return move((shift & 1) ? EditorMove::Left : EditorMove::Right);
    }
    const auto it = options_.keys.find(keyCode);
    if (it == options_.keys.end()) return false;
    writeBack();
    return move(it->second);
}

int CutSelection(FlexGridModel& grid, QString& clipText)
{
    clipText = grid.Clip();
    int changed = 0;
    for (int r = grid.selTop(); r <= grid.selBottom(); ++r)
        for (int c = grid.selLeft(); c <= grid.selRight(); ++c)
            if (!grid.TextMatrix(r, c).isEmpty()) ++changed;
    const int fill = grid.FillStyle();
    grid.setFillStyle(flexFillRepeat);
    grid.setText(QString());
    grid.setFillStyle(fill);
    return changed;
}

int PasteSelection(FlexGridModel& grid, const QString& clipText)
{
    const int top = grid.selTop(), bottom = grid.selBottom();
    const int left = grid.selLeft(), right = grid.selRight();
    std::vector<QString> before;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) before.push_back(grid.TextMatrix(r, c));
    grid.setClip(clipText);
    int changed = 0;
    size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (grid.TextMatrix(r, c) != before[i++]) ++changed;
    return changed;
}

void GridEditor::copy()
{
    commitIfOpen();
    try {
        Clipboard::Clear();
        Clipboard::SetText(grid_.Clip());
    } catch (...) {
    }
}

int GridEditor::cut()
{
    commitIfOpen();
    try {
        QString text;
        const int changed = CutSelection(grid_, text);
        Clipboard::Clear();
        Clipboard::SetText(text);
        return changed;
    } catch (...) {
        return 0;
    }
}

int GridEditor::paste()
{
    commitIfOpen();
    try {
        const QString text = tableexport::PastedCells(Clipboard::GetText(), Clipboard::GetHtml(), options_.tableSource);
        return text.isEmpty() ? 0 : PasteSelection(grid_, text);
    } catch (...) {
        return 0;
    }
}

} // namespace pf
