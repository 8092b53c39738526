// The level values in force: the level-value table as its screen last built, edited, read
// or had restored, held beside the plan's level cells for whoever must know them; a typed
// edit counts once it is stored in its cell, and the table goes with the screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <functional>

#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/clipboard.h"
#include "platform/flexgridview.h"
#include "platform/msgbox.h"
#include "shell/mdlDeclare.h"

using namespace levels;

namespace {

class LevelsInForceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlDeclare::OuterFactorDf = 2;
        GraphForm& g = ChooseGraph(1);
        FillAllFactors(g);
        g.Fgrid.setTextMatrix(16, 2, QStringLiteral("気温"));
        basSuj::BuildLevelGrid();
        frm2SujHyoki->Show();
        testsupport::settle();
    }
    frm2SujHyokiForm& form() { return *frm2SujHyoki; }
    pf::MSFlexGrid& grid() { return form().SujFlxGrid; }
    QWidget* view() { return grid().view(); }
    void select(int row, int col, int rowSel = -1, int colSel = -1)
    {
        grid().setRow(row);
        grid().setCol(col);
        grid().setRowSel(rowSel < 0 ? row : rowSel);
        grid().setColSel(colSel < 0 ? col : colSel);
        view()->setFocus();
        testsupport::settle();
    }
    // Typed into a cell as the user types, the editor left open.
    void type(int row, int col, const QString& text)
    {
        select(row, col);
        testsupport::typeCharacters(view(), text);
        testsupport::settle();
        ASSERT_TRUE(form().txtForEdit.Visible());
    }
    void onEditor(Qt::Key key)
    {
        QTest::keyClick(form().txtForEdit.widget(), key);
        testsupport::settle();
    }
};

struct Cell {
    int row, col;
    const char* text;
};

} // namespace

TEST_F(LevelsInForceTest, TheTableInForceFollowsEveryWayItsCellsChange)
{
    const QString file = QDir(TempDir()).filePath(QStringLiteral("levels.txt"));
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<Cell> cells;
    } steps[] = {
        {"built", [] {}, {{0, 2, "水準1"}, {0, 4, "適用"}, {16, 0, "R"}, {16, 1, "気温"}, {16, 2, ""}}},
        {"typed, Return", [&] { type(16, 2, "12"); onEditor(Qt::Key_Return); }, {{16, 2, "12"}}},
        {"typed, Esc", [&] { type(16, 3, "7"); onEditor(Qt::Key_Escape); }, {{16, 3, ""}, {16, 2, "12"}}},
        {"typed, the editor still open", [&] { type(5, 2, "3"); }, {{5, 2, ""}}},
        {"stored by the focus leaving the editor", [&] { view()->setFocus(); testsupport::settle(); }, {{5, 2, "3"}}},
        {"typed, stored by a scroll", [&] { type(2, 2, "8"); grid().setTopRow(3); testsupport::settle(); }, {{2, 2, "8"}}},
        {"pasted",
         [&] {
             select(16, 2, 16, 3);
             pf::Clipboard::SetText(QStringLiteral("4\t6"));
             form().Toolbar2.clickButton("PASTE");
         },
         {{16, 2, "4"}, {16, 3, "6"}}},
        {"cut", [&] { select(16, 3); form().Toolbar2.clickButton("CUT"); }, {{16, 3, ""}, {16, 2, "4"}}},
        {"a level-value file read",
         [&] {
             grid().setTextMatrix(16, 3, QStringLiteral("11"));
             form().Myfile = file;
             ASSERT_TRUE(form().FileWrite());
             grid().setTextMatrix(16, 3, QString());
             ASSERT_TRUE(form().Fileread());
         },
         {{16, 2, "4"}, {16, 3, "11"}}},
        {"rebuilt with a 4-level column",
         [&] {
             SetColumnLevels(0, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
             basSuj::BuildLevelGrid();
         },
         {{0, 5, "水準4"}, {0, 6, "適用"}, {16, 2, "4"}, {16, 3, "11"}}},
    };
    for (const auto& s : steps) {
        s.act();
        const basSuj::LevelTable& t = basSuj::TableInForce();
        EXPECT_EQ(t.rows, grid().Rows()) << s.what;
        EXPECT_EQ(t.cols, grid().Cols()) << s.what;
        for (const Cell& c : s.cells) EXPECT_EQ(t.text(c.row, c.col), QString::fromUtf8(c.text)) << s.what << " " << c.row << "," << c.col;
    }
    EXPECT_TRUE(pf::DialogScript::prompts().empty());

    // The table goes with the screen; a new load holds none until it is built.
    ASSERT_TRUE(frm2SujHyoki.unload());
    EXPECT_EQ(basSuj::TableInForce().rows, 0);
    EXPECT_EQ(basSuj::TableInForce().text(16, 2), "");
    basSuj::BuildLevelGrid();
    EXPECT_EQ(basSuj::TableInForce().text(16, 0), "R");
    EXPECT_EQ(basSuj::TableInForce().text(16, 3), "");
}
