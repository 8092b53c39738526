// The one in-place grid editor and its options: F2's caret, the key above 127, Tab, the
// count of edits and the key map of the navigation keys.
#include <gtest/gtest.h>

#include <memory>

#include "common/testsupport.h"
#include "platform/form.h"
#include "platform/grideditor.h"
#include "platform/keys.h"
#include "platform/msflexgrid.h"

using namespace pf;

namespace {

// Form_Load takes no arguments, so a test's options reach the editor through this variable: show()
// fills it before the form is shown, and TearDown empties it so that no test inherits another's
// settings.
GridEditorOptions g_options;

class frmEditForm : public Form {
public:
    frmEditForm() : Form("frmEdit") {}
    MSFlexGrid flxGrid{this, "flxGrid"};
    TextBox txtEdit{this, "txtEdit"};
    std::unique_ptr<GridEditor> editor;
    int edits = 0;

    void InitializeComponent() override
    {
        Move(0, 0, 9000, 6000);
        flxGrid.Move(100, 100, 8000, 4000);
        flxGrid.setRows(6);
        flxGrid.setCols(5);
        flxGrid.setFixedRows(1);
        flxGrid.setFixedCols(1);
        txtEdit.setVisible(false);
    }
    void Form_Load() override
    {
        // A copy, because the edited callback added next holds this form's pointer; stored in
        // g_options, it would outlive the form.
        GridEditorOptions o = g_options;
        o.edited = [this] { ++edits; };
        editor = std::make_unique<GridEditor>(flxGrid, txtEdit, o);
        // The key code goes by reference so that the editor can change it; a code set to 0 means
        // the key was swallowed.
        flxGrid.KeyDown = [this](int& k, int s) { editor->gridKeyDown(k, s); };
        flxGrid.KeyPress = [this](int& k) { editor->gridKeyPress(k); };
        txtEdit.KeyDown = [this](int& k, int s) { editor->boxKeyDown(k, s); };
        txtEdit.KeyPress = [this](int& k) { editor->boxKeyPress(k); };
        txtEdit.LostFocus = [this] { editor->boxLostFocus(); };
        txtEdit.Change = [this] { editor->boxChange(); };
    }
};
Screen<frmEditForm> frmEdit;

class GridEditorOptionsTest : public ::testing::Test {
protected:
    void TearDown() override { g_options = {}; }
    // The options go in before Show because Form_Load copies them when it builds the editor; a
    // later change to g_options would not reach it. Cell (2, 2) has a neighbour on every side in
    // the 6 by 5 grid, so each navigation key has room to move.
    frmEditForm& show(GridEditorOptions o)
    {
        g_options = std::move(o);
        frmEdit->Show();
        frmEdit->flxGrid.setTextMatrix(2, 2, "12.5");
        frmEdit->flxGrid.setRow(2);
        frmEdit->flxGrid.setCol(2);
        return *frmEdit;
    }
    static void gridKey(frmEditForm& f, int code)
    {
        int k = code;
        f.flxGrid.KeyDown(k, 0);
    }
    // Calls the handler directly and returns the key code as the handler left it, which shows
    // whether the editor swallowed the key.
    static int boxKey(frmEditForm& f, int code, int shift = 0)
    {
        int k = code;
        f.txtEdit.KeyDown(k, shift);
        return k;
    }
};

} // namespace

TEST_F(GridEditorOptionsTest, F2AndTheKeyAbove127OpenAsTheOptionsSay)
{
    // The text "12.5" has four characters, so caret 4 is its end and 0 its start. The case of key
    // 229 with f2AtEnd set still expects 0: that option applies to F2 alone.
    struct Case { bool f2AtEnd, wide; int key; bool opens; int caret; };
    for (const Case c : {Case{true, true, vbKeyF2, true, 4}, Case{false, true, vbKeyF2, true, 0},
                         Case{true, true, 229, true, 0}, Case{true, false, 229, false, 0}}) {
        GridEditorOptions o;
        o.f2CaretAtEnd = c.f2AtEnd;
        o.wideKeyOpens = c.wide;
        frmEditForm& f = show(o);
        gridKey(f, c.key);
        ASSERT_EQ(f.txtEdit.Visible(), c.opens) << c.key;
        if (c.opens) {
            EXPECT_EQ(f.txtEdit.Text(), "12.5");
            EXPECT_EQ(f.txtEdit.SelStart(), c.caret) << c.key;
        }
        // Unloaded so that the next case's Show loads the form afresh, with an editor built from
        // that case's options.
        frmEdit.unload();
    }
}

TEST_F(GridEditorOptionsTest, TabMovesBetweenCellsOnlyWhenAsked)
{
    GridEditorOptions o;
    o.tabMovesCells = true;
    frmEditForm& f = show(o);
    // Delete opens the box without the old text: the "7" typed next ends up alone in the cell, not
    // as "12.57".
    gridKey(f, vbKeyDelete);
    f.txtEdit.typeText("7");
    EXPECT_EQ(boxKey(f, vbKeyTab), 0);  // swallowed: the focus stays on the grid
    EXPECT_EQ(f.flxGrid.TextMatrix(2, 2), "7");
    EXPECT_EQ(f.flxGrid.Col(), 3);
    // The grid now stands on column 3, so Shift+Tab from a newly opened box has to lead back to
    // column 2.
    gridKey(f, vbKeyDelete);
    boxKey(f, vbKeyTab, vbShiftMask);
    EXPECT_EQ(f.flxGrid.Col(), 2);
    frmEdit.unload();

    frmEditForm& g = show({});
    gridKey(g, vbKeyDelete);
    EXPECT_EQ(boxKey(g, vbKeyTab), vbKeyTab);  // an ordinary key of a text box
    EXPECT_TRUE(g.txtEdit.Visible());
    EXPECT_EQ(g.flxGrid.Col(), 2);
}

TEST_F(GridEditorOptionsTest, EveryChangeOfTheTextCountsAsAnEdit)
{
    frmEditForm& f = show({});
    // Emptied first, so that the check after Escape can tell the dropped "52" from a cell that was
    // never written.
    f.flxGrid.setTextMatrix(2, 2, "");
    int k = '5';
    f.flxGrid.KeyPress(k);  // opening puts "5" in: one change
    EXPECT_EQ(f.edits, 1);
    f.txtEdit.typeText("2");
    EXPECT_EQ(f.edits, 2);
    // Escape closes without writing, and that adds nothing to the count, which stays at 2.
    boxKey(f, vbKeyEscape);
    EXPECT_EQ(f.flxGrid.TextMatrix(2, 2), "");
    EXPECT_EQ(f.edits, 2);
}

TEST_F(GridEditorOptionsTest, TheKeyMapDecidesWhereEachKeyMoves)
{
    struct Case { bool rowEntry; int key; int row, col; };
    // All cases start at (2, 2). By default Return and Down go to row 3; with the row-entry map
    // both go to column 3 instead, while Up and Left still move in their own directions.
    for (const Case c : {Case{false, vbKeyReturn, 3, 2}, Case{false, vbKeyDown, 3, 2}, Case{false, vbKeyRight, 2, 3},
                         Case{true, vbKeyReturn, 2, 3}, Case{true, vbKeyDown, 2, 3}, Case{true, vbKeyRight, 2, 3},
                         Case{true, vbKeyUp, 1, 2}, Case{true, vbKeyLeft, 2, 1}}) {
        GridEditorOptions o;
        if (c.rowEntry) o.keys = GridEditorOptions::rowEntryKeys();
        frmEditForm& f = show(o);
        gridKey(f, vbKeyDelete);
        f.txtEdit.typeText("9");
        boxKey(f, c.key);
        EXPECT_EQ(f.flxGrid.TextMatrix(2, 2), "9") << c.key;
        EXPECT_EQ(f.flxGrid.Row(), c.row) << c.rowEntry << " key " << c.key;
        EXPECT_EQ(f.flxGrid.Col(), c.col) << c.rowEntry << " key " << c.key;
        frmEdit.unload();
    }
    // Enter on the last column of the row-entry map writes and stays.
    GridEditorOptions o;
    o.keys = GridEditorOptions::rowEntryKeys();
    frmEditForm& f = show(o);
    // Column 4 is the last of five, so Return has no cell to its right to go to.
    f.flxGrid.setCol(4);
    gridKey(f, vbKeyDelete);
    boxKey(f, vbKeyReturn);
    EXPECT_FALSE(f.txtEdit.Visible());
    EXPECT_EQ(f.flxGrid.Col(), 4);
}
