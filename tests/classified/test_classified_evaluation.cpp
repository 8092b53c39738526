// The evaluation screen in classified mode: its grids laid out for class averages at load,
// the group labels over the scrolled columns, and the ANOVA screen's next button that
// fills the level grid with the tables of the marked rows.
#include <gtest/gtest.h>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "classified/classevaluation.h"
#include "classified/classtables.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "shell/bascmdBack.h"

using namespace classtest;

namespace {

frm7KandSForm& Load(Kind kind, int classes, bool ordered, int outer)
{
    applyStudy(kind, classes, ordered, outer, 1);
    frm7KandS.unload();
    frm7KandSForm& f = *frm7KandS;
    f.Show();
    return f;
}

QStringList Row(const pf::FlexGridModel& g, int row)
{
    QStringList h;
    for (int c = 0; c < g.Cols(); ++c) h << g.TextMatrix(row, c);
    return h;
}

QStringList Column(const pf::FlexGridModel& g, int col, int first, int last)
{
    QStringList l;
    for (int r = first; r <= last; ++r) l << g.TextMatrix(r, col);
    return l;
}

} // namespace

TEST(ClassEvaluationLayout, ClassCumulativeAndLimitColumns)
{
    {
        // 計量分類値, three ordered classes: the last is the whole and is left out.
        frm7KandSForm& f = Load(Kind::Share, 3, true, 1);
        EXPECT_EQ(f.flxGrid.Cols(), 15);
        EXPECT_EQ(f.flxGrid.Rows(), 400);
        EXPECT_EQ(mdlDeclare::SharedColIndex, 8);
        EXPECT_EQ(Row(f.flxGrid, 0), (QStringList{"", "", "", "1組", "2組", "3組", "累積1組", "累積2組", "±", "累積1組",
                                                  "累積2組", "", "", "", ""}));
        EXPECT_EQ(f.flxGrid.ColWidth(0), 1200);
        EXPECT_EQ(f.flxGrid.ColWidth(1), 0);
        EXPECT_EQ(f.flxGrid.ColWidth(2), 0);
        EXPECT_EQ(f.flxGrid.ColWidth(8), 375);
        EXPECT_EQ(f.flxGrid.ColWidth(9), 1000);
        EXPECT_EQ(basKRBnRui::NextFreeResultRow(f.flxGrid), 1);
        EXPECT_EQ(f.lblNamae[1].Caption(), "データ");
        EXPECT_EQ(f.lblNamae[2].Caption(), "累積データ");
        EXPECT_EQ(f.lblNamae[3].Caption(), "");
        EXPECT_EQ(f.lblNamae[4].Caption(), "信頼限界");
    }
    {
        // A multi kind analyses every class, ordered or not.
        frm7KandSForm& f = Load(Kind::MultiCount, 3, true, 1);
        EXPECT_EQ(mdlDeclare::SharedColIndex, 9);
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 8), "累積3組");
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 9), "±");
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 10), "累積1組");
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 12), "累積3組");
    }
}

TEST(ClassEvaluationLayout, NothingOutsideClassifiedMode)
{
    frm7KandSForm& f = Load(Kind::Share, 3, true, 1);
    basKRBnRui::ClassifiedMode = 0;
    basKRBnRui::ClassCount = 5;
    basKRBnRui::LayoutResultGrid(basKRBnRui::ResultGridOf(f));
    EXPECT_EQ(f.flxGrid.Cols(), 15);
    EXPECT_EQ(mdlDeclare::SharedColIndex, 8);
}

TEST(ClassEvaluationLayout, PickAndProcessMeanGrids)
{
    {
        frm7KandSForm& f = Load(Kind::Share, 3, true, 1);  // nC - d = 2, no R
        for (pf::MSFlexGrid* g : {&f.flxGridS, &f.flxGridR, &f.flxGridKs, &f.flxGridKr}) EXPECT_EQ(g->Rows(), 4);
        EXPECT_EQ(f.flxGridS.Cols(), 50);
        EXPECT_EQ(f.flxGridS.TextMatrix(0, 0), "新旧の別");
        EXPECT_EQ(f.flxGridS.TextMatrix(1, 0), "新水準");
        EXPECT_EQ(f.flxGridR.TextMatrix(1, 0), "旧水準");
        EXPECT_EQ(f.flxGridS.TextMatrix(0, 1), "組");
        EXPECT_EQ(Column(f.flxGridS, 1, 1, 2), (QStringList{"1組", "2組"}));
        EXPECT_EQ(f.flxGridKs.TextMatrix(0, 0), "工程平均");
        EXPECT_EQ(f.flxGridKs.TextMatrix(0, 1), "信頼限界(±)");
        EXPECT_EQ(f.flxGridKr.TextMatrix(0, 1), "信頼限界(±)");
        EXPECT_EQ(f.flxGridS.Height(), 1335);
    }
    {
        frm7KandSForm& f = Load(Kind::Share, 3, true, 3);  // nR = 3
        EXPECT_EQ(f.flxGridS.Rows(), 10);
        EXPECT_EQ(f.flxGridKs.Rows(), 10);
        EXPECT_EQ(f.flxGridR.Rows(), 6);
        EXPECT_EQ(f.flxGridKr.Rows(), 6);
        EXPECT_EQ(f.flxGridS.TextMatrix(0, 1), "Ｒ");
        EXPECT_EQ(f.flxGridS.TextMatrix(0, 2), "組");
        EXPECT_EQ(Column(f.flxGridS, 1, 1, 6), (QStringList{"Ｒ1", "", "Ｒ2", "", "Ｒ3", ""}));
        EXPECT_EQ(Column(f.flxGridS, 2, 1, 6), (QStringList{"1組", "2組", "1組", "2組", "1組", "2組"}));
        EXPECT_EQ(Column(f.flxGridR, 2, 1, 2), (QStringList{"1組", "2組"}));
        EXPECT_EQ(f.flxGridR.TextMatrix(1, 1), "");
    }
    {
        // Two classes of a multi kind are still classes.
        frm7KandSForm& f = Load(Kind::MultiAmount, 2, false, 1);
        EXPECT_EQ(f.flxGrid.Cols(), 11);
        EXPECT_EQ(f.flxGridS.Rows(), 4);
        EXPECT_EQ(Column(f.flxGridS, 1, 1, 2), (QStringList{"1組", "2組"}));
    }
}

TEST(ClassEvaluationLayout, GroupLabelsFollowTheScrolledColumns)
{
    frm7KandSForm& f = Load(Kind::Share, 4, true, 1);  // S = 10, limits 11..13
    auto over = [&](int label, int first, int past) {
        EXPECT_DOUBLE_EQ(f.lblNamae[label].Left(), f.flxGrid.ColPos(first)) << label;
        EXPECT_DOUBLE_EQ(f.lblNamae[label].Width(), f.flxGrid.ColPos(past) - f.flxGrid.ColPos(first)) << label;
    };
    auto all = [&] {
        over(1, 3, 7);
        over(2, 7, 10);
        over(3, 10, 11);
        over(4, 11, 14);  // the nC - d limit columns
    };
    all();
    const double before = f.lblNamae[4].Left();
    f.flxGrid.setLeftCol(6);
    f.flxGrid.Scroll();
    all();
    EXPECT_LT(f.lblNamae[4].Left(), before);
    EXPECT_DOUBLE_EQ(f.lblNamae[0].Left(), 0);
    EXPECT_DOUBLE_EQ(f.lblNamae[0].Width(), 1200);
}

// ---------------------------------------------------------------- the next button

TEST(ClassEvaluationNext, TheMarkedRowsBecomeClassTables)
{
    frm6BSForm& a = EvaluatedClassTable({"A", "B", "AB", "RA"});
    for (const QString& p : pf::DialogScript::prompts()) ADD_FAILURE() << p.toStdString();
    ASSERT_TRUE(a.cmdNext.Enabled());
    a.cmdNext.Click();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    frm7KandSForm& e = *frm7KandS;
    ASSERT_TRUE(e.Visible());
    EXPECT_EQ(Column(e.flxGrid, 0, 1, 18),
              (QStringList{"A1", "A2", "平均", "B1", "B2", "平均", "A1B1", "A1B2", "A2B1", "A2B2", "平均", "R1A1", "R1A2",
                           "R2A1", "R2A2", "平均", "", ""}));
    // Class 1 of A1 (runs 1..8) is about 4 higher than of A2; every class is analysed (S = 9).
    EXPECT_NEAR(pf::Val(e.flxGrid.TextMatrix(1, 3)) - pf::Val(e.flxGrid.TextMatrix(2, 3)), 4, 0.7);
    EXPECT_EQ(e.flxGrid.TextMatrix(1, 3), e.flxGrid.TextMatrix(1, 6));
    for (int r : {1, 2, 4, 7, 12, 15}) {
        for (int c = 10; c <= 12; ++c) EXPECT_EQ(e.flxGrid.TextMatrix(r, c).section('.', 1).size(), 2) << r << " " << c;
        EXPECT_FALSE(e.flxGridKomeH.TextMatrix(r, 0).isEmpty()) << r;
    }
    for (int r : {3, 6, 11, 16}) {
        EXPECT_EQ(e.flxGrid.TextMatrix(r, 10), "") << r;
        EXPECT_EQ(e.flxGridKomeH.TextMatrix(r, 0), "") << r;
    }
    // R1A1 is A1 at outer level 1: class 1 about one below R2A1; the two average to A1.
    EXPECT_NEAR(pf::Val(e.flxGrid.TextMatrix(14, 3)) - pf::Val(e.flxGrid.TextMatrix(12, 3)), 1, 0.7);
    EXPECT_NEAR((pf::Val(e.flxGrid.TextMatrix(14, 3)) + pf::Val(e.flxGrid.TextMatrix(12, 3))) / 2,
                pf::Val(e.flxGrid.TextMatrix(1, 3)), 0.0051);
    // Back, fewer marks, next again: the tables are built anew.
    e.cmdBack.Click();
    EXPECT_FALSE(frm7KandS.loaded());
    a.flxGrid.setTextMatrix(rowOf(a.flxGrid, "AB"), 6, QString());
    a.flxGrid.setTextMatrix(rowOf(a.flxGrid, "B"), 6, QString());
    a.cmdNext.Click();
    EXPECT_EQ(Column(frm7KandS->flxGrid, 0, 1, 9),
              (QStringList{"A1", "A2", "平均", "R1A1", "R1A2", "R2A1", "R2A2", "平均", ""}));
    frm7KandS.unload();
    frm6BS.unload();
    frm5DBf.object().ResetRunState();
}
