// The rule chain, the key routines, the templates, the 8-level groups and the
// confirmation, on a graph screen without a window.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "fakegraph.h"

namespace {

class Chain : public ::testing::Test {
protected:
    void SetUp() override { ResetGraphModules(); }
    QStringList seq(std::initializer_list<int> v)
    {
        QStringList l;
        for (int x : v) l << QString::number(x);
        return l;
    }
};

} // namespace

TEST_F(Chain, EightLevelEntryInBox2HidesItsGroup)
{
    FakeGraph g1(1);
    g1.type(2, "8A");
    EXPECT_EQ(g1.hidden(), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(basStz4an8S::state.EightLevelPending, -1);
    EXPECT_EQ(basKogo8suijyun::state.EightLevelGroupBoxes, (std::array<int16_t, 7>{0, 1, 2, 3, 4, 5, 6}));
    FakeGraph g3(3);
    g3.SetText(0, "B");  // a factor in the group is emptied with it
    g3.type(2, "8A");
    EXPECT_EQ(g3.hidden(), (std::vector<int>{0, 1, 7, 8, 9, 10}));
    EXPECT_EQ(g3.Text(0), "");
    EXPECT_EQ(g3.grid.TextMatrix(1, 1), "");
    EXPECT_EQ(g3.headers[0], "");
    // No reset lies between the two graphs, so this entry has to replace the group that graph 1
    // left in the shared state.
    EXPECT_EQ(basKogo8suijyun::state.EightLevelGroupBoxes, (std::array<int16_t, 7>{0, 1, 2, 7, 8, 9, 10}));
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

TEST_F(Chain, EightLevelEntryOutsideBox2IsRefused)
{
    for (int box : {0, 4, 14}) {
        pf::DialogScript::clear();
        FakeGraph g(1);
        g.type(box, "8A");
        EXPECT_EQ(g.Text(box), "A") << box;  // "8" is emptied, then "A" typed
        ASSERT_FALSE(pf::DialogScript::records().empty());
        EXPECT_EQ(pf::DialogScript::records()[0].prompt,
                  QStringLiteral("３列でのみ８水準化のインプットが可能です　８Ａ　のように "));
        EXPECT_TRUE(g.hidden().empty());
    }
}

TEST_F(Chain, ConfirmWritesTheEightLevelColumnOfEachGroup)
{
    FakeGraph g1(1);
    g1.type(2, "8A");
    for (int b : {7, 8, 9, 10, 11, 12, 13, 14}) g1.SetText(b, QString(QChar('B' + b)));
    EXPECT_TRUE(basStz::ConfirmGraph(g1, 1));
    // Eight levels over 16 runs give each level two runs. In group 1 they are neighbours: runs 1
    // and 2 have level 1, runs 15 and 16 level 8.
    EXPECT_EQ(g1.column(2), seq({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    for (int c : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(g1.column(c).join(""), "") << c;
    EXPECT_EQ(g1.headers[2], "A");
    EXPECT_EQ(g1.grid.TextMatrix(3, 1), "A");

    ResetGraphModules();
    FakeGraph g3(3);
    g3.type(2, "8A");
    for (int b : {3, 4, 5, 6, 11, 12, 13, 14}) g3.SetText(b, QString(QChar('B' + b)));
    EXPECT_TRUE(basStz::ConfirmGraph(g3, 2));
    // In group 2 the two runs of a level lie two apart: level 1 in runs 1 and 3, level 2 in runs 2
    // and 4. From run 9 on the higher level of each pair comes first, 6 before 5 and 8 before 7.
    EXPECT_EQ(g3.column(2), seq({1, 2, 1, 2, 3, 4, 3, 4, 6, 5, 6, 5, 8, 7, 8, 7}));
    for (int c : {0, 1, 7, 8, 9, 10}) EXPECT_EQ(g3.column(c).join(""), "") << c;
    // A second confirmation without an edit writes nothing again: the mark is consumed.
    g3.labels[0][2] = "x";
    EXPECT_TRUE(basStz::ConfirmGraph(g3, 2));
    EXPECT_EQ(g3.labels[0][2], "x");
}

TEST_F(Chain, FourLevelLineHidesItsEndsAndConfirmWritesTheColumn)
{
    FakeGraph g(1);
    g.type(2, "4A");
    EXPECT_EQ(g.hidden(), (std::vector<int>{0, 1}));
    EXPECT_EQ(g.grid.TextMatrix(3, 1), "A");
    for (int b = 3; b <= 14; ++b) g.SetText(b, QString(QChar('B' + b)));
    EXPECT_TRUE(basStz::ConfirmGraph(g, 1));
    // The level combines the two end columns: 1 and 1 give 1, 1 and 2 give 2, 2 and 1 give 3, 2
    // and 2 give 4. Run 5 has 1 in column 1 and 2 in column 2, hence level 2.
    EXPECT_EQ(g.column(2), seq({1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}));
    EXPECT_EQ(g.column(0).join(""), "");
    EXPECT_EQ(g.column(1).join(""), "");

    // Typed again and confirmed again: the column comes from the standard array, not
    // from the end columns the first confirmation emptied.
    g.type(2, QString(QChar(8)) + QChar(8));
    EXPECT_TRUE(g.hidden().empty());
    g.type(2, "4A");
    basStz::ConfirmGraph(g, 1);
    EXPECT_EQ(g.column(2), seq({1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}));
}

TEST_F(Chain, FourLevelLineWithATakenEndIsRefused)
{
    FakeGraph g(1);
    g.SetText(0, "A");
    g.type(2, "4B");
    // The refusal comes only once the letter is in and empties the whole text. Had it come at "4"
    // already, the "B" typed next would still stand in the box.
    EXPECT_EQ(g.Text(2), "");
    ASSERT_FALSE(pf::DialogScript::records().empty());
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("因子が既に使用されています。ここでは４水準にできません。"));
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("注意"));
    EXPECT_TRUE(g.hidden().empty());
}

TEST_F(Chain, FourLevelEntryInAPointBoxHidesNothing)
{
    FakeGraph g(1);  // the assist is off: nothing refuses "4A" at a point
    // Box 2 is a line with two end points to give up, but box 3 is itself a point, so neither "4A"
    // nor the "4" left by Backspace has ends to hide.
    g.type(3, "4A");
    EXPECT_TRUE(g.hidden().empty());
    g.type(3, QString(QChar(8)));
    EXPECT_TRUE(g.hidden().empty());
}

TEST_F(Chain, KeyRoutinesShowTheBoxesWhileAKeyIsDownAndHideThemWhenItComesUp)
{
    FakeGraph g(1);
    g.type(6, "4A");  // line 7 between boxes 7 and 14
    // Boxes count from 0 and columns from 1, so the ends are columns 8 and 15. Their interaction
    // lies in the column given by the exclusive or of both numbers, 8 xor 15 = 7, which is box 6.
    EXPECT_EQ(g.hidden(), (std::vector<int>{7, 14}));
    basStz::BoxKeyDown(g, 6, 1);  // an arrow key goes down
    EXPECT_TRUE(g.hidden().empty());
    basStz::HideFourLevelEnds(g, 6);  // and comes up
    EXPECT_EQ(g.hidden(), (std::vector<int>{7, 14}));
    g.type(6, QString(QChar(8)));  // Backspace leaves "4": the ends stay free
    EXPECT_EQ(g.Text(6), "4");
    EXPECT_TRUE(g.hidden().empty());

    FakeGraph g3(3);
    g3.type(2, "8A");
    // The last argument is the 8-level group, 1 on graph 1 and 2 on graph 3; it must match the
    // graph for the right six boxes to return and go.
    basStz::BoxKeyDown(g3, 2, 2);
    EXPECT_TRUE(g3.hidden().empty());
    basStz::RehideEightLevelGroup(g3, 2, 2);
    EXPECT_EQ(g3.hidden(), (std::vector<int>{0, 1, 7, 8, 9, 10}));
    g3.type(2, QString(QChar(8)));
    EXPECT_TRUE(g3.hidden().empty());
}

TEST_F(Chain, NestingEntryResetsTheInteractionBoxOfItsParentOnly)
{
    FakeGraph g(1);
    g.SetText(0, "A");
    g.SetText(2, "X");  // column 3 carries the interaction of columns 1 and 2
    // The small a names the parent, factor A in column 1. With the entry in column 2 the
    // interaction falls in column 3, 1 xor 2, so the X there must go at the next key down.
    g.SetText(1, "aB2C");
    basStz::BoxKeyDown(g, 1, 1);
    EXPECT_EQ(g.Text(2), "");

    // Without a parent nothing is reset and nothing lands in the grid's other rows.
    FakeGraph h(1);
    // The boxes get A to O with Z in place of E, so no box holds Q and the "q" entry below finds
    // no parent.
    for (int b = 0; b <= 14; ++b) h.SetText(b, QString(QChar('A' + b)).replace("E", "Z").replace("R", "Y"));
    h.SetText(0, "qB2C");
    const auto before = h.texts;
    basStz::BoxKeyDown(h, 0, 1);
    EXPECT_EQ(h.texts, before);
    h.SetText(0, "qB2C2");
    // Row r shows box r - 1. Row 1 is left out because it belongs to the nested entry itself.
    for (int r = 2; r <= 15; ++r) EXPECT_EQ(h.grid.TextMatrix(r, 1), h.Text(r - 1)) << r;
}

TEST_F(Chain, SymbolsReachTheArrayScreenAndTheGrid)
{
    FakeGraph g(1);
    g.SetText(0, "A");
    g.SetText(1, "aB2C2");
    g.SetText(3, "3D");
    g.SetText(4, "0");
    g.SetText(5, "e");
    EXPECT_EQ(g.headers[0], "A");
    EXPECT_EQ(g.headers[1], "BC");
    EXPECT_EQ(g.headers[3], "D");
    EXPECT_EQ(g.headers[4], "0");
    EXPECT_EQ(g.headers[5], "e");
    EXPECT_EQ(g.grid.TextMatrix(2, 1), "B");
    // The array box shows both nested factors as "BC", but the grid splits them: B stays in the
    // row of its own column 2, and C goes to column 3, the interaction with the parent's column 1.
    EXPECT_EQ(g.grid.TextMatrix(3, 1), "C");
    EXPECT_EQ(g.grid.TextMatrix(4, 1), "D");
    EXPECT_TRUE(g.confirmArmed);
    // A lone "3" is a level digit without a symbol yet and gives nothing, while "1" passes as it
    // is. The unfinished "aB2" also passes unchanged; only a complete entry such as "aB2C2" is
    // shortened.
    EXPECT_EQ(basStz::ArraySymbol("3"), "");
    EXPECT_EQ(basStz::ArraySymbol("1"), "1");
    EXPECT_EQ(basStz::ArraySymbol("aB2"), "aB2");
}

TEST_F(Chain, EmptySymbolsKeepTheConfirmationPending)
{
    FakeGraph g(1);
    for (int b = 0; b <= 14; ++b)
        if (b != 2 && b != 4) g.SetText(b, QString(QChar('A' + b)));
    EXPECT_FALSE(basStz::ConfirmGraph(g, 1));
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    // The message counts columns from 1, so the empty boxes 2 and 4 are reported as 3 and 5.
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("3,5 が空欄です。因子記号を入力してください。"));
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("注意"));
    EXPECT_FALSE(g.nextArmed);
    EXPECT_EQ(g.snapshots, 0);
    g.SetText(2, "C");
    g.SetText(4, "Z");
    EXPECT_TRUE(basStz::ConfirmGraph(g, 1));
    EXPECT_TRUE(g.nextArmed);
    EXPECT_FALSE(g.confirmArmed);
    EXPECT_EQ(g.snapshots, 1);
    // Any later change re-arms the confirmation.
    g.SetText(0, "Y");
    EXPECT_TRUE(g.confirmArmed);
    EXPECT_FALSE(g.nextArmed);
}

TEST_F(Chain, ConfirmEmptiesTheColumnsOfInteractionsAndErrors)
{
    FakeGraph g(1);
    const char* s[] = {"A", "B", "AB", "C", "e", "D", "F", "G", "H", "I", "J", "K", "L", "M", "N"};
    for (int b = 0; b <= 14; ++b) g.SetText(b, s[b]);
    EXPECT_TRUE(basStz::ConfirmGraph(g, 1));
    EXPECT_EQ(g.column(2).join(""), "");
    EXPECT_EQ(g.column(4).join(""), "");
    EXPECT_EQ(g.column(0), seq({1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(Chain, LetterFill)
{
    {
        FakeGraph g(1);
        g.SetText(0, "A");
        basStz::DispatchTemplate(g, 0);
        QStringList got;
        for (int b = 0; b <= 14; ++b) got << g.Text(b);
        EXPECT_EQ(got.join(","), "A,B,C,D,F,G,H,I,J,K,L,M,N,O,P");
    }
    {
        FakeGraph g(5);
        basStz::DispatchTemplate(g, 10);
        EXPECT_EQ(g.Text(11), "CD");
        EXPECT_EQ(g.Text(2), "AB");
        // A to D are in use through "AB" and "CD" and the fill passes over E, so its first letter
        // is F.
        EXPECT_EQ(g.Text(4), "F");
        EXPECT_EQ(g.Text(12), "L");  // filled by the letter fill, not by the template
    }
    {
        FakeGraph g(3);
        basStz::DispatchTemplate(g, 3);
        EXPECT_EQ(g.Text(10), QStringLiteral("ア"));  // the idle column of the 3-level factor
        EXPECT_EQ(g.Text(0), "C");  // A and B are taken by "3A" and "3B"
    }
    {
        FakeGraph g(1);
        basStz::DispatchTemplate(g, 4);  // "4A" on line 3, "4B" on line 7: ends hidden
        EXPECT_EQ(g.hidden(), (std::vector<int>{0, 1, 7, 14}));
        // A and B belong to the two 4-level factors, and the fill skips hidden boxes, so C goes to
        // box 3, the first one both shown and empty.
        EXPECT_EQ(g.Text(3), "C");
        EXPECT_TRUE(g.Text(0).isEmpty());
    }
    {
        // Every letter taken: the fill stops at "Z" and writes nothing past it.
        FakeGraph g(1);
        // These entries use up every capital except E and R. Boxes 9 to 14 must stay empty all the
        // same, so the fill may not fall back on either letter.
        const char* s[] = {"aA2B2C2", "aC2D2F2", "aG2H2I2", "aJ2K2L2", "aM2N2O2", "aP2Q2S2", "aT2U2V2",
                           "aW2X2Y2", "Z"};
        for (int b = 0; b < 9; ++b) g.SetText(b, s[b]);
        basStz::DispatchTemplate(g, 0);
        for (int b = 9; b <= 14; ++b) EXPECT_EQ(g.Text(b), "") << b;
    }
}

TEST_F(Chain, TemplateItemsHoldTheAssistOff)
{
    FakeGraph g(2);
    g.assist = true;
    basStz::RunTemplateItem(g, 3);
    // The counter looks at the assist at the moment of each change, so 0 means it was off for all
    // of them; the next check shows that it was switched on again afterwards.
    EXPECT_EQ(g.changesWithAssist, 0);
    EXPECT_TRUE(g.assist);
    EXPECT_EQ(g.Text(9), "3A");
    for (int b = 0; b <= 14; ++b)
        if (g.Visible(b)) { EXPECT_FALSE(g.Text(b).isEmpty()) << b; }
    EXPECT_EQ(g.hidden(), (std::vector<int>{10, 12}));  // taken by the 3-level factors
}

TEST_F(Chain, TheThirteenFactorTemplateKeepsTheCautions)
{
    FakeGraph g(1);
    g.assist = true;
    basStz::RunTemplateItem(g, 2);
    // Unlike the item above, this one leaves the assist on while it writes: 13 factors and the two
    // "e" below make 15 changes.
    EXPECT_EQ(g.changesWithAssist, 15);
    EXPECT_EQ(g.Text(7), "e");
    EXPECT_EQ(g.Text(13), "e");
}
