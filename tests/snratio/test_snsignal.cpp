// The signal of the dynamic characteristics: R's level values as the level-value table in
// force holds them. Typed on the level-value screen (an edit Esc left is not in force, one
// the back button left is), read with a plan from its file on a new start with the
// level-value screen never shown, and as functions of the table alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "datasheet/frm5DBf.h"
#include "platform/commondialog.h"
#include "platform/flexgrid.h"
#include "platform/flexgridview.h"
#include "platform/msgbox.h"
#include "shell/frm0Start.h"
#include "snratio/SnSignal.h"
#include "snratio/frmSnRatio.h"
#include "snratiotest.h"

using namespace snratiotest;

namespace {

// Types `text` into cell (row, col) of the level-value table as the user does, then the
// key `end` on the editor (Return stores the cell, Escape leaves it).
void TypeLevel(int row, int col, const QString& text, Qt::Key end)
{
    frm2SujHyokiForm& f = *frm2SujHyoki;
    pf::MSFlexGrid& g = f.SujFlxGrid;
    g.setRow(row);
    g.setCol(col);
    g.view()->setFocus();
    testsupport::settle();
    testsupport::typeCharacters(g.view(), text);
    testsupport::settle();
    ASSERT_TRUE(f.txtForEdit.Visible());
    QTest::keyClick(f.txtForEdit.widget(), end);
    testsupport::settle();
}

// Run 1's β at signal values M1 and M2, the formula written again: the case's two samples
// at M1, the same plus 5 at M2 (PlanCase2's second level of R).
double BetaOfRun1(double m1, double m2)
{
    const std::array<QStringList, 16> data = Case2Data();
    const double y0 = pf::Val(data[0][0]), y1 = pf::Val(data[0][1]);
    return (m1 * (y0 + y1) + m2 * (y0 + y1 + 10)) / (2 * m1 * m1 + 2 * m2 * m2);
}

// The window's 動特性（ゼロ点比例） chosen afresh (after another characteristic): its run 1's β.
std::optional<double> ZeroPointBetaOfRun1(frmSnRatioForm& w)
{
    w.Option1[5].setValue(true);
    w.Option1[4].setValue(true);
    if (!w.Values()) return std::nullopt;
    return w.Values()->ratios.runs[0].beta;
}

} // namespace

TEST(SnSignal, TheLevelValuesTypedOnTheLevelScreenAreTheSignalAndABackKeepsThem)
{
    PlanCase2(2);
    frm2SujHyoki->Show();
    TypeLevel(16, 2, QStringLiteral("1"), Qt::Key_Return);
    TypeLevel(16, 3, QStringLiteral("3"), Qt::Key_Return);
    frm5DBf->Show();
    frmSnRatioForm& w = OpenWindow();
    const std::optional<double> typed = ZeroPointBetaOfRun1(w);
    ASSERT_TRUE(typed);
    EXPECT_NEAR(*typed, BetaOfRun1(1, 3), 1e-12);

    // An edit of R's second value on the level screen, then its back button: what is in
    // force is the table as the edit left it (Esc stores nothing, Return stores).
    const struct {
        const char* typed;
        Qt::Key end;
        double m2;
    } edits[] = {{"7", Qt::Key_Escape, 3}, {"5", Qt::Key_Return, 5}, {"9", Qt::Key_Escape, 5}};
    for (const auto& e : edits) {
        frm2SujHyoki->Show();
        TypeLevel(16, 3, QString::fromUtf8(e.typed), e.end);
        Press(frm2SujHyoki->cmdBack);
        ASSERT_FALSE(frm2SujHyoki->Visible());
        ASSERT_TRUE(frm3Ck->Visible());
        frm5DBf->Show();
        const std::optional<double> beta = ZeroPointBetaOfRun1(w);
        ASSERT_TRUE(beta) << e.typed;
        EXPECT_NEAR(*beta, BetaOfRun1(1, e.m2), 1e-12) << e.typed;
    }
    pf::DialogScript::clear();
}

TEST(SnSignal, APlanReadOnANewStartGivesTheSignalWithTheLevelScreenNeverShown)
{
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.txt")), data = dir.filePath(QStringLiteral("data.txt"));
    PlanCase2(2);
    frm2SujHyoki->Show();
    TypeLevel(16, 2, QStringLiteral("2"), Qt::Key_Return);
    TypeLevel(16, 3, QStringLiteral("6"), Qt::Key_Return);
    frm5DBf->Show();
    SaveStudy(plan, data);

    // A new start: 解析 on the start page, the plan called up and its data read.
    testsupport::resetForTest();
    ASSERT_FALSE(frm2SujHyoki.loaded());
    frm0Start->Show();
    frm0Start->cmdJikkou.Click();
    frm5DBfForm& d = *frm5DBf;
    ASSERT_TRUE(d.Visible());
    pf::FileDialogScript::answer(plan);
    d.cmdYobidashi_Click();
    ASSERT_EQ(d.PlanFileName(), plan);
    frm5DBfForm& sheet = *frm5DBf;
    pf::FileDialogScript::answer(data);
    sheet.FileItems_Click(1);
    ASSERT_EQ(sheet.Layout().outerLevels, 2);
    EXPECT_FALSE(frm2SujHyoki.object().Visible());
    EXPECT_EQ(basSuj::TableInForce().text(16, 2), "2");
    EXPECT_EQ(basSuj::TableInForce().text(16, 3), "6");

    frmSnRatioForm& w = OpenWindow();
    const std::optional<double> beta = ZeroPointBetaOfRun1(w);
    ASSERT_TRUE(beta) << (pf::DialogScript::prompts().empty() ? "" : pf::DialogScript::prompts().back().toStdString());
    EXPECT_NEAR(*beta, BetaOfRun1(2, 6), 1e-12);
    EXPECT_FALSE(frm2SujHyoki.object().Visible());
    pf::DialogScript::clear();
}

// The signal as a function of the level table alone: the level-value screen is never
// loaded. R's row is the first from row 16 on whose symbol is R; the values an SN study
// keeps are row 16's up to the first empty cell.
TEST(SnSignal, TheSignalIsAFunctionOfTheLevelTableAlone)
{
    const struct {
        const char* name;
        int rows, cols;
        std::vector<std::vector<const char*>> cells;  // rows from 16: symbol, name, values...
        int levels;
        QStringList signal, kept;
    } cases[] = {
        {"R's row", 20, 7, {{"R", "気温", "1", "3", "5", "x"}}, 2, {"1", "3"}, {"1", "3", "5", "x"}},
        {"fewer cells than levels", 20, 4, {{"R", "", "1", "3"}}, 3, {"1", "3"}, {"1", "3"}},
        {"R's symbol with spaces", 20, 5, {{" R ", "", "10", "20", "30"}}, 3, {"10", "20", "30"}, {"10", "20", "30"}},
        {"no R: the values kept", 19, 6, {{"", "", "2", "4", "", "8"}}, 2, {}, {"2", "4"}},
        {"an empty first value", 19, 6, {{"", "", " ", "4"}}, 2, {}, {}},
        {"R's row further down", 22, 5, {{"", "", "", ""}, {"R", "", "7", "8"}}, 2, {"7", "8"}, {}},
        {"no row 16", 16, 6, {}, 2, {}, {}},
        {"no table", 0, 0, {}, 2, {}, {}},
    };
    for (const auto& c : cases) {
        pf::FlexGridModel grid;
        grid.setRows(std::max(c.rows, 1));
        grid.setCols(std::max(c.cols, 1));
        for (size_t r = 0; r < c.cells.size(); ++r)
            for (size_t col = 0; col < c.cells[r].size(); ++col)
                grid.setTextMatrix(16 + int(r), int(col), QString::fromUtf8(c.cells[r][col]));
        basSuj::TakeTable(grid);
        if (c.rows == 0) basSuj::ForgetTable();
        EXPECT_EQ(snstudy::SignalTextsOf(basSuj::TableInForce(), c.levels), c.signal) << c.name;
        EXPECT_EQ(snstudy::KeptSignalTextsOf(basSuj::TableInForce()), c.kept) << c.name;
    }
    EXPECT_FALSE(frm2SujHyoki.exists());
}
