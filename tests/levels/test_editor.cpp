// The in-place editor of the level-value table, driven by keys as the user types, and
// the clipboard commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/clipboard.h"
#include "platform/flexgridview.h"
#include "platform/keys.h"
#include "shell/mdlDeclare.h"

using namespace levels;

namespace {

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlDeclare::OuterFactorDf = 0;
        GraphForm& g = ChooseGraph(1);
        FillAllFactors(g);
        basSuj::BuildLevelGrid();
        frm2SujHyoki->Show();
        testsupport::settle();
        grid().setTextMatrix(1, 2, QStringLiteral("100"));
        select(1, 2);
    }
    frm2SujHyokiForm& form() { return *frm2SujHyoki; }
    pf::MSFlexGrid& grid() { return form().SujFlxGrid; }
    QWidget* view() { return grid().view(); }
    QWidget* editor() { return form().txtForEdit.widget(); }
    void select(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
        view()->setFocus();
        testsupport::settle();
    }
    void onGrid(Qt::Key key) { QTest::keyClick(view(), key); testsupport::settle(); }
    void onEditor(Qt::Key key) { QTest::keyClick(editor(), key); testsupport::settle(); }
};

} // namespace

TEST_F(EditorTest, ATypedCharacterReplacesTheTextAndEscKeepsTheCell)
{
    onGrid(Qt::Key_5);
    ASSERT_TRUE(form().txtForEdit.Visible());
    EXPECT_EQ(form().txtForEdit.Text(), "5");
    EXPECT_EQ(form().txtForEdit.SelStart(), 1);
    // The editor lies exactly over the current cell.
    EXPECT_EQ(form().txtForEdit.Left(), grid().Left() + grid().CellLeft());
    EXPECT_EQ(form().txtForEdit.Top(), grid().Top() + grid().CellTop());
    EXPECT_EQ(form().txtForEdit.Width(), grid().CellWidth());
    onEditor(Qt::Key_Escape);
    EXPECT_FALSE(form().txtForEdit.Visible());
    EXPECT_EQ(grid().TextMatrix(1, 2), "100");
    EXPECT_EQ(grid().Row(), 1);
}

TEST_F(EditorTest, SpaceKeepsTheTextWithTheCaretFirstAndEnterStoresAndMovesDown)
{
    onGrid(Qt::Key_Space);
    ASSERT_TRUE(form().txtForEdit.Visible());
    EXPECT_EQ(form().txtForEdit.Text(), "100");
    EXPECT_EQ(form().txtForEdit.SelStart(), 0);
    QTest::keyClicks(editor(), "x");
    onEditor(Qt::Key_Return);
    EXPECT_FALSE(form().txtForEdit.Visible());
    EXPECT_EQ(grid().TextMatrix(1, 2), "x100");
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 2);

    // Down stores too; typing goes on in the next cell.
    onGrid(Qt::Key_7);
    QTest::keyClicks(editor(), "5");
    onEditor(Qt::Key_Down);
    EXPECT_EQ(grid().TextMatrix(2, 2), "75");
    EXPECT_EQ(grid().Row(), 3);
}

TEST_F(EditorTest, EnterOnTheLastRowStoresAndStays)
{
    const int last = grid().Rows() - 1;
    select(last, 3);
    onGrid(Qt::Key_9);
    onEditor(Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(last, 3), "9");
    EXPECT_EQ(grid().Row(), last);
}

TEST_F(EditorTest, DeleteThenEnterClearsAndDeleteThenEscKeeps)
{
    onGrid(Qt::Key_Delete);
    ASSERT_TRUE(form().txtForEdit.Visible());
    EXPECT_EQ(form().txtForEdit.Text(), "");
    onEditor(Qt::Key_Escape);
    EXPECT_EQ(grid().TextMatrix(1, 2), "100");

    select(1, 2);
    onGrid(Qt::Key_Delete);
    onEditor(Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(1, 2), "");
}

TEST_F(EditorTest, F2AndEnterKeepTheTextWithTheCaretAtTheEnd)
{
    onGrid(Qt::Key_F2);
    ASSERT_TRUE(form().txtForEdit.Visible());
    EXPECT_EQ(form().txtForEdit.Text(), "100");
    EXPECT_EQ(form().txtForEdit.SelStart(), 3);
    QTest::keyClicks(editor(), "0");
    onEditor(Qt::Key_Escape);
    EXPECT_EQ(grid().TextMatrix(1, 2), "100");

    select(1, 2);
    onGrid(Qt::Key_Return);
    ASSERT_TRUE(form().txtForEdit.Visible());
    EXPECT_EQ(form().txtForEdit.SelStart(), 3);
    QTest::keyClicks(editor(), "0");
    onEditor(Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(1, 2), "1000");
}

TEST_F(EditorTest, UpOnRowOneAndLeftOnColumnTwoStayButCommit)
{
    onGrid(Qt::Key_1);
    onEditor(Qt::Key_Up);
    EXPECT_EQ(grid().TextMatrix(1, 2), "1");
    EXPECT_EQ(grid().Row(), 1);

    onGrid(Qt::Key_2);
    onEditor(Qt::Key_Left);
    EXPECT_EQ(grid().TextMatrix(1, 2), "2");
    EXPECT_EQ(grid().Col(), 2);

    // Right and Up move where they can.
    onGrid(Qt::Key_3);
    onEditor(Qt::Key_Right);
    EXPECT_EQ(grid().Col(), 3);
    select(4, 3);
    onGrid(Qt::Key_4);
    onEditor(Qt::Key_Up);
    EXPECT_EQ(grid().TextMatrix(4, 3), "4");
    EXPECT_EQ(grid().Row(), 3);
    onGrid(Qt::Key_5);
    onEditor(Qt::Key_Left);
    EXPECT_EQ(grid().TextMatrix(3, 3), "5");
    EXPECT_EQ(grid().Col(), 2);
}

TEST_F(EditorTest, AnyKeyInTheTableReArmsTheConfirmButton)
{
    form().cmdKakutei.setValue(true);
    ASSERT_FALSE(form().cmdKakutei.Enabled());
    select(2, 2);
    onGrid(Qt::Key_Down);
    EXPECT_TRUE(form().cmdKakutei.Enabled());
    EXPECT_FALSE(form().Command1.Enabled());
}

TEST_F(EditorTest, ADoubleByteCharacterOpensTheEditorWithIt)
{
    int code = pf::ansiCodeOf(QChar(0x3042));  // あ
    form().SujFlxGrid_KeyPress(code);
    ASSERT_TRUE(form().txtForEdit.Visible());
    EXPECT_EQ(form().txtForEdit.Text(), QStringLiteral("あ"));
    // A control code other than Enter and Backspace opens nothing.
    onEditor(Qt::Key_Escape);
    int tab = 9;
    form().SujFlxGrid_KeyPress(tab);
    EXPECT_FALSE(form().txtForEdit.Visible());
}

TEST_F(EditorTest, ScrollingTheGridCommitsTheEdit)
{
    onGrid(Qt::Key_8);
    ASSERT_TRUE(form().txtForEdit.Visible());
    grid().setTopRow(3);
    testsupport::settle();
    EXPECT_FALSE(form().txtForEdit.Visible());
    EXPECT_EQ(grid().TextMatrix(1, 2), "8");
}

TEST_F(EditorTest, CutCopyAndPasteWorkOnTheSelectedBlock)
{
    pf::MSFlexGrid& g = grid();
    g.setTextMatrix(1, 3, "a");
    g.setTextMatrix(2, 2, "b");
    g.setTextMatrix(2, 3, "c");
    g.setRow(1);
    g.setCol(2);
    g.setRowSel(2);
    g.setColSel(3);
    form().Toolbar2.clickButton("COPY");
    EXPECT_EQ(pf::Clipboard::GetText(), "100\ta\rb\tc");
    EXPECT_EQ(g.TextMatrix(1, 2), "100");

    form().Toolbar2.clickButton("CUT");
    for (int r = 1; r <= 2; ++r)
        for (int c = 2; c <= 3; ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << r << c;
    EXPECT_EQ(pf::Clipboard::GetText(), "100\ta\rb\tc");

    g.setRow(5);
    g.setCol(3);
    g.setRowSel(6);
    g.setColSel(4);
    pf::Clipboard::SetText("x\ty\r\nz\tw");
    form().Toolbar2.clickButton("PASTE");
    EXPECT_EQ(g.TextMatrix(5, 3), "x");
    EXPECT_EQ(g.TextMatrix(5, 4), "y");
    EXPECT_EQ(g.TextMatrix(6, 3), "z");
    EXPECT_EQ(g.TextMatrix(6, 4), "w");

    // An empty clipboard changes nothing.
    pf::Clipboard::Clear();
    form().Toolbar2.clickButton("PASTE");
    EXPECT_EQ(g.TextMatrix(5, 3), "x");
}

TEST_F(EditorTest, TheScreenAsAPicture)
{
    mdlDeclare::StudyTitle = QStringLiteral("溶接外観の改善");
    basSuj::BuildLevelGrid();
    pf::MSFlexGrid& g = grid();
    const char* cells[][4] = {{"100A", "150A", "電流"}, {"2mm", "3mm", "間隔"}, {"Ar", "CO2", "ガス"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.setTextMatrix(r + 1, c + 2, QString::fromUtf8(cells[r][c]));
    select(2, 3);
    onGrid(Qt::Key_4);
    testsupport::settle();
    const QImage image = form().grabImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 600);
    if (const char* keep = getenv("DOVRANE_KEEP_PNG")) image.save(QString::fromLocal8Bit(keep));
}

// Rows of columns without a factor have height 0: Enter, Down and Up pass over them to
// the next row that is shown, so typing never goes into a cell that cannot be seen.
TEST_F(EditorTest, EnterDownAndUpPassOverHiddenRows)
{
    GraphForm& g = ChooseGraph(1);
    for (int c : {3, 4, 5, 15}) SetFactor(g, c, QString(), QString());
    basSuj::BuildLevelGrid();
    testsupport::settle();
    ASSERT_EQ(grid().RowHeight(3), 0);
    ASSERT_EQ(grid().RowHeight(15), 0);
    ASSERT_GT(grid().RowHeight(16), 0);
    struct Case { int from; Qt::Key key; int to; };
    const Case cases[] = {
        {2, Qt::Key_Return, 6}, {2, Qt::Key_Down, 6}, {6, Qt::Key_Up, 2},
        {14, Qt::Key_Return, 16}, {16, Qt::Key_Up, 14}, {1, Qt::Key_Up, 1},
    };
    for (const Case& c : cases) {
        select(c.from, 2);
        onGrid(Qt::Key_8);
        ASSERT_TRUE(form().txtForEdit.Visible()) << c.from;
        onEditor(c.key);
        EXPECT_EQ(grid().TextMatrix(c.from, 2), "8") << c.from << " " << c.key;
        EXPECT_EQ(grid().Row(), c.to) << c.from << " " << c.key;
        EXPECT_GT(grid().RowHeight(grid().Row()), 0);
    }
    // Typing on goes into the shown row the editor moved to.
    select(2, 3);
    onGrid(Qt::Key_1);
    onEditor(Qt::Key_Return);
    onGrid(Qt::Key_2);
    onEditor(Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(6, 3), "2");
    for (int r : {3, 4, 5}) EXPECT_EQ(grid().TextMatrix(r, 3), QString()) << r;
}

// A click on the last row, cut by the grid's lower edge, then typing and Enter: the text
// goes into the row clicked, which scrolls into full view with the editor over it, and
// the next row shows whole too. The click comes where a user aims (on the part that
// shows) and where assistive technology says the cell is (the middle of its rectangle),
// delivered to the widget under that point as the window system would.
TEST_F(EditorTest, AClickOnARowCutByTheLowerEdgeTypesIntoThatRow)
{
    pf::MSFlexGrid& g = grid();
    auto* v = static_cast<pf::FlexGridView*>(view());
    const auto innerBottom = [&] { return g.innerArea().height; };
    const auto rowBottom = [&](int r) { return double(g.RowPos(r) + g.RowHeight(r)); };
    const auto fullyShown = [&](int r) { return g.RowIsVisible(r) && rowBottom(r) <= innerBottom(); };

    for (const bool middle : {false, true}) {
        SCOPED_TRACE(middle ? "middle of the cell's rectangle" : "on the part that shows");
        for (int r = 1; r < g.Rows(); ++r) g.setTextMatrix(r, 2, QString());
        select(1, 2);
        g.setTopRow(1);
        testsupport::settle();
        int cut = -1;
        for (int r = 1; r < g.Rows() && cut < 0; ++r)
            if (g.RowIsVisible(r) && rowBottom(r) > innerBottom()) cut = r;
        ASSERT_GT(cut, 1) << "the grid must cut a row at its lower edge";
        ASSERT_LT(cut + 1, g.Rows());

        const QRect shown = v->cellRect(cut, 2);
        ASSERT_FALSE(shown.isEmpty());
        QPoint at = middle ? shown.center() : QPoint(shown.center().x(), shown.top() + 1);
        QWidget* target = v->childAt(at) ? v->childAt(at) : v;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(v, at));
        testsupport::settle();
        EXPECT_EQ(g.Row(), cut);
        EXPECT_TRUE(fullyShown(cut));

        QTest::keyClicks(v, "4");
        testsupport::settle();
        ASSERT_TRUE(form().txtForEdit.Visible());
        EXPECT_EQ(form().txtForEdit.Top(), g.Top() + g.CellTop());
        EXPECT_LE(form().txtForEdit.Top() + form().txtForEdit.Height(),
                  g.Top() + g.borderTwipsY() + innerBottom() + 1);
        QTest::keyClicks(editor(), "2");
        onEditor(Qt::Key_Return);
        for (int r = 1; r < g.Rows(); ++r) EXPECT_EQ(g.TextMatrix(r, 2), r == cut ? "42" : "") << "row " << r;
        EXPECT_EQ(g.Row(), cut + 1);
        EXPECT_TRUE(fullyShown(cut + 1));
    }
}

// A typed character is one character and stays as typed, the characters the code page
// does not hold (one beyond the 16-bit range too) included, first key or later, typed
// key by key or committed by the input method at once.
TEST_F(EditorTest, EveryTypedCharacterIsKeptAsTyped)
{
    for (const bool committed : {false, true})
        for (const QString& text : testsupport::typedCellTexts()) {
            SCOPED_TRACE(text.toStdString() + (committed ? " committed" : " typed"));
            select(1, 2);
            if (committed) {
                QInputMethodEvent ime;
                ime.setCommitString(text);
                QApplication::sendEvent(view(), &ime);
            } else {
                testsupport::typeCharacters(view(), text);
            }
            ASSERT_TRUE(form().txtForEdit.Visible());
            EXPECT_EQ(form().txtForEdit.Text(), text);
            onEditor(Qt::Key_Return);
            EXPECT_EQ(grid().TextMatrix(1, 2), text);
        }
}
