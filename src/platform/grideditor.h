#pragma once
// The in-place editor of a grid: a text box of the same screen that opens over the
// current cell, takes the typing and writes the text back into that cell; plus the
// grid's cut, copy and paste of the selection as tab/CR text. Every grid screen that
// edits its cells in place uses this one editor; its options give the differences
// between the screens.
//
// A screen keeps its own event handlers under their names and hands the events on:
//   grid KeyDown / KeyPress / Scroll  -> gridKeyDown / gridKeyPress / gridScroll
//   box  KeyDown / KeyPress / LostFocus / Change -> boxKeyDown / boxKeyPress / boxLostFocus / boxChange
// Keys on the grid: a character opens the editor with that character (a double-byte
// one too), the space on the cell's text with the caret at the start, Delete opens it
// empty, F2 on the cell's text (caret at the end, or at the start by the options), a key
// code above 127 (the input-method key) on the cell's text unless the options say no.
// In the editor Esc closes it without writing; the navigation keys of the key map
// (Enter and the arrow keys) write the cell and move the current cell, scrolling it into
// full view and passing over rows of height 0 and columns of width 0; Tab too when the
// options say so; losing the focus writes the cell. A current cell cut by the grid's
// edge is scrolled into full view before the editor opens over it. Writing back puts the
// text into the cell at once, before the focus moves and without pumping events, so keys
// typed ahead land in the cell moved to.
#include <QString>
#include <functional>
#include <map>

namespace pf {

class FlexGridModel;
class MSFlexGrid;
class TextBox;

// The selection of a grid as tab/CR text, then emptied (the fill style is kept); the
// number of cells that held a text.
int CutSelection(FlexGridModel& grid, QString& clipText);
// Tab/CR text written into the selection from its top-left cell, clipped to it; the
// number of cells whose text changed.
int PasteSelection(FlexGridModel& grid, const QString& clipText);

// Where a navigation key moves the current cell after the edit is written.
enum class EditorMove { Down, Up, Left, Right };

struct GridEditorOptions {
    // F2 opens the editor on the cell's text with the caret at its end; false: at its start.
    bool f2CaretAtEnd = true;
    // A key code above 127 on the grid opens the editor on the cell's text.
    bool wideKeyOpens = true;
    // Tab writes back and moves one column right, Shift+Tab one column left; the focus
    // stays on the grid. Otherwise Tab leaves the editor as for any text box.
    bool tabMovesCells = false;
    // Called on every change of the editor's text (the screen's count of edits).
    std::function<void()> edited;
    // The name the grid's table carries when a report copies it (tableexport::Table's
    // source): a paste of such a copy leaves out the headings it marks. Empty: none.
    QString tableSource = QString();
    // The navigation keys: key code -> move.
    std::map<int, EditorMove> keys = standardKeys();

    // Enter and Down one row down, Up one row up, Left and Right one column.
    static std::map<int, EditorMove> standardKeys();
    // Enter, Down and Right one column right, Up one row up, Left one column left.
    static std::map<int, EditorMove> rowEntryKeys();
};

class GridEditor {
public:
    GridEditor(MSFlexGrid& grid, TextBox& box, GridEditorOptions options = {});
    GridEditor(const GridEditor&) = delete;
    GridEditor& operator=(const GridEditor&) = delete;

    MSFlexGrid& grid() const { return grid_; }
    TextBox& box() const { return box_; }
    const GridEditorOptions& options() const { return options_; }

    // The grid's events.
    void gridKeyDown(int& keyCode, int shift);
    void gridKeyPress(int& keyAscii);
    // Writes an open edit and gives the focus back to the grid.
    void gridScroll();
    // The box's events. boxKeyDown returns true when the key moved the current cell.
    bool boxKeyDown(int& keyCode, int shift);
    void boxKeyPress(int& keyAscii);
    void boxLostFocus();
    void boxChange();

    // Opens the editor over the current cell as the key would (a character code, or
    // vbKeySpace / vbKeyReturn / vbKeyBack); other keys do nothing.
    void open(int keyCode);
    // Writes the editor's text into the cell it was opened on and closes it.
    void commit();
    // Writes an open edit (nothing when closed).
    void commitIfOpen();
    // Closes it without writing.
    void cancel();
    bool isOpen() const;
    // The cell being edited (valid while open).
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }

    // The selection as tab/CR text: copy, cut (copy, then empty the cells) and paste
    // (into the selection from its top-left cell, clipped to it; a single selected cell
    // takes the first value; an empty clipboard changes nothing). An open edit is written
    // first. A failing clipboard changes nothing and says nothing. A paste of a copy of
    // this grid's table (tableSource) takes its cells without their headings. Cut and
    // paste return the number of cells whose text changed.
    void copy();
    int cut();
    int paste();

    // The name the editor carries for assistive technology while it edits a cell:
    // the row heading and the column heading of the cell.
    static QString cellName(const MSFlexGrid& grid, int row, int col);

private:
    void writeBack();
    bool move(EditorMove m);
    MSFlexGrid& grid_;
    TextBox& box_;
    GridEditorOptions options_;
    int editRow_ = 0;
    int editCol_ = 0;
};

} // namespace pf
