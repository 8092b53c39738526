// The array screen: its design, the row window, the run lists and the relabelling of
// multi-level groups, the buttons and the print preview.
#include <QWidget>
#include <random>

#include "lineargraph/basL16Only.h"
#include "arraytest.h"
#include "platform/pointer.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "guidance/basCase16.h"
#include "guidance/frmTip3c.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "shell/basApi.h"

using namespace arraytest;

namespace {

bool RunShown(int r)
{
    bool all = frm3Ck->Label2[r].Visible();
    for (int c = 0; c < 15; ++c) all = all && frm3Ck->LevelLabel(r, c).Visible();
    return all;
}

bool RunHidden(int r)
{
    bool none = !frm3Ck->Label2[r].Visible();
    for (int c = 0; c < 15; ++c) none = none && !frm3Ck->LevelLabel(r, c).Visible();
    return none;
}

// A 4-level column at index 0 and an 8-level column at index 3, marked and listed.
void LayMultiLevelColumns()
{
    SetColumn(0, kFourLevels);
    SetColumn(1, QStringLiteral("................"));
    SetColumn(2, QStringLiteral("................"));
    SetColumn(3, kEightLevels);
    basJKD2::MultiLevelColumnMarks[0] = 4;
    basJKD2::MultiLevelColumnMarks[3] = 8;
    frm3Ck->SerchLnumBer();
}

} // namespace

TEST_F(ArrayScreenTest, DesignShowsTheStandardArrayWithItsLegendAndButtons)
{
    frm3CkForm& f = *frm3Ck;
    EXPECT_EQ(f.Caption(), QStringLiteral("直交表 "));
    EXPECT_EQ(f.Label5.Caption(), QStringLiteral("Ｌ１６"));
    EXPECT_EQ(f.Label6[0].Caption(), QStringLiteral("因子記号と列番号"));
    EXPECT_EQ(f.Label6[2].Caption(), QStringLiteral("実験ＮＯ"));
    EXPECT_EQ(f.Command1.ToolTipText(), QStringLiteral("水準値入力画面へ"));
    EXPECT_EQ(f.Command3.Caption(), QStringLiteral("分割パターン"));
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.YosiMuki, 1);
    EXPECT_EQ(f.Picture1.Width(), 5500);
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(f.Text1[c].Text(), QString(QChar('A' + c)));
        EXPECT_EQ(f.Label1[c].Caption(), QString::number(c + 1));
        EXPECT_EQ(f.LevelLabel(3, c).Left(), 840 + 600 * c);
    }
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(f.LevelLabel(r, 0).BackColor(), r % 2 == 0 ? pf::RGB(224, 224, 224) : pf::vbWindowBackground);
        EXPECT_EQ(f.LevelLabel(r, 14).Caption(), QString::number(basCyk16::StandardLevel(r, 14)));
    }
    EXPECT_EQ(f.Frame1.Left(), 0);
    EXPECT_NEAR(f.Frame1.Width(), f.Width(), 15);  // the window size is whole pixels
    EXPECT_EQ(f.LabelJmei.Top(), 150);
    EXPECT_EQ(f.VScroll1.Left(), f.Label3.Left() - f.VScroll1.Width());
    EXPECT_EQ(f.StatusBar1.Panels(1).Text, QStringLiteral("画面のヘルプはＦ１キーを押してください"));
    EXPECT_EQ(f.StatusBar1.Panels(2).Text, QStringLiteral("水準値の変更方法が表示されます"));
    EXPECT_EQ(f.FileItem(2).Caption(), QStringLiteral("上書き(&S)"));
    EXPECT_EQ(f.PrintItem(1).Caption(), QStringLiteral("印刷位置調整(&V)"));
    EXPECT_EQ(f.Toolbar2.Buttons("OPEN").ToolTipText, QStringLiteral("ファイルを開きます"));
    EXPECT_EQ(f.Toolbar2.Buttons("SAVE").ToolTipText, QStringLiteral("保存します"));
    EXPECT_EQ(f.Toolbar2.Buttons("PRINT").ToolTipText, QStringLiteral("印刷します"));
}

TEST_F(ArrayScreenTest, RowWindowShowsEightRunsAndScrollsAtPitch350)
{
    frm3CkForm& f = *frm3Ck;
    for (int r = 0; r < 8; ++r) EXPECT_TRUE(RunShown(r)) << r;
    for (int r = 8; r < 16; ++r) EXPECT_TRUE(RunHidden(r)) << r;

    f.VScroll1.setValue(8);
    for (int r = 0; r < 8; ++r) EXPECT_TRUE(RunHidden(r)) << r;
    for (int r = 8; r < 16; ++r) EXPECT_TRUE(RunShown(r)) << r;
    EXPECT_EQ(f.Label2[8].Top(), 1410);
    EXPECT_EQ(f.LevelLabel(15, 7).Top(), 1410 + 350 * 7);

    f.VScroll1.setValue(0);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(f.Label2[r].Top(), 1410 + 350 * r);
        EXPECT_EQ(RunShown(r), r < 8) << r;
    }
    f.VScroll1.setValue(3);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(RunShown(r), r >= 3 && r <= 10) << r;
}

TEST_F(ArrayScreenTest, ScrollReArmsConfirmAndTakesTheFocus)
{
    frm3CkForm& f = *frm3Ck;
    f.Command3.SetFocus();
    // Confirmed: the next button is the one to press.
    f.cmdKakutei_Click();
    ASSERT_TRUE(f.Command1.Enabled());
    ASSERT_FALSE(f.cmdKakutei.Enabled());
    f.VScroll1.setValue(1);
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.cmdKakutei.BackColor(), pf::RGB(255, 141, 241));
    EXPECT_EQ(f.window()->focusWidget(), f.cmdKakutei.widget());
}

TEST_F(ArrayScreenTest, RunListsNameTheRunsOfLevelsTwoToEight)
{
    LayMultiLevelColumns();
    frm3CkForm& f = *frm3Ck;
    EXPECT_EQ(f.RunsAtLevel(3, 0), (std::vector<int>{8, 9, 10, 11}));
    EXPECT_EQ(f.RunsAtLevel(5, 3), (std::vector<int>{8, 9}));
    EXPECT_EQ(f.RunsAtLevel(8, 3), (std::vector<int>{14, 15}));
    // Level 1 and empty cells are in no list; a two-level column lists its level 2.
    EXPECT_TRUE(f.RunsAtLevel(2, 1).empty());
    EXPECT_EQ(f.RunsAtLevel(2, 7).size(), 8u);
    EXPECT_TRUE(f.RunsAtLevel(5, 0).empty());
}

TEST_F(ArrayScreenTest, FourLevelGroupWalksItsLevelsOnRepeatedClicks)
{
    LayMultiLevelColumns();
    frm3CkForm& f = *frm3Ck;
    f.cmdKakutei_Click();  // confirmed: a click re-arms the confirm button
    const QString expected[] = {"1", "2", "3", "4", "1"};
    for (int i = 0; i < 5; ++i) {
        f.lblSjn[0]->Click(9);  // a run of the group listed under level 3
        for (int r = 8; r < 12; ++r) EXPECT_EQ(f.LevelLabel(r, 0).Caption(), expected[i]) << i;
        EXPECT_EQ(ColumnText(0).left(8), QStringLiteral("11112222")) << i;
        if (i == 3) {
            EXPECT_EQ(f.LevelClickCount(), 0);
        }
    }
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    // The lists are kept: the relabelled group is still the group of level 3.
    EXPECT_EQ(f.RunsAtLevel(3, 0), (std::vector<int>{8, 9, 10, 11}));
}

TEST_F(ArrayScreenTest, ClicksOnTwoLevelColumnsAdvanceTheSharedCounter)
{
    LayMultiLevelColumns();
    frm3CkForm& f = *frm3Ck;
    const QString before = ColumnText(7);
    for (int i = 0; i < 3; ++i) f.lblSjn[7]->Click(i);
    EXPECT_EQ(ColumnText(7), before);
    EXPECT_EQ(f.LevelClickCount(), 3);
    f.lblSjn[0]->Click(13);  // the group of level 4
    EXPECT_EQ(ColumnText(0), QStringLiteral("1111222233334444"));
    EXPECT_EQ(f.LevelClickCount(), 0);
    f.lblSjn[0]->Click(5);
    EXPECT_EQ(ColumnText(0), QStringLiteral("1111111133334444"));
}

TEST_F(ArrayScreenTest, EightLevelColumnRelabelsExactlyTheClickedPair)
{
    LayMultiLevelColumns();
    frm3CkForm& f = *frm3Ck;
    f.lblSjn[3]->Click(0);  // run 1 is of level 1: in no list
    EXPECT_EQ(ColumnText(3), kEightLevels);
    f.lblSjn[3]->Click(9);  // the pair of level 5, counter now 2
    EXPECT_EQ(ColumnText(3), QStringLiteral("1122334422667788"));
}

// However the counter was driven by clicks elsewhere, a group never gets a level
// outside 1..k of its own column.
TEST_F(ArrayScreenTest, RelabelledLevelsStayWithinTheColumnsRange)
{
    LayMultiLevelColumns();
    frm3CkForm& f = *frm3Ck;
    for (int i = 0; i < 6; ++i) f.lblSjn[3]->Click(2);  // 8-level column: counter up to 6
    f.lblSjn[0]->Click(9);  // counter 7 is wrapped to 3 for a 4-level column
    EXPECT_EQ(ColumnText(0).mid(8, 4), QStringLiteral("3333"));

    std::mt19937 rng(7);
    const int columns[] = {0, 3, 5, 9};
    for (int step = 0; step < 300; ++step) {
        const int c = columns[rng() % 4];
        f.lblSjn[size_t(c)]->Click(int(rng() % 16));
        for (int r = 0; r < 16; ++r) {
            const int l0 = f.LevelLabel(r, 0).Caption().toInt();
            const int l3 = f.LevelLabel(r, 3).Caption().toInt();
            ASSERT_TRUE(l0 >= 1 && l0 <= 4) << "step " << step << " run " << r << " " << l0;
            ASSERT_TRUE(l3 >= 1 && l3 <= 8) << "step " << step << " run " << r << " " << l3;
        }
    }
}

TEST_F(ArrayScreenTest, StaleMarkOfAnEarlierGraphLetsNoTwoLevelColumnBeRelabelled)
{
    GraphForm& g = *frm2Stz2L;
    // The 8-level factor takes boxes 0, 1, 3..6 first; "4A" is then written into one of them.
    g.Text1[2].setText(QStringLiteral("8B"));
    g.Text1[3].setText(QStringLiteral("4A"));
    basJKD2::MarkMultiLevelColumns(g.View());
    EXPECT_EQ(basJKD2::MultiLevelColumnMarks[3], 4);
    EXPECT_EQ(basJKD2::MultiLevelColumnMarks[2], 8);
    EXPECT_EQ(basJKD2::MultiLevelColumnMarks[0], 0);
    // The graph changed: column 4 holds a two-level factor now.
    g.Text1[3].setText(QStringLiteral("A"));
    basJKD2::MarkMultiLevelColumns(g.View());
    EXPECT_EQ(basJKD2::MultiLevelColumnMarks[3], 0);
    EXPECT_EQ(basJKD2::MultiLevelColumnMarks[2], 8);
    frm3Ck->SerchLnumBer();
    const QString before = ColumnText(3);
    for (int i = 0; i < 3; ++i) frm3Ck->lblSjn[3]->Click(8);
    EXPECT_EQ(ColumnText(3), before);
}

// A relabel starts from the screen: a working table turned into numbers (empty levels
// become 0) or left stale does not leak onto the screen.
TEST_F(ArrayScreenTest, RelabelDoesNotWriteAStaleWorkingTableBack)
{
    LayMultiLevelColumns();
    basCyk16::ReadArrayScreen();
    basCyk16::ArrayLevelsToNumbers();
    basCyk16::ArrayLevels[0][10] = QStringLiteral("9");
    frm3Ck->lblSjn[0]->Click(9);
    EXPECT_EQ(ColumnText(1), QStringLiteral("................"));
    EXPECT_EQ(frm3Ck->LevelLabel(0, 10).Caption(), QStringLiteral("1"));
}

TEST_F(ArrayScreenTest, BackButtonReArmsConfirmAndShowsTheGraphScreen)
{
    frm3CkForm& f = *frm3Ck;
    f.cmdKakutei_Click();
    basL16Only::CurrentGraphForm = &frm2Stz2L_4.object();
    basApi::DemoCase = 1;
    f.cmdBack_Click();
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(frm2Stz2L_4->Visible());
    EXPECT_EQ(basApi::DemoCase, 0);
}

// Before any graph was chosen (a plan begun on the array screen) "◀" goes to the graph
// selection, loading it.
TEST_F(ArrayScreenTest, BackButtonWithoutAGraphShowsTheGraphSelection)
{
    frm1SseLect.unload();
    basL16Only::CurrentGraphForm = nullptr;
    frm3CkForm& f = *frm3Ck;
    f.cmdBack_Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(frm1SseLect.loaded());
    EXPECT_TRUE(frm1SseLect->Visible());
}

// "確定" builds the level-value table from the confirmed array: one row per column plus
// the heading and filler rows, one column per level of the largest factor.
TEST_F(ArrayScreenTest, ConfirmBuildsTheLevelValueTable)
{
    frm2SujHyoki.unload();
    basSuj::LevelGridRows = 0;
    basSuj::LevelGridCols = 0;
    frm3Ck->cmdKakutei_Click();
    ASSERT_TRUE(frm2SujHyoki.loaded());
    EXPECT_EQ(basSuj::LevelGridRows, 19);
    EXPECT_EQ(basSuj::LevelGridCols, 5);
    EXPECT_EQ(frm2SujHyoki->SujFlxGrid.TextMatrix(0, 2), QStringLiteral("水準1"));
    EXPECT_EQ(frm2SujHyoki->SujFlxGrid.TextMatrix(0, 4), QStringLiteral("適用"));
}

TEST_F(ArrayScreenTest, ConfirmThenNextShowsTheLevelValuesAndReArmsConfirm)
{
    frm3CkForm& f = *frm3Ck;
    f.cmdKakutei_Click();
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_EQ(f.window()->focusWidget(), f.Command1.widget());
    basApi::DemoCase = 2;
    f.Command1_Click();
    EXPECT_TRUE(frm2SujHyoki->Visible());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_TRUE(frm2SujHyoki->Timer1.Enabled());
    basApi::DemoCase = 0;
}

TEST_F(ArrayScreenTest, PreviewTogglesOrientationAndMovesOffsetsByOne)
{
    frm3CkForm& f = *frm3Ck;
    f.PrintItem(1).click();
    EXPECT_TRUE(f.PreviewShown());
    EXPECT_FALSE(f.Frame1.Visible());
    EXPECT_FALSE(f.Toolbar2.Visible());
    EXPECT_TRUE(f.Toolbar1.Visible());
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_EQ(f.Command2.BackColor(), pf::RGB(255, 141, 241));
    EXPECT_GT(f.PreviewScale(), 0);
    // A portrait page: taller than wide.
    EXPECT_GT(f.Picture1.Height(), f.Picture1.Width());
    // The table's top: the study name above it starts at the paper's edge.
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("1.0cm"));

    f.CmdMuki.Click();
    EXPECT_EQ(f.YosiMuki, 2);
    EXPECT_GT(f.Picture1.Width(), f.Picture1.Height());
    f.CmdMuki.Click();
    EXPECT_EQ(f.YosiMuki, 1);
    f.YosiMuki = 3;
    const double w = f.Picture1.Width();
    f.CmdMuki.Click();
    EXPECT_EQ(f.YosiMuki, 3);
    EXPECT_EQ(f.Picture1.Width(), w);
    f.YosiMuki = 1;

    f.cmdMigi.Click();
    f.cmdMigi.Click();
    f.cmdHidari.Click();
    EXPECT_EQ(f.Hidari, 1);
    f.cmdShita.Click();
    f.cmdShita.Click();
    EXPECT_EQ(f.JyouGe, 2);
    EXPECT_EQ(f.Text2.Text(), QStringLiteral("2.8cm"));
    f.cmdUE.Click();
    EXPECT_EQ(f.JyouGe, 1);

    f.Command2.Click();
    EXPECT_FALSE(f.PreviewShown());
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_TRUE(f.Toolbar2.Visible());
    EXPECT_FALSE(f.Toolbar1.Visible());
    EXPECT_FALSE(f.Picture1.Visible());
    // Offsets and orientation survive the preview.
    EXPECT_EQ(f.Hidari, 1);
    EXPECT_EQ(f.JyouGe, 1);
}

TEST_F(ArrayScreenTest, ANewLoadStartsWithoutPatternOffsetsOrCounter)
{
    LayMultiLevelColumns();
    frm3CkForm& f = *frm3Ck;
    f.lblSjn[5]->Click(0);
    f.Command3.setEnabled(true);
    f.Command3_Click();
    f.Hidari = 3;
    f.JyouGe = -2;
    f.YosiMuki = 2;
    ASSERT_TRUE(frm3Ck.unload());
    frm3CkForm& g = *frm3Ck;
    EXPECT_EQ(g.BuN, 0);
    EXPECT_EQ(g.Hidari, 0);
    EXPECT_EQ(g.JyouGe, 0);
    EXPECT_EQ(g.YosiMuki, 1);
    EXPECT_EQ(g.LevelClickCount(), 0);
    EXPECT_TRUE(g.RunsAtLevel(2, 7).empty());
    EXPECT_FALSE(g.LblBnks.exists(1));
    EXPECT_EQ(ColumnText(0), QStringLiteral("1111111122222222"));
}

TEST_F(ArrayScreenTest, TopOfTheFileMenuClosesThePlanningScreensFromThisOne)
{
    frm3Ck->FileItem(5).click();
    EXPECT_FALSE(frm3Ck.loaded());
    EXPECT_FALSE(pf::App::endRequested());
}

TEST_F(ArrayScreenTest, HelpMenuShowsTheVersionBox)
{
    frm3Ck->HelpItem(4).click();
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::DialogScript::records()[0].prompt.startsWith(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ")));
}

TEST_F(ArrayScreenTest, RightClickShowsTheCaseStudyGuideOfThisStep)
{
    basCase16::GuideCase = 1;
    frm3Ck->userMouseDown(1, 0, 100, 100);
    EXPECT_TRUE(pf::DialogScript::records().empty());
    frm3Ck->userMouseDown(2, 0, 100, 100);
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt,
              QStringLiteral("表示された直交表を確認、印刷します。:ここでは必要ありません。"));
    basCase16::GuideCase = 0;
}

TEST_F(ArrayScreenTest, OnePointMenuShowsTheTipsWindow)
{
    frm3Ck->KomentoHyouji.click();
    EXPECT_TRUE(frmTip3c.loaded());
    EXPECT_TRUE(frmTip3c->Visible());
    frmTip3c.unload();
}

// The demonstration clicks "確定" and then the next button, one step per tick, and
// switches itself off; it does nothing while no case is demonstrated.
TEST_F(ArrayScreenTest, DemonstrationConfirmsAndMovesOnThenStops)
{
    frm2SujHyoki.unload();
    frm3CkForm& f = *frm3Ck;
    pf::Pointer::clearLog();
    f.Timer1.setEnabled(true);
    f.Timer1.tick();
    f.Timer1.tick();
    f.Timer1.tick();
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    basApi::DemoCase = 1;
    for (int i = 0; i < 3; ++i) f.Timer1.tick();
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_FALSE(frm2SujHyoki.loaded() && frm2SujHyoki->Visible());
    for (int i = 0; i < 3; ++i) f.Timer1.tick();
    EXPECT_TRUE(frm2SujHyoki->Visible());
    EXPECT_TRUE(frm2SujHyoki->Timer1.Enabled());
    // Three idle ticks end the script of 9 ticks.
    for (int i = 0; i < 3; ++i) f.Timer1.tick();
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.DemoStep(), 0);
    // The pointer went to "確定" and clicked it, then the same on the next button.
    EXPECT_EQ(pf::Pointer::trail(), (std::vector<QString>{QStringLiteral("point frm3Ck.cmdKakutei"),
                                                          QStringLiteral("click frm3Ck.cmdKakutei"),
                                                          QStringLiteral("point frm3Ck.Command1"),
                                                          QStringLiteral("click frm3Ck.Command1")}));
    frm2SujHyoki->Timer1.setEnabled(false);
    basApi::DemoCase = 0;
}
