// What the entries of a linear graph do to the array screen and the level-value table.
#include "arraytest.h"
#include "assignment/basGandS2.h"
#include "conditions/frm2SujHyoki.h"
#include "lineargraph/frm2Stz2L.h"

using namespace arraytest;

namespace {

// Gives each test a newly loaded graph form next to the array screen of the base fixture; graph()
// loads the form on first use, so box texts set by one test don't reach the next.
class AssignmentServiceTest : public ArrayScreenTest {
protected:
    void SetUp() override
    {
        ArrayScreenTest::SetUp();
        frm2Stz2L.unload();
    }
    GraphForm& graph() { return *frm2Stz2L; }
};

} // namespace

TEST_F(AssignmentServiceTest, BoxesHoldingOneMarkTheirColumnsIdle)
{
    graph().Text1[2].setText(QStringLiteral("1"));
    // Only a box whose whole text is "1" counts: "1A" merely begins with it, so array column index
    // 6 must keep its letter G.
    graph().Text1[6].setText(QStringLiteral("1A"));
    graph().Text1[9].setText(QStringLiteral("1"));
    // The graph's own change handling copied its symbols over; start from letters.
    for (int b = 0; b < 15; ++b) frm3Ck->Text1[b].setText(QString(QChar('A' + b)));
    basGandS2::MarkOneColumnsIdle(graph());
    for (int b = 0; b < 15; ++b)
        EXPECT_EQ(frm3Ck->Text1[b].Text(), b == 2 || b == 9 ? QStringLiteral("ア1") : QString(QChar('A' + b))) << b;
}

TEST_F(AssignmentServiceTest, PseudoFactorEntryHeadsItsArrayColumn)
{
    // The heading keeps just the capitals of the entry: the leading "a" and both digits drop out,
    // leaving "BC".
    graph().Text1[5].setText(QStringLiteral("aB2C2"));
    basGandS2::SetArrayScreenHeader(graph(), 5);
    EXPECT_EQ(frm3Ck->Text1[5].Text(), QStringLiteral("BC"));
}

TEST_F(AssignmentServiceTest, PseudoFactorEntryLabelsTheLevelTableRows)
{
    graph().Text1[0].setText(QStringLiteral("A"));
    graph().Text1[3].setText(QStringLiteral("aB2C2"));
    auto& grid = frm2SujHyoki->SujFlxGrid;
    grid.setRows(20);
    // Rows 4 and 5 are blanked first, so the labels checked below can come only from the call. Box
    // index 3 is column 4, hence row 4 for B.
    grid.setTextMatrix(4, 0, QString());
    grid.setTextMatrix(5, 0, QString());
    basGandS2::SetLevelSheetInteractionLabel(graph(), 3);
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("B"));
    EXPECT_EQ(grid.TextMatrix(1 ^ 4, 0), QStringLiteral("C"));  // columns 1 and 4 interact in 5
}

TEST_F(AssignmentServiceTest, MultiLevelEntriesWriteTheWorkingArrayBack)
{
    basCyk16::ReadArrayScreen();
    // Changed in the working table alone, after the screen was read; the label can show 3 only if
    // the call writes the table back.
    basCyk16::ArrayLevels[0][4] = QStringLiteral("3");
    basGandS2::ApplyMultiLevelEntries(graph());
    EXPECT_EQ(frm3Ck->LevelLabel(0, 4).Caption(), QStringLiteral("3"));
}

// At the analysis build a 3-level factor on the screen becomes its two components on the
// array screen.
TEST_F(AssignmentServiceTest, ThreeLevelEntrySplitsOnTheArrayScreen)
{
    graph().Text1[0].setText(QStringLiteral("ア"));
    graph().Text1[1].setText(QStringLiteral("3A"));
    SetColumn(0, QStringLiteral("1111111122222222"));
    // Runs 1 to 8 hold levels 1 and 2, runs 9 to 16 levels 1 and 3. The split leaves the first
    // half here as A12 and moves the second to the blank next column as A13.
    SetColumn(1, QStringLiteral("1111222211113333"));
    SetColumn(2, QStringLiteral("................"));
    // Read after the columns are set, because the call works from this table.
    basCyk16::ReadArrayScreen();
    basGandS2::ApplyMultiLevelEntries(graph());
    EXPECT_EQ(ColumnText(1), QStringLiteral("11112222........"));
    EXPECT_EQ(ColumnText(2), QStringLiteral("........11113333"));
    EXPECT_EQ(frm3Ck->Text1[1].Text(), QStringLiteral("A12"));
    EXPECT_EQ(frm3Ck->Text1[2].Text(), QStringLiteral("A13"));
}
