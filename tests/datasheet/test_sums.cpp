// Totals, weights, degrees of freedom, level sums, factor and interaction variations,
// the interaction lookups and the class means, on small studies built in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "array/basCyk16.h"
#include "assignment/mdlKogo.h"
#include "datasheet/basGandS2Sums.h"
#include "datasheet/frm5DBfSums.h"
#include "datasheet/frm5DatIptB.h"
#include "datasheet/mdlKogoDf.h"
#include "datasheet/sumsfixture.h"
#include "platform/app.h"

using sumstest::SumsStudy;
namespace fs = frm5DBfSums;

namespace {

// Random measured values in every repetition column.
void fillRandom(SumsStudy& s, int outer, int reps, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(10, 60);
    for (int j = 1; j <= outer; ++j)
        for (int i = 1; i <= 16; ++i)
            for (int e = 1; e <= reps; ++e) s.setData(j, i, e, std::round(dist(gen) * 100) / 100);
}

double y(int run)
{
    return 3.0 * run + (run % 3) * 1.5 + 7;
}

} // namespace

TEST(FactorVariation, FirstColumnAndAColumnEmptyInHalfTheRuns)
{
    SumsStudy s(1, 1, 1);
    for (int i = 1; i <= 16; ++i) s.setData(1, i, 1, y(i));
    double t1 = 0, t2 = 0;
    for (int i = 1; i <= 8; ++i) t1 += y(i);
    for (int i = 9; i <= 16; ++i) t2 += y(i);
    EXPECT_NEAR(*fs::Sx_A(s.c(), 0, 2), (t1 - t2) * (t1 - t2) / 16, 1e-9);
    // Levels only in runs 8..15: level 1 in 8..11, level 2 in 12..15.
    for (int r = 0; r <= 15; ++r) s.levels[size_t(r)][5] = r < 8 ? QString() : r < 12 ? "1" : "2";
    double u1 = 0, u2 = 0;
    for (int i = 9; i <= 12; ++i) u1 += y(i);
    for (int i = 13; i <= 16; ++i) u2 += y(i);
    EXPECT_NEAR(*fs::Sx_A(s.c(), 5, 2), (u1 - u2) * (u1 - u2) / 8, 1e-9);
    // A third level nobody uses changes nothing; fewer than two levels give empty.
    EXPECT_NEAR(*fs::Sx_A(s.c(), 5, 3), *fs::Sx_A(s.c(), 5, 2), 1e-12);
    EXPECT_FALSE(fs::Sx_A(s.c(), 5, 1).has_value());
    EXPECT_FALSE(fs::Sx_A(s.c(), 5, 0).has_value());
    EXPECT_FALSE(fs::Sx_Aab(s.c(), 5, 1, 16).has_value());
}

TEST(FactorVariation, IdentitiesOnRandomData)
{
    SumsStudy s(1, 1, 1);
    fillRandom(s, 1, 1, 7);
    double sum = 0, squares = 0;
    for (int i = 1; i <= 16; ++i) {
        sum += basDateInput::DataCube.at(1, i, 1);
        squares += std::pow(basDateInput::DataCube.at(1, i, 1), 2);
    }
    const double ct = sum * sum / 16;
    EXPECT_NEAR(*fs::Sm_A(s.c()), ct, 1e-9);
    EXPECT_NEAR(*basGandS2::ColumnCorrection(s.c(), 4), ct, 1e-9);
    double columns = 0;
    for (int c = 0; c <= 14; ++c) columns += *fs::Sx_A(s.c(), c, 2);
    EXPECT_NEAR(columns, squares - ct, 1e-8);

    // Over all 16 runs the pair form equals the column form.
    const int16_t lx = basGandS2::FillRunList(s.levels, 0, 1);
    ASSERT_EQ(lx, 16);
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(basGandS2::RunList[size_t(i)], i - 1);
    for (int c = 0; c <= 14; ++c) EXPECT_NEAR(*fs::Sx_Aab(s.c(), c, 2, 16), *fs::Sx_A(s.c(), c, 2), 1e-9);

    // The two-way table of columns a and b holds the variation of column a XOR b.
    for (auto [a, b] : {std::pair{1, 2}, {1, 4}, {3, 12}, {5, 9}, {8, 15}}) {
        SCOPED_TRACE(a * 100 + b);
        EXPECT_NEAR(*fs::PairTableVariation(s.c(), *s.lookup, a - 1, b - 1), *fs::Sx_A(s.c(), (a ^ b) - 1, 2), 1e-8);
    }

    // A 4-level factor merged from columns 1 and 2 into column 3 holds the three.
    const double three = *fs::Sx_A(s.c(), 0, 2) + *fs::Sx_A(s.c(), 1, 2) + *fs::Sx_A(s.c(), 2, 2);
    for (int r = 0; r <= 15; ++r) {
        const int a = basCyk16::StandardLevel(r, 0), b = basCyk16::StandardLevel(r, 1);
        s.levels[size_t(r)][2] = QString::number(2 * (a - 1) + b);
        s.levels[size_t(r)][0] = s.levels[size_t(r)][1] = QString();
    }
    EXPECT_NEAR(*fs::Sx_A(s.c(), 2, 4), three, 1e-8);
}

TEST(FactorVariation, WithRepetitionsAndOuterFactorTheTermsAddUp)
{
    // Three repetitions, R at 3 levels: the outer factor, the factor and R x factor of a
    // column add up with the two-way table of (level, outer level).
    SumsStudy s(1, 3, 3);
    fillRandom(s, 3, 3, 11);
    const double sx = *fs::Sx_A(s.c(), 6, 2), sr = *fs::OuterVariation(s.c()), srx = *fs::OuterByColumnVariation(s.c(), 6, 2);
    double t[3][3] = {}, all = 0;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 16; ++i)
            for (int e = 1; e <= 3; ++e) {
                const double v = basDateInput::DataCube.at(j, i, e);
                t[basCyk16::StandardLevel(i - 1, 6)][j - 1] += v;
                all += v;
            }
    double two = 0;
    for (int l = 1; l <= 2; ++l)
        for (int j = 0; j < 3; ++j) two += t[l][j] * t[l][j] / 24;
    EXPECT_NEAR(sx + sr + srx, two - all * all / 144, 1e-8);
    // Without R the outer-factor sums are empty.
    SumsStudy plain(1, 1, 2);
    fillRandom(plain, 1, 2, 3);
    EXPECT_FALSE(fs::OuterVariation(plain.c()).has_value());
    EXPECT_FALSE(fs::OuterByColumnVariation(plain.c(), 0, 2).has_value());
    EXPECT_FALSE(fs::PairOuterVariation(plain.c(), 0, 16).has_value());
    EXPECT_FALSE(basGandS2::ColumnOuterVariation(plain.c(), 0).has_value());
    EXPECT_FALSE(fs::PairTableVariationR(plain.c(), *plain.lookup, 0, 1).has_value());
    EXPECT_FALSE(fs::OuterByColumnVariation(s.c(), 6, 1).has_value());
}

TEST(DegreesOfFreedom, TotalsOuterAndFactors)
{
    SumsStudy m3(1, 1, 3);
    EXPECT_EQ(fs::StF_A(m3.c()), 47);
    EXPECT_EQ(*fs::SmF_A(m3.c()), 1);
    EXPECT_EQ(*fs::SxF_A(m3.c(), 1), 0);
    EXPECT_EQ(*fs::SxF_A(m3.c(), 2), 1);
    SumsStudy r2(1, 2, 3);  // P = 6
    EXPECT_EQ(fs::StF_A(r2.c()), 95);
    SumsStudy r3(1, 3, 2);
    EXPECT_EQ(*fs::OuterDf(r3.c(), 3), 2);
    EXPECT_EQ(*fs::OuterByColumnDf(r3.c(), 2, 3), 2);
    SumsStudy k4(4, 3, 10, 1);
    EXPECT_EQ(*fs::OuterDf(k4.c(), 3), 6);
    EXPECT_EQ(*fs::OuterByColumnDf(k4.c(), 2, 3), 6);
    EXPECT_EQ(*fs::SmF_A(k4.c()), 3);
    EXPECT_EQ(fs::StF_A(k4.c()), 3 * (16 * 10 * 3 - 1));
    // Without R the outer degrees of freedom are empty; below kind 1 the class factor is.
    EXPECT_FALSE(fs::OuterDf(m3.c(), 1).has_value());
    SumsStudy none(0, 1, 3);
    EXPECT_FALSE(fs::SmF_A(none.c()).has_value());
    EXPECT_FALSE(fs::Sm_A(none.c()).has_value());
    EXPECT_EQ(fs::StF_A(none.c()), 48);
    // Wide: 3000 samples per run and 3 outer levels.
    SumsStudy wide(2, 3, 3000);
    EXPECT_EQ(fs::StF_A(wide.c()), 16LL * 3000 * 3 - 1);
    EXPECT_EQ(basGandS2::ColumnDataCount(wide.c(), 0), 3000LL * 48);
}

TEST(DegreesOfFreedom, InteractionsByLevelsAndClasses)
{
    struct Case {
        int kind, dropped;
        bool fourLevels;
        int16_t multiMeasured;
        int64_t df;
    };
    const Case cases[] = {
        {1, 0, false, 0, 1}, {1, 0, true, 0, 3}, {2, 0, false, 0, 1},
        // Four classes, ordered or not: the main effects' k - 1.
        {4, 1, false, 0, 3}, {4, 0, false, 0, 3}, {2, 0, false, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.dropped);
        SumsStudy s(c.kind, 1, 5, c.dropped);
        s.study().IsMultiMeasured = c.multiMeasured;
        if (c.fourLevels)
            for (int r = 0; r <= 15; ++r)
                s.levels[size_t(r)][0] = QString::number(2 * (basCyk16::StandardLevel(r, 0) - 1) + basCyk16::StandardLevel(r, 1));
        const int row = s.addAnovaRow("AD");
        mdlKogo::FindInteractionColumns(*s.lookup, row);
        EXPECT_EQ(mdlKogo::InteractionColumnA, 0);
        EXPECT_EQ(mdlKogo::InteractionColumnB, 3);
        EXPECT_EQ(*mdlKogo::InteractionDegreesOfFreedom(*s.lookup, s.c()), c.df);
    }
}

TEST(InteractionLookup, MissingLetterLeavesTheRowEmpty)
{
    SumsStudy s(1, 2, 2);
    fillRandom(s, 2, 2, 5);
    const int ab = s.addAnovaRow("AB");
    const int az = s.addAnovaRow("AZ");
    const int one = s.addAnovaRow("A");
    mdlKogo::FindInteractionColumns(*s.lookup, ab);
    EXPECT_EQ(mdlKogo::InteractionColumnA, 0);
    EXPECT_EQ(mdlKogo::InteractionColumnB, 1);
    // Z is on no column: B is "not found", not the previous pair's column 1.
    mdlKogo::FindInteractionColumns(*s.lookup, az);
    EXPECT_EQ(mdlKogo::InteractionColumnA, 0);
    EXPECT_EQ(mdlKogo::InteractionColumnB, -1);
    EXPECT_FALSE(mdlKogo::InteractionDegreesOfFreedom(*s.lookup, s.c()).has_value());
    EXPECT_FALSE(fs::PairTableVariation(s.c(), *s.lookup, mdlKogo::InteractionColumnA, mdlKogo::InteractionColumnB).has_value());
    EXPECT_FALSE(fs::PairTableVariationR(s.c(), *s.lookup, mdlKogo::InteractionColumnA, mdlKogo::InteractionColumnB).has_value());
    mdlKogo::FindInteractionColumns(*s.lookup, one);
    EXPECT_EQ(mdlKogo::InteractionColumnA, -1);
    EXPECT_EQ(mdlKogo::InteractionColumnB, -1);
    // Of two columns with the same symbol the higher one wins; column 0 is found as 0.
    s.lookup->symbols[9] = "B";
    mdlKogo::FindInteractionColumns(*s.lookup, ab);
    EXPECT_EQ(mdlKogo::InteractionColumnA, 0);
    EXPECT_EQ(mdlKogo::InteractionColumnB, 9);
}

TEST(LevelSums, RunListAndPairCorrection)
{
    SumsStudy s(1, 1, 1);
    for (int i = 1; i <= 16; ++i) s.setData(1, i, 1, 100.0 * i);
    // An earlier pair listed every run.
    ASSERT_EQ(basGandS2::FillRunList(s.levels, 0, 1), 16);
    for (int r = 0; r <= 15; ++r) {
        const bool listed = r == 2 || r == 5 || r == 9;
        s.levels[size_t(r)][3] = listed ? "1" : "";
        s.levels[size_t(r)][7] = r % 2 == 0 || listed ? "2" : "";
    }
    const int16_t lx = basGandS2::FillRunList(s.levels, 3, 7);
    ASSERT_EQ(lx, 3);
    EXPECT_EQ(basGandS2::RunList[1], 2);
    EXPECT_EQ(basGandS2::RunList[2], 5);
    EXPECT_EQ(basGandS2::RunList[3], 9);
    EXPECT_EQ(basGandS2::RunList[4], 3);  // stale, never read
    const double t = 300 + 600 + 1000;    // data rows 3, 6 and 10
    EXPECT_NEAR(*basGandS2::PairCorrection(s.c(), 3, lx), t * t / 3, 1e-9);

    // Two-class counts with 10 samples: every level total over 160 items.
    SumsStudy k2(2, 1, 10);
    for (int i = 1; i <= 16; ++i) k2.setData(1, i, 1, i % 4);
    EXPECT_EQ(basGandS2::ColumnDataCount(k2.c(), 0), 160);
    double total = 0;
    for (int i = 1; i <= 16; ++i) total += i % 4;
    EXPECT_NEAR(*basGandS2::ColumnCorrection(k2.c(), 0), total * total / 160, 1e-12);
}

TEST(LevelSums, ReloadPointsReadTheArrayScreenAgain)
{
    SumsStudy s(1, 1, 1);
    fillRandom(s, 1, 1, 9);
    for (int r = 0; r <= 7; ++r) s.levels[size_t(r)][4] = QString();
    const basDateInput::LevelTable onScreen = s.levels;
    const double fresh = *fs::Sx_A(s.c(), 4, 2);
    int reloads = 0;
    s.c().reloadLevels = [&](basDateInput::LevelTable& t) { t = onScreen; ++reloads; };
    // The class means leave the table's levels numeric; a run without a level keeps its
    // empty text, so that it is never counted as a level.
    frm5DatIptB::KxSx(s.c(), 4, 1, 1);
    EXPECT_TRUE(s.levels[8][4].isNumber());
    EXPECT_EQ(s.levels[0][4].toText(), QString());
    // The correction term reads the screen again, so the result is that of a fresh build.
    EXPECT_NEAR(*fs::Sx_A(s.c(), 4, 2), fresh, 1e-9);
    EXPECT_GE(reloads, 1);
    EXPECT_TRUE(s.levels[0][4].isText());
}

TEST(ClassWeights, CorrectionAndZeroDivisors)
{
    // Three ordered classes of 10 samples: W(c) = 1 / (p (1 - p)), the correction term
    // over classes 1..2 only.
    SumsStudy s(3, 1, 10, 1);
    for (int i = 1; i <= 16; ++i) {
        s.setData(1, i, 1, i % 3);
        s.setData(1, i, 2, 4);
        s.setData(1, i, 3, 10 - 4 - i % 3);
    }
    s.buildCumulative(0);
    const double t = 160;
    double sm = 0;
    for (int c = 1; c <= 2; ++c) {
        const double tc = fs::CumulativeClassTotal(s.c(), c);
        const double p = tc / t;
        EXPECT_NEAR(fs::W(s.c(), c), 1 / (p * (1 - p)), 1e-12);
        sm += fs::W(s.c(), c) * tc * tc / 160;
    }
    EXPECT_NEAR(*fs::AllGokei(s.c()), t, 0);
    EXPECT_FALSE(fs::AllGokeiT(s.c()).has_value());
    EXPECT_NEAR(*fs::Sm_A(s.c()), sm, 1e-9);
    // The top cumulative class is the whole: its weight has no value.
    try {
        fs::W(s.c(), 3);
        FAIL() << "no error";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_TRUE(e.description().contains(QStringLiteral("重みを計算できません")));
    }
    // Every observation in one class: class 1 empty, so the build stops with the cause.
    for (int i = 1; i <= 16; ++i) {
        s.setData(1, i, 1, 0);
        s.setData(1, i, 2, 0);
        s.setData(1, i, 3, 10);
    }
    s.buildCumulative(0);
    EXPECT_THROW(fs::Sm_A(s.c()), pf::RuntimeError);
    EXPECT_THROW(fs::Sx_A(s.c(), 0, 2), pf::RuntimeError);
    // An outer level with no repetition column at all: no data behind its cell.
    SumsStudy r(1, 2, 0);
    EXPECT_THROW(fs::OuterVariation(r.c()), pf::RuntimeError);
}

TEST(Totals, ByKindOfData)
{
    SumsStudy m(1, 2, 2);
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 16; ++i) {
            m.setData(j, i, 1, 1);
            m.setData(j, i, 2, 2);
            m.setData(j, i, 3, 99);  // the sample-count column
        }
    EXPECT_EQ(fs::SGokei(m.c(), 2), 64);
    EXPECT_EQ(*fs::AllGokeiT(m.c()), 96);
    EXPECT_EQ(fs::DateGokei(m.c()), 96);
    EXPECT_FALSE(fs::AllGokei(m.c()).has_value());
    SumsStudy k2(2, 1, 50);
    for (int i = 1; i <= 16; ++i) k2.setData(1, i, 1, 3);
    EXPECT_EQ(*fs::AllGokeiT(k2.c()), 48);
    EXPECT_NEAR(*fs::Sm_A(k2.c()), 48.0 * 48 / 800, 1e-12);
}

TEST(ClassMeans, SharesMeansAndEmptyLevels)
{
    SumsStudy k2(2, 1, 50);
    // Column 1 at level 1 in runs 0..7; counts 6 over runs 0..3 of a 4-run level.
    for (int r = 0; r <= 15; ++r) k2.levels[size_t(r)][0] = r < 4 ? "1" : r < 8 ? QString() : "2";
    const double counts[4] = {1, 2, 0, 3};
    for (int i = 1; i <= 4; ++i) k2.setData(1, i, 1, counts[i - 1]);
    EXPECT_NEAR(*frm5DatIptB::KxSx(k2.c(), 0, 1, 1), 0.03, 1e-15);
    EXPECT_FALSE(frm5DatIptB::KxSx(k2.c(), 0, 1, 3).has_value());
    EXPECT_FALSE(frm5DatIptB::KxAxBx(k2.c(), 0, 1, 1, 3, 1).has_value());
    EXPECT_NEAR(*frm5DatIptB::KxRx(k2.c(), 1, 1), 6.0 / 800, 1e-15);

    // Four classes: kno = 2 is the share of class 2 alone.
    SumsStudy k4(4, 2, 10);
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 16; ++i) {
            k4.setData(j, i, 1, 1);
            k4.setData(j, i, 2, j == 1 ? 2 : 4);
            k4.setData(j, i, 3, 3);
            k4.setData(j, i, 4, 10 - 4 - (j == 1 ? 2 : 4));
        }
    EXPECT_NEAR(*frm5DatIptB::KxSx(k4.c(), 2, 2, 1), 0.3, 1e-15);
    EXPECT_NEAR(*frm5DatIptB::KxRxSx(k4.c(), 2, 1, 2, 2), 0.4, 1e-15);
    EXPECT_NEAR(*frm5DatIptB::KxRxAxBx(k4.c(), 0, 1, 1, 2, 2, 1), 0.2, 1e-15);

    // Measured values: the mean of the values at the level.
    SumsStudy m(1, 1, 2);
    for (int i = 1; i <= 16; ++i) {
        m.setData(1, i, 1, i);
        m.setData(1, i, 2, i + 1);
    }
    // Level 2 of column 1: runs 9..16, values i and i + 1.
    EXPECT_NEAR(*frm5DatIptB::KxSx(m.c(), 0, 1, 2), 13.0, 1e-12);
}

TEST(ClassWeights, ClassifiedWeightsAndTheirStops)
{
    // Classified measured values, one sample: W(c) = 1 / (p (1 - p)), p = Tc / (1600 nR).
    SumsStudy s(3, 1, 1, 1);
    s.study().ClassifiedMode = -1;
    s.study().IsClassifiedMeasured = -1;
    s.study().ClassCount = 3;
    s.study().SampleCount = 1;
    basDateInput::ClassCube cum;
    cum.resize(1, 1, 3);
    for (int i = 1; i <= 16; ++i) {
        cum.set(1, 1, 1, i, 20);
        cum.set(1, 1, 2, i, 70);
        cum.set(1, 1, 3, i, 100);
    }
    s.c().cumClassData = &cum;
    const double p = 320.0 / 1600;
    EXPECT_NEAR(fs::W(s.c(), 1), 1 / (p * (1 - p)), 1e-12);
    EXPECT_THROW(fs::W(s.c(), 3), pf::RuntimeError);  // the whole: M - Tc = 0
    // The multi kinds: 16 nR / Tc, and a class total of 0 stops.
    s.study().IsClassifiedMeasured = 0;
    s.study().IsMultiMeasured = -1;
    EXPECT_NEAR(fs::W(s.c(), 2), 16.0 / 1120, 1e-15);
    for (int i = 1; i <= 16; ++i) cum.set(1, 1, 1, i, 0);
    EXPECT_THROW(fs::W(s.c(), 1), pf::RuntimeError);
    // Classified measured values of several samples: 100 for every sample makes the whole.
    s.study().IsMultiMeasured = 0;
    s.study().IsClassifiedMeasured = -1;
    s.study().SampleCount = 2;
    for (int i = 1; i <= 16; ++i) cum.set(1, 1, 1, i, 20);
    EXPECT_NEAR(fs::W(s.c(), 1), 3200.0 * 3200 / (320 * (3200 - 320)), 1e-12);
}

TEST(SumsMemo, SumsWhileAMemoStandsEqualTheSumsComputedAfresh)
{
    // Every sum the table asks for, over factors, pairs and R, without a memo, then twice
    // with one standing (the second time from what it remembered): the same values, and
    // the run list of each pair filled as before.
    SumsStudy s(1, 3, 2);
    fillRandom(s, 3, 2, 21);
    // Column 5 holds levels only in runs 4..15, column 6 three levels.
    for (int r = 0; r <= 3; ++r) s.levels[size_t(r)][5] = QString();
    for (int r = 0; r <= 15; ++r) s.levels[size_t(r)][6] = QString::number(1 + r % 3);
    const std::vector<std::pair<int, int>> pairs = {{0, 1}, {1, 2}, {0, 5}, {5, 6}, {6, 2}, {3, 4}};
    auto all = [&] {
        std::vector<double> v;
        std::vector<int> runLists;
        for (int c = 0; c <= 14; ++c) {
            const int levels = int(*basDatIpt2::LevelCountOfRow(*s.lookup, s.c(), 2 + c));
            v.push_back(levels);
            v.push_back(basDatIpt2::UsedLevelCountOfRow(*s.lookup, s.c(), 2 + c));
            v.push_back(fs::Sx_A(s.c(), c, levels).value_or(-1));
            v.push_back(fs::OuterByColumnVariation(s.c(), c, levels).value_or(-1));
        }
        for (auto [a, b] : pairs) {
            v.push_back(fs::PairTableVariation(s.c(), *s.lookup, a, b).value_or(-1));
            const int lx = basGandS2::FillRunList(s.levels, a, b);
            for (int x = 1; x <= lx; ++x) runLists.push_back(basGandS2::RunList[size_t(x)]);
            v.push_back(fs::PairTableVariationR(s.c(), *s.lookup, a, b).value_or(-1));
            for (int x = 1; x <= lx; ++x) runLists.push_back(basGandS2::RunList[size_t(x)]);
            v.push_back(fs::PairOuterVariation(s.c(), b, lx).value_or(-1));
            v.push_back(fs::PairOuterByColumnVariation(s.c(), b, 2, lx).value_or(-1));
            v.push_back(fs::Sx_Aab(s.c(), a, 2, lx).value_or(-1));
        }
        for (int x : runLists) v.push_back(x);
        return v;
    };
    const std::vector<double> fresh = all();
    basDateInput::SumsMemo memo;
    memo.readLevels(s.levels);
    s.c().memo = &memo;
    EXPECT_EQ(all(), fresh);
    EXPECT_FALSE(memo.pairs.empty());
    EXPECT_FALSE(memo.outerPairs.empty());
    EXPECT_EQ(all(), fresh);
    s.c().memo = nullptr;
}

TEST(SumsMemo, ASumWithoutDataNamesWhatItComputes)
{
    // Two-class counts with a sampling number of 0: every cell's divisor is 0.
    SumsStudy s(2, 2, 0);
    for (int i = 1; i <= 16; ++i) s.setData(1, i, 1, 1);
    const int lx = basGandS2::FillRunList(s.levels, 0, 1);
    const struct {
        std::function<void()> sum;
        const char* message;
    } cases[] = {
        {[&] { fs::Sm_A(s.c()); }, "データ数が 0 のため、一般平均の変動を計算できません。"},
        {[&] { fs::Sx_A(s.c(), 2, 2); }, "データ数が 0 のため、列 3 の変動を計算できません。"},
        {[&] { fs::OuterVariation(s.c()); }, "データ数が 0 のため、R の変動を計算できません。"},
        {[&] { fs::OuterByColumnVariation(s.c(), 2, 2); }, "データ数が 0 のため、R×列 3 の変動を計算できません。"},
        {[&] { fs::PairOuterVariation(s.c(), 0, lx); }, "データ数が 0 のため、R の変動を計算できません。"},
        {[&] { fs::PairOuterByColumnVariation(s.c(), 11, 2, lx); }, "データ数が 0 のため、R×列 12 の変動を計算できません。"},
        {[&] { fs::PairTableVariation(s.c(), *s.lookup, 0, 1); }, "データ数が 0 のため、交互作用の変動を計算できません。"},
        {[&] { fs::PairTableVariationR(s.c(), *s.lookup, 0, 1); }, "データ数が 0 のため、R×交互作用の変動を計算できません。"},
        {[&] { basGandS2::ColumnOuterVariation(s.c(), 4); }, "列 5 に水準のある実験がないため、R の変動を計算できません。"},
    };
    for (const auto& c : cases) {
        try {
            c.sum();
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.number(), 11);
            EXPECT_EQ(e.description(), QString::fromUtf8(c.message));
        }
    }
}
