// Split-plot tables and runs with varying sample counts: the layouts, the stage errors, the
// R-block error, the within-run error on the scale of the run means, and the tables
// against R's aov (tools/split_reference.R wrote the fixture).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "anova/AnovaRows.h"
#include "anova/anovacase.h"
#include "anova/basMltiR16.h"
#include "anova/frm5DBfAnova.h"
#include "anova/frm6BSPool.h"
#include "anova/mdlKurankankei.h"
#include "anova/mdlITensha.h"
#include "common/testsupport.h"
#include "platform/flexgrid.h"
#include "platform/app.h"
#include "platform/runtime.h"

namespace {

const std::vector<anovatest::AnovaCase>& splitCases()
{
    static const auto cases = anovatest::readAnovaCases(testsupport::fixture("anova/aov_split_reference.txt"));
    return cases;
}

const anovatest::AnovaCase& splitCase(const char* name)
{
    for (const auto& c : splitCases())
        if (c.name == QLatin1String(name)) return c;
    ADD_FAILURE() << "no case " << name;
    static anovatest::AnovaCase none;
    return none;
}

// A study of constant data with the given symbols, kind, outer levels and pattern.
anovatest::AnovaCase syntheticCase(int kind, int outer, int perRun, std::vector<int> pattern, double value = 1)
{
    anovatest::AnovaCase c;
    c.name = QStringLiteral("synthetic");
    c.kind = kind;
    c.outer = outer;
    c.perRun = perRun;
    c.pattern = std::move(pattern);
    const char* syms[15] = {"A", "B", "e", "C", "e", "e", "e", "D", "e", "e", "e", "e", "e", "e", "e"};
    for (int i = 0; i < 15; ++i) c.symbols[size_t(i)] = QString::fromLatin1(syms[i]);
    for (int j = 1; j <= outer; ++j)
        for (int i = 1; i <= 16; ++i) {
            QStringList line;
            for (int r = 0; r < perRun; ++r) line << QString::number(value + i * 0.5 + r + j);
            line << QString::number(perRun);
            c.data.push_back(line);
        }
    return c;
}

} // namespace

TEST(AnovaSplit, TablesEqualAovWithNestedErrorStrata)
{
    ASSERT_EQ(splitCases().size(), 28u);
    int checked = 0;
    for (const anovatest::AnovaCase& c : splitCases()) {
        SCOPED_TRACE(c.name.toStdString());
        anovatest::AnovaSetup setup(c);
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        const pf::FlexGridModel& g = setup.grid;
        for (const auto& [symbol, ref] : c.rows) {
            SCOPED_TRACE(symbol.toStdString());
            const int row = anovatest::rowOf(g, symbol);
            ASSERT_GT(row, 0);
            EXPECT_EQ(g.TextMatrix(row, 2), QString::number(ref.df));
            EXPECT_LE(std::fabs(pf::Val(g.TextMatrix(row, 3)) - ref.ss), 0.001)
                << g.TextMatrix(row, 3).toStdString() << " vs " << ref.ss;
            EXPECT_LE(std::fabs(anova::VariationOf(g, row) - ref.ss), 1e-8 * (1 + std::fabs(ref.ss)));
            ++checked;
        }
        if (c.vary) {
            const auto h = basMltiR16::BuildRunTotals(*setup.ctx);
            ASSERT_TRUE(h.has_value());
            EXPECT_NEAR(*h, c.harmonic, 1e-9);
        }
    }
    EXPECT_GT(checked, 500);
}

TEST(AnovaSplit, LayoutsOfThePatterns)
{
    struct Expect {
        std::vector<int> pattern;
        int outer;
        std::vector<std::pair<const char*, int>> rows;
        int gridRows;
    };
    const std::vector<Expect> table = {
        {{3, 12}, 1, {{"e1", 5}, {"e2", 20}, {"e3", 23}, {"St", 26}}, 206},
        {{1, 2, 4, 8}, 1, {{"e1", 3}, {"e2", 8}, {"e3", 15}, {"e4", 26}, {"e5", 29}, {"St", 32}}, 212},
        {{1, 2, 4, 8}, 2, {{"e1", 3}, {"e2", 8}, {"e3", 15}, {"e4", 26}, {"R", 29}, {"e5", 45}, {"e6", 48}, {"St", 51}}, 212},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.pattern.size() * 10 + size_t(e.outer));
        anovatest::AnovaSetup setup(syntheticCase(1, e.outer, 2, e.pattern));
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        const pf::FlexGridModel& g = setup.grid;
        EXPECT_EQ(g.Rows(), e.gridRows);
        for (const auto& [sym, row] : e.rows) EXPECT_EQ(g.TextMatrix(row, 1), QString::fromLatin1(sym)) << sym;
        // The two rows under each stage error stay empty for the pooled rows.
        EXPECT_TRUE(g.TextMatrix(e.rows[0].second + 1, 1).isEmpty());
        EXPECT_EQ(mdlITensha::LastErrorRow(g) + 3, anovatest::rowOf(g, "St"));
    }
    anovatest::AnovaSetup setup(syntheticCase(1, 2, 2, {1, 2, 4, 8}));
    frm5DBfAnova::BuildAnovaTable(*setup.ctx);
    EXPECT_EQ(mdlITensha::state.SplitStageRows[5], 45);
    EXPECT_EQ(mdlITensha::state.OuterBlockEndRow, 48);
    // "Re" rows of the R block are blank; R x factor rows keep their values.
    const pf::FlexGridModel& g = setup.grid;
    EXPECT_TRUE(g.TextMatrix(29 + 3, 1).isEmpty());
    EXPECT_EQ(g.TextMatrix(29 + 1, 1), "RA");
    EXPECT_FALSE(g.TextMatrix(29 + 1, 2).isEmpty());
}

TEST(AnovaSplit, StageBlocksAndDegreesOfFreedom)
{
    // A first group of 3 columns: its stage uses 4 blocks of 4 runs; the stage error has
    // 4 - (1 + A + B) = 1 degree of freedom, the "e" of column 3 blanked before.
    anovatest::AnovaSetup setup(syntheticCase(1, 1, 2, {3, 4, 8}));
    anova::AnovaContext& a = *setup.ctx;
    frm5DBfAnova::BuildAnovaTable(a);
    frm5DBfAnova::state.StageIndex = 0;
    EXPECT_EQ(frm5DBfAnova::SerchPartsX(a), 2);
    const pf::FlexGridModel& g = setup.grid;
    EXPECT_EQ(g.TextMatrix(5, 1), "e1");
    EXPECT_EQ(g.TextMatrix(5, 2), "1");
    EXPECT_TRUE(g.TextMatrix(4, 1).isEmpty());
    // Rows 1..4 hold (m), A and B: 4 blocks less 3.
    EXPECT_EQ(frm5DBfAnova::StageErrorDf(a, 1, 4, 4), 4 - 3);

    // 3 repetitions with R at 2 levels: each block of the first series part holds
    // 8 runs x 3 x 2 = 48 values; with every value 1 each block adds 48^2 / 48.
    anovatest::AnovaCase ones = syntheticCase(1, 2, 3, {1, 2, 4, 8});
    for (QStringList& line : ones.data)
        for (int r = 0; r < 3; ++r) line[r] = "1";
    anovatest::AnovaSetup s2(ones);
    EXPECT_DOUBLE_EQ(frm5DBfAnova::BlockSquares(*s2.ctx, 1), 2 * 48.0);
    EXPECT_DOUBLE_EQ(frm5DBfAnova::BlockSquares(*s2.ctx, 4), 16 * 36.0 / 6);
    EXPECT_EQ(frm5DBfAnova::BlockSquares(*s2.ctx, 0), 0);
    EXPECT_DOUBLE_EQ(frm5DBfAnova::CellSquares(*s2.ctx), 32 * 9.0 / 3);
}

TEST(AnovaSplit, CandidatesSkipStageErrorsAndRowsComeBack)
{
    const anovatest::AnovaCase& c = splitCase("split1_measured_n2_R2");
    anovatest::AnovaSetup setup(c);
    frm5DBfAnova::BuildAnovaTable(*setup.ctx);
    const pf::FlexGridModel& g = setup.grid;
    int marks = 0;
    for (int r = 2; r < mdlITensha::state.OuterBlockEndRow; ++r) {
        EXPECT_EQ(pf::Val(g.TextMatrix(r, 10)), r <= 49 ? r : 0) << r;
        if (g.TextMatrix(r, 8) == QStringLiteral("○")) {
            ++marks;
            EXPECT_FALSE(g.TextMatrix(r, 1).startsWith('e')) << r;
        }
    }
    EXPECT_GT(marks, 0);
    EXPECT_EQ(g.TextMatrix(3, 1), "e1");
    EXPECT_EQ(g.TextMatrix(45, 1), "e5");
}

TEST(AnovaVarying, HarmonicMeanAndTotalDegreesOfFreedom)
{
    // 15 runs with 3 samples and one with 5: H = 16 / (15/3 + 1/5); 50 values, St df 49.
    anovatest::AnovaCase c = syntheticCase(1, 1, 5, {});
    c.vary = 1;
    for (int i = 0; i < 16; ++i) {
        QStringList& line = c.data[size_t(i)];
        const int n = i == 6 ? 5 : 3;
        for (int r = n; r < 5; ++r) line[r] = "0";
        line[5] = QString::number(n);
    }
    anovatest::AnovaSetup setup(c);
    frm5DBfAnova::BuildAnovaTable(*setup.ctx);
    EXPECT_NEAR(*basMltiR16::BuildRunTotals(*setup.ctx), 16 / (15 / 3.0 + 1 / 5.0), 1e-12);
    EXPECT_NEAR(*basMltiR16::BuildRunTotals(*setup.ctx), 3.0769, 1e-4);
    const pf::FlexGridModel& g = setup.grid;
    EXPECT_EQ(g.TextMatrix(21, 1), "St");
    EXPECT_EQ(g.TextMatrix(21, 2), "49");
    EXPECT_EQ(g.TextMatrix(19, 2), "34");
    // St is the sum of the rows 2 .. 19; the variances have four decimals.
    double q = 0;
    for (int r = 2; r <= 19; ++r) q += anova::VariationOf(g, r);
    EXPECT_DOUBLE_EQ(anova::VariationOf(g, 21), q);
    EXPECT_EQ(g.TextMatrix(19, 4).section('.', 1).size(), 4);
    // The reduced cube: run means in column 1, 1 in column 2, one repetition.
    EXPECT_EQ(basDateInput::RepetitionCount, 1);
    EXPECT_EQ(basDateInput::DataCube.at(1, 7, 2), 1);

    // Equal counts: H is the count.
    anovatest::AnovaSetup equal([] {
        anovatest::AnovaCase e = syntheticCase(1, 2, 4, {});
        e.vary = 1;
        return e;
    }());
    EXPECT_DOUBLE_EQ(*basMltiR16::BuildRunTotals(*equal.ctx), 4);
    // Constant counts: nothing of the varying path, no harmonic mean.
    anovatest::AnovaSetup constant(syntheticCase(1, 1, 2, {}));
    EXPECT_FALSE(basMltiR16::BuildRunTotals(*constant.ctx).has_value());
}

TEST(AnovaVarying, TwoClassRunAddsToTheWithinRunSum)
{
    anovatest::AnovaCase c;
    c.kind = 2;
    c.outer = 1;
    c.perRun = 10;
    c.vary = 1;
    for (int i = 0; i < 15; ++i) c.symbols[size_t(i)] = i < 4 ? QString(QChar('A' + i)) : QStringLiteral("e");
    for (int i = 1; i <= 16; ++i) c.data.push_back({QString::number(i % 2 ? 0 : 5), "5"});
    // Runs of 5 items with 0 or 5 of the first class add nothing; a run of 4 in 10 adds 2.4.
    auto within = [](const anovatest::AnovaCase& cs) {
        anovatest::AnovaSetup s(cs);
        return basMltiR16::WithinRunVariation(*s.ctx) * *basMltiR16::BuildRunTotals(*s.ctx);
    };
    EXPECT_NEAR(within(c), 0, 1e-12);
    c.data[3] = {"4", "10"};
    anovatest::AnovaSetup s(c);
    EXPECT_DOUBLE_EQ(basDateInput::DataCube.at(1, 4, 1), 0.4);
    EXPECT_DOUBLE_EQ(basDateInput::DataCube.at(1, 4, 2), 1);
    EXPECT_NEAR(within(c), 2.4, 1e-12);
}

TEST(AnovaVarying, ZeroCountStopsBeforeAnyChange)
{
    anovatest::AnovaCase c = syntheticCase(1, 1, 3, {});
    c.vary = 1;
    c.data[9][3] = "0";
    try {
        anovatest::AnovaSetup setup(c);
        FAIL() << "a zero count was reduced";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("サンプリング数の入力が必要です（１以上）"));
    }
    // The cube keeps the data as entered.
    EXPECT_EQ(basDateInput::DataCube.at(1, 10, 4), 0);
    EXPECT_EQ(basDateInput::DataCube.at(1, 1, 4), 3);
    EXPECT_EQ(basDateInput::RepetitionCount, 3);
}

TEST(AnovaVarying, SampleTotalsAreWide)
{
    // 16 runs of 2500 samples: 40000, beyond a 16-bit count.
    anovatest::AnovaCase c;
    c.kind = 2;
    c.outer = 1;
    c.perRun = 2500;
    c.vary = 1;
    for (int i = 0; i < 15; ++i) c.symbols[size_t(i)] = i < 4 ? QString(QChar('A' + i)) : QStringLiteral("e");
    for (int i = 1; i <= 16; ++i) c.data.push_back({QString::number(100 * i), "2500"});
    anovatest::AnovaSetup setup(c);
    EXPECT_EQ(basMltiR16::TotalDfVarying(*setup.ctx), 39999);
    frm5DBfAnova::BuildAnovaTable(*setup.ctx);
    EXPECT_EQ(setup.grid.TextMatrix(21, 2), "39999");
}

// Unordered classes: the within-run error on the class basis, like every other row; the
// varying path with equal counts gives the constant path's within-run error over the count.
TEST(AnovaVarying, ClassesWithinRunOnTheCubesBasis)
{
    const anovatest::AnovaCase& base = splitCase("vary_classes3_unordered_R1");
    for (int dropped : {0, 1}) {
        SCOPED_TRACE(dropped);
        anovatest::AnovaCase constant = base;
        constant.vary = 0;
        constant.perRun = 10;
        constant.dropped = dropped;
        // Every run 10 items: the three class counts of each run scaled down to 10.
        for (QStringList& line : constant.data) {
            const int a = line[0].toInt() % 6, b = line[1].toInt() % 4;
            line = {QString::number(a), QString::number(b), QString::number(10 - a - b), "10"};
        }
        anovatest::AnovaCase varying = constant;
        varying.vary = 1;
        anovatest::AnovaSetup sc(constant);
        frm5DBfAnova::BuildAnovaTable(*sc.ctx);
        const double constantWithin = anova::VariationOf(sc.grid, 19);
        anovatest::AnovaSetup sv(varying);
        frm5DBfAnova::BuildAnovaTable(*sv.ctx);
        EXPECT_NEAR(anova::VariationOf(sv.grid, 19), constantWithin / 10, 2e-5);
        EXPECT_NEAR(basMltiR16::WithinRunVariation(*sv.ctx), constantWithin / 10, 2e-5);
    }
}

// The construction reads the levels once and remembers its sums only while it runs: the
// context is handed back as it came, and later sums see a changed level table.
TEST(AnovaSplit, SumsRememberedOnlyWhileTheTableIsBuilt)
{
    anovatest::AnovaSetup setup(splitCase("split1_measured_n2_R2"));
    int reads = 0;
    setup.sums->reloadLevels = [&reads](basDateInput::LevelTable&) { ++reads; };
    frm5DBfAnova::BuildAnovaTable(*setup.ctx);
    EXPECT_GE(reads, 1);
    EXPECT_EQ(setup.sums->memo, nullptr);
    ASSERT_TRUE(bool(setup.sums->reloadLevels));
    const int before = reads;
    setup.sums->reload();
    EXPECT_EQ(reads, before + 1);
}

// Pattern 1 (groups of 1, 2, 4 and 8 columns) with R, error columns in every stage and
// all 15 columns used: after any legal marking the pooled table's df add up to St's,
// and a mark on an error row (as a file may bring) enters no stage twice.
TEST(AnovaSplit, PooledDegreesOfFreedomAddUpToStAfterAnyMarking)
{
    std::mt19937 random(26);
    for (const char* name : {"split1_measured_n2_R2", "split1_measured_n3_R3_full"}) {
        SCOPED_TRACE(name);
        const anovatest::AnovaCase& c = splitCase(name);
        for (int trial = 0; trial < 40; ++trial) {
            SCOPED_TRACE(trial);
            anovatest::AnovaSetup setup(c);
            frm5DBfAnova::BuildAnovaTable(*setup.ctx);
            pf::FlexGridModel& g = setup.grid;
            anova::StepSettings s;
            s.SplitPlotFlag = -1;
            s.GroupSize = setup.ctx->plan.GroupSize;
            s.OuterFactorDf = int16_t(c.outer - 1);
            s.OuterOption = 0;
            s.AnovaEndRow = 35;
            s.SplitStageRows = mdlITensha::state.SplitStageRows;
            s.SplitBlockEndRow = mdlITensha::state.SplitBlockEndRow;
            s.OuterBlockEndRow = mdlITensha::state.OuterBlockEndRow;
            const int st = mdlKurankankei::StRow(g);
            ASSERT_EQ(pf::Val(g.TextMatrix(st, 2)), 16 * c.outer * c.perRun - 1);
            for (int r = 2; r < st; ++r) {
                const QString sym = g.TextMatrix(r, 1);
                // Legal rows marked at random; from trial 20 on error rows are marked too.
                const bool mark = frm6BSPool::TakesCandidateMark(sym)
                                      ? random() % 2 == 0
                                      : trial >= 20 && sym.startsWith('e') && random() % 2 == 0;
                g.setTextMatrix(r, 8, mark ? QStringLiteral("○") : QString());
            }
            frm6BSPool::PoolErrors(g, s);
            // The df that stand once pooled: rows not pooled (no ○), the pooled rows, and
            // the error rows under which no pooled row stands.
            int64_t sum = 0;
            for (int r = 2; r < st; ++r) {
                const QString sym = g.TextMatrix(r, 1);
                if (sym.isEmpty()) continue;
                const bool pooled = sym.startsWith('('), error = sym.startsWith('e');
                const bool marked = !g.TextMatrix(r, 8).isEmpty();
                if (pooled || (error && !g.TextMatrix(r + 1, 1).startsWith('(')) || (!error && !marked))
                    sum += int64_t(pf::Val(g.TextMatrix(r, 2)));
            }
            EXPECT_EQ(sum, int64_t(pf::Val(g.TextMatrix(st, 2))));
        }
    }
    for (const QString sym : {"e1", "e", "(e1)", "(e)", "(m)", "St", ""}) EXPECT_FALSE(frm6BSPool::TakesCandidateMark(sym)) << sym.toStdString();
    for (const QString sym : {"A", "AB", "R", "RA", "RAB", "X"}) EXPECT_TRUE(frm6BSPool::TakesCandidateMark(sym)) << sym.toStdString();
}

// The check of the build reads the rows' numbers: negative degrees of freedom or a
// negative variance stop it by name, with the cell as it shows them; a variation of
// -0.0000001 with no degrees of freedom (e1) has no variance and passes.
TEST(AnovaSplit, TheBuildsCheckOfNegativeRows)
{
    // A row A of the numbers given, a pooled e1 whose variation rounds to 0, and St.
    auto check = [](double df, double S) {
        pf::FlexGridModel g;
        g.setRows(4);
        g.setCols(11);
        const char* symbols[] = {"A", "e1", "St"};
        for (int r = 0; r < 3; ++r) g.setTextMatrix(r + 1, 1, QString::fromLatin1(symbols[r]));
        anova::WriteDfAndVariation(g, 1, df, S);
        if (df > 0) anova::WriteVariance(g, 1, S / df, 2);
        anova::WriteDfAndVariation(g, 2, 0.0, -0.0000001);
        anova::WriteDfAndVariation(g, 3, 1.0, 2.0);
        frm5DBfAnova::RefuseNegativeRows(g);
    };
    EXPECT_NO_THROW(check(1, 2));
    const struct {
        double df, S;
        QString refusal;
    } cases[] = {{-1, 2, QStringLiteral("「A」の自由度が負の値（-1）になるため、この割り付けでは分散分析表を作れません。")},
                 {1, -0.27, QStringLiteral("「A」の分散が負の値（-0.2700）になるため、この割り付けでは分散分析表を作れません。")}};
    for (const auto& c : cases) {
        try {
            check(c.df, c.S);
            ADD_FAILURE() << c.df << " " << c.S;
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), c.refusal);
        }
    }
}
