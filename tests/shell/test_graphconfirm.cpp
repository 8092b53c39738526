// The confirmation of a linear graph hands its symbols to the array screen and the
// level-value table.
#include <gtest/gtest.h>

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "lineargraph/basStz.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/msgbox.h"

// Both tests write all fifteen boxes of the same form before confirming, so symbols left by an
// earlier test cannot affect the result.
TEST(GraphConfirm, SymbolsReachTheArrayAndTheCommentGrid)
{
    basCyk16::LoadStandardArray();
    GraphForm& g = *frm2Stz2L;
    const char* symbols[15] = {"A", "B", "AB", "C", "AC", "BC", "e", "D", "AD", "BD", "e", "CD", "e", "e", "E"};
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(QString::fromLatin1(symbols[i]));
    basStz::ConfirmGraph(g.View(), g.EightLevelGroup());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    // Grid rows count from 1 while the boxes count from 0: symbols[0] is read in row 1 and
    // symbols[14] in row 15.
    EXPECT_EQ(g.Fgrid.TextMatrix(1, 1), "A");
    EXPECT_EQ(g.Fgrid.TextMatrix(15, 1), "E");
    EXPECT_EQ(frm3Ck->Text1[2].Text(), "AB");
    for (int r = 0; r < 16; ++r) {
        // Interaction and error columns carry no levels; factor columns keep theirs.
        EXPECT_EQ(frm3Ck->LevelLabel(r, 2).Caption(), "");
        // Index 6 is the error symbol "e", as index 2 above is the interaction "AB".
        EXPECT_EQ(frm3Ck->LevelLabel(r, 6).Caption(), "");
        EXPECT_EQ(frm3Ck->LevelLabel(r, 0).Caption(), QString::number(basCyk16::StandardLevel(r, 0)));
    }
}

TEST(GraphConfirm, EmptyBoxesAreReported)
{
    GraphForm& g = *frm2Stz2L;
    // Indexes 2 and 11 stay empty, which the message reports counting from 1, as 3 and 12.
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(i == 2 || i == 11 ? QString() : QStringLiteral("e"));
    basStz::ConfirmGraph(g.View(), g.EightLevelGroup());
    // Both gaps share one prompt; ASSERT stops here before prompts()[0] could read an empty list.
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], "3,12 が空欄です。因子記号を入力してください。");
}
