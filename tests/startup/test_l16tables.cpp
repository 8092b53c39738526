// The L16 tables: the standard array read from the array screen's labels, the working
// table and its round trip through the screen, and the interaction columns.
#include <gtest/gtest.h>

#include "anova/basMltiR16.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "assignment/basGandS2.h"
#include "common/testsupport.h"

namespace {

// The standard L16 array as tabulated (run rows 1..16, columns 1..15).
const char* const kTable[16] = {
    "111111111111111", "111111122222222", "111222211112222", "111222222221111",
    "122112211221122", "122112222112211", "122221111222211", "122221122111122",
    "212121212121212", "212121221212121", "212212112122121", "212212121211212",
    "221122112211221", "221122121122112", "221211212212112", "221211221121221"};

TEST(L16Tables, StandardArrayIsTheTabulatedArrayAndTheBitRule)
{
    basCyk16::LoadStandardArray();
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 15; ++c) {
            const QString want{QChar(kTable[r][c])};
            EXPECT_EQ(basCyk16::StandardArray[r][c].toText(), want) << "run " << r << " col " << c;
            EXPECT_EQ(basCyk16::StandardLevel(r, c), want.toInt());
        }
    for (int c = 0; c < 15; ++c) {
        int ones = 0;
        for (int r = 0; r < 16; ++r) ones += basCyk16::StandardArray[r][c].toText() == "1";
        EXPECT_EQ(ones, 8) << "column " << c;
    }
    // The table is the array screen's design captions, taken without building the screen.
    EXPECT_FALSE(frm3Ck.loaded());
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(frm3Ck->LevelLabel(r, c).Caption(), basCyk16::StandardArray[r][c].toText()) << r << " " << c;
    EXPECT_FALSE(frm3Ck->Visible());
    // Run 16 is a spare row: nothing writes it.
    EXPECT_TRUE(basCyk16::StandardArray[16][0].isEmpty());
}

TEST(L16Tables, InteractionColumnOfTwoColumnsIsTheirXor)
{
    // The interaction of columns a and b is carried by column a XOR b: it has level 1
    // exactly where a and b agree.
    basCyk16::LoadStandardArray();
    for (int a = 1; a <= 15; ++a)
        for (int b = 1; b <= 15; ++b) {
            if (a == b) continue;
            for (int r = 0; r < 16; ++r) {
                const bool equal = basCyk16::StandardLevel(r, a - 1) == basCyk16::StandardLevel(r, b - 1);
                ASSERT_EQ(basCyk16::StandardLevel(r, (a ^ b) - 1) == 1, equal);
            }
        }
}

TEST(L16Tables, RestoreStandardColumnTouchesOnlyThatColumn)
{
    basCyk16::LoadStandardArray();
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 15; ++c) frm3Ck->LevelLabel(r, c).setCaption("9");
    basCyk16::RestoreStandardColumn(15);
    basCyk16::RestoreStandardColumn(-1);
    EXPECT_EQ(frm3Ck->LevelLabel(0, 0).Caption(), "9");
    basCyk16::RestoreStandardColumn(3);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(frm3Ck->LevelLabel(r, 3).Caption(), QString::number(basCyk16::StandardLevel(r, 3)));
        EXPECT_EQ(frm3Ck->LevelLabel(r, 2).Caption(), "9");
    }
    basCyk16::RestoreStandardArray();
    EXPECT_EQ(frm3Ck->LevelLabel(15, 14).Caption(), "1");
}

TEST(L16Tables, WorkingTableRoundTripsThroughTheScreen)
{
    const char* col[16] = {"1", "2", "3", "4", "1", "2", "3", "4", "", "2", "3", "4", "1", "2", "ア", "4"};
    for (int r = 0; r < 16; ++r) frm3Ck->LevelLabel(r, 5).setCaption(QString::fromUtf8(col[r]));
    basCyk16::ArrayLevels[16][0] = pf::Variant("spare");
    basCyk16::ArrayLevels[0][15] = pf::Variant("spare");
    basCyk16::ReadArrayScreen();
    EXPECT_EQ(basCyk16::ArrayLevels[2][5].toText(), "3");
    basCyk16::ArrayLevelsToNumbers();
    EXPECT_TRUE(basCyk16::ArrayLevels[3][5].isNumber());
    EXPECT_EQ(basCyk16::ArrayLevels[3][5].toNumber(), 4);
    EXPECT_EQ(basCyk16::ArrayLevels[8][5].toNumber(), 0);   // empty caption: no level
    EXPECT_EQ(basCyk16::ArrayLevels[8][5].toText(), "");     // and no level "0"
    EXPECT_EQ(basCyk16::ArrayLevels[14][5].toNumber(), 0);  // not a number
    basCyk16::ArrayLevelsToNumbers();                        // twice: no further change
    EXPECT_EQ(basCyk16::ArrayLevels[3][5].toNumber(), 4);
    EXPECT_EQ(basCyk16::ArrayLevels[16][0].toText(), "spare");
    EXPECT_EQ(basCyk16::ArrayLevels[0][15].toText(), "spare");
    basCyk16::WriteArrayScreen();
    EXPECT_EQ(frm3Ck->LevelLabel(3, 5).Caption(), "4");
    EXPECT_EQ(frm3Ck->LevelLabel(8, 5).Caption(), "");
}

} // namespace
