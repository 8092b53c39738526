// The evaluation screen's grids as they are laid out at load for each kind of study, the
// group labels over the scrolled class columns, and the ANOVA screen's next button that
// builds the level tables into the screen.
#include <gtest/gtest.h>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "classified/basKRBnRui.h"
#include "common/layoutcheck.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"

namespace {

frm7KandSForm& Load(int k, int d, int R)
{
    mdlDeclare::DataKind = int16_t(k);
    basDateInput::DroppedClassCount = int16_t(d);
    mdlDeclare::OuterFactorDf = int16_t(R);
    basKRBnRui::ClassifiedMode = 0;
    frm7KandS.unload();
    frm7KandSForm& f = *frm7KandS;
    f.Show();
    return f;
}

int RowOf(const pf::FlexGridModel& g, const QString& symbol)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 1) == symbol) return r;
    return 0;
}

QStringList Headings(const pf::FlexGridModel& g)
{
    QStringList h;
    for (int c = 0; c < g.Cols(); ++c) h << g.TextMatrix(0, c);
    return h;
}

} // namespace

TEST(EvaluationLayout, MeasuredWithoutOuterFactor)
{
    frm7KandSForm& f = Load(1, 1, 0);
    EXPECT_EQ(Headings(f.flxGrid), (QStringList{"因子名", "データ", "±", "信頼限界", "", ""}));
    EXPECT_EQ(f.flxGrid.Rows(), 400);
    EXPECT_EQ(f.flxGrid.ColWidth(2), 500);
    EXPECT_EQ(f.flxGrid.ColWidth(1), 2792);
    EXPECT_EQ(f.flxGrid.ColWidth(5), 0);
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(f.lblNamae[i].Visible());
    EXPECT_EQ(f.FramelblNamae.Height(), 0);
    // The prompt on its own line under the title, the level grid under it.
    EXPECT_DOUBLE_EQ(f.Label2.Top(), f.LabelJmei.Top() + f.LabelJmei.Height());
    EXPECT_DOUBLE_EQ(f.flxGrid.Top(), f.Label2.Top() + f.Label2.Height() + 28.35);
    EXPECT_EQ(f.flxGridS.Rows(), 3);
    EXPECT_EQ(f.flxGridR.Rows(), 3);
    EXPECT_EQ(f.flxGridS.TextMatrix(0, 0), "新旧の別");
    EXPECT_EQ(f.flxGridS.TextMatrix(1, 0), "新水準");
    EXPECT_EQ(f.flxGridR.TextMatrix(1, 0), "旧水準");
    // The side grids 1095 high; the old pair loses its height while the box is unchecked.
    EXPECT_EQ(f.flxGridS.Height(), 1095);
    EXPECT_EQ(f.flxGridKs.Height(), 1095);
    EXPECT_EQ(f.flxGridKr.Height(), 0);
    f.SideGridSpec();
    for (pf::MSFlexGrid* g : {&f.flxGridS, &f.flxGridR, &f.flxGridKs, &f.flxGridKr}) EXPECT_EQ(g->Height(), 1095);
    f.LayoutGrids();
    EXPECT_EQ(Headings(f.flxGridKs), (QStringList{"工程平均", "信頼限界(±)", ""}));
    // The mark grid: as many rows as the level grid, beyond the screen's right edge.
    EXPECT_EQ(Headings(f.flxGridKomeH), (QStringList{"実効自由度", "Ｓ＊印", "Ｒ＊印", "", ""}));
    EXPECT_EQ(f.flxGridKomeH.Rows(), f.flxGrid.Rows());
    EXPECT_GT(f.flxGridKomeH.Left(), f.Width());
    // The pick grids sit right below the level grid; unchecked, the old ones have no height.
    EXPECT_DOUBLE_EQ(f.flxGridS.Top(), f.flxGrid.Top() + f.flxGrid.Height());
    EXPECT_EQ(f.flxGridR.Height(), 0);
    EXPECT_DOUBLE_EQ(f.flxGridKs.Top(), f.flxGridS.Top());
}

TEST(EvaluationLayout, ClassColumnsAroundThePlusMinusColumn)
{
    {
        frm7KandSForm& f = Load(3, 1, 0);
        EXPECT_EQ(f.flxGrid.Cols(), 15);
        EXPECT_EQ(mdlDeclare::SharedColIndex, 8);
        EXPECT_EQ(Headings(f.flxGrid), (QStringList{"", "", "", "1組", "2組", "3組", "累積1組", "累積2組", "±", "累積1組",
                                                    "累積2組", "", "", "", ""}));
        EXPECT_EQ(f.flxGrid.ColWidth(1), 0);
        EXPECT_EQ(f.flxGrid.ColWidth(8), 375);
        // Under the prompt's line, the group labels directly above it.
        EXPECT_DOUBLE_EQ(f.flxGrid.Top(), f.Label2.Top() + f.Label2.Height() + f.FramelblNamae.Height());
        EXPECT_DOUBLE_EQ(f.FramelblNamae.Top() + f.FramelblNamae.Height(), f.flxGrid.Top());
        EXPECT_EQ(f.lblNamae[1].Caption(), "データ");
        EXPECT_EQ(f.lblNamae[2].Caption(), "累積データ");
        EXPECT_EQ(f.lblNamae[4].Caption(), "信頼限界");
        EXPECT_TRUE(f.lblNamae[1].Visible());
        EXPECT_EQ(f.flxGridS.TextMatrix(1, 1), "1組");
        EXPECT_EQ(f.flxGridS.TextMatrix(2, 1), "2組");
        EXPECT_EQ(f.flxGridS.Height(), 1335);
    }
    {
        frm7KandSForm& f = Load(3, 0, 0);
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 9), "±");
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 10), "累積1組");
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 12), "累積3組");
        EXPECT_EQ(f.flxGrid.TextMatrix(0, 8), "累積3組");
    }
}

TEST(EvaluationLayout, PickGridsWithTheOuterFactor)
{
    {
        frm7KandSForm& f = Load(4, 1, 1);
        EXPECT_EQ(f.flxGrid.Cols(), 19);
        EXPECT_EQ(mdlDeclare::SharedColIndex, 10);
        EXPECT_EQ(f.flxGridS.Rows(), 9);
        EXPECT_EQ(f.flxGridS.TextMatrix(1, 1), "Ｒ1");
        EXPECT_EQ(f.flxGridS.TextMatrix(4, 1), "Ｒ2");
        QStringList classes;
        for (int r = 1; r <= 6; ++r) classes << f.flxGridS.TextMatrix(r, 2);
        EXPECT_EQ(classes, (QStringList{"1組", "2組", "3組", "1組", "2組", "3組"}));
        // Both classes' rows of both outer levels show, beside their process means.
        EXPECT_GT(f.flxGridS.Height(), 1125);
        EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridS, 6));
        EXPECT_EQ(f.flxGridKs.Height(), f.flxGridS.Height());
    }
    {
        frm7KandSForm& f = Load(1, 1, 2);
        EXPECT_EQ(f.flxGridS.Rows(), 4);
        EXPECT_EQ(f.flxGridR.Rows(), 5);
        EXPECT_EQ(f.flxGridKs.Rows(), 4);
        EXPECT_EQ(f.flxGridKr.Rows(), 5);
        EXPECT_EQ(f.flxGridS.TextMatrix(1, 1), "Ｒ1");
        EXPECT_EQ(f.flxGridS.TextMatrix(3, 1), "Ｒ3");
        EXPECT_EQ(f.flxGridR.TextMatrix(1, 1), "Ｒ１");
        // Ｒ1 to Ｒ3 show without scrolling.
        EXPECT_GT(f.flxGridS.Height(), 1335);
        EXPECT_TRUE(layoutcheck::RowsShow(f.flxGridS, 3));
        EXPECT_EQ(f.flxGridKr.Height(), 0);  // the old pair follows the unchecked box
    }
}

TEST(EvaluationLayout, GroupLabelsFollowTheScrolledColumns)
{
    frm7KandSForm& f = Load(3, 1, 0);
    auto over = [&](int label, int first, int past) {
        EXPECT_DOUBLE_EQ(f.lblNamae[label].Left(), f.flxGrid.ColPos(first)) << label;
        EXPECT_DOUBLE_EQ(f.lblNamae[label].Width(), f.flxGrid.ColPos(past) - f.flxGrid.ColPos(first)) << label;
    };
    over(1, 3, 6);
    over(2, 6, 8);
    over(4, 9, 11);
    const double before = f.lblNamae[4].Left();
    f.flxGrid.setLeftCol(5);
    f.flxGrid.Scroll();
    over(1, 3, 6);  // partly scrolled out: it moves left with its columns
    over(2, 6, 8);
    over(4, 9, 11);
    EXPECT_LT(f.lblNamae[4].Left(), before);
    EXPECT_DOUBLE_EQ(f.lblNamae[0].Left(), 0);
}

// ---------------------------------------------------------------- the next button


TEST(EvaluationNext, TheMarkedRowsBecomeLevelTables)
{
    frm6BSForm& a = evaltest::EvaluatedTable({"A", "AB", "R"});
    ASSERT_TRUE(pf::DialogScript::records().empty());
    // Back data of an earlier study: gone once the level tables are built.
    frm7Back->flxGrid.setTextMatrix(1, 0, QStringLiteral("A1"));
    ASSERT_TRUE(a.cmdNext.Enabled());
    a.cmdNext.Click();
    ASSERT_TRUE(pf::DialogScript::records().empty());
    frm7KandSForm& e = *frm7KandS;
    EXPECT_TRUE(e.Visible());
    QStringList labels;
    for (int r = 1; r <= 12; ++r) labels << e.flxGrid.TextMatrix(r, 0);
    EXPECT_EQ(labels, (QStringList{"A1", "A2", "平均", "A1B1", "A1B2", "A2B1", "A2B2", "平均", "R1", "R2", "平均", ""}));
    // A1 over runs 1..8 of 4 data each: its level mean; the grand mean closes the blocks.
    EXPECT_EQ(e.flxGrid.TextMatrix(1, 1).section('.', 1).size(), 2);
    EXPECT_GT(pf::Val(e.flxGrid.TextMatrix(1, 1)), pf::Val(e.flxGrid.TextMatrix(2, 1)));
    EXPECT_EQ(e.flxGrid.TextMatrix(3, 1), e.flxGrid.TextMatrix(11, 1));
    EXPECT_FALSE(e.flxGrid.TextMatrix(1, 3).isEmpty());
    EXPECT_FALSE(e.flxGrid.TextMatrix(9, 3).isEmpty());
    EXPECT_EQ(e.flxGridKomeH.TextMatrix(1, 0), "1");
    EXPECT_EQ(e.flxGridKomeH.TextMatrix(3, 0), "");
    EXPECT_EQ(frm7Back->flxGrid.TextMatrix(1, 0), "");
    EXPECT_EQ(frm7Back->flxGrid.TextMatrix(0, 1), "データ");
    // Back, other marks, next again: the grid is built anew.
    e.cmdBack.Click();
    EXPECT_FALSE(frm7KandS.loaded());
    a.flxGrid.setTextMatrix(RowOf(a.flxGrid, "AB"), 6, QString());
    a.cmdNext.Click();
    QStringList again;
    for (int r = 1; r <= 7; ++r) again << frm7KandS->flxGrid.TextMatrix(r, 0);
    EXPECT_EQ(again, (QStringList{"A1", "A2", "平均", "R1", "R2", "平均", ""}));
}
