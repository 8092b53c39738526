// The level-value table as assistive technology reads it: a plan with factors A, B and
// C gives a table with the screen's headings as header cells, A's symbol in its row,
// the unused rows not showing; a cell's press action and typing edit the table.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/flexgridview.h"
#include "shell/mdlDeclare.h"

using namespace levels;

TEST(LevelGridAccess, APlanWithFactorsABCIsATableWithTheScreensHeadings)
{
    mdlDeclare::OuterFactorDf = 0;
    GraphForm& g = ChooseGraph(1);
    SetFactor(g, 1, "A", "温度");
    SetFactor(g, 2, "B", "時間");
    SetFactor(g, 4, "C", "圧力");
    basSuj::BuildLevelGrid();
    frm2SujHyoki->Show();
    testsupport::settle();
    pf::MSFlexGrid& grid = frm2SujHyoki->SujFlxGrid;

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.view());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* t = table->tableInterface();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->columnCount(), grid.Cols());
    std::vector<QString> heads;
    for (int c = 0; c < t->columnCount(); ++c)
        heads.push_back(t->cellAt(0, c)->tableCellInterface()->columnHeaderCells().front()->text(QAccessible::Name));
    EXPECT_EQ(heads, (std::vector<QString>{"記号", "因子名", "水準1", "水準2", "適用"}));
    // A's row (the first factor row) and the symbol column.
    int rowA = -1;
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->cellAt(r, 0)->text(QAccessible::Name) == "A") rowA = r;
    ASSERT_GE(rowA, 0);
    EXPECT_EQ(t->cellAt(rowA, 1)->text(QAccessible::Name), "温度");
    EXPECT_FALSE(t->cellAt(rowA, 2)->state().invisible);
    // The rows of the columns without a factor are hidden: a reader is not shown them, and
    // the table's rows are the shown ones in order.
    std::vector<QString> shown, published;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.RowHeight(r) != 0) shown.push_back(grid.TextMatrix(r, 0));
    ASSERT_LT(int(shown.size()), grid.Rows() - 1);
    for (int r = 0; r < t->rowCount(); ++r) published.push_back(t->cellAt(r, 0)->text(QAccessible::Name));
    EXPECT_EQ(published, shown);

    // The press action on A's first level makes it current and fires Click; typing
    // then edits that cell through the screen's editor.
    int clicks = 0;
    grid.Click = [&] { ++clicks; };
    t->cellAt(rowA, 2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const int gridRowA = grid.Row();
    EXPECT_EQ(grid.TextMatrix(gridRowA, 0), "A");
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(grid.view(), Qt::Key_1);
    QWidget* box = frm2SujHyoki->txtForEdit.widget();
    ASSERT_TRUE(frm2SujHyoki->txtForEdit.Visible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), "A 水準1");
    QTest::keyClicks(box, "50");
    QTest::keyClick(box, Qt::Key_Return);
    testsupport::settle();
    EXPECT_EQ(grid.TextMatrix(gridRowA, 2), "150");
    EXPECT_EQ(t->cellAt(rowA, 2)->text(QAccessible::Name), "150");
}
