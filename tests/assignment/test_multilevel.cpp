// Four-, eight-, three- and seven-level factors and nesting entries: what typing them
// does to the boxes and the level table, and the component columns of the analysis.
#include "assignment/basGandS2.h"
#include "assignment/basKogo4suijyun.h"
#include "assignment/basStz4an8S.h"
#include "assignment/basf2InpAsist.h"
#include "fakegraph.h"

using namespace assigntest;

namespace {

class MultiLevelTest : public RulesTest {};

// Builds the same text that Column() returns: the levels of the sixteen runs joined by commas,
// with "." for a run that has no level. A column that begins with ".,.," is therefore taken as
// cleared by the tests below.
QString Runs(std::initializer_list<const char*> levels)
{
    QStringList parts;
    for (const char* l : levels) parts << QString::fromUtf8(l);
    return parts.join(QLatin1Char(','));
}

} // namespace

// A 4-level factor on line box 2 takes up the two points at its ends as well, so both must be
// free. If so, they are hidden; with B in box 0 the entry is emptied and box 1 stays in view.
TEST_F(MultiLevelTest, FourLevelEntryHidesItsEndsOrIsRefused)
{
    FakeGraph g(1, false);
    g.Type(2, QStringLiteral("4A"));
    EXPECT_FALSE(g.Visible(0));
    EXPECT_FALSE(g.Visible(1));
    // -1 means that the 4-level column is still to be written; ApplyFourLevelColumns sets it back
    // to 0.
    EXPECT_EQ(basStz4an8S::state.FourLevelPending, -1);

    FakeGraph h(1, false);
    h.Fill({{0, QStringLiteral("B")}});
    h.Type(2, QStringLiteral("4A"));
    EXPECT_EQ(h.Text(2), QString());
    EXPECT_TRUE(h.Visible(1));
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("因子が既に使用されています。ここでは４水準にできません。"));
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("注意"));
}

// The level comes from the two end columns: (1,1) gives 1, (1,2) gives 2, (2,1) gives 3 and (2,2)
// gives 4. Run 9 has 2 in column 1 and 1 in column 2, so it gets level 3. Afterwards the end
// columns are blanked, since their information now sits in box 2.
TEST_F(MultiLevelTest, ConfirmWritesTheFourLevelColumnAndClears)
{
    FakeGraph g(1, false);
    g.Type(2, QStringLiteral("4A"));
    g.Fill({{4, QStringLiteral("e")}, {5, QStringLiteral("BC")}});
    basStz4an8S::ApplyFourLevelColumns(g);
    EXPECT_EQ(g.Column(2), Runs({"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3", "4", "4", "4", "4"}));
    EXPECT_EQ(g.Column(0), Runs({".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}));
    EXPECT_EQ(g.Column(1), g.Column(0));
    EXPECT_EQ(basStz4an8S::state.FourLevelPending, 0);
    // A second confirm after the entry was typed again still finds the end levels.
    // (typing into the box shows the ends again, as the screens' key-down routine does)
    g.SetText(2, QString());
    g.SetVisible(0, true);
    g.SetVisible(1, true);
    g.Type(2, QStringLiteral("4A"));
    // The first confirm has already blanked columns 1 and 2 on the screen table, so the levels
    // cannot simply be read from there again. The result must be the same nonetheless.
    basStz4an8S::ApplyFourLevelColumns(g);
    EXPECT_EQ(g.Column(2), Runs({"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3", "4", "4", "4", "4"}));

    // The "e" in box 4 and the "BC" in box 5 are cleared by separate routines. Box 3 is empty and
    // visible, and neither routine may touch it.
    basKogo4suijyun::ClearErrorColumns(g);
    basKogo4suijyun::ClearInteractionColumns(g);
    EXPECT_TRUE(g.Column(4).startsWith(QStringLiteral(".,.,")));
    EXPECT_TRUE(g.Column(5).startsWith(QStringLiteral(".,.,")));
    EXPECT_FALSE(g.Column(3).startsWith(QStringLiteral(".")));
    // Box 9 has no text, so being hidden is what gets its column cleared.
    g.SetVisible(9, false);
    basKogo4suijyun::ClearHiddenColumns(g);
    EXPECT_TRUE(g.Column(9).startsWith(QStringLiteral(".,.,")));
}

// An 8-level factor occupies seven columns and can be typed in box 2, which is column 3. On graph
// 1 the group is boxes 0 to 6, on graph 3 it is boxes 0 to 2 and 7 to 10. The six other boxes of
// the group are hidden.
TEST_F(MultiLevelTest, EightLevelGroups)
{
    FakeGraph g(1, false);
    g.Fill({{5, QStringLiteral("C")}});
    g.Type(6, QStringLiteral("8"));
    EXPECT_EQ(g.Text(6), QString());
    EXPECT_EQ(pf::DialogScript::prompts().front(), QStringLiteral("３列でのみ８水準化のインプットが可能です　８Ａ　のように "));
    g.Type(2, QStringLiteral("8A"));
    for (int b : {0, 1, 3, 4, 5, 6}) EXPECT_FALSE(g.Visible(b)) << b;
    // The C that stood in a box of the group is removed together with the box, so no hidden factor
    // remains.
    EXPECT_EQ(g.Text(5), QString());
    EXPECT_TRUE(g.Visible(7));
    basStz4an8S::WriteEightLevelGroup1(g);
    // The level is 1 plus 4, 2 and 1 for a 2 in columns 1, 2 and 4. Run 11 has 2, 1 and 2 there,
    // which gives 1 + 4 + 1 = 6.
    EXPECT_EQ(g.Column(2), Runs({"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "8", "8"}));
    EXPECT_TRUE(g.Column(6).startsWith(QStringLiteral(".,.,")));

    FakeGraph h(3, false);
    h.Type(2, QStringLiteral("8A"));
    for (int b : {0, 1, 7, 8, 9, 10}) EXPECT_FALSE(h.Visible(b)) << b;
    EXPECT_TRUE(h.Visible(3));
    // These are box numbers, so the group stands for columns 1, 2, 3, 8, 9, 10 and 11.
    EXPECT_EQ(basKogo8suijyun::state.EightLevelGroupBoxes, (std::array<int16_t, 7>{0, 1, 2, 7, 8, 9, 10}));
    basStz4an8S::WriteEightLevelGroup2(h);
    // Here the lowest step follows column 9, not column 8, which is why the pairs turn round from
    // run 9 on. Run 9 has 2, 1 and 2 in columns 1, 2 and 9 and gets 1 + 4 + 1 = 6; run 10 has 2, 1
    // and 1 and gets 5.
    EXPECT_EQ(h.Column(2), Runs({"1", "2", "1", "2", "3", "4", "3", "4", "6", "5", "6", "5", "8", "7", "8", "7"}));
    EXPECT_TRUE(h.Column(8).startsWith(QStringLiteral(".,.,")));
}

// Interactions typed next to a 4-level factor, assist off (graph 1: "4A" on line box 2,
// whose ends are boxes 0 and 1).
TEST_F(MultiLevelTest, InteractionNextToAFourLevelFactor)
{
    // "4A" is typed and not just filled in, so that the boxes at its ends are hidden as they would
    // be on the screen.
    auto start = [] {
        auto g = std::make_unique<FakeGraph>(1, false);
        g->Type(2, QStringLiteral("4A"));
        return g;
    };
    auto g = start();
    g->Fill({{3, QStringLiteral("B")}});
    // A takes columns 1 to 3 and B column 4, so their interaction needs the three columns 5, 6 and
    // 7. Typing it in box 4, column 5, claims boxes 5 and 6 too and hides them.
    g->Type(4, QStringLiteral("AB"));
    EXPECT_EQ(g->Text(4), QStringLiteral("AB"));
    EXPECT_FALSE(g->Visible(5));
    EXPECT_FALSE(g->Visible(6));
    EXPECT_TRUE(pf::DialogScript::records().empty());

    auto h = start();
    h->Fill({{3, QStringLiteral("B")}});
    // Box 8 is column 9, outside the columns 5 to 7 that A and B produce, so the entry is emptied
    // and the focus stays on it.
    h->Type(8, QStringLiteral("AB"));
    EXPECT_EQ(h->Text(8), QString());
    EXPECT_EQ(h->focus, 8);
    EXPECT_EQ(Shown(), std::vector<QString>{QStringLiteral("交互作用の位置が適切ではありません。")});

    auto k = start();
    // No box holds B yet. That gets its own message, different from the one for a wrong position.
    k->Type(4, QStringLiteral("AB"));
    EXPECT_EQ(k->Text(4), QString());
    EXPECT_EQ(Shown(), std::vector<QString>{QStringLiteral("交互作用の因子記号が見つかりません")});
    // The next interaction is tested from a clear state.
    k->Fill({{3, QStringLiteral("B")}});
    k->Type(4, QStringLiteral("AB"));
    EXPECT_EQ(k->Text(4), QStringLiteral("AB"));
    // The count is back at 0 after a finished check, so candidates of one entry cannot leak into
    // the next.
    EXPECT_EQ(basKogo4suijyun::state.FourLevelCount, 0);

    // Graphs 4 to 6 run no interaction check.
    FakeGraph four(4, false);
    four.Fill({{2, QStringLiteral("4A")}, {3, QStringLiteral("B")}});
    // The same text in box 8 is refused on graph 1 with these two factors.
    four.Type(8, QStringLiteral("AB"));
    EXPECT_EQ(four.Text(8), QStringLiteral("AB"));
}

// The list has room for two candidates and is filled from index 1 in box order. Boxes 2 and 6 are
// kept, and the "4A" in box 9 must not be written past the end.
TEST_F(MultiLevelTest, ThirdFourLevelCandidateIsPassedOver)
{
    FakeGraph g(1, false);
    g.chain = false;
    g.Fill({{2, QStringLiteral("4A")}, {6, QStringLiteral("4A")}, {9, QStringLiteral("4A")}, {10, QStringLiteral("AB")}});
    basKogo4suijyun::CollectFourLevelCandidates(g, 10);
    EXPECT_EQ(basKogo4suijyun::state.FourLevelCount, 2);
    EXPECT_EQ(basKogo4suijyun::state.FourLevelCandidates[1], 2);
    EXPECT_EQ(basKogo4suijyun::state.FourLevelCandidates[2], 6);
}

// A holds columns 1 to 7 and B column 8, so the interaction fills the seven columns 9 to 15. It is
// typed in box 8, and the other six boxes, 9 to 14, are hidden.
TEST_F(MultiLevelTest, InteractionNextToAnEightLevelFactor)
{
    FakeGraph g(1, false);
    g.Type(2, QStringLiteral("8A"));
    g.Fill({{7, QStringLiteral("B")}});
    g.Type(8, QStringLiteral("AB"));
    EXPECT_EQ(g.Text(8), QStringLiteral("AB"));
    for (int b = 9; b <= 14; ++b) EXPECT_FALSE(g.Visible(b)) << b;
}

TEST_F(MultiLevelTest, ThreeLevelFactorMergesAndSplits)
{
    FakeGraph g(1);
    // The idle column must exist before the 3-level factor is typed. Once it is in use, its "0"
    // turns into "ア".
    g.Type(0, QStringLiteral("0"));
    g.Type(1, QStringLiteral("3A"));
    EXPECT_EQ(g.Text(0), QStringLiteral("ア"));
    EXPECT_FALSE(g.Visible(2));
    // Where the idle column has 1 the factor runs over levels 1 and 2, where it has 2 over levels
    // 1 and 3. Runs 13 to 16 have 2 in both columns and so get level 3.
    EXPECT_EQ(g.Column(1), Runs({"1", "1", "1", "1", "2", "2", "2", "2", "1", "1", "1", "1", "3", "3", "3", "3"}));
    EXPECT_TRUE(g.Column(2).startsWith(QStringLiteral(".,.,")));

    // For the analysis the factor is split into two 2-level columns, starting from a work table
    // equal to the screen's. Box 1 keeps the half with levels 1 and 2 as "A12", and the freed box
    // 2 takes the half with 1 and 3 as "A13". Runs of the other half are blanked in each.
    g.work = g.screen;
    basGandS2::ApplyMultiLevelEntries(g);
    EXPECT_EQ(g.headers[1], QStringLiteral("A12"));
    EXPECT_EQ(g.headers[2], QStringLiteral("A13"));
    EXPECT_EQ(g.Column(1), Runs({"1", "1", "1", "1", "2", "2", "2", "2", ".", ".", ".", ".", ".", ".", ".", "."}));
    EXPECT_EQ(g.Column(2), Runs({".", ".", ".", ".", ".", ".", ".", ".", "1", "1", "1", "1", "3", "3", "3", "3"}));
}

TEST_F(MultiLevelTest, ThreeAloneShowsTheInteractionBoxAndNoIdleColumnIsReported)
{
    FakeGraph g(1, false);
    g.Fill({{0, QStringLiteral("0")}});
    // Box 2 is hidden beforehand so that the test can see it come back: a "3" without a letter is
    // unfinished and must not claim the third column. The levels stay at 1 and 2 for the same
    // reason.
    g.SetVisible(2, false);
    g.SetText(1, QStringLiteral("3"));
    EXPECT_EQ(g.Text(0), QStringLiteral("ア"));
    EXPECT_TRUE(g.Visible(2));
    EXPECT_EQ(g.Column(1), Runs({"1", "1", "1", "1", "2", "2", "2", "2", "1", "1", "1", "1", "2", "2", "2", "2"}));

    // Without an idle column the text stays in the box and just the message appears. A nesting
    // entry with a 3-level half is emptied in the same situation.
    FakeGraph h(1, false);
    h.SetText(1, QStringLiteral("3A"));
    EXPECT_EQ(h.Text(1), QStringLiteral("3A"));
    EXPECT_EQ(Shown(), std::vector<QString>{QStringLiteral("遊び列がセットされていません。")});

    // Of two "0" boxes the higher one is the idle column.
    FakeGraph k(1, false);
    k.Fill({{0, QStringLiteral("0")}, {14, QStringLiteral("0")}});
    EXPECT_EQ(basGandS2::FindIdleColumnBox(k), 14);
    // A column already marked "ア" is still recognised as the idle one when no "0" is left.
    k.Fill({{0, QStringLiteral("ア")}, {14, QString()}});
    EXPECT_EQ(basGandS2::FindIdleColumnBox(k), 0);
}

TEST_F(MultiLevelTest, SevenLevelFactor)
{
    FakeGraph g(1);
    g.Type(0, QStringLiteral("0"));
    g.Type(1, QStringLiteral("7A"));
    for (int b = 2; b <= 6; ++b) EXPECT_FALSE(g.Visible(b)) << b;
    // Level 1 appears in both halves of the idle column and links them: runs 1 to 8 carry levels 1
    // to 4, runs 9 to 16 carry 1, 5, 6 and 7. This uses up columns 3 to 7, hence the five hidden
    // boxes.
    EXPECT_EQ(g.Column(1), Runs({"1", "1", "2", "2", "3", "3", "4", "4", "1", "1", "5", "5", "6", "6", "7", "7"}));
    for (int b = 2; b <= 6; ++b) EXPECT_TRUE(g.Column(b).startsWith(QStringLiteral(".,.,"))) << b;

    g.work = g.screen;
    basGandS2::ApplyMultiLevelEntries(g);
    // "A14" names the half with levels 1 to 4 and "A17" the half with 1, 5, 6 and 7.
    EXPECT_EQ(g.headers[1], QStringLiteral("A14"));
    EXPECT_EQ(g.headers[2], QStringLiteral("A17"));
    EXPECT_EQ(g.Column(1), Runs({"1", "1", "2", "2", "3", "3", "4", "4", ".", ".", ".", ".", ".", ".", ".", "."}));
    EXPECT_EQ(g.Column(2), Runs({".", ".", ".", ".", ".", ".", ".", ".", "1", "1", "5", "5", "6", "6", "7", "7"}));

    FakeGraph h(1, false);
    h.Fill({{0, QStringLiteral("0")}});
    // Box 3 is column 4, and a 7-level factor can be typed in column 2 alone, so the entry is
    // refused although an idle column is set.
    h.SetText(3, QStringLiteral("7A"));
    EXPECT_EQ(h.Text(3), QString());
    EXPECT_EQ(Shown().front(), QStringLiteral("２列でのみ７水準化のインプットが可能です。"));

    // Graphs 4 to 6 have no columns for it, whatever the assist.
    FakeGraph four(4, false);
    four.Fill({{0, QStringLiteral("0")}});
    four.SetText(1, QStringLiteral("7A"));
    EXPECT_EQ(four.Text(1), QString());
    EXPECT_EQ(Shown().front(), QStringLiteral("７水準化は線点図１か２を使用してください"));
    // The refusal comes before the idle column is claimed, so its "0" must not have turned into
    // "ア".
    EXPECT_EQ(four.Text(0), QStringLiteral("0"));
}

TEST_F(MultiLevelTest, NestedTwoAndTwo)
{
    FakeGraph g(1);
    g.Fill({{0, QStringLiteral("A")}});
    g.Type(1, QStringLiteral("aB2C2"));
    EXPECT_FALSE(g.Visible(2));
    // Column 1, which holds the parent A, chooses the factor and column 2 its level. Under A1 the
    // runs carry B1 and B2, under A2 they carry C1 and C2.
    EXPECT_EQ(g.Column(1), Runs({"B1", "B1", "B1", "B1", "B2", "B2", "B2", "B2", "C1", "C1", "C1", "C1", "C2", "C2", "C2", "C2"}));
    EXPECT_TRUE(g.Column(2).startsWith(QStringLiteral(".,.,")));

    basGandS2::SetArrayScreenHeader(g, 1);
    EXPECT_EQ(g.headers[1], QStringLiteral("BC"));
    pf::FlexGridModel sheet;
    sheet.setRows(17);
    sheet.setCols(2);
    basGandS2::SetLevelSheetInteractionLabel(g, 1, sheet);
    // The entry's two letters go to the rows of columns 2 and 3, one below the other, because C
    // moves into the hidden box 2 when the entry is split.
    EXPECT_EQ(sheet.TextMatrix(2, 0), QStringLiteral("B"));
    EXPECT_EQ(sheet.TextMatrix(3, 0), QStringLiteral("C"));
    basGandS2::SetInteractionHeader(g, 1);
    EXPECT_EQ(g.CommentGrid().TextMatrix(2, 1), QStringLiteral("B"));
    EXPECT_EQ(g.CommentGrid().TextMatrix(3, 1), QStringLiteral("C"));

    g.work = g.screen;
    basGandS2::ApplyMultiLevelEntries(g);
    // -1 records that at least one entry was split into separate columns; with nothing to split
    // the value is 0.
    EXPECT_EQ(basGandS2::PseudoFactorUsed, -1);
    EXPECT_EQ(g.headers[1], QStringLiteral("B"));
    EXPECT_EQ(g.headers[2], QStringLiteral("C"));
    EXPECT_EQ(g.Column(1), Runs({"1", "1", "1", "1", "2", "2", "2", "2", ".", ".", ".", ".", ".", ".", ".", "."}));
    EXPECT_EQ(g.Column(2), Runs({".", ".", ".", ".", ".", ".", ".", ".", "1", "1", "1", "1", "2", "2", "2", "2"}));
}

// Just one half of a nesting entry can have three levels. The idle column is set in box 14 here,
// so the refusal of "aB3C3" is due to the digits and not to a missing idle column.
TEST_F(MultiLevelTest, NestedEntriesThatAreRefusedOrChangeNothing)
{
    FakeGraph g(1, false);
    g.Fill({{0, QStringLiteral("A")}, {14, QStringLiteral("0")}});
    g.SetText(1, QStringLiteral("aB3C3"));
    EXPECT_EQ(g.Text(1), QString());
    EXPECT_EQ(g.focus, 1);
    EXPECT_EQ(Shown().front(), QStringLiteral("同一列で２次因子の３水準化は１ケのみ可能です"));

    // Another digit pair changes nothing.
    const assignment::LevelTable before = g.screen;
    g.SetText(1, QStringLiteral("aB2C4"));
    EXPECT_TRUE(g.screen == before);
    EXPECT_TRUE(g.Visible(2));

    // No parent factor: message 24, nothing else changes (also for box 0).
    FakeGraph h(1, false);
    h.SetText(0, QStringLiteral("aB2C2"));
    h.SetText(5, QStringLiteral("bC2D2"));
    EXPECT_EQ(Shown(), (std::vector<QString>{basf2InpAsist::AssistMessageText(24), basf2InpAsist::AssistMessageText(24)}));
    for (int b = 0; b < 15; ++b) EXPECT_TRUE(h.Visible(b)) << b;
    FakeGraph fresh(1, false);
    // A graph that nobody has typed into serves as the yardstick for an unchanged level table,
    // both before and after the split is run.
    EXPECT_TRUE(h.screen == fresh.screen);
    h.work = h.screen;
    basGandS2::ApplyMultiLevelEntries(h);
    EXPECT_TRUE(h.screen == fresh.screen);
    EXPECT_EQ(h.headers[0], QString());
    // The level table is left alone while the program replays boxes.
    FakeGraph k(1, false);
    // Replaying still hides box 2, so the boxes look right again, but the levels are not written.
    k.inputChanged = true;
    k.Fill({{0, QStringLiteral("A")}});
    k.SetText(1, QStringLiteral("aB2C2"));
    EXPECT_FALSE(k.Visible(2));
    EXPECT_TRUE(k.screen == fresh.screen);
}

TEST_F(MultiLevelTest, NestedWithAThreeLevelHalf)
{
    // "aB2C3": B in A1, a 3-level C in A2 with the idle column in box 14 (column 15).
    FakeGraph g(1, false);
    g.Fill({{0, QStringLiteral("A")}, {14, QStringLiteral("0")}});
    g.SetText(1, QStringLiteral("aB2C3"));
    EXPECT_EQ(g.Text(14), QStringLiteral("ア"));
    // pc = 2 XOR 1 = column 3, ic = 2 XOR 15 = column 13, third = 1 XOR 13 = column 12.
    EXPECT_FALSE(g.Visible(2));
    // Box 12 is column 13. Together with column 3 it is needed to hold the halves of C, and the
    // message that follows names column 12, the remaining one.
    EXPECT_FALSE(g.Visible(12));
    const auto shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), QStringLiteral("12列にaＺ2Ｘ0と入力してください。Ｚには因子を割り付けて下さい。又は，誤差ｅをＺに置き換えて下さい。Ｘはブランクです。"));
    // Column 15 over runs 1..16: 1,2,2,1,2,1,1,2,2,1,1,2,1,2,2,1; column 2: 1,1,1,1,2,2,2,2 twice.
    EXPECT_EQ(g.Column(1), Runs({"B1", "B1", "B1", "B1", "B2", "B2", "B2", "B2", "C1", "C1", "C1", "C1", "C2", "C3", "C3", "C2"}));

    // B needs no further split and stays in box 1. C is divided by the idle column: "C12" in box 2
    // takes the runs of A2 with 1 in column 15, which are 10, 11, 13 and 16, and "C13" in box 12
    // takes those with 2, which are 9, 12, 14 and 15.
    g.work = g.screen;
    basGandS2::ApplyMultiLevelEntries(g);
    EXPECT_EQ(g.headers[1], QStringLiteral("B"));
    EXPECT_EQ(g.headers[2], QStringLiteral("C12"));
    EXPECT_EQ(g.headers[12], QStringLiteral("C13"));
    EXPECT_EQ(g.Column(1), Runs({"1", "1", "1", "1", "2", "2", "2", "2", ".", ".", ".", ".", ".", ".", ".", "."}));
    EXPECT_EQ(g.Column(2), Runs({".", ".", ".", ".", ".", ".", ".", ".", ".", "1", "1", ".", "2", ".", ".", "2"}));
    EXPECT_EQ(g.Column(12), Runs({".", ".", ".", ".", ".", ".", ".", ".", "1", ".", ".", "1", ".", "3", "3", "."}));

    // The same with the array-screen button down: no instruction.
    FakeGraph h(1, false);
    h.command1 = true;
    h.Fill({{0, QStringLiteral("A")}, {14, QStringLiteral("0")}});
    h.SetText(1, QStringLiteral("aB3C2"));
    EXPECT_TRUE(Shown().empty());
    // Now B has the three levels. In runs 5 to 8 column 2 is 2 and column 15 reads 2, 1, 1, 2,
    // which makes B3, B2, B2, B3.
    EXPECT_EQ(h.Column(1), Runs({"B1", "B1", "B1", "B1", "B3", "B2", "B2", "B3", "C1", "C1", "C1", "C1", "C2", "C2", "C2", "C2"}));

    // No idle column: message, the box is emptied.
    FakeGraph k(1, false);
    k.Fill({{0, QStringLiteral("A")}});
    k.SetText(1, QStringLiteral("aB2C3"));
    EXPECT_EQ(k.Text(1), QString());
    EXPECT_EQ(Shown().front(), QStringLiteral("遊び列がセットされていません。"));
}

TEST_F(MultiLevelTest, OneColumnsAndUntouchedEntries)
{
    FakeGraph g(1, false);
    g.chain = false;
    // The text has to be exactly "1" to be marked as idle. "11" and "1A" merely begin with it and
    // must keep an empty header.
    g.Fill({{4, QStringLiteral("1")}, {5, QStringLiteral("11")}, {6, QStringLiteral("1A")}, {7, QStringLiteral("A")}});
    basGandS2::MarkOneColumnsIdle(g);
    EXPECT_EQ(g.headers[4], QStringLiteral("ア1"));
    EXPECT_EQ(g.headers[5], QString());
    EXPECT_EQ(g.headers[6], QString());
    g.work = g.screen;
    basGandS2::ApplyMultiLevelEntries(g);
    EXPECT_EQ(basGandS2::PseudoFactorUsed, 0);

    // A split that finds no idle column empties the graph box.
    FakeGraph h(1, false);
    h.chain = false;
    h.Fill({{1, QStringLiteral("3A")}});
    h.work = h.screen;
    basGandS2::ApplyMultiLevelEntries(h);
    EXPECT_EQ(h.Text(1), QString());
    EXPECT_EQ(Shown(), std::vector<QString>{QStringLiteral("遊び列がセットされていません。")});
}
