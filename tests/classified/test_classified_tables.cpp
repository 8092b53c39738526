// The level-average tables of classified data: the half-width of a class average, the
// tables of every kind of marked row on studies built from class values, and the walks.
#include <gtest/gtest.h>

#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "classified/basKRKoteiHei.h"
#include "classified/classtables.h"
#include "platform/runtime.h"

using namespace classtest;

namespace {

// ---- A bare context for the half-width: row 2 "A" (column 1), row 4 "C" (column 3),
// row 19 "R", row 20 "RA".
struct HalfWidthCase {
    pf::FlexGridModel grid;
    basDateInput::LevelTable levels{};
    basDateInput::SumsContext sums{basDateInput::Study{}, basDateInput::DataCube, basDateInput::CumulativeCube, levels,
                                   {}};
    anova::AnovaPlan plan;

    HalfWidthCase(bool share, int samples, int outer)
    {
        grid.setRows(40);
        grid.setCols(12);
        grid.setTextMatrix(2, 1, "A");
        grid.setTextMatrix(4, 1, "C");
        grid.setTextMatrix(19, 1, "R");
        grid.setTextMatrix(20, 1, "RA");
        plan.arraySymbols[0] = "A";
        plan.arraySymbols[2] = "C";
        basDateInput::Study& s = sums.study;
        s.ClassifiedMode = -1;
        s.IsClassifiedMeasured = share ? -1 : 0;
        s.IsMultiCount = share ? 0 : -1;
        s.ClassCount = 3;
        s.DroppedClassCount = 1;
        s.SampleCount = int16_t(samples);
        s.OuterFactorDf = int16_t(outer - 1);
    }
    QString text(int row, int runs, double average)
    {
        const anova::AnovaContext a{grid, sums, plan};
        const std::optional<double> h = basKRBnRui::ConfidenceHalfWidth(a, row, runs, average);
        return h ? pf::Format(*h, "###0.00") : QString();
    }
};

// Class 1 .. 3 shares of 計量分類値: A1 (runs 1..8) 10/30/60, A2 30/30/40 on average, B
// moving 2 points between classes 1 and 3 within each level of A.
double Shares(int, int, int run, int k)
{
    const bool a1 = run <= 8, b1 = (run - 1) % 8 < 4;
    const double c1 = (a1 ? 10 : 30) + (b1 ? 2 : -2);
    const double c3 = (a1 ? 60 : 40) - (b1 ? 2 : -2);
    return k == 1 ? c1 : k == 2 ? 30 : c3;
}

const auto kSymbols = Symbols({"A", "B", "AB", "C", "e", "D", "e", "F", "e", "e", "G", "e", "H", "e", "I"});

} // namespace

// ---------------------------------------------------------------- the half-width

TEST(ClassHalfWidth, SharesAndCountsWithTheirErrorTerms)
{
    struct Row {
        bool share;
        int samples, outer, row, runs;
        double average;
        QString expected;
    };
    TableStudy::errors(100, 10, 1, 8);
    const Row rows[] = {
        // 計量分類値: √(F Ve p (1 - p) / n) in per cent; 0 % and 100 % take q = 1 / (2n).
        {true, 10, 1, 2, 8, 50, "1.25"},
        {true, 10, 1, 2, 8, 0, "0.20"},
        {true, 10, 1, 2, 8, 100, "0.20"},
        {true, 1, 1, 2, 8, 10, "2.36"},
        // No runs, an outer row without outer factor, a share beyond 100 %: no value.
        {true, 10, 1, 2, 0, 50, ""},
        {true, 10, 1, 20, 8, 50, ""},
        {true, 10, 1, 2, 8, 120, ""},
    };
    for (const Row& r : rows) {
        HalfWidthCase c(r.share, r.samples, r.outer);
        EXPECT_EQ(c.text(r.row, r.runs, r.average), r.expected) << r.row << " " << r.runs << " " << r.average;
    }
    // The multi kinds: √(F Ve m / n); a mean of exactly 1 is an ordinary mean (next to 0.99),
    // only 0 takes the substitute, a negative mean has none.
    TableStudy::errors(0.5, 10, 1, 8);
    HalfWidthCase m(false, 5, 2);
    EXPECT_EQ(m.text(2, 8, 2.5), "0.28");
    EXPECT_EQ(m.text(2, 8, 1), "0.18");
    EXPECT_EQ(m.text(2, 8, 0.99), "0.18");
    EXPECT_EQ(m.text(2, 8, -0.5), "");
    // An outer row: n = nS x runs = 20 on the second error (Ve2 1, φ2 8).
    HalfWidthCase o(false, 5, 3);
    EXPECT_EQ(o.text(20, 4, 2), "0.73");
    EXPECT_EQ(o.text(19, 0, 2), "");
    // An error without degrees of freedom gives no value, and the tables go on.
    TableStudy::errors(0.5, 0);
    EXPECT_EQ(m.text(2, 8, 2.5), "");
}

TEST(ClassHalfWidth, SplitPlotFactorTakesTheErrorOfItsStage)
{
    // Pattern 1, 2, 4, 8 without R: column 3 lies in stage 2, whose factor rows end below
    // row 17 once the stage rows are inserted.
    HalfWidthCase c(false, 5, 1);
    c.plan.SplitPlotFlag = -1;
    c.plan.GroupSize = {0, 1, 2, 4, 8, 0, 0};
    mdlITensha::state.SplitBlockEndRow = 30;
    basBnksDeclare::SplitErrorDf[1] = 3;
    basBnksDeclare::SplitErrorVariance[1] = 9;
    basBnksDeclare::SplitErrorDf[2] = 6;
    basBnksDeclare::SplitErrorVariance[2] = 0.8;
    TableStudy::errors(9, 3);
    EXPECT_EQ(c.text(4, 8, 2.5), "0.55");
    // Rows past the factor rows have no error of their own without R.
    EXPECT_EQ(c.text(27, 8, 2.5), "");
}

// ---------------------------------------------------------------- tables

TEST(ClassTables, MainEffectOfOrderedAndUnorderedShares)
{
    {
        TableStudy s(MakeClassCase(Kind::Share, 3, true, 1, 1, kSymbols, Shares));
        ASSERT_TRUE(s.built);
        s.errors(100, 10);
        s.mark({"A"});
        s.build();
        EXPECT_EQ(s.labels(1, 4), (QStringList{"A1", "A2", "平均", ""}));
        // Class columns 3..5, cumulative 6..7, "±" 8, half-widths 9..10.
        EXPECT_EQ(s.cells(1, 3, 10), (QStringList{"10.00", "30.00", "60.00", "10.00", "40.00", "", "2.36", "3.86"}));
        EXPECT_EQ(s.cells(2, 3, 7), (QStringList{"30.00", "30.00", "40.00", "30.00", "60.00"}));
        // The mean row: the cumulative means 20, 50, 100 and their differences; no half-widths.
        EXPECT_EQ(s.cells(3, 1, 10), (QStringList{"", "", "20.00", "30.00", "50.00", "20.00", "50.00", "", "", ""}));
        EXPECT_EQ(s.df(1, 3), (QStringList{"2", "2", ""}));
    }
    {
        TableStudy s(MakeClassCase(Kind::Share, 3, false, 1, 1, kSymbols, Shares));
        s.errors(100, 10);
        s.mark({"A"});
        s.build();
        // Unordered: every class is analysed; the cumulative group repeats the classes.
        EXPECT_EQ(s.cells(1, 3, 8), (QStringList{"10.00", "30.00", "60.00", "10.00", "30.00", "60.00"}));
        EXPECT_EQ(s.cells(3, 3, 8), (QStringList{"20.00", "30.00", "50.00", "20.00", "30.00", "50.00"}));
        EXPECT_EQ(s.cells(3, 9, 12), QStringList(4, QString()));
        EXPECT_FALSE(s.grid.TextMatrix(1, 12).isEmpty());
    }
}

TEST(ClassTables, InteractionOfAFourLevelFactor)
{
    // A on column 1 with four levels of four runs each.
    auto fourLevels = [](basDateInput::LevelTable& t) {
        for (int r = 0; r <= 15; ++r) t[size_t(r)][0] = QString::number(r / 4 + 1);
    };
    TableStudy s(MakeClassCase(Kind::MultiCount, 3, true, 1, 2, kSymbols,
                               [](int, int smp, int run, int k) { return double((run * k + smp) % 5 + k); }),
                 fourLevels);
    ASSERT_TRUE(s.built);
    s.errors(0.5, 6);
    s.mark({"AB"});
    s.build();
    EXPECT_EQ(s.labels(1, 10), (QStringList{"A1B1", "A1B2", "A2B1", "A2B2", "A3B1", "A3B2", "A4B1", "A4B2", "平均", ""}));
    const auto ctx = s.context();
    // The mean row: class cells the plain average of the cells, cumulative cells the overall
    // means; no half-widths, no degrees of freedom.
    for (int k = 1; k <= 3; ++k) {
        double sum = 0;
        for (int r = 1; r <= 8; ++r) sum += pf::Val(s.grid.TextMatrix(r, k + 2));
        EXPECT_NEAR(pf::Val(s.grid.TextMatrix(9, k + 2)), sum / 8, 0.006) << k;
        EXPECT_EQ(s.grid.TextMatrix(9, 5 + k), pf::Format(basKRKoteiHei::ClassMean(ctx->sums, 0, k, 0), "###0.00"));
        EXPECT_EQ(s.grid.TextMatrix(9, 9 + k), "");
    }
    EXPECT_EQ(s.marks.TextMatrix(9, 0), "");
    EXPECT_FALSE(s.marks.TextMatrix(8, 0).isEmpty());
    // A1B1 holds runs 1..4: its half-width over those four runs.
    EXPECT_NEAR(pf::Val(s.grid.TextMatrix(1, 10)),
                *basKRBnRui::ConfidenceHalfWidth(ctx->a, s.row("AB"), 4, pf::Val(s.grid.TextMatrix(1, 6))), 0.006);
}
