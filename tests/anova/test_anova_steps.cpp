// The steps of the ANOVA screen on the grid model: pooling, the F critical values, the
// final error terms with the ratios and marks, the contribution ratios, the split-plot
// stage errors, the table's file and its printed page.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <utility>
#include <vector>

#include "anova/AnovaFile.h"
#include "anova/AnovaRows.h"
#include "common/testsupport.h"
#include "anova/FinvCells.h"
#include "anova/frm5DBfAnova.h"
#include "anova/frm6BSEvaluate.h"
#include "anova/frm6BSPool.h"
#include "anova/frm6BS.h"
#include "anova/mdlFGridPrt.h"
#include "anova/mdlHykFnction.h"
#include "anova/mdlITensha.h"
#include "anova/mdlKurankankei.h"
#include "platform/fieldtext.h"
#include "shell/steplayout.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "platform/worksheet.h"

namespace {

// A laid-out table with rows given as (row, symbol, df, S, V): the cells, and the row's
// numbers those cells show (set apart, unrounded, with numbers()).
struct Row {
    int row;
    QString symbol;
    QString df, S, V;
};

struct Table {
    pf::FlexGridModel g;
    anova::StepSettings s;
    anova::ErrorTerms t;
    explicit Table(bool withR = false)
    {
        mdlITensha::state.reset();
        mdlITensha::LayoutAnovaGrid(g, 9400);
        s.OuterFactorDf = withR ? 1 : 0;
        s.OuterOption = withR ? 0 : 1;
        s.AnovaEndRow = withR ? 35 : 19;
        g.setTextMatrix(1, 1, "(m)");
        if (withR) {
            put({19, "R", "", "", ""});
            put({35, "e2", "", "", ""});
            put({38, "e3", "", "", ""});
            put({40, "St", "", "", ""});
        } else {
            put({17, "e1", "", "", ""});
            put({19, "e2", "", "", ""});
            put({21, "St", "", "", ""});
        }
    }
    void put(const Row& r)
    {
        g.setTextMatrix(r.row, 1, r.symbol);
        g.setTextMatrix(r.row, 2, r.df);
        g.setTextMatrix(r.row, 3, r.S);
        g.setTextMatrix(r.row, 4, r.V);
        const auto value = [](const QString& t) { return t.isEmpty() ? std::nullopt : std::optional<double>(t.toDouble()); };
        anova::RowNumbers n;
        n.df = value(r.df);
        n.S = value(r.S);
        n.V = n.df && *n.df > 0 && n.S ? std::optional<double>(*n.S / *n.df) : value(r.V);
        anova::SetNumbers(g, r.row, n);
    }
    // The row's variation and variance unrounded (its df as put).
    void numbers(int row, double S)
    {
        anova::RowNumbers n = anova::NumbersOf(g, row);
        n.S = S;
        n.V = S / *n.df;
        anova::SetNumbers(g, row, n);
    }
    QString at(int r, int c) const { return g.TextMatrix(r, c); }
};

} // namespace

// ---- F critical values

TEST(FinvCellsTest, CriticalValuesAndWholeDegreesOfFreedom)
{
    struct Case {
        double p, d1, d2;
        const char* shown;
    };
    for (const Case& c : {Case{0.05, 1, 10, "4.96"}, Case{0.01, 1, 10, "10.04"}, Case{0.05, 2, 10, "4.10"},
                          Case{0.01, 2, 10, "7.56"}}) {
        const auto v = c.p == 0.05 ? FinvCells::Finv5Percent(c.d1, c.d2) : FinvCells::Finv1Percent(c.d1, c.d2);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(pf::Format(*v, "###0.00"), QString::fromUtf8(c.shown)) << c.p << " " << c.d1;
    }
    // Halves to the even number: 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(*FinvCells::Finv5Percent(2.5, 10), *FinvCells::Finv5Percent(2, 10));
    EXPECT_EQ(*FinvCells::Finv5Percent(3.5, 10), *FinvCells::Finv5Percent(4, 10));
    EXPECT_EQ(*FinvCells::Finv1Percent(2, 2.5), *FinvCells::Finv1Percent(2, 2));
    // Below one degree of freedom there is no value.
    EXPECT_FALSE(FinvCells::Finv5Percent(0, 10).has_value());
    EXPECT_FALSE(FinvCells::Finv1Percent(2, 0.4).has_value());
    EXPECT_EQ(*mdlHykFnction::FCritical(10), *FinvCells::Finv5Percent(1, 10));
    // Every lookup writes its cells: the worksheet shows the last one.
    EXPECT_EQ(pf::theWorksheet().content(2, 5).toText(), QStringLiteral("=finv(a2,b1,c1)"));
    EXPECT_EQ(pf::theWorksheet().content(1, 3).toNumber(), 10);
    // A pair asked again gives its value again and still writes its cells.
    const double first = *FinvCells::Finv5Percent(2, 10);
    (void)FinvCells::Finv5Percent(3, 12);
    EXPECT_EQ(*FinvCells::Finv5Percent(2, 10), first);
    EXPECT_EQ(pf::theWorksheet().content(1, 2).toNumber(), 2);
    EXPECT_EQ(pf::theWorksheet().content(1, 3).toNumber(), 10);
}

// ---- Pooling

TEST(Pooling, NoMarksRepeatsE1WithTheVarianceRecomputedAndAnyTextPools)
{
    Table t;
    t.put({17, "e1", "3", "7.000", "2.33"});
    frm6BSPool::PoolFirstError(t.g, t.s);
    EXPECT_EQ(t.at(18, 1), "(e1)");
    EXPECT_EQ(t.at(18, 2), "3");
    EXPECT_EQ(t.at(18, 3), "7.000");
    EXPECT_EQ(t.at(18, 4), "2.333");
    // A row marked with any text pools; the marks stay.
    t.put({4, "C", "1", "2.500", "2.50"});
    t.g.setTextMatrix(4, 8, "*");
    t.put({5, "B", "2", "0.500", "0.25"});
    t.g.setTextMatrix(5, 8, "○");
    frm6BSPool::PoolFirstError(t.g, t.s);
    EXPECT_EQ(t.at(18, 2), "6");
    EXPECT_EQ(t.at(18, 3), "10.000");
    EXPECT_EQ(t.at(18, 4), "1.667");
    // Rows 2..16 in symbol order, blank symbols first; whole rows moved.
    EXPECT_EQ(t.at(15, 1), "B");
    EXPECT_EQ(t.at(15, 8), "○");
    EXPECT_EQ(t.at(16, 1), "C");
    EXPECT_EQ(t.at(16, 3), "2.500");
    // Without R no "(e2)" row.
    EXPECT_EQ(t.at(36, 1), "");
    // Nothing to pool: df 0 gives the variance 0.
    Table z;
    frm6BSPool::PoolFirstError(z.g, z.s);
    EXPECT_EQ(z.at(18, 4), "0.000");
}

TEST(Pooling, SecondErrorWithROnlyAndTheHandOverOrder)
{
    Table t(true);
    t.put({17, "e1", "2", "4.000", "2.00"});
    t.put({35, "e2", "4", "6.000", "1.50"});
    t.put({20, "RB", "1", "1.000", "1.00"});
    t.g.setTextMatrix(20, 8, "○");
    t.put({21, "RA", "1", "9.000", "9.00"});
    frm6BSPool::PoolErrors(t.g, t.s);
    EXPECT_EQ(t.at(36, 1), "(e2)");
    EXPECT_EQ(t.at(36, 2), "5");
    EXPECT_EQ(t.at(36, 3), "7.000");
    EXPECT_EQ(t.at(36, 4), "1.400");
    EXPECT_EQ(t.at(19, 1), "R");  // the R row stays in place
    EXPECT_EQ(t.at(33, 1), "RA");
    EXPECT_EQ(t.at(34, 1), "RB");
    // Next puts the rows back in the order of column 10.
    frm6BSPool::RestoreRowOrder(t.g, t.s);
    EXPECT_EQ(t.at(20, 1), "RB");
    EXPECT_EQ(t.at(21, 1), "RA");
    for (int r = 2; r <= 34; ++r)
        if (r != 17 && r != 18) { EXPECT_EQ(t.at(r, 10), QString::number(r)) << r; }
}

TEST(Pooling, SplitStagesPoolIntoTheirOwnRows)
{
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    anova::StepSettings s;
    s.SplitPlotFlag = -1;
    s.GroupSize = {0, 1, 2, 0, 0, 0, 0};
    s.SplitStageRows = {0, 3, 8};
    g.setTextMatrix(2, 1, "A");
    g.setTextMatrix(2, 2, "1");
    g.setTextMatrix(2, 3, "5.000");
    g.setTextMatrix(2, 8, "○");
    for (auto [r, sym, df, S] : {std::tuple{3, "e1", "1", "1.000"}, {6, "B", "1", "2.000"}, {7, "C", "1", "3.000"},
                                  {8, "e2", "2", "2.000"}}) {
        g.setTextMatrix(r, 1, sym);
        g.setTextMatrix(r, 2, df);
        g.setTextMatrix(r, 3, S);
    }
    g.setTextMatrix(7, 8, "○");
    anova::NumbersFromCells(g);
    frm6BSPool::PoolErrors(g, s);
    EXPECT_EQ(g.TextMatrix(4, 1), "(e1)");
    EXPECT_EQ(g.TextMatrix(4, 2), "2");
    EXPECT_EQ(g.TextMatrix(4, 3), "6.000");
    EXPECT_EQ(g.TextMatrix(9, 1), "(e2)");
    EXPECT_EQ(g.TextMatrix(9, 2), "3");
    EXPECT_EQ(g.TextMatrix(9, 3), "5.000");
    EXPECT_EQ(g.TextMatrix(2, 1), "A");  // split-plot rows are not sorted
    EXPECT_EQ(g.TextMatrix(9, 4), "1.667");
}

// ---- Final error terms, ratios and marks

TEST(Evaluation, ErrorsPooledOrKeptWithoutR)
{
    {
        Table t;
        t.put({18, "(e1)", "2", "8.000", "4.000"});
        t.put({19, "e2", "10", "10.000", "1.00"});
        EXPECT_FALSE(frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed);
        EXPECT_EQ(t.at(20, 1), "(e)");
        EXPECT_EQ(t.at(20, 2), "12");
        EXPECT_EQ(t.at(20, 3), "18.000");
        EXPECT_EQ(t.at(20, 4), "1.500");
        EXPECT_EQ(t.t.ErrorDf1, 12);
        EXPECT_DOUBLE_EQ(t.t.ErrorVariance1, 1.5);
    }
    {
        Table t;
        t.put({18, "(e1)", "2", "10.000", "5.000"});
        t.put({19, "e2", "10", "10.000", "1.00"});
        EXPECT_FALSE(frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed);
        EXPECT_EQ(t.at(20, 1), "");
        EXPECT_EQ(t.t.ErrorDf1, 2);
        EXPECT_DOUBLE_EQ(t.t.ErrorVariance1, 5);
    }
    {
        Table t;
        t.t.ErrorVariance1 = 7;
        t.t.ErrorDf1 = 3;
        t.put({18, "(e1)", "0", "0.000", "0.000"});
        const frm6BSEvaluate::Outcome o = frm6BSEvaluate::Evaluate(t.g, t.s, t.t);
        EXPECT_TRUE(o.failed);
        EXPECT_EQ(o.message, QStringLiteral("誤差が不適切な為に計算不可、前に戻ります"));
        EXPECT_EQ(t.t.ErrorVariance1, 7);
        EXPECT_EQ(t.t.ErrorDf1, 3);
    }
}

TEST(Evaluation, MarksAtFivePercentAndOnePercent)
{
    Table t;
    t.put({18, "(e1)", "10", "10.000", "1.000"});
    t.put({2, "A", "2", "15.120", "7.56"});
    t.put({3, "B", "2", "15.100", "7.55"});
    t.put({4, "C", "2", "2.000", "1.00"});
    t.put({5, "D", "2", "30.000", "15.00"});
    t.g.setTextMatrix(5, 8, "○");
    t.put({6, "E", "1", "4.960", "4.96"});  // F(0.05; 1, 10) is 4.9646: just below it
    t.put({1, "(m)", "1", "500.000", "500.00"});
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed);
    EXPECT_EQ(t.t.ErrorDf1, 10);
    EXPECT_EQ(t.at(2, 5), "7.56");
    EXPECT_EQ(t.at(2, 6), "**");
    EXPECT_EQ(t.at(3, 6), "*");
    EXPECT_EQ(t.at(4, 5), "1.00");
    EXPECT_EQ(t.at(4, 6), "");
    EXPECT_EQ(t.at(5, 5), "");  // a "○" row: no ratio, no mark
    EXPECT_EQ(t.at(5, 6), "");
    EXPECT_EQ(t.at(6, 6), "");
    EXPECT_EQ(t.at(1, 6), "**");  // "(m)" is tested like a factor row
    // A row with a ratio but a df below 1 has no critical value: no mark.
    frm6BSEvaluate::MarkRange(t.g, 7, 7, 1, 0);
    EXPECT_EQ(t.at(7, 6), "");
}

// A ratio on the 1 % point itself is above the 5 % point: marked "*", as the array road marks
// it (one rule of a mark for both roads).
TEST(Evaluation, ARatioOnTheOnePercentPointIsMarkedAtFivePercent)
{
    const std::optional<double> f1 = FinvCells::Finv1Percent(1, 10);
    ASSERT_TRUE(f1);
    Table t;
    t.put({18, "(e1)", "10", "10.000", "1.000"});
    t.put({2, "A", "1", pf::RoundTripText(*f1), pf::RoundTripText(*f1)});
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed);
    EXPECT_EQ(t.at(2, 6), "*");
}

namespace {

// The factor rows named in `pooled` marked "○" (no other), pooled into the first error and
// the table evaluated; whether the evaluation failed.
bool PoolAndEvaluate(Table& t, const QStringList& pooled)
{
    for (int r = 2; r < 17; ++r) t.g.setTextMatrix(r, 8, pooled.contains(t.at(r, 1)) ? QStringLiteral("○") : QString());
    frm6BSPool::PoolFirstError(t.g, t.s);
    return frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed;
}

} // namespace

// A table saved after its first evaluation, read back into a table as constructed and pooled
// otherwise: every factor row's mark is that of its own ratio now, and a pooled row has none.
// The ratio is worked out again here, (S / f) / (Se / fe), and judged against the critical
// points of R: qf(0.95, f, fe) and qf(0.99, f, fe).
TEST(Evaluation, MarksOfATableReadBackArePooledAndTestedAnew)
{
    struct Source {
        const char* symbol;
        int df;
        double S;
    };
    const std::vector<Source> sources{{"A", 2, 15.12}, {"B", 2, 10}, {"C", 1, 2}, {"D", 1, 12}};
    const Source e1{"e1", 10, 10};
    // (f, fe) -> qf(0.95, f, fe), qf(0.99, f, fe)
    const std::map<std::pair<int, int>, std::pair<double, double>> qf{
        {{2, 10}, {4.102821, 7.559432}}, {{1, 10}, {4.964603, 10.044289}}, {{2, 11}, {3.982298, 7.205713}},
        {{1, 11}, {4.844336, 9.646034}}, {{2, 12}, {3.885294, 6.926608}}, {{1, 12}, {4.747225, 9.330212}},
        {{2, 13}, {3.805565, 6.700965}}, {{1, 13}, {4.667193, 9.073806}}};
    const auto constructed = [&](Table& t) {
        for (size_t i = 0; i <= sources.size(); ++i) {
            const Source& s = i < sources.size() ? sources[i] : e1;
            t.put({i < sources.size() ? int(i) + 2 : 17, s.symbol, QString::number(s.df), QString::number(s.S, 'f', 3),
                   QString::number(s.S / s.df, 'f', 3)});
        }
    };
    const auto rowOf = [](const Table& t, const QString& symbol) {
        for (int r = 2; r < 17; ++r)
            if (t.at(r, 1) == symbol) return r;
        return 0;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("anova.txt");
    {
        Table first;
        constructed(first);
        ASSERT_FALSE(PoolAndEvaluate(first, {}));
        // Marks to be left behind: A "**", B "*", D "**".
        ASSERT_EQ(first.at(rowOf(first, "A"), 6), "**");
        ASSERT_EQ(first.at(rowOf(first, "B"), 6), "*");
        ASSERT_EQ(first.at(rowOf(first, "D"), 6), "**");
        AnovaFile::Write(path, AnovaFile::FromGrid(first.g, "t"));
    }
    for (const QStringList& pooled : {QStringList{"B"}, QStringList{"A", "D"}, QStringList{"C"}, QStringList{}}) {
        Table t;
        constructed(t);
        AnovaFile::Apply(t.g, AnovaFile::Read(path));
        ASSERT_FALSE(PoolAndEvaluate(t, pooled)) << pooled.join(',').toStdString();
        int fe = e1.df;
        double Se = e1.S;
        for (const Source& s : sources)
            if (pooled.contains(s.symbol)) fe += s.df, Se += s.S;
        for (const Source& s : sources) {
            QString mark;
            if (!pooled.contains(s.symbol)) {
                const double F = (s.S / s.df) / (Se / fe);
                const auto [q5, q1] = qf.at({s.df, fe});
                mark = F > q1 ? "**" : F > q5 ? "*" : "";
            }
            EXPECT_EQ(t.at(rowOf(t, s.symbol), 6), mark) << s.symbol << " pooled " << pooled.join(',').toStdString();
        }
    }
}

// A table saved with e1 and e2 pooled into "(e)", read back and pooled so that the first
// error stands apart from the second: the "(e)" of the file goes, as it is on a table that
// was never saved. (e1) = (10 + 15.12 + 12) / 13 = 2.855 against e2 = 16 / 16 = 1: a ratio of
// 2.855 above R's qf(0.95, 13, 16) = 2.397, so e1 alone is the error; without pooling,
// 1 / 1 is below qf(0.95, 10, 16) = 2.494 and the two are pooled.
TEST(Evaluation, APooledErrorRowReadBackGoesWhenTheErrorsStandApart)
{
    const auto constructed = [](Table& t) {
        t.put({2, "A", "2", "15.120", "7.560"});
        t.put({3, "D", "1", "12.000", "12.000"});
        t.put({17, "e1", "10", "10.000", "1.000"});
        t.put({19, "e2", "16", "16.000", "1.000"});
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("anova.txt");
    {
        Table first;
        constructed(first);
        ASSERT_FALSE(PoolAndEvaluate(first, {}));
        ASSERT_EQ(first.at(20, 1), "(e)");
        EXPECT_EQ(first.t.ErrorDf1, 26);
        AnovaFile::Write(path, AnovaFile::FromGrid(first.g, "t"));
    }
    Table t;
    constructed(t);
    AnovaFile::Apply(t.g, AnovaFile::Read(path));
    ASSERT_EQ(t.at(20, 1), "(e)");
    ASSERT_FALSE(PoolAndEvaluate(t, {"A", "D"}));
    EXPECT_EQ(t.t.ErrorDf1, 13);
    EXPECT_NEAR(t.t.UnroundedVariance1, 37.12 / 13, 1e-12);
    for (int c = 0; c < t.g.Cols(); ++c) EXPECT_EQ(t.at(20, c), "") << "column " << c;
    EXPECT_FALSE(anova::NumbersOf(t.g, 20).S.has_value());
}

TEST(Evaluation, WithRFirstAndSecondErrorsPooledWhenEqual)
{
    Table t(true);
    t.put({18, "(e1)", "4", "4.000", "1.000"});
    t.put({36, "(e2)", "4", "4.400", "1.100"});
    t.put({38, "e3", "", "", ""});
    t.put({20, "RA", "1", "20.000", "20.00"});
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed);
    EXPECT_EQ(t.at(37, 1), "(e)");
    EXPECT_EQ(t.at(37, 2), "8");
    EXPECT_EQ(t.at(37, 4), "1.050");
    EXPECT_EQ(t.t.ErrorDf1, 8);
    EXPECT_EQ(t.t.ErrorDf2, 8);
    EXPECT_DOUBLE_EQ(t.t.ErrorVariance2, 1.05);
    EXPECT_EQ(t.at(20, 5), "19.05");
}

TEST(Evaluation, WithRNoUsableErrorFailsAndKeepsTheErrorTerms)
{
    Table t(true);
    t.t = {3, 4, 5, 6};
    t.put({18, "(e1)", "2", "4.000", "2.000"});
    t.put({36, "(e2)", "0", "0.000", "0.000"});
    t.put({38, "e3", "", "", ""});
    const frm6BSEvaluate::Outcome o = frm6BSEvaluate::Evaluate(t.g, t.s, t.t);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.message, QStringLiteral("誤差が不適切な為に計算不可"));
    EXPECT_EQ(t.t.ErrorVariance1, 3);
    EXPECT_EQ(t.t.ErrorDf2, 6);
}

// Every branch that pools errors shows the pooled variance with three decimals and four
// significant figures (19.631 / 26 = 0.7550385 shows 0.7550), the error the estimates take
// for their half-widths, and tests the rows with it unrounded: 35.49 / 0.7550385 = 47.004
// is 47.00, where the shown 0.755 gave 47.01.
TEST(Evaluation, EveryPooledErrorShowsItsVarianceAndTestsWithItUnrounded)
{
    struct Case {
        const char* name;
        bool withR;
        std::vector<Row> errors;
        int pooledRow;
        bool firstPooled, secondPooled;
    };
    const std::vector<Case> cases = {
        {"first and second, without R", false,
         {{18, "(e1)", "6", "4.531", "0.76"}, {19, "e2", "20", "15.100", "0.76"}}, 20, true, false},
        {"second alone, without R", false,
         {{18, "(e1)", "0", "0.000", "0.00"}, {19, "e2", "26", "19.631", "0.76"}}, 20, true, false},
        {"second and third, with R", true,
         {{18, "(e1)", "2", "40.000", "20.000"}, {36, "(e2)", "10", "7.550", "0.755"}, {38, "e3", "16", "12.081", "0.76"}},
         39, false, true},
        {"first and second together, then third, with R", true,
         {{18, "(e1)", "4", "3.020", "0.755"}, {36, "(e2)", "6", "4.530", "0.755"}, {38, "e3", "16", "12.081", "0.76"}},
         39, true, true},
        {"first and third, with R", true,
         {{18, "(e1)", "10", "7.550", "0.755"}, {36, "(e2)", "0", "0.000", "0.000"}, {38, "e3", "16", "12.081", "0.76"}},
         39, true, true},
        {"second and third, first empty, with R", true,
         {{18, "(e1)", "0", "0.000", "0.000"}, {36, "(e2)", "10", "7.550", "0.755"}, {38, "e3", "16", "12.081", "0.76"}},
         39, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(c.withR);
        for (const Row& r : c.errors) t.put(r);
        t.put({2, "A", "1", "35.490", "35.49"});
        if (c.withR) t.put({20, "RA", "1", "35.490", "35.49"});
        ASSERT_FALSE(frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed);
        EXPECT_EQ(t.at(c.pooledRow, 1), "(e)");
        EXPECT_EQ(t.at(c.pooledRow, 2), "26");
        EXPECT_EQ(t.at(c.pooledRow, 3), "19.631");
        EXPECT_EQ(t.at(c.pooledRow, 4), "0.7550");
        if (c.firstPooled) {
            EXPECT_EQ(t.t.ErrorDf1, 26);
            EXPECT_EQ(t.t.ErrorVariance1, 0.755);
            EXPECT_EQ(t.at(2, 5), "47.00");
        } else {
            EXPECT_EQ(t.at(2, 5), pf::Format(35.49 / 20, "###0.00"));
        }
        if (c.secondPooled) {
            EXPECT_EQ(t.t.ErrorDf2, 26);
            EXPECT_EQ(t.t.ErrorVariance2, 0.755);
            EXPECT_EQ(t.at(20, 5), "47.00");
        }
    }
}

// Small variances: the table shows each with at least four significant figures, and the
// ratios and marks divide the rows' variations, unrounded, over their df, not the
// variances shown. 1.1329 / 0.01 is 113.29 (from the shown 1.13: 113.00); 0.0018 / 0.01 is
// 0.18 (from "0.00": 0.00); 0.05227 / 0.01 is 5.227, above F(0.05; 1, 9) = 5.117 (from the
// shown 0.05: 5.00, no star); 0.012346 / 0.01 is 1.2346, "1.23", not the 1.235 ("1.24") of
// the variation to five decimals (0.01235).
TEST(Evaluation, RatiosAndMarksFromTheUnroundedVariances)
{
    Table t;
    t.put({18, "(e1)", "9", "0.090", "0.01000"});
    t.numbers(18, 0.09);
    t.put({2, "A", "1", "1.133", "1.133"});
    t.numbers(2, 1.1329);
    t.put({3, "B", "1", "0.052", "0.05227"});
    t.numbers(3, 0.05227);
    t.put({4, "C", "1", "0.002", "0.001800"});
    t.numbers(4, 0.0018);
    t.put({5, "D", "1", "0.600", "0.6000"});
    t.numbers(5, 0.6);
    t.put({6, "E", "1", "0.012", "0.01235"});
    t.numbers(6, 0.012346);
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(t.g, t.s, t.t).failed);
    EXPECT_EQ(t.at(2, 5), "113.29");
    EXPECT_EQ(t.at(2, 6), "**");
    EXPECT_EQ(t.at(3, 5), "5.23");
    EXPECT_EQ(t.at(3, 6), "*");
    EXPECT_EQ(t.at(4, 5), "0.18");
    EXPECT_EQ(t.at(4, 6), "");
    EXPECT_EQ(t.at(5, 5), "60.00");
    EXPECT_EQ(t.at(6, 5), "1.23");
    EXPECT_DOUBLE_EQ(*anova::NumbersOf(t.g, 2).F, 1.1329 / 0.01);
    EXPECT_DOUBLE_EQ(*anova::NumbersOf(t.g, 6).F, 0.012346 / 0.01);
    EXPECT_DOUBLE_EQ(t.t.ErrorVariance1, 0.01);
    EXPECT_EQ(t.t.ErrorDf1, 9);
}

// The error variance is taken as the table shows it to its decimals (the tests of errors,
// the half-widths and the contribution ratios read it so): the value's 15 significant
// digits rounded half away from zero, as the table's texts round, without a text.
TEST(AnovaRows, AsShownKeepsTheRuleOfTheErrorVarianceAsShown)
{
    const struct {
        double v;
        int decimals;
        double shown;
    } cases[] = {{1.005, 2, 1.01},   {2.675, 2, 2.68},     {-1.005, 2, -1.01},  {0.0045, 3, 0.005},
                 {0.0044999, 3, 0.004}, {0.00096, 3, 0.001}, {1e-20, 3, 0},     {0.5, 0, 1},
                 {123456.7895, 3, 123456.790}, {0.012345, 2, 0.01}, {7.5, 2, 7.5}, {0.0125, 3, 0.013}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(pf::AsShown(c.v, c.decimals), c.shown) << c.v << " " << c.decimals;
}

TEST(Evaluation, AVarianceBelowOneShowsFourSignificantFigures)
{
    const struct {
        double v;
        int decimals;
        const char* shown;
    } cases[] = {{1.5, 2, "1.50"},           {12.345, 2, "12.35"},       {0.5, 2, "0.5000"},      {0.012345, 2, "0.01235"},
                 {0.99996, 2, "1.0000"},     {0, 2, "0.00"},             {0.1234, 3, "0.1234"},   {0.7550385, 3, "0.7550"},
                 {0.0001, 3, "0.0001000"},   {2.0, 3, "2.000"},          {0.25, 4, "0.2500"},     {0.00012345, 4, "0.0001235"}};
    for (const auto& c : cases) EXPECT_EQ(frm5DBfAnova::VarianceCell(c.v, c.decimals), QString::fromLatin1(c.shown)) << c.v;
}

TEST(Contribution, PureVariationOverTheTotal)
{
    Table t;
    t.t.ErrorVariance1 = 2;
    t.put({21, "St", "31", "100.000", ""});
    t.put({2, "A", "1", "30.000", "30.00"});
    t.g.setTextMatrix(2, 6, "**");
    t.put({3, "B", "1", "0.500", "0.50"});
    t.g.setTextMatrix(3, 6, "*");
    t.put({4, "C", "1", "9.000", "9.00"});
    frm6BSKiyo::Contribute(t.g, t.s, t.t);
    EXPECT_EQ(t.at(2, 7), "28.00");
    EXPECT_EQ(t.at(3, 7), "-1.50");
    EXPECT_EQ(t.at(4, 7), "");
    // A total of 0: no ratio.
    Table z;
    z.t.ErrorVariance1 = 2;
    z.put({21, "St", "31", "0.000", ""});
    z.put({2, "A", "1", "0.000", ""});
    z.g.setTextMatrix(2, 6, "*");
    frm6BSKiyo::Contribute(z.g, z.s, z.t);
    EXPECT_EQ(z.at(2, 7), "");
    // With R a factor x R row uses the second error.
    Table r(true);
    r.t = {2, 10, 4, 10};
    r.put({40, "St", "63", "100.000", ""});
    r.put({2, "A", "1", "30.000", ""});
    r.g.setTextMatrix(2, 6, "*");
    r.put({20, "RA", "1", "30.000", ""});
    r.g.setTextMatrix(20, 6, "*");
    frm6BSKiyo::Contribute(r.g, r.s, r.t);
    EXPECT_EQ(r.at(2, 7), "28.00");
    EXPECT_EQ(r.at(20, 7), "26.00");
}

// ---- Split-plot evaluation: two stages without R (rows of pattern 1, 2).

namespace {
struct TwoStages {
    pf::FlexGridModel g;
    anova::StepSettings s;
    anova::ErrorTerms t;
    // Stage 1: column 1 at row 2, e1 row 3 ("(e1)" 4, free 5); stage 2: columns 2, 3 at
    // rows 6, 7, e2 row 8 ("(e2)" 9, free 10); the last error row L = 11, St at 14.
    TwoStages(const char* v1, const char* v2, const char* vL)
    {
        mdlITensha::LayoutAnovaGrid(g, 9400);
        s.SplitPlotFlag = -1;
        s.GroupSize = {0, 1, 2, 0, 0, 0, 0};
        s.SplitStageRows = {0, 3, 8};
        s.SplitBlockEndRow = 11;
        set(1, "(m)", "", "", "");
        set(2, "A", "1", "40.000", "40.00");
        set(4, "(e1)", "2", QString::number(2 * QString(v1).toDouble(), 'f', 3), v1);
        set(6, "B", "1", "30.000", "30.00");
        set(7, "C", "1", "0.500", "0.50");
        set(9, "(e2)", "4", QString::number(4 * QString(v2).toDouble(), 'f', 3), v2);
        set(11, "e3", "8", QString::number(8 * QString(vL).toDouble(), 'f', 3), vL);
        set(14, "St", "", "100.000", "");
        anova::NumbersFromCells(g);
    }
    void set(int r, const QString& sym, const QString& df, const QString& S, const QString& V)
    {
        g.setTextMatrix(r, 1, sym);
        g.setTextMatrix(r, 2, df);
        g.setTextMatrix(r, 3, S);
        g.setTextMatrix(r, 4, V);
    }
    QString at(int r, int c) const { return g.TextMatrix(r, c); }
};
} // namespace

TEST(SplitEvaluation, NeitherStageDiffersFromTheLastError)
{
    TwoStages z("1.000", "1.000", "1.00");
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(z.g, z.s, z.t).failed);
    EXPECT_EQ(z.at(12, 1), "(e)");
    EXPECT_EQ(z.at(12, 2), "14");
    EXPECT_EQ(z.at(12, 4), "1.000");
    for (int k : {1, 2, 3}) EXPECT_EQ(z.t.SplitErrorDf[size_t(k)], 14) << k;
    EXPECT_EQ(z.t.ErrorDf1, 14);
    EXPECT_EQ(z.t.ErrorDf2, 14);
    EXPECT_EQ(z.at(5, 1), "");
    EXPECT_EQ(z.at(10, 1), "");
    EXPECT_EQ(z.at(2, 5), "40.00");
    EXPECT_EQ(z.at(2, 6), "**");
}

TEST(SplitEvaluation, StageOneSignificantStageTwoNot)
{
    TwoStages z("20.000", "1.000", "1.00");
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(z.g, z.s, z.t).failed);
    EXPECT_EQ(z.at(5, 1), "(e)");
    EXPECT_EQ(z.at(5, 2), "2");
    EXPECT_EQ(z.at(5, 4), "20.000");
    EXPECT_EQ(z.at(12, 1), "(e)");
    EXPECT_EQ(z.at(12, 2), "12");
    EXPECT_DOUBLE_EQ(z.t.ErrorVariance1, 20);
    EXPECT_EQ(z.t.ErrorDf2, 12);
    EXPECT_EQ(z.at(2, 5), "2.00");  // A against its own stage's error
    EXPECT_EQ(z.at(6, 5), "30.00");
}

TEST(SplitEvaluation, StageTwoSignificantStageOneNot)
{
    TwoStages z("1.000", "20.000", "1.00");
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(z.g, z.s, z.t).failed);
    EXPECT_EQ(z.at(10, 1), "(e)");
    EXPECT_EQ(z.at(10, 2), "6");
    EXPECT_EQ(z.at(10, 3), "82.000");
    EXPECT_EQ(z.t.SplitErrorDf[1], 6);
    EXPECT_EQ(z.t.SplitErrorDf[2], 6);
    EXPECT_EQ(z.at(12, 2), "8");  // row L + 1 repeats row L's error
    EXPECT_EQ(z.at(12, 4), "1.000");
    EXPECT_EQ(z.t.SplitErrorDf[3], 8);
    // Contribution ratios with each stage's error (a mark added by hand counts).
    EXPECT_EQ(z.at(2, 6), "");
    z.g.setTextMatrix(2, 6, "*");
    frm6BSKiyo::Contribute(z.g, z.s, z.t);
    EXPECT_EQ(z.at(2, 7), pf::Format((40 - 82.0 / 6) / 100 * 100, "#0.00"));
}

TEST(SplitEvaluation, LastErrorZeroPoolsAboveItAndAZeroStageErrorGivesNoRatios)
{
    TwoStages z("0.000", "1.000", "0.00");
    z.set(11, "e3", "0", "0.000", "0.00");
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(z.g, z.s, z.t).failed);
    EXPECT_EQ(z.at(10, 1), "(e)");  // row L - 1
    EXPECT_EQ(z.at(12, 1), "");
    // The pooled 4 / 6 shows four significant figures; A's ratio divides by it unrounded
    // (40 / 0.667 would give 59.97).
    EXPECT_EQ(z.at(10, 4), "0.6667");
    EXPECT_DOUBLE_EQ(z.t.SplitErrorVariance[1], 0.667);
    EXPECT_EQ(z.at(2, 5), "60.00");
    // A row whose symbol begins with "e" gets no ratio.
    z.set(7, "e", "1", "0.500", "0.50");
    frm6BSEvaluate::StageRatios(z.g, 6, 8, 1);
    EXPECT_EQ(z.at(7, 5), "");
    frm6BSEvaluate::StageRatios(z.g, 6, 8, 0);
    EXPECT_EQ(z.at(6, 5), "");
}

// Without repetitions stage 1 is tested against the last stage's error: significant
// (20 / 1 above F(0.05; 2, 4) = 6.94), it keeps its own error, and the last stage tests
// against its own in row L - 1.
TEST(SplitEvaluation, WithoutRepetitionsAStageSignificantAgainstTheLastKeepsItsError)
{
    TwoStages z("20.000", "1.000", "0.00");
    z.set(11, "e3", "0", "0.000", "0.00");
    ASSERT_FALSE(frm6BSEvaluate::Evaluate(z.g, z.s, z.t).failed);
    EXPECT_EQ(z.at(5, 1), "(e)");
    EXPECT_EQ(z.at(5, 2), "2");
    EXPECT_EQ(z.at(5, 4), "20.000");
    EXPECT_EQ(z.at(10, 1), "(e)");
    EXPECT_EQ(z.at(10, 2), "4");
    EXPECT_EQ(z.at(10, 4), "1.000");
    EXPECT_EQ(z.at(12, 1), "");
    EXPECT_EQ(z.t.SplitErrorDf[1], 2);
    EXPECT_EQ(z.t.SplitErrorDf[2], 4);
    EXPECT_DOUBLE_EQ(z.t.SplitErrorVariance[1], 20);
    EXPECT_DOUBLE_EQ(z.t.SplitErrorVariance[2], 1);
    EXPECT_EQ(z.at(2, 5), "2.00");
    EXPECT_EQ(z.at(6, 5), "30.00");
}

// ---- The table's file

namespace {
void fillTable(pf::FlexGridModel& g, int rows)
{
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c <= 10; ++c) g.setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    g.setRowHeight(7, 0);
}
} // namespace

TEST(AnovaFileTest, RoundTripInSixHundredAndOneColumnMajorLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anova.txt");
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    fillTable(g, 50);
    g.setTextMatrix(3, 1, QStringLiteral("Ａ\"引用\""));
    AnovaFile::Write(path, AnovaFile::FromGrid(g, QStringLiteral("溶接   分散分析表")));
    const QStringList lines = pf::readLinesCp932(path);
    ASSERT_EQ(lines.size(), 601);
    EXPECT_EQ(lines[0], "\"因子名\"");
    EXPECT_EQ(lines[1], "\"r1c0\"");
    EXPECT_EQ(lines[50], "\"記号\"");
    EXPECT_EQ(lines[53], "\"Ａ\"\"引用\"\"\"");
    EXPECT_EQ(lines[550], "\"溶接   分散分析表\"");
    EXPECT_EQ(lines[551], "300");
    EXPECT_EQ(lines[551 + 7], "0");
    pf::FlexGridModel h;
    mdlITensha::LayoutAnovaGrid(h, 9400);
    const AnovaFile::Contents c = AnovaFile::Read(path);
    AnovaFile::Apply(h, c);
    EXPECT_EQ(c.title, QStringLiteral("溶接   分散分析表"));
    for (int r = 0; r < 50; ++r) {
        for (int col = 0; col <= 10; ++col) EXPECT_EQ(h.TextMatrix(r, col), g.TextMatrix(r, col)) << r << " " << col;
        EXPECT_EQ(h.RowHeight(r), g.RowHeight(r)) << r;
    }
    // The rows' numbers are what the cells read show; a cell that is no number gives none.
    EXPECT_FALSE(anova::NumbersOf(h, 1).df.has_value());
}

TEST(AnovaFileTest, ShortOrDamagedFileChangesNothingAndExtraRowsRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("anova.txt");
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    fillTable(g, 52);  // "St" of split-plot with R stands at row 51
    g.setTextMatrix(51, 1, "St");
    AnovaFile::Write(path, AnovaFile::FromGrid(g, "t"));
    QStringList lines = pf::readLinesCp932(path);
    ASSERT_EQ(lines.size(), 601 + 2 * 12);
    pf::FlexGridModel h;
    mdlITensha::LayoutAnovaGrid(h, 9400);
    AnovaFile::Apply(h, AnovaFile::Read(path));
    EXPECT_EQ(h.TextMatrix(51, 1), "St");
    EXPECT_EQ(h.TextMatrix(50, 10), "r50c10");
    // A table of 50 rows read over it: nothing of rows 50 and 51 is left.
    pf::FlexGridModel shorter;
    mdlITensha::LayoutAnovaGrid(shorter, 9400);
    fillTable(shorter, 50);
    shorter.setTextMatrix(21, 1, "St");
    const QString plain = dir.filePath("plain.txt");
    AnovaFile::Write(plain, AnovaFile::FromGrid(shorter, "p"));
    AnovaFile::Apply(h, AnovaFile::Read(plain));
    for (int r = 50; r < h.Rows(); ++r)
        for (int col = 0; col <= 10; ++col) EXPECT_EQ(h.TextMatrix(r, col), "") << r << " " << col;
    EXPECT_EQ(mdlKurankankei::StRow(h), 21);
    // 600 values: the error of the end of the file, nothing read.
    pf::writeLinesCp932(path, lines.mid(0, 600));
    try {
        AnovaFile::Read(path);
        FAIL() << "read a short file";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.number(), 62);
    }
    // Damaged files are refused whole, naming the line: a row height that is not a
    // number (in the body or in a later row) or is negative, and lines after 601 that
    // are not whole rows (the split-plot table would lose its St at row 51).
    struct Damage { const char* what; int line; QStringList lines; };
    QStringList badBody = lines, badRow = lines, negative = lines;
    badBody[560] = "\"x\"";
    badRow[612] = "\"x\"";
    negative[600] = "-300";
    const Damage damages[] = {
        {"body height", 561, badBody},
        {"row 50 height", 613, badRow},
        {"negative height", 601, negative},
        {"part of a row", 605, lines.mid(0, 605)},
        {"one row and a part", 619, lines.mid(0, 619)},
    };
    for (const Damage& d : damages) {
        pf::writeLinesCp932(path, d.lines);
        try {
            AnovaFile::Read(path);
            ADD_FAILURE() << "read a damaged file: " << d.what;
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), AnovaFile::DamagedText(d.line)) << d.what;
        }
    }
    // Blank lines after the last row are no rows.
    pf::writeLinesCp932(path, lines + QStringList{QString(), QString()});
    EXPECT_EQ(AnovaFile::Read(path).cells.size(), 52u);
}

TEST(AnovaFileTest, TheScreenKeepsItsTableWhenAFileIsRefused)
{
    QTemporaryDir dir;
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    fillTable(g, 52);
    g.setTextMatrix(51, 1, "St");
    const QString path = dir.filePath("split.txt");
    AnovaFile::Write(path, AnovaFile::FromGrid(g, "t"));
    QStringList lines = pf::readLinesCp932(path);
    pf::writeLinesCp932(path, lines.mid(0, 601 + 12 + 5));
    frm6BSForm& s = *frm6BS;
    s.flxGrid.setTextMatrix(51, 1, "St");
    s.flxGrid.setTextMatrix(2, 1, "A");
    s.LabelJmei.setCaption("before");
    s.Myfile = path;
    pf::DialogScript::clear();
    EXPECT_FALSE(s.Fileread());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{AnovaFile::DamagedText(618)});
    EXPECT_EQ(s.flxGrid.TextMatrix(51, 1), "St");
    EXPECT_EQ(s.flxGrid.TextMatrix(2, 1), "A");
    EXPECT_EQ(s.LabelJmei.Caption(), "before");
}

// ---- The printed page

TEST(GridPrint, RuledTableCentredWithItsTextsPlaced)
{
    pf::RecordingTarget p;
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    g.setTextMatrix(1, 1, "(m)");
    g.setTextMatrix(2, 1, "A");
    g.setTextMatrix(2, 3, "12.500");
    g.setTextMatrix(3, 1, "St");
    mdlFGridPrt::PrintFlexGridPage(p, g, 10, 300, 800, "T   分散分析表", "＊　 ：　 5 ％ ，　＊＊ ： 1 ％");
    const double width = 10 * g.ColWidth(0);
    const double left = float((12020.4 - width) / 2);
    const auto lines = p.opsOfKind(pf::PrintOp::Line);
    ASSERT_EQ(lines.size(), size_t(5 + 11));  // rows 0..3 give 5 rules, 11 column rules
    EXPECT_NEAR(lines.front().x, left, 0.01);
    EXPECT_NEAR(lines.front().y, 800, 0.01);
    const pf::PrintOp* a = p.findText("A");
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->x, left + g.ColWidth(0) + (g.ColWidth(1) - a->textWidth) / 2, 0.01);
    const pf::PrintOp* v = p.findText("12.500");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x, left + 4 * g.ColWidth(0) - v->textWidth - 38, 0.01);
    EXPECT_NEAR(v->y, 800 + 600 + 300 - v->textHeight, 0.01);
    const pf::PrintOp* title = p.findText("T   分散分析表");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x, left, 0.01);
    EXPECT_FALSE(p.opsOfKind(pf::PrintOp::Point).empty());
    EXPECT_EQ(p.ops().back().kind, pf::PrintOp::EndDoc);
    // Landscape moves the table to the middle of the wider page.
    pf::RecordingTarget q;
    q.setOrientation(pf::vbPRORLandscape);
    mdlFGridPrt::PrintFlexGridPage(q, g, 10, 300, 800, "T", "L");
    EXPECT_NEAR(q.opsOfKind(pf::PrintOp::Line).front().x, float((16839.9 - width) / 2), 0.01);
}

// On paper the heading cells carry separate light-cyan dots on white, one every 28.35
// twips, not a solid fill.
TEST(GridPrint, TheHeadingCellsCarrySeparateCyanDotsOnWhite)
{
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    g.setTextMatrix(1, 1, "(m)");
    g.setTextMatrix(2, 1, "A");
    g.setTextMatrix(3, 1, "St");
    testsupport::expectSeparateDots(
        [&] { mdlFGridPrt::PrintFlexGridPage(pf::Printer(), g, 10, 300, 800, "T   分散分析表", "L"); });
}

// A value wider than its column is never cut on paper: the column prints as wide as its
// widest text, every text is clipped to its own cell and stays inside it, so neighbours
// never run together.
TEST(GridPrint, WideValuesWidenTheirColumnAndStayInTheirCells)
{
    pf::RecordingTarget p;
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    const int laidOut = g.ColWidth(3);
    g.setTextMatrix(1, 1, "(m)");
    g.setTextMatrix(1, 2, "1");
    g.setTextMatrix(1, 3, "189736123456.470");
    g.setTextMatrix(1, 4, "189736123456.47");
    g.setTextMatrix(2, 1, "A");
    g.setTextMatrix(2, 3, "1.250");
    g.setTextMatrix(3, 1, "St");
    g.setRowHeight(4, 0);
    g.setTextMatrix(4, 5, "a hidden row's text widens nothing at all");
    ASSERT_GT(p.TextWidth("189736123456.470"), laidOut);
    mdlFGridPrt::PrintFlexGridPage(p, g, 10, 300, 800, "T", "L");
    // Columns 3 and 4 widened, the others (2, 5 included) as on the screen.
    std::vector<double> xs;
    for (const pf::PrintOp& l : p.opsOfKind(pf::PrintOp::Line))
        if (l.x == l.x2) xs.push_back(l.x);
    ASSERT_EQ(xs.size(), 11u);
    EXPECT_NEAR(xs[3] - xs[2], laidOut, 0.01);
    EXPECT_GT(xs[4] - xs[3], p.TextWidth("189736123456.470"));
    EXPECT_GT(xs[5] - xs[4], p.TextWidth("189736123456.47"));
    EXPECT_NEAR(xs[6] - xs[5], laidOut, 0.01);
    EXPECT_NEAR((xs[0] + xs[10]) / 2, 12020.4 / 2, 1);
    int texts = 0;
    for (const pf::PrintOp& t : p.opsOfKind(pf::PrintOp::Text)) {
        if (t.text == "T" || t.text == "L") {
            EXPECT_TRUE(t.clip.isNull()) << t.text.toStdString();
            continue;
        }
        ++texts;
        ASSERT_FALSE(t.clip.isNull()) << t.text.toStdString();
        EXPECT_GE(t.tx, t.clip.left()) << t.text.toStdString();
        EXPECT_LE(t.tx + t.textWidth, t.clip.right()) << t.text.toStdString();
        EXPECT_GE(t.ty, t.clip.top() - 0.01);
        EXPECT_LE(t.ty + t.textHeight, t.clip.bottom() + 0.01);
    }
    EXPECT_EQ(texts, 10 + 4 + 2 + 1);
    EXPECT_EQ(p.findText("a hidden row's text widens nothing at all"), nullptr);
}

// On the screen a column keeps its laid-out width while its texts fit and grows just
// enough for the widest one otherwise; hidden columns and hidden rows change nothing.
TEST(AnovaColumns, WidenedOnlyAsFarAsTheWidestTextNeeds)
{
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9400);
    std::vector<int> laidOut;
    for (int c = 0; c < g.Cols(); ++c) laidOut.push_back(g.ColWidth(c));
    const int w = laidOut[0];
    const auto width = [](const QString& t, bool bold) { return t.size() * 100.0 + (bold ? 50 : 0); };
    g.setTextMatrix(1, 3, "189736.470");      // 1000: wider than the column
    g.setTextMatrix(2, 4, "12.5");            // fits
    g.setTextMatrix(5, 5, "1234567890123");   // hidden row
    g.setRowHeight(5, 0);
    g.setRow(2);
    g.setCol(7);
    g.setCellFontBold(true);
    g.setTextMatrix(2, 7, "123456789");       // 900 + 50 for the bold face
    steplayout::FitColumnsToTexts(g, laidOut, width);
    EXPECT_EQ(g.ColWidth(3), std::max(w, 1000));
    EXPECT_EQ(g.ColWidth(7), std::max(w, 950));
    for (int c : {0, 1, 2, 4, 5, 6, 8, 9}) EXPECT_EQ(g.ColWidth(c), w) << c;
    EXPECT_EQ(g.ColWidth(10), 0);
    // The wide text gone (a back step), the column is as laid out again.
    g.setTextMatrix(1, 3, "1.000");
    steplayout::FitColumnsToTexts(g, laidOut, width);
    EXPECT_EQ(g.ColWidth(3), w);
}
