// The data screen driven as a user drives it, on the offscreen platform: the sheet for
// every kind of data, the in-cell editor and its keys, the block clipboard, the data file
// through the File menu and the toolbar, the back button and the close, the print and
// the preview.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>

#include "array/frm3Ck.h"
#include "datasheet/basKR5DBfPrint.h"
#include "classified/basKRBnRui.h"
#include "common/layoutcheck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/DataSheetFile.h"
#include "datasheet/basDateInput.h"
#include "datasheet/frm5DBf.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/commondialog.h"
#include "platform/flexgridview.h"
#include "platform/keys.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "platform/twips.h"
#include "shell/basApi.h"
#include "shell/basPrterDiaLog.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"

namespace {

// Every test starts from a fresh run of the data screen.
class DataScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
        pf::LongWorkScript::clear();
        frm5DBf.object().ResetRunState();
        if (frm0Start.loaded()) frm0Start->Hide();  // its unload ends the program
        frm2SujHyoki.unload();
        pf::App::resetEndRequested();
        bas5BfPrt::state().reset();
        basKR5DBfPrint::state().reset();
    }
    void TearDown() override
    {
        pf::LongWorkScript::clear();
        frm5DBf.object().ResetRunState();
    }
};

struct Plan {
    int kind = 1;
    int samples = 3;
    bool varying = false;
    int outerLevels = 1;
};

// The settings a confirmed plan leaves, then the data screen shown on the planning road.
frm5DBfForm& ShowSheet(const Plan& p, bool analysisOnly = false)
{
    frm4RYNForm& c = *frm4RYN;
    c.Option3[p.varying ? 1 : 0].setValue(true);
    c.Text4.setText(p.varying ? QStringLiteral("1") : QString::number(p.samples));
    c.Text5.setText(QString::number(p.samples));
    mdlDeclare::DataKind = int16_t(p.kind);
    mdlDeclare::OuterFactorDf = int16_t(p.outerLevels - 1);
    mdlDeclare::RepetitionsVary = p.varying ? 1 : 0;
    mdlDeclare::StudyTitle = QStringLiteral("溶接強度の改善");
    basKRBnRui::ClassifiedMode = 0;
    bascmdBack::AnalysisOnly = analysisOnly ? -1 : 0;
    bascmdBack::PlanCalled = 0;
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    return *frm5DBf;
}

void Select(pf::MSFlexGrid& g, int r1, int c1, int r2, int c2)
{
    g.setRow(r1);
    g.setCol(c1);
    g.setRowSel(r2);
    g.setColSel(c2);
}

// A character typed on the grid, then keys in the editor.
void TypeOnGrid(frm5DBfForm& d, QChar ch)
{
    int k = ch.unicode();
    d.Fgrid_KeyPress(k);
}

void EditorKey(frm5DBfForm& d, int key, int shift = 0) { d.txtForEdit.typeKey(key, QString(), shift); }

} // namespace

// ---------------------------------------------------------------- layouts on the screen

TEST_F(DataScreen, EachKindOfDataLaysOutItsSheet)
{
    frm5DBfForm* d = &ShowSheet({1, 5});
    EXPECT_EQ(d->Caption(), QStringLiteral("データインプット "));
    EXPECT_EQ(d->Fgrid.Cols(), 7);
    EXPECT_EQ(d->Fgrid.TextMatrix(1, 0), "実験ＮＯ");
    EXPECT_EQ(d->Fgrid.TextMatrix(1, 6), "***");
    EXPECT_DOUBLE_EQ(d->Fgrid.Width(), 7350);
    EXPECT_DOUBLE_EQ(d->Fgrid.Height(), 3600);
    EXPECT_EQ(d->Fgrid.RowHeight(0), 0);
    EXPECT_FALSE(d->txtMask.Visible());
    EXPECT_EQ(basDateInput::RepetitionCount, 5);
    EXPECT_EQ(d->LabelJmei.Caption(), "溶接強度の改善");
    EXPECT_EQ(d->YosiMuki, 1);
    EXPECT_EQ(d->Combo1.ListCount(), 11);
    EXPECT_EQ(d->Combo1.List(0), "中央");
    EXPECT_EQ(d->Combo1.List(1), "10㎝");
    EXPECT_EQ(d->Combo2.List(9), "1㎝");

    d = &ShowSheet({1, 4, true});
    EXPECT_EQ(d->Fgrid.Cols(), 6);
    EXPECT_EQ(d->Fgrid.ColWidth(3), 1200);
    EXPECT_EQ(d->Fgrid.TextMatrix(1, 5), "サンプル数");
    EXPECT_DOUBLE_EQ(d->Fgrid.Width(), 7550);
    EXPECT_EQ(d->StatusBar1.Panels(1).Text, "サンプリング数も入力して下さい");

    d = &ShowSheet({2, 10, false, 3});
    EXPECT_EQ(d->Fgrid.Cols(), 7);
    EXPECT_EQ(d->Fgrid.RowHeight(0), 360);
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(d->txtHyoji[j].Visible()) << j;
        EXPECT_EQ(d->txtHyoji[j].Text(), QStringLiteral("R%1").arg(j + 1));
        // Over two columns; the last one stops at the grid's scroll bar.
        if (j < 2) EXPECT_DOUBLE_EQ(d->txtHyoji[j].Width(), 2000);
        else EXPECT_LE(d->txtHyoji[j].Left() + d->txtHyoji[j].Width(), d->Fgrid.Left() + d->Fgrid.innerArea().width);
        EXPECT_DOUBLE_EQ(d->txtHyoji[j].Left(), d->Fgrid.Left() + d->Fgrid.ColPos(2 * j + 1) + 30);
    }
    EXPECT_TRUE(d->txtMask.Visible());
    EXPECT_DOUBLE_EQ(d->txtMask.Height(), 360 + 113.4 / 3);

    d = &ShowSheet({1, 1, false, 11});
    ASSERT_TRUE(d->txtHyoji.exists(10));
    EXPECT_EQ(d->txtHyoji[10].Text(), "R11");
}

// The sheet as assistive technology reads it: a table whose columns are headed by the
// heading row (not the band of the outer levels above it), whose rows are headed by the
// run numbers, whose outer-level boxes are named by their captions and whose editor is
// named after the cell it edits.
TEST_F(DataScreen, TheSheetReadsAsATableWithItsHeadings)
{
    frm5DBfForm& d = ShowSheet({1, 2, false, 2});
    QAccessibleInterface* t = QAccessible::queryAccessibleInterface(d.Fgrid.view());
    ASSERT_NE(t, nullptr);
    QAccessibleTableInterface* tab = t->tableInterface();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->rowCount(), 16);
    QStringList heads;
    for (int c = 0; c < tab->columnCount(); ++c) {
        const auto h = tab->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
        heads << (h.isEmpty() ? QString() : h.front()->text(QAccessible::Name));
    }
    EXPECT_EQ(heads, (QStringList{"実験ＮＯ", "1", "2", "***", "1", "2", "***"}));
    for (int run = 1; run <= 16; ++run) {
        const auto h = tab->cellAt(run - 1, 0)->tableCellInterface()->rowHeaderCells();
        ASSERT_FALSE(h.isEmpty()) << run;
        EXPECT_EQ(h.front()->text(QAccessible::Name), QString::number(run));
    }
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(d.txtHyoji[j].widget())->text(QAccessible::Name),
                  QStringLiteral("R%1").arg(j + 1));
    // Typing on run 3, second sample of R1, opens the editor named after that cell.
    d.Fgrid.setRow(4);
    d.Fgrid.setCol(2);
    TypeOnGrid(d, '7');
    ASSERT_TRUE(d.txtForEdit.Visible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.txtForEdit.widget())->text(QAccessible::Name), "3 2");
    EditorKey(d, pf::vbKeyReturn);
    EXPECT_EQ(d.Fgrid.TextMatrix(4, 2), "7");
}

TEST_F(DataScreen, NoPlanYetKeepsTenColumnsAndHintsOnce)
{
    mdlDeclare::DataKind = 0;
    mdlDeclare::OuterFactorDf = 0;
    mdlDeclare::RepetitionsVary = 0;
    bascmdBack::AnalysisOnly = -1;
    frm5DBfForm& d = *frm5DBf;
    frm0StartForm::KeikakuOpenOnly(d, 0);
    d.Show();
    EXPECT_EQ(d.Fgrid.Cols(), 10);
    EXPECT_EQ(d.Fgrid.TextMatrix(1, 9), "***");
    EXPECT_EQ(d.Fgrid.TextMatrix(17, 0), "16");
    EXPECT_DOUBLE_EQ(d.Fgrid.Width(), 7350);
    // Ten rows and the horizontal bar's 250, less what the hint under the sheet needs.
    EXPECT_LE(d.Fgrid.Height(), 3850);
    EXPECT_GT(d.Fgrid.Height(), 3600);
    EXPECT_LE(d.Frame1.Top() + d.Frame1.Height(), d.Command2.Top());
    EXPECT_FALSE(d.FileItem(1).Enabled());
    EXPECT_FALSE(d.Toolbar2.Buttons(QStringLiteral("PASTE")).Enabled);
    EXPECT_TRUE(d.cmdYobidashi.Enabled());
    pf::DialogScript::clear();
    d.Fgrid_GotFocus();
    d.Fgrid_GotFocus();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"計画を呼び出し後データをインップットして下さい。"});
    EXPECT_EQ(pf::DialogScript::records()[0].style & pf::vbCritical, pf::vbCritical);
}

// ---------------------------------------------------------------- the editor

// A click on the row cut by the sheet's lower edge (where the user aims, on the part that
// shows, and the middle of the cell's rectangle as assistive technology gives it, handed to
// the widget under that point) makes it the current row, scrolled into full view, and the
// typing goes into it.
TEST_F(DataScreen, AClickOnARowCutByTheLowerEdgeTypesIntoThatRow)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    testsupport::settle();
    pf::MSFlexGrid& g = d.Fgrid;
    auto* v = g.view();
    ASSERT_NE(v, nullptr);
    const auto rowBottom = [&](int r) { return double(g.RowPos(r) + g.RowHeight(r)); };
    for (const bool middle : {false, true}) {
        SCOPED_TRACE(middle ? "middle of the cell's rectangle" : "on the part that shows");
        g.setTopRow(g.FixedRows());
        g.setRow(g.FixedRows());
        g.setCol(1);
        testsupport::settle();
        int cut = -1;
        for (int r = g.FixedRows(); r < g.Rows() && cut < 0; ++r)
            if (g.RowHeight(r) > 0 && g.RowIsVisible(r) && rowBottom(r) > g.innerArea().height) cut = r;
        ASSERT_GT(cut, g.FixedRows()) << "the sheet must cut a row at its lower edge";
        const QString before = g.TextMatrix(cut, 1);
        const QRect shown = v->cellRect(cut, 1);
        ASSERT_FALSE(shown.isEmpty());
        const QPoint at = middle ? shown.center() : QPoint(shown.center().x(), shown.top() + 1);
        QWidget* target = v->childAt(at) ? v->childAt(at) : v;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(v, at));
        testsupport::settle();
        ASSERT_EQ(g.Row(), cut);
        EXPECT_LE(rowBottom(cut), g.innerArea().height);
        QTest::keyClicks(v, "7");
        testsupport::settle();
        ASSERT_TRUE(d.txtForEdit.Visible());
        EXPECT_DOUBLE_EQ(d.txtForEdit.Top(), g.Top() + g.CellTop());
        EditorKey(d, pf::vbKeyReturn);
        EXPECT_EQ(g.TextMatrix(cut, 1), "7");
        g.setTextMatrix(cut, 1, before);
    }
}

// Enter and Down from the row above onto the row cut by the lower edge scroll it into
// full view, so the editor that opens there lies inside the sheet.
TEST_F(DataScreen, EnterOntoARowCutByTheLowerEdgeShowsItWhole)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    testsupport::settle();
    pf::MSFlexGrid& g = d.Fgrid;
    const auto rowBottom = [&](int r) { return double(g.RowPos(r) + g.RowHeight(r)); };
    for (const int key : {pf::vbKeyReturn, pf::vbKeyDown}) {
        SCOPED_TRACE(key);
        g.setTopRow(g.FixedRows());
        g.setCol(1);
        int cut = -1;
        for (int r = g.FixedRows(); r < g.Rows() && cut < 0; ++r)
            if (g.RowHeight(r) > 0 && g.RowIsVisible(r) && rowBottom(r) > g.innerArea().height) cut = r;
        ASSERT_GT(cut, g.FixedRows()) << "the sheet must cut a row at its lower edge";
        g.setRow(cut - 1);
        d.txtForEdit.setText(QString());
        d.txtForEdit.setVisible(true);
        EditorKey(d, key);
        ASSERT_EQ(g.Row(), cut);
        EXPECT_LE(rowBottom(cut), g.innerArea().height);
    }
}

TEST_F(DataScreen, TheEditorTakesTypedTextAndMovesWithItsKeys)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    pf::MSFlexGrid& g = d.Fgrid;
    g.setTextMatrix(2, 1, "3");
    g.setRow(2);
    g.setCol(1);
    const int64_t before = d.DataChangeCount();
    TypeOnGrid(d, '5');
    ASSERT_TRUE(d.txtForEdit.Visible());
    EXPECT_EQ(d.txtForEdit.Text(), "5");
    EXPECT_EQ(d.txtForEdit.SelStart(), 1);
    EXPECT_GT(d.DataChangeCount(), before);
    d.txtForEdit.typeText("2");
    EXPECT_EQ(g.TextMatrix(2, 1), "3");  // nothing written while the edit is open
    EXPECT_DOUBLE_EQ(d.txtForEdit.Left(), g.Left() + g.CellLeft());
    EditorKey(d, pf::vbKeyReturn);
    EXPECT_FALSE(d.txtForEdit.Visible());
    EXPECT_EQ(g.TextMatrix(2, 1), "52");
    EXPECT_EQ(g.Row(), 3);

    // The count of edits never wraps round.
    d.setDataChangeCount(INT64_MAX);
    g.setRow(6);
    TypeOnGrid(d, '4');
    EditorKey(d, pf::vbKeyEscape);
    EXPECT_EQ(d.DataChangeCount(), INT64_MAX);

    // Esc abandons; Delete then Enter empties.
    g.setRow(2);
    TypeOnGrid(d, '9');
    EditorKey(d, pf::vbKeyEscape);
    EXPECT_EQ(g.TextMatrix(2, 1), "52");
    EXPECT_EQ(g.Row(), 2);
    int del = pf::vbKeyDelete;
    d.Fgrid_KeyDown(del, 0);
    EXPECT_EQ(d.txtForEdit.Text(), "");
    EditorKey(d, pf::vbKeyReturn);
    EXPECT_EQ(g.TextMatrix(2, 1), "");

    // F2 edits the text with the caret before it; Enter on the grid with it after.
    g.setTextMatrix(4, 2, "12.5");
    g.setRow(4);
    g.setCol(2);
    int f2 = 113;
    d.Fgrid_KeyDown(f2, 0);
    EXPECT_EQ(d.txtForEdit.Text(), "12.5");
    EXPECT_EQ(d.txtForEdit.SelStart(), 0);
    EditorKey(d, pf::vbKeyEscape);
    int enter = pf::vbKeyReturn;
    d.Fgrid_KeyPress(enter);
    EXPECT_EQ(d.txtForEdit.SelStart(), 4);
    EditorKey(d, pf::vbKeyEscape);
}

TEST_F(DataScreen, MovesStopAtTheEdgesOfTheData)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    pf::MSFlexGrid& g = d.Fgrid;
    struct Case { int row, col, key, row2, col2; };
    const int last = g.Cols() - 1;
    for (const Case c : {Case{2, 2, pf::vbKeyUp, 2, 2}, Case{5, 1, pf::vbKeyLeft, 5, 1},
                         Case{17, 2, pf::vbKeyDown, 17, 2}, Case{6, last, pf::vbKeyRight, 6, last},
                         Case{6, 2, pf::vbKeyRight, 6, 3}, Case{6, 2, pf::vbKeyTab, 6, 3},
                         Case{6, 2, pf::vbKeyLeft, 6, 1}, Case{6, 2, pf::vbKeyUp, 5, 2}}) {
        g.setRow(c.row);
        g.setCol(c.col);
        TypeOnGrid(d, '7');
        EditorKey(d, c.key);
        EXPECT_FALSE(d.txtForEdit.Visible());
        EXPECT_EQ(g.TextMatrix(c.row, c.col), "7") << c.row << "," << c.col << " key " << c.key;
        EXPECT_EQ(g.Row(), c.row2);
        EXPECT_EQ(g.Col(), c.col2);
    }
}

// ---------------------------------------------------------------- clipboard

TEST_F(DataScreen, CutCopyAndPasteWorkOnTheSelectedBlockAndCountAsEdits)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    pf::MSFlexGrid& g = d.Fgrid;
    g.setTextMatrix(2, 1, "1");
    g.setTextMatrix(2, 2, "2");
    g.setTextMatrix(3, 1, "3");
    g.setTextMatrix(3, 2, "4");
    d.setDataChangeCount(0);
    Select(g, 2, 1, 3, 2);
    d.Toolbar2.clickButton(QStringLiteral("COPY"));
    EXPECT_EQ(pf::Clipboard::GetText(), QStringLiteral("1\t2\r3\t4"));
    EXPECT_EQ(d.DataChangeCount(), 0);

    Select(g, 10, 2, 10, 2);
    d.Toolbar2.clickButton(QStringLiteral("PASTE"));
    EXPECT_EQ(g.TextMatrix(10, 2), "1");
    EXPECT_EQ(g.TextMatrix(10, 3), "");
    EXPECT_EQ(d.DataChangeCount(), 1);

    Select(g, 2, 1, 3, 2);
    d.Toolbar2.clickButton(QStringLiteral("CUT"));
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    EXPECT_EQ(pf::Clipboard::GetText(), QStringLiteral("1\t2\r3\t4"));
    EXPECT_EQ(d.DataChangeCount(), 2);

    // A pasted block of a spreadsheet (CR LF rows) fills a selected block.
    pf::Clipboard::SetText(QStringLiteral("5\t6\r\n7\t8\r\n"));
    Select(g, 12, 1, 13, 2);
    d.Toolbar2.clickButton(QStringLiteral("PASTE"));
    EXPECT_EQ(g.TextMatrix(13, 2), "8");
}

namespace {

pf::MenuItem* ItemNamed(const std::vector<pf::MenuItem*>& items, const QString& caption)
{
    for (pf::MenuItem* m : items) {
        if (m->Caption() == caption) return m;
        if (pf::MenuItem* found = ItemNamed(m->children(), caption)) return found;
    }
    return nullptr;
}

std::vector<QStringList> CellsOf(const pf::MSFlexGrid& g)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < g.Cols(); ++c) row << g.TextMatrix(r, c);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Every way the sheet copies, pasted back with 貼付 over the block it copied (emptied
// first), leaves every cell as it was: Ctrl+C on the sheet and 複写 copy the block's
// values; 表をコピー (no Ctrl+C on this screen) copies them under their headings (and the
// whole sheet with its run numbers), which the paste leaves out since the copy marks them
// as the sheet's; 切取 then 貼付. A text whose first row reads "1", "2" without that mark
// (another program's) is pasted as values.
TEST_F(DataScreen, EveryCopyOfTheSheetPastedBackOverItsBlockLeavesItsData)
{
    frm5DBfForm& d = ShowSheet({1, 3, false, 3});
    pf::MSFlexGrid& g = d.Fgrid;
    const int top = g.FixedRows(), left = g.FixedCols(), bottom = g.Rows() - 1, right = g.Cols() - 1;
    ASSERT_GT(right - left, 4);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) g.setTextMatrix(r, c, QString::number(480 + 0.1 * (r * 37 + c * 11 % 97), 'f', 1));
    const std::vector<QStringList> data = CellsOf(g);
    pf::MenuItem* copyTable = ItemNamed(d.menus(), QStringLiteral("表をコピー(&C)"));
    ASSERT_NE(copyTable, nullptr);
    EXPECT_TRUE(copyTable->Shortcut().isEmpty());
    d.Show();
    QApplication::setActiveWindow(d.window());
    const auto focusGrid = [&] {
        g.widget()->setFocus();
        return QApplication::focusWidget() == g.widget();
    };
    struct Route {
        const char* name;
        std::array<int, 4> block;  // top, left, bottom, right
        std::function<void()> copy;
    };
    const std::array<int, 4> block{top + 1, left + 1, top + 4, left + 3};
    const std::array<int, 4> whole{top, left, bottom, right};
    const Route routes[] = {
        {"Ctrl+C", block, [&] { QTest::keyClick(g.widget(), Qt::Key_C, Qt::ControlModifier); }},
        {"Ctrl+C from the first row", {top, left, top + 2, left + 5},
         [&] { QTest::keyClick(g.widget(), Qt::Key_C, Qt::ControlModifier); }},
        {"複写", block, [&] { d.Toolbar2.clickButton(QStringLiteral("COPY")); }},
        {"表をコピー, a block", block, [&] { copyTable->Click(); }},
        {"表をコピー, the first rows", {top, left, top + 1, right}, [&] { copyTable->Click(); }},
        {"表をコピー, the whole sheet", whole, [&] {
             Select(g, top, left, top, left);
             copyTable->Click();
         }},
        {"切取", block, [&] { d.Toolbar2.clickButton(QStringLiteral("CUT")); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        ASSERT_TRUE(focusGrid());
        pf::Clipboard::Clear();
        const auto [r1, c1, r2, c2] = route.block;
        Select(g, r1, c1, r2, c2);
        route.copy();
        ASSERT_FALSE(pf::Clipboard::GetText().isEmpty());
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) g.setTextMatrix(r, c, QString());
        Select(g, r1, c1, r2, c2);
        d.Toolbar2.clickButton(QStringLiteral("PASTE"));
        EXPECT_EQ(CellsOf(g), data);
    }

    // The same text, unmarked: its first row is the values it reads.
    ASSERT_TRUE(focusGrid());
    Select(g, top, left, bottom, right);
    copyTable->Click();
    const QString copied = pf::Clipboard::GetText();
    // Its heading rows: the outer levels' boxes, then the samples' numbers.
    EXPECT_TRUE(copied.contains(QStringLiteral("\n1\t2\t3\t"))) << copied.left(80).toStdString();
    pf::Clipboard::SetText(QStringLiteral("1\t2\n490.7\t489.5\n"));
    Select(g, top, left, top + 1, left + 1);
    d.Toolbar2.clickButton(QStringLiteral("PASTE"));
    EXPECT_EQ(g.TextMatrix(top, left), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(top, left + 1), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(top + 1, left), QStringLiteral("490.7"));
}

// ---------------------------------------------------------------- the data file

namespace {
QString Temp(const QString& name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}
} // namespace

TEST_F(DataScreen, DataSavedAndOpenedThroughTheMenu)
{
    frm5DBfForm& d = ShowSheet({1, 3});  // 5 columns
    pf::MSFlexGrid& g = d.Fgrid;
    for (int r = 2; r < 18; ++r)
        for (int c = 1; c <= 3; ++c) g.setTextMatrix(r, c, QString::number(r * 10 + c));
    const QString file = Temp("data1.txt");
    d.Myfile.clear();
    pf::FileDialogScript::answer(file);
    d.setDataChangeCount(3);
    d.FileItem(2).click();  // no file yet: the save-as dialog
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(d.Myfile, file);
    EXPECT_EQ(d.DataChangeCount(), 0);
    EXPECT_TRUE(d.DataSaved());
    const QByteArray bytes = pf::loadFileBytes(file);
    EXPECT_EQ(bytes.count("\r\n"), 90);

    // Another sheet: the file comes back cell by cell.
    for (int r = 2; r < 18; ++r)
        for (int c = 1; c <= 3; ++c) g.setTextMatrix(r, c, QString());
    pf::FileDialogScript::answer(file);
    d.Toolbar2.clickButton(QStringLiteral("OPEN"));
    EXPECT_EQ(g.TextMatrix(17, 3), "173");
    EXPECT_EQ(g.TextMatrix(2, 1), "21");

    // The overwrite item writes without asking.
    g.setTextMatrix(2, 1, "99");
    pf::FileDialogScript::clear();
    d.Toolbar2.clickButton(QStringLiteral("SAVE"));
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    EXPECT_TRUE(pf::loadFileBytes(file).contains("\"99\""));
}

TEST_F(DataScreen, FilesOfAnotherShapeAreRefusedAndTheSheetStays)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    pf::MSFlexGrid& g = d.Fgrid;
    g.setTextMatrix(5, 2, "keep");
    d.Myfile.clear();
    // A file of a wider sheet (more values), then one of a narrower sheet (fewer).
    QStringList more, fewer;
    for (int i = 0; i < 18 * 6; ++i) more << "\"x\"";
    for (int i = 0; i < 18 * 4; ++i) fewer << "\"y\"";
    const QString wide = Temp("wide.txt"), narrow = Temp("narrow.txt");
    pf::saveFileAtomically(wide, (more.join("\r\n") + "\r\n").toUtf8());
    pf::saveFileAtomically(narrow, (fewer.join("\r\n") + "\r\n").toUtf8());
    for (const QString& f : {wide, narrow}) {
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(f);
        d.FileItem(1).click();
        ASSERT_EQ(pf::DialogScript::records().size(), 1u) << f.toStdString();
        EXPECT_EQ(g.TextMatrix(5, 2), "keep");
        EXPECT_EQ(g.TextMatrix(2, 0), "1");
        // A refused file never becomes the file the next save writes.
        EXPECT_TRUE(d.Myfile.isEmpty());
    }
}

TEST_F(DataScreen, AFileOfAnotherPlanWithAsManyCellsIsRefusedByItsHeadings)
{
    // Three classes (headings 1組 2組 3組 n) and measured data with three samples
    // (1 2 3 n): five columns each, 90 cells each.
    frm5DBfForm* d = &ShowSheet({3, 1});
    ASSERT_EQ(d->Fgrid.Cols(), 5);
    for (int r = 2; r < 18; ++r) d->Fgrid.setTextMatrix(r, 1, QString::number(r));
    const QString classes = Temp("classes.txt");
    d->Myfile = classes;
    ASSERT_TRUE(d->FileWrite());

    d = &ShowSheet({1, 3});
    ASSERT_EQ(d->Fgrid.Cols(), 5);
    d->Fgrid.setTextMatrix(5, 2, "keep");
    const QString own = Temp("own.txt");
    d->Myfile = own;
    ASSERT_TRUE(d->FileWrite());
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(classes);
    d->FileItem(1).click();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{DataSheetFile::HeadingsDifferText()});
    EXPECT_EQ(d->Fgrid.TextMatrix(5, 2), "keep");
    EXPECT_EQ(d->Fgrid.TextMatrix(1, 1), "1");
    EXPECT_EQ(d->Myfile, own);
    // The sheet's own file reads.
    d->Fgrid.setTextMatrix(5, 2, QString());
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(own);
    d->FileItem(1).click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(d->Fgrid.TextMatrix(5, 2), "keep");
}

TEST_F(DataScreen, EndWithTypedDataAsksToSaveFirst)
{
    // Cancel stays; the program goes on.
    frm5DBfForm& d = ShowSheet({1, 3});
    d.Fgrid.setTextMatrix(3, 1, "1.5");
    d.setDataChangeCount(1);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbCancel);
    d.FileItem(7).click();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"データをセーブしますか？"});
    EXPECT_EQ(pf::DialogScript::records()[0].title, "セーブの確認");
    EXPECT_EQ(pf::DialogScript::records()[0].style & 7, pf::vbYesNoCancel);
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_TRUE(frm5DBf.loaded());
    EXPECT_EQ(d.DataChangeCount(), 1);

    // Yes whose save is cancelled stays too.
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    pf::FileDialogScript::cancel();
    d.FileItem(7).click();
    EXPECT_FALSE(pf::App::endRequested());

    // Yes with a name: saved, then the end.
    const QString file = Temp("at-end.txt");
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    pf::FileDialogScript::answer(file);
    d.FileItem(7).click();
    EXPECT_TRUE(pf::App::endRequested());
    EXPECT_TRUE(pf::loadFileBytes(file).contains("\"1.5\""));
    pf::App::resetEndRequested();

    // No: the end at once; nothing typed: no question.
    for (bool typed : {true, false}) {
        frm5DBfForm& e = ShowSheet({1, 3});
        e.setDataChangeCount(typed ? 1 : 0);
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);
        e.FileItem(7).click();
        EXPECT_EQ(pf::DialogScript::prompts().size(), typed ? 1u : 0u);
        EXPECT_TRUE(pf::App::endRequested());
        pf::App::resetEndRequested();
    }
}

// Opening a file over typed data asks as the plan call-up does: Yes saves first, No reads,
// Cancel keeps the sheet and reads nothing. A read that succeeds leaves nothing to save; one
// that is refused leaves the sheet and its edits as they were.
TEST_F(DataScreen, OpeningAFileOverTypedDataAsksFirst)
{
    const QString own = Temp("open-own.txt"), other = Temp("open-other.txt"), foreign = Temp("open-foreign.txt");
    {
        frm5DBfForm& d = ShowSheet({1, 3});
        d.Fgrid.setTextMatrix(2, 1, "10");
        d.Myfile = own;
        ASSERT_TRUE(d.FileWrite());
        d.Fgrid.setTextMatrix(2, 1, "20");
        d.Myfile = other;
        ASSERT_TRUE(d.FileWrite());
        pf::saveFileAtomically(foreign, "\"x\"\r\n");
    }
    struct Case {
        const char* name;
        int answer;          // to "データをセーブしますか？"
        QString chosen;      // the file picked in the open dialog (empty: cancelled)
        QString run1;        // run 1 afterwards
        bool edited;         // typed data still counted
        std::vector<QString> prompts;
    };
    const QString ask = QStringLiteral("データをセーブしますか？");
    const QString saved = QStringLiteral("データをセーブしました");
    const std::vector<Case> cases = {
        {"cancel", pf::vbCancel, other, "77", true, {ask}},
        {"no", pf::vbNo, other, "20", false, {ask}},
        {"yes", pf::vbYes, other, "20", false, {ask, saved}},
        {"no, dialog cancelled", pf::vbNo, QString(), "77", true, {ask}},
        {"no, a foreign file", pf::vbNo, foreign, "77", true, {ask, QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frm5DBfForm& d = ShowSheet({1, 3});
        d.Myfile = own;
        ASSERT_TRUE(d.FileWrite());
        const QByteArray before = pf::loadFileBytes(own);
        // 77 typed into run 1, the editor still open.
        d.Fgrid.setRow(2);
        d.Fgrid.setCol(1);
        TypeOnGrid(d, '7');
        d.txtForEdit.typeText("7");
        ASSERT_GT(d.DataChangeCount(), 0);
        pf::DialogScript::clear();
        pf::FileDialogScript::clear();
        pf::DialogScript::answer(c.answer);
        pf::DialogScript::answer(pf::vbOK);
        if (c.chosen.isEmpty()) pf::FileDialogScript::cancel();
        else pf::FileDialogScript::answer(c.chosen);
        d.FileItem(1).click();
        // (The foreign file's refusal is the reader's own message.)
        std::vector<QString> prompts = pf::DialogScript::prompts();
        if (c.chosen == foreign && prompts.size() == 2) prompts.back().clear();
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(pf::FileDialogScript::records().size(), c.answer == pf::vbCancel ? 0u : 1u);
        EXPECT_EQ(d.Fgrid.TextMatrix(2, 1), c.run1);
        EXPECT_EQ(d.DataChangeCount() > 0, c.edited);
        // Only Yes writes the typed value into the sheet's own file.
        EXPECT_EQ(pf::loadFileBytes(own).contains("\"77\""), c.answer == pf::vbYes);
        if (c.answer != pf::vbYes) {
            EXPECT_EQ(pf::loadFileBytes(own), before);
        }
        EXPECT_EQ(d.Myfile, c.run1 == "20" ? other : own);
        // After a read the end asks nothing; with the edit still there it asks.
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbCancel);
        d.FileItem(7).click();
        EXPECT_EQ(pf::DialogScript::prompts().size(), c.edited ? 1u : 0u);
        EXPECT_EQ(pf::App::endRequested(), !c.edited);
        pf::App::resetEndRequested();
    }

    // Nothing typed: the dialog at once.
    frm5DBfForm& d = ShowSheet({1, 3});
    pf::DialogScript::clear();
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(other);
    d.FileItem(1).click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(d.Fgrid.TextMatrix(2, 1), "20");
}

TEST_F(DataScreen, AFailedSaveKeepsTheEditsAndTheScreen)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    const QString file = Temp("kept.txt");
    d.Myfile = file;
    d.Fgrid.setTextMatrix(3, 1, "1.5");
    d.FileWrite();
    const QByteArray before = pf::loadFileBytes(file);
    d.Fgrid.setTextMatrix(3, 1, QStringLiteral("😀"));  // cannot be written in CP932
    d.setDataChangeCount(1);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);  // save the data? yes
    pf::DialogScript::answer(pf::vbOK);   // the error
    EXPECT_FALSE(d.cmdBack_Click());
    EXPECT_TRUE(frm5DBf.loaded());
    EXPECT_EQ(d.DataChangeCount(), 1);
    EXPECT_EQ(pf::loadFileBytes(file), before);
    for (const auto& p : pf::DialogScript::prompts()) EXPECT_NE(p, "データをセーブしました");
}

// A typed character is one character and stays as typed in the sheet, first key or later;
// a save refuses the characters the CP932 data file cannot hold with the save's own
// message and writes nothing, and writes the ones it can.
TEST_F(DataScreen, EveryTypedCharacterIsKeptAndTheSaveRefusesWhatTheFileCannotHold)
{
    frm5DBfForm& d = ShowSheet({1, 3});
    testsupport::settle();
    pf::MSFlexGrid& g = d.Fgrid;
    // The first character the file cannot hold, with its code point; none for "日本".
    const std::map<QString, QString> refused = {{"é1", "「é」(U+00E9)"}, {"€", "「€」(U+20AC)"},
                                                {"🎉a", "「🎉」(U+1F389)"}, {"𠀋", "「𠀋」(U+2000B)"},
                                                {"a€", "「€」(U+20AC)"}};
    for (const QString& text : testsupport::typedCellTexts()) {
        SCOPED_TRACE(text.toStdString());
        g.setRow(2);
        g.setCol(1);
        g.view()->setFocus();
        testsupport::settle();
        testsupport::typeCharacters(g.view(), text);
        ASSERT_TRUE(d.txtForEdit.Visible());
        EXPECT_EQ(d.txtForEdit.Text(), text);
        EditorKey(d, pf::vbKeyReturn);
        EXPECT_EQ(g.TextMatrix(2, 1), text);

        const QString file = Temp("typed.txt");
        QFile::remove(file);
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(file);
        d.FileItem(3).click();
        const auto it = refused.find(text);
        if (it == refused.end()) {
            EXPECT_TRUE(pf::DialogScript::records().empty());
            EXPECT_TRUE(QFile::exists(file));
        } else {
            EXPECT_EQ(pf::DialogScript::prompts(),
                      std::vector<QString>{QStringLiteral("文字") + it->second +
                                           QStringLiteral(" は CP932 で表せないため、ファイルに書き込めません。")});
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

// ---------------------------------------------------------------- back and close

TEST_F(DataScreen, BackButtonMatrix)
{
    // No edits on the planning road: straight back to the level values.
    frm5DBfForm* d = &ShowSheet({1, 3});
    pf::DialogScript::clear();
    EXPECT_TRUE(d->cmdBack_Click());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_FALSE(frm5DBf.loaded());
    EXPECT_TRUE(frm2SujHyoki->Visible());

    // After a call-up: Cancel on the plan question stays, the next press goes to the start.
    d = &ShowSheet({1, 3}, true);
    bascmdBack::PlanCalled = -1;
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbCancel);
    EXPECT_FALSE(d->cmdBack_Click());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"計画を確認しますか？"});
    EXPECT_TRUE(frm5DBf.loaded());
    pf::DialogScript::clear();
    EXPECT_TRUE(d->cmdBack_Click());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_TRUE(frm0Start->Visible());

    // Edits and no data file: Yes opens the save-as dialog; cancelling it stays.
    d = &ShowSheet({1, 3});
    d->Myfile.clear();
    d->setDataChangeCount(2);
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    pf::FileDialogScript::clear();
    pf::FileDialogScript::cancel();
    EXPECT_FALSE(d->cmdBack_Click());
    EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"データをセーブしますか？"});
    EXPECT_EQ(pf::DialogScript::records()[0].title, "セーブの確認");
    EXPECT_TRUE(frm5DBf.loaded());
    EXPECT_EQ(d->DataChangeCount(), 2);

    // Yes with a data file: saved, said, and back.
    d->Myfile = Temp("back.txt");
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    EXPECT_TRUE(d->cmdBack_Click());
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"データをセーブしますか？", "データをセーブしました"}));
    EXPECT_FALSE(frm5DBf.loaded());
}

TEST_F(DataScreen, ClosingTheWindowCanBeCancelledInBothModes)
{
    for (bool analysisOnly : {false, true}) {
        frm5DBfForm& d = ShowSheet({1, 3}, analysisOnly);
        d.setDataChangeCount(1);
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbCancel);
        d.userClose();
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"データをセーブしますか？"}) << analysisOnly;
        EXPECT_TRUE(frm5DBf.loaded()) << analysisOnly;
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbNo);
        d.userClose();
        EXPECT_FALSE(frm5DBf.loaded()) << analysisOnly;
    }
}

// ---------------------------------------------------------------- the cube

TEST_F(DataScreen, TheAnalysisTakesTheSheetIntoTheCube)
{
    frm5DBfForm& d = ShowSheet({1, 2, false, 3});  // blocks of 3 columns
    for (int r = 2; r < 18; ++r) {
        d.Fgrid.setTextMatrix(r, 4, QString::number(r));
        d.Fgrid.setTextMatrix(r, 5, QString::number(r + 100));
    }
    d.setDataChangeCount(0);
    d.Command1_Click();
    EXPECT_DOUBLE_EQ(basDateInput::DataCube.at(2, 1, 1), 2);
    EXPECT_DOUBLE_EQ(basDateInput::DataCube.at(2, 16, 2), 117);
    EXPECT_DOUBLE_EQ(basDateInput::DataCube.at(1, 1, 1), 0);
}

// A value too large for any number ("1e400") stops "分散分析表へ" with a message that names
// its cell; the sheet keeps what was typed and the data screen stays.
TEST_F(DataScreen, AValueTooLargeToReadIsNamedWhenTheAnalysisStops)
{
    frm5DBfForm& d = ShowSheet({1, 2, false, 3});
    for (int r = 2; r < 18; ++r)
        for (int c = 1; c <= 8; ++c)
            if (c % 3 != 0) d.Fgrid.setTextMatrix(r, c, QString::number(50 + r + c));
    d.Fgrid.setTextMatrix(3, 2, QStringLiteral("1e400"));  // run 2, R1, the second repetition
    d.setDataChangeCount(0);
    d.Command1_Click();
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("分散分析表を作成できませんでした。\n実験 2、Ｒ1、2回目のデータ「1e400」は"
                                                  "大きすぎて数として扱えません。値を確かめてください。")});
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.Fgrid.TextMatrix(3, 2), QStringLiteral("1e400"));
}

// ---------------------------------------------------------------- printing

TEST_F(DataScreen, PrintChoosesThePaperByTheSheetsWidth)
{
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    struct Case { Plan plan; int orientation; int pages; };
    // 5, 10, 12 and 23 columns (the last of 1200 twips).
    for (const Case c : {Case{{1, 3}, 1, 1}, Case{{1, 8}, 1, 1}, Case{{1, 10}, 2, 1}, Case{{1, 21, true}, 2, 2}}) {
        frm5DBfForm& d = ShowSheet(c.plan);
        pf::Printer().clearOps();
        d.menuFileIndex2_Click(0);
        basPrterDiaLog::PrintByCode(5);
        int pages = 0, orientation = 0;
        for (const auto& op : pf::Printer().ops())
            if (op.kind == pf::PrintOp::Line) {
                pages = std::max(pages, op.page);
                orientation = op.orientation;
            }
        EXPECT_EQ(pages, c.pages) << c.plan.samples;
        EXPECT_EQ(orientation, c.orientation) << c.plan.samples;
        EXPECT_NE(pf::Printer().findText("溶接強度の改善"), nullptr);
    }
    pf::PrinterTest::reset();
}

// The preview draws the sheet at the paper's scale: its run-number heading "実験ＮＯ" is
// made smaller where its cell is narrow (the user may narrow the column with the mouse),
// never larger than the sheet's other texts (it was drawn at 6 points over the cells
// beside and below it).
TEST_F(DataScreen, ThePreviewsHeadingsAreNoLargerThanTheSheetsTexts)
{
    for (const int outerLevels : {1, 3}) {
        SCOPED_TRACE(outerLevels);
        frm5DBfForm& d = ShowSheet({1, 2, false, outerLevels});
        for (int r = 2; r < 18; ++r) d.Fgrid.setTextMatrix(r, 1, QString::number(50 + r));
        d.Fgrid.setColWidth(0, 500);
        pf::PictureTarget& preview = d.PreviewTarget();
        preview.startRecording();
        d.menuFileIndex2_Click(1);
        preview.stopRecording();
        const pf::PrintOp* heading = nullptr;
        double cells = 0;
        for (const pf::PrintOp& op : preview.ops()) {
            if (op.kind != pf::PrintOp::Text) continue;
            if (op.text == QStringLiteral("実験ＮＯ")) heading = &op;
            if (op.text == QStringLiteral("52")) cells = op.fontSize;
        }
        ASSERT_NE(heading, nullptr);
        ASSERT_GT(cells, 0);
        EXPECT_LE(heading->fontSize, cells);
        preview.clearOps();
        d.Command3_Click();
    }
}

TEST_F(DataScreen, ThePreviewStepsThroughThePagesAndTheOffsetsMoveTheSheet)
{
    // 40 columns of 1000: three landscape pages.
    frm5DBfForm& d = ShowSheet({1, 38});
    d.menuFileIndex2_Click(1);
    EXPECT_TRUE(d.Picture1.Visible());
    EXPECT_FALSE(d.Frame2.Visible());
    EXPECT_EQ(d.Command3.BackColor(), pf::RGB(255, 141, 241));
    EXPECT_TRUE(d.Timer2.Enabled());
    EXPECT_FALSE(d.Command5.Enabled());
    std::vector<QString> captions;
    for (int i = 0; i < 5; ++i) {
        d.Timer2.tick();
        captions.push_back(d.Command4.Caption());
        if (!d.Timer2.Enabled()) d.Command4_Click();
    }
    EXPECT_EQ(captions, (std::vector<QString>{"1ページ", "2ページ", "3ページ", "ページ", "1ページ"}));

    // An offset redraws the page shown.
    d.Command4_Click();
    d.Timer2.tick();
    ASSERT_EQ(d.PreviewPage(), 2);
    d.Combo2.setText(QStringLiteral("3㎝"));
    d.Combo2_Click();
    d.Timer2.tick();
    EXPECT_EQ(d.PreviewPage(), 2);
    EXPECT_EQ(d.JyouGe, 2);
    d.Command3_Click();
    EXPECT_TRUE(d.Frame2.Visible());
    EXPECT_FALSE(d.Picture1.Visible());

    // A one-page sheet: "3㎝" puts its left edge 3 cm from the paper's edge.
    frm5DBfForm& e = ShowSheet({1, 3});
    e.menuFileIndex2_Click(1);
    e.Combo1.setText(QStringLiteral("3㎝"));
    e.Combo1_Click();
    const auto& st = bas5BfPrt::state();
    EXPECT_NEAR(st.ColumnLeft[0] + st.ShiftX, 1701, 0.01);
    e.Combo1.setText(QStringLiteral("中央"));
    e.Combo1_Click();
    EXPECT_DOUBLE_EQ(basKR5DBfPrint::state().SheetShift, 0);
    // The orientation button turns the paper of a narrow sheet.
    e.Command5_Click();
    EXPECT_EQ(e.YosiMuki, 2);
    e.Command5_Click();
    EXPECT_EQ(e.YosiMuki, 1);
}

// Pictures of the sheet for every kind of data, for a person to look at:
//   DOVRANE_SHOTS=/tmp/shots ./test_datasheet --gtest_also_run_disabled_tests --gtest_filter='*Shots*'
TEST_F(DataScreen, DISABLED_Shots)
{
    const QString dir = qEnvironmentVariable("DOVRANE_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    auto save = [&](const char* name) {
        testsupport::settle();
        frm5DBf->grabImage().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
    };
    auto fill = [](frm5DBfForm& d) {
        for (int r = 2; r < 18; ++r)
            for (int c = 1; c < d.Fgrid.Cols(); ++c)
                if (d.Fgrid.TextMatrix(1, c) != "***") d.Fgrid.setTextMatrix(r, c, QString::number(10 + r + c * 0.5, 'f', 1));
    };
    fill(ShowSheet({1, 5}));
    save("data-measured5");
    fill(ShowSheet({1, 4, true}));
    save("data-varying4");
    fill(ShowSheet({2, 10, false, 3}));
    save("data-twoclass-R3");
    fill(ShowSheet({4, 10}));
    save("data-classes4");
    fill(ShowSheet({1, 3, false, 3}));
    save("data-measured3-R3");
    frm5DBfForm& c = ShowSheet({1, 3});
    (void)c;
    basKRBnRui::ClassifiedMode = -1;
    basKRBnRui::ClassCount = 3;
    basKRBnRui::SampleCount = 2;
    mdlDeclare::OuterFactorDf = 1;
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    save("data-classified-R2");
    basKRBnRui::ClassifiedMode = 0;
    mdlDeclare::DataKind = 0;
    mdlDeclare::OuterFactorDf = 0;
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    save("data-noplan");
    fill(ShowSheet({1, 5}));
    frm5DBf->menuFileIndex2_Click(1);
    save("data-preview");
    fill(ShowSheet({1, 38}));
    frm5DBf->menuFileIndex2_Click(1);
    frm5DBf->Timer2.tick();
    save("data-preview-pages");
    // The printer's pages as PDF files.
    auto print = [&](const char* name) {
        pf::PrinterTest::sendToPdf(QDir(dir).filePath(QString::fromLatin1(name) + ".pdf"));
        frm5DBf->menuFileIndex2_Click(0);
        basPrterDiaLog::PrintByCode(5);
    };
    fill(ShowSheet({1, 3, false, 3}));
    print("print-measured3-R3");
    fill(ShowSheet({1, 21, true}));
    print("print-varying21");
    pf::PrinterTest::reset();
}

TEST_F(DataScreen, TheCaseStudysDataFileOpensWithoutADialog)
{
    QTemporaryDir folder;
    const QString old = pf::App::path();
    pf::App::setPath(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("データファイル"));
    frm5DBfForm& d = ShowSheet({1, 3});
    QStringList cells;
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 5; ++c)
            cells << (r == 1   ? QStringLiteral("\"%1\"").arg(d.Fgrid.TextMatrix(1, c))
                      : r >= 2 && c >= 1 && c <= 3 ? QStringLiteral("\"%1.5\"").arg(r)
                                                   : QStringLiteral("\"\""));
    const QString file = QDir(folder.path()).filePath(QStringLiteral("データファイル/KS16-2_4溶接強度-データ.txt"));
    pf::saveFileAtomically(file, pf::encodeCp932(cells.join("\r\n") + "\r\n"));
    basApi::DemoCase = 2;
    d.Timer1.setEnabled(false);
    d.setDataChangeCount(1);  // the demonstration's own read asks nothing
    d.FileItem(1).click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    EXPECT_EQ(d.Myfile, "");  // a case file is never the save target
    EXPECT_EQ(d.Fgrid.TextMatrix(5, 2), "5.5");
    EXPECT_TRUE(d.Timer1.Enabled());  // the demonstration goes on
    d.Timer1.setEnabled(false);

    // Case 1 has no file here: the message names it with its full path and the
    // demonstration ends; the sheet keeps what it shows.
    basApi::DemoCase = 1;
    pf::DialogScript::clear();
    d.FileItem(1).click();
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("データファイル/KS16-1_4溶接外観-データ.txt"));
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("ファイルが見つかりません。\n") + missing});
    EXPECT_FALSE(d.Timer1.Enabled());
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_EQ(d.Fgrid.TextMatrix(5, 2), "5.5");
    EXPECT_EQ(d.Myfile, "");
    pf::App::setPath(old);
}

// 16 runs x 3 outer levels x 10 samples: 480 cells typed through the editor, then the
// same block pasted. Prints how long each took (no assertion on the machine's speed).
TEST_F(DataScreen, ALargeSheetIsTypedAndPasted)
{
    frm5DBfForm& d = ShowSheet({1, 10, false, 3});
    pf::MSFlexGrid& g = d.Fgrid;
    ASSERT_EQ(g.Cols(), 34);
    QElapsedTimer t;
    t.start();
    QStringList rows;
    for (int run = 1; run <= 16; ++run) {
        QStringList line;
        for (int c = 1; c <= 33; ++c) {
            if (c % 11 == 0) continue;  // the sample-count columns
            const QString v = QString::number(run * 100 + c);
            g.setRow(run + 1);
            g.setCol(c);
            TypeOnGrid(d, v[0]);
            d.txtForEdit.typeText(v.mid(1));
            EditorKey(d, pf::vbKeyReturn);
            line << v;
        }
        rows << line.join('\t');
    }
    const qint64 typed = t.elapsed();
    for (int run = 1; run <= 16; ++run) EXPECT_EQ(g.TextMatrix(run + 1, 12), QString::number(run * 100 + 12));
    // The same values pasted over the blocks of level 1 (columns 1..10) after a clear.
    Select(g, 2, 1, 17, 10);
    d.Toolbar2.clickButton(QStringLiteral("CUT"));
    QStringList block;
    for (int run = 1; run <= 16; ++run) block << rows[run - 1].split('\t').mid(0, 10).join('\t');
    pf::Clipboard::SetText(block.join("\r\n") + "\r\n");
    t.restart();
    d.Toolbar2.clickButton(QStringLiteral("PASTE"));
    const qint64 pasted = t.elapsed();
    EXPECT_EQ(g.TextMatrix(17, 10), "1610");
    std::printf("480 cells typed in %lld ms (%.2f ms a cell), a 160-cell block pasted in %lld ms\n",
                (long long)typed, typed / 480.0, (long long)pasted);
}

// 16 runs x 2 outer levels x 1000 samples: 32,000 values. The read reports its progress
// along the file; a cancel half-way leaves the sheet and its file as they were and says
// nothing; a read to the end puts every value of the file on the sheet.
TEST_F(DataScreen, ALargeSheetsReadShowsItsProgressAndACancelLeavesTheSheet)
{
    frm5DBfForm& d = ShowSheet({1, 1000, false, 2});
    pf::MSFlexGrid& g = d.Fgrid;
    ASSERT_EQ(g.Cols(), 2003);
    const auto cells = [&g] {
        std::vector<QString> all;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) all.push_back(g.TextMatrix(r, c));
        return all;
    };
    for (int r = 2; r < 18; ++r)
        for (int c = 1; c < g.Cols(); ++c)
            if (c % 1001 != 0) g.setTextMatrix(r, c, QString::number(r * 10000 + c));
    const QString own = Temp("own-large.txt"), other = Temp("other-large.txt");
    d.Myfile = own;
    ASSERT_TRUE(d.FileWrite());
    const std::vector<QString> written = cells();
    ASSERT_TRUE(QFile::copy(own, other));
    g.setTextMatrix(5, 500, "keep");
    const std::vector<QString> before = cells();

    std::vector<qint64> done;
    qint64 total = 0;
    pf::LongWorkScript::setHook([&](pf::LongWork&, qint64 at, qint64 all) {
        done.push_back(at);
        total = all;
        return at * 2 >= all;
    });
    pf::FileDialogScript::answer(other);
    d.Toolbar2.clickButton(QStringLiteral("OPEN"));
    ASSERT_GE(done.size(), 3u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_GT(done[done.size() - 2], 0);
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(d.Myfile, own);
    EXPECT_TRUE(cells() == before);

    done.clear();
    pf::LongWorkScript::setHook([&](pf::LongWork&, qint64 at, qint64 all) {
        done.push_back(at);
        total = all;
        return false;
    });
    pf::FileDialogScript::answer(other);
    d.Toolbar2.clickButton(QStringLiteral("OPEN"));
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(d.Myfile, other);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back(), total);
    EXPECT_TRUE(cells() == written);
    EXPECT_EQ(g.TextMatrix(5, 500), QString::number(50500));
}

// ---------------------------------------------------------------- what shows of the sheet

namespace {

struct ScreenSize {
    const char* name;
    double width, height;
};
const ScreenSize kScreens[] = {{"1280x1024", 19200, 15360}, {"1024x768", 15360, 11520}};

struct ScreenOverride {
    explicit ScreenOverride(const ScreenSize& s) { pf::setScreenSizeOverride(s.width, s.height); }
    ~ScreenOverride() { pf::setScreenSizeOverride(0, 0); }
};

// The classified sheet (計量分類値 or counted classes) of `classes` classes, `samples`
// samples and `outerLevels` levels of R.
frm5DBfForm& ShowClassifiedSheet(int classes, int samples, int outerLevels)
{
    ShowSheet({1, samples, false, outerLevels});
    basKRBnRui::ClassifiedMode = -1;
    basKRBnRui::ClassCount = int16_t(classes);
    basKRBnRui::SampleCount = int16_t(samples);
    frm5DBf.unload();
    frm5DBf->Show();
    return *frm5DBf;
}

} // namespace

// For every kind of data, with and without R, on both displays: no label lies over another
// label or a control (the plan group's "計画" on the toolbar is its designed place), and the
// sheet stands whole above the hint "（個々の画面の保存はメニュより行って下さい）" and the
// button beside it, its scroll bars inside its frame.
TEST_F(DataScreen, TheSheetStandsWholeAboveTheHintForEveryKindOfData)
{
    struct Kind {
        const char* name;
        Plan plan;
        int classifiedClasses;  // 0: not classified
    };
    const Kind kinds[] = {
        {"measured, 3 samples", {1, 3}, 0},
        {"measured, 2 samples, R at 2", {1, 2, false, 2}, 0},
        {"measured, 5 samples, R at 3", {1, 5, false, 3}, 0},
        {"measured, varying samples, R at 2", {1, 4, true, 2}, 0},
        {"two classes", {2, 10}, 0},
        {"two classes, R at 3", {2, 10, false, 3}, 0},
        {"4 classes", {4, 10}, 0},
        {"4 classes, R at 3", {4, 10, false, 3}, 0},
        {"classified, 3 classes, 2 samples", {1, 2}, 3},
        {"classified, 4 classes, 2 samples, R at 3", {1, 2, false, 3}, 4},
        {"classified, 3 classes, 3 samples, R at 2", {1, 3, false, 2}, 3},
    };
    for (const ScreenSize& s : kScreens)
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(s.name) + ", " + k.name);
            ScreenOverride screen(s);
            frm5DBfForm& d = k.classifiedClasses ? ShowClassifiedSheet(k.classifiedClasses, k.plan.samples, k.plan.outerLevels)
                                                 : ShowSheet(k.plan);
            testsupport::settle();
            QStringList over = layoutcheck::LabelsOverOthers(d);
            over.removeIf([](const QString& pair) { return pair.contains(QStringLiteral("lblKEIHyoji")); });
            EXPECT_EQ(over.join(", "), QString());
            const QRect sheet = layoutcheck::ShownRect(d.Frame1), grid = layoutcheck::ShownRect(d.Fgrid);
            const QRect hint = layoutcheck::ShownRect(d.lblKeiKaku), button = layoutcheck::ShownRect(d.Command2);
            ASSERT_FALSE(sheet.isEmpty());
            EXPECT_TRUE(sheet.contains(grid));
            EXPECT_TRUE(layoutcheck::ShownRect(d.Frame2).contains(sheet));
            EXPECT_LE(sheet.bottom(), hint.top());
            EXPECT_FALSE(sheet.intersects(button));
            EXPECT_TRUE(layoutcheck::CaptionFits(d.lblKeiKaku));
            EXPECT_GE(sheet.top(), layoutcheck::ShownRect(d.LabelJmei).bottom());
            basKRBnRui::ClassifiedMode = 0;
        }
}

// "直交表変換確認" shows the array screen over the data screen alone: the data screen waits,
// and what the array screen opens (its print window, the help) takes input.
TEST_F(DataScreen, TheArrayScreenItShowsWaitsOverItAlone)
{
    frm5DBfForm& d = ShowSheet(Plan{});
    bool looked = false;
    testsupport::onceWhen([] { return frm3Ck.loaded() && frm3Ck->Visible(); },
                          [&] {
                              looked = true;
                              EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                              EXPECT_FALSE(d.window()->isEnabled());
                              EXPECT_TRUE(frm3Ck->window()->isEnabled());
                              frm3Ck->Hide();
                          });
    d.Command2_Click();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(d.window()->isEnabled());
}
