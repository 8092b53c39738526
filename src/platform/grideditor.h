#pragma once
// The in-place editor of a grid: a text box of the same screen that opens over the
// current cell, takes the typing and writes the text back into that cell; plus the
// grid's cut, copy and paste of the selection as tab/CR text.
//
// A screen keeps its own event handlers under their names and hands the events on:
//   grid KeyDown / KeyPress / Scroll  -> gridKeyDown / gridKeyPress / gridScroll
//   box  KeyDown / KeyPress / LostFocus -> boxKeyDown / boxKeyPress / boxLostFocus
// Keys on the grid: a character opens the editor with that character (a double-byte
// one too), Delete opens it empty, F2 and Enter-like opening keep the text with the
// caret at the end, a key above 127 opens it on the cell's text. In the editor Esc
// closes it without writing; Enter and the arrow keys write the cell and move the
// current cell (scrolling it into full view); losing the focus writes the cell. A
// current cell cut by the grid's edge is scrolled into full view before the editor
// opens over it.
#include <QString>

namespace pf {

class MSFlexGrid;
class TextBox;

class GridEditor {
public:
    GridEditor(MSFlexGrid& grid, TextBox& box);
    GridEditor(const GridEditor&) = delete;
    GridEditor& operator=(const GridEditor&) = delete;

    MSFlexGrid& grid() const { return grid_; }
    TextBox& box() const { return box_; }

    // The grid's events.
    void gridKeyDown(int& keyCode, int shift);
    void gridKeyPress(int& keyAscii);
    void gridScroll();
    // The box's events.
    void boxKeyDown(int& keyCode, int shift);
    void boxKeyPress(int& keyAscii);
    void boxLostFocus();

    // Opens the editor over the current cell as the key would (a character code, or
    // vbKeySpace / vbKeyReturn / vbKeyBack); other keys do nothing.
    void open(int keyCode);
    // Writes the editor's text into the cell it was opened on and closes it.
    void commit();
    // Closes it without writing.
    void cancel();
    bool isOpen() const;
    // The cell being edited (valid while open).
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }

    // The selection as tab/CR text: copy, cut (copy, then empty the cells) and paste
    // (from the current cell; an empty clipboard changes nothing). A failing clipboard
    // changes nothing and says nothing.
    void copy();
    void cut();
    void paste();

    // The name the editor carries for assistive technology while it edits a cell:
    // the row heading and the column heading of the cell.
    static QString cellName(const MSFlexGrid& grid, int row, int col);

private:
    void leaveEditor();
    MSFlexGrid& grid_;
    TextBox& box_;
    int editRow_ = 0;
    int editCol_ = 0;
};

} // namespace pf
