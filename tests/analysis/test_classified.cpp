// The accumulation analysis of classified data against the textbook's formulas written
// apart in R (tools/accumulation_reference.R: every item a line, each cumulative class an
// indicator, its sums Σ T²/n − T²/N weighted by 1 / (P (1 − P))), on an L9 of three classes
// and unequal items a run and an L18 of four (equal items: R's aov gives the same sums); the
// estimate through the omega scale and its limits; the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Classified.h"
#include "arrays/Catalogue.h"

namespace {

using analysis::AccumulationAnova;
using analysis::AnovaRow;
using analysis::ClassifiedRuns;
using analysis::Design;

struct Term {
    const char* label;
    double S;
    int df;
    double F, P;
};
struct Case {
    const char* name;
    arrays::ArrayId array;
    std::vector<std::pair<const char*, int>> factors;  // symbol, column
    std::vector<std::vector<double>> counts;
    std::vector<double> P, w;
    std::vector<Term> terms;
    double e, e2, St;
    int eDf, e2Df, StDf;
    const char* error;
    double Ve;
    int errorDf;
    std::vector<std::vector<double>> firstFactorLevels;  // its cumulative shares at each level
    std::map<QString, int> levels;
    std::vector<double> estimate, half;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"L9, 3 classes",
         arrays::ArrayId::L9,
         {{"A", 1}, {"B", 2}, {"C", 3}},
         {{3, 6, 11}, {7, 9, 4}, {6, 6, 6}, {9, 6, 5}, {10, 7, 5}, {10, 7, 3}, {12, 6, 2}, {14, 4, 1}, {14, 6, 0}},
         {0.47486033519553073, 0.79329608938547491},
         {4.0101376720901127, 6.0984012181195295},
         {{"A", 36.264648332742603, 4, 9.9759303291120442, 1.1961049702662127e-07},
          {"B", 6.8426303615423087, 4, 1.8823180946988762, 0.11305560442849252},
          {"C", 2.2642592248793409, 4, 0.62286809090745343, 0.64648200692977487}},
         2.6440932933907249,
         309.98436878744502,
         358,
         4,
         340,
         356,
         "(e)",
         0.9088036688396387,
         344,
         {{0.27586206896551724, 0.63793103448275867},
          {0.46774193548387094, 0.79032258064516125},
          {0.67796610169491522, 0.94915254237288138}},
         {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 1}},
         {0.69947967772074604, 0.95291881529584055},
         {0.17000463785471334, 0.078539464917330354}},
        {"L18, 4 classes",
         arrays::ArrayId::L18,
         {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}},
         {{0, 2, 1, 9}, {1, 3, 5, 3}, {1, 4, 1, 6}, {4, 2, 2, 4}, {2, 3, 5, 2}, {3, 5, 1, 3},
          {6, 4, 1, 1}, {3, 1, 1, 7}, {3, 5, 2, 2}, {4, 4, 1, 3}, {6, 2, 1, 3}, {5, 1, 3, 3},
          {4, 5, 1, 2}, {4, 4, 1, 3}, {6, 3, 2, 1}, {7, 1, 3, 1}, {3, 4, 5, 0}, {6, 4, 1, 1}},
         {0.31481481481481483, 0.57870370370370372, 0.75},
         {4.635930047694754, 4.1016263736263738, 5.333333333333333},
         {{"A", 28.638614385124136, 3, 10.120678714316869, 1.6242013051726338e-06},
          {"B", 19.771753431518022, 6, 3.4935971658430951, 0.0020935644319355399},
          {"C", 4.9235399536575972, 6, 0.86997166374701196, 0.51658584490151727},
          {"D", 5.2580079911845008, 6, 0.9290709536514874, 0.47335282856459515},
          {"E", 6.4872416877122809, 6, 1.1462720922972149, 0.33382350339319111}},
         29.881908397516071,
         553.03893415328741,
         648,
         24,
         594,
         645,
         "(e)",
         0.94323760930550726,
         618,
         {{0.21296296296296297, 0.48148148148148145, 0.65740740740740744},
          {0.41666666666666669, 0.67592592592592593, 0.84259259259259256}},
         {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 2}, {QStringLiteral("D"), 1},
          {QStringLiteral("E"), 2}},
         {0.25622125908328347, 0.3931859572270508, 0.73440125965324199},
         {0.17914826632712211, 0.20045179945429051, 0.18124367549133763}},
    };
    return cases;
}

// The L18 the reference prints, columns 1..5: the catalogue's.
TEST(Accumulation, TheReferencesL18IsTheCataloguesTable)
{
    const int printed[18][5] = {{1, 1, 1, 1, 1}, {1, 1, 2, 2, 2}, {1, 1, 3, 3, 3}, {1, 2, 1, 1, 2}, {1, 2, 2, 2, 3},
                                {1, 2, 3, 3, 1}, {1, 3, 1, 2, 1}, {1, 3, 2, 3, 2}, {1, 3, 3, 1, 3}, {2, 1, 1, 3, 3},
                                {2, 1, 2, 1, 1}, {2, 1, 3, 2, 2}, {2, 2, 1, 2, 3}, {2, 2, 2, 3, 1}, {2, 2, 3, 1, 2},
                                {2, 3, 1, 3, 2}, {2, 3, 2, 1, 3}, {2, 3, 3, 2, 1}};
    const arrays::OrthogonalArray& a = arrays::ArrayOf(arrays::ArrayId::L18);
    for (int run = 1; run <= 18; ++run)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(a.level(run, c), printed[run - 1][c - 1]) << run << " " << c;
}

Design DesignOf(const Case& c)
{
    const arrays::OrthogonalArray& a = arrays::ArrayOf(c.array);
    Design d;
    for (const auto& [symbol, column] : c.factors) {
        analysis::DesignFactor f{QString::fromUtf8(symbol), a.levelsOf(column), {}};
        for (int run = 1; run <= a.runs; ++run) f.runLevels.push_back(a.level(run, column));
        d.factors.push_back(f);
    }
    return d;
}

void ExpectRelative(double actual, double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::abs(expected))) << what;
}

TEST(Accumulation, TheWeightsSumsAndTestsAreTheTextbooks)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Design d = DesignOf(c);
        const ClassifiedRuns runs{int(c.counts.front().size()), c.counts, false};
        const AccumulationAnova a = analysis::AccumulationAnovaOf(d, runs);
        ASSERT_TRUE(a.ok()) << a.anova.refusal.toStdString();
        ASSERT_EQ(a.cumulative.size(), c.P.size());
        for (size_t j = 0; j < c.P.size(); ++j) {
            ExpectRelative(a.cumulative[j], c.P[j], 1e-14, "P");
            ExpectRelative(a.weights[j], c.w[j], 1e-13, "w");
        }
        for (const Term& t : c.terms) {
            const AnovaRow* row = a.anova.row(QString::fromUtf8(t.label));
            ASSERT_TRUE(row && row->F && row->P) << t.label;
            ExpectRelative(row->S, t.S, 1e-10, t.label);
            EXPECT_EQ(row->df, t.df) << t.label;
            ExpectRelative(*row->F, t.F, 1e-9, t.label);
            ExpectRelative(*row->P, t.P, 1e-7, t.label);
        }
        const AnovaRow* e = a.anova.row(QStringLiteral("e"));
        const AnovaRow* e2 = a.anova.row(QStringLiteral("e2"));
        const AnovaRow* St = a.anova.row(QStringLiteral("St"));
        ASSERT_TRUE(e && e2 && St);
        ExpectRelative(e->S, c.e, 1e-9, "e");
        EXPECT_EQ(e->df, c.eDf);
        ExpectRelative(e2->S, c.e2, 1e-10, "e2");
        EXPECT_EQ(e2->df, c.e2Df);
        ExpectRelative(St->S, c.St, 1e-12, "St");
        EXPECT_EQ(St->df, c.StDf);
        ASSERT_TRUE(a.anova.Ve);
        ExpectRelative(*a.anova.Ve, c.Ve, 1e-10, "Ve");
        EXPECT_EQ(a.anova.errorDf, c.errorDf);
        EXPECT_NE(a.anova.row(QString::fromUtf8(c.error)), nullptr);
        double rho = 0;
        for (const AnovaRow& row : a.anova.rows) rho += row.rho.value_or(0);
        EXPECT_NEAR(rho, 100, 1e-9);

        const std::vector<analysis::ClassLevels> byLevel = analysis::CumulativeByLevel(d, runs);
        for (size_t l = 0; l < c.firstFactorLevels.size(); ++l)
            for (size_t j = 0; j < c.P.size(); ++j)
                ExpectRelative(byLevel[0].cumulative[l][j], c.firstFactorLevels[l][j], 1e-14, "level share");

        const analysis::ClassEstimate est = analysis::ClassEstimateOf(d, runs, a, c.levels);
        ASSERT_TRUE(est.ok());
        for (size_t j = 0; j < c.P.size(); ++j) {
            ExpectRelative(est.cumulative[j], c.estimate[j], 1e-12, "estimate");
            ASSERT_TRUE(est.half[j]);
            ExpectRelative(*est.half[j], c.half[j], 1e-9, "half-width");
        }
        // Each class's own share: its cumulative share less the one before, adding to 1.
        double total = 0;
        for (const auto& s : est.shares) total += s.value_or(0);
        EXPECT_FALSE(est.crossed);
        EXPECT_NEAR(total, 1, 1e-12);
        ExpectRelative(*est.shares[1], c.estimate[1] - c.estimate[0], 1e-12, "share of class 2");
    }
}

// Percentages of samples, each sample the unit: where every sample lies wholly in one class
// (its values 0 or 100), each sum of squares is 100² times that of the same samples counted
// as one item each (y = 100 x, y² = 100² x), every φ, F, P値, ρ, share and limit the same.
TEST(Accumulation, SamplesWhollyInOneClassAreItemsInPercent)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Design d = DesignOf(c);
        const int K = int(c.counts.front().size());
        const ClassifiedRuns items{K, c.counts, false};
        ClassifiedRuns samples{K, {}, true};
        for (const std::vector<double>& run : c.counts) {
            std::vector<std::vector<double>> each;
            for (int k = 0; k < K; ++k)
                for (int n = 0; n < int(run[size_t(k)]); ++n) {
                    std::vector<double> shares(size_t(K), 0.0);
                    shares[size_t(k)] = 100;
                    each.push_back(shares);
                }
            samples.samples.push_back(each);
        }
        const AccumulationAnova a = analysis::AccumulationAnovaOf(d, items);
        const AccumulationAnova b = analysis::AccumulationAnovaOf(d, samples);
        ASSERT_TRUE(a.ok() && b.ok()) << b.anova.refusal.toStdString();
        EXPECT_EQ(b.items, a.items);
        for (size_t j = 0; j < a.cumulative.size(); ++j) ExpectRelative(b.cumulative[j], a.cumulative[j], 1e-14, "P");
        ASSERT_EQ(b.anova.rows.size(), a.anova.rows.size());
        for (size_t r = 0; r < a.anova.rows.size(); ++r) {
            const AnovaRow& x = a.anova.rows[r];
            const AnovaRow& y = b.anova.rows[r];
            const std::string label = x.label.toStdString();
            EXPECT_EQ(y.label, x.label);
            EXPECT_EQ(y.df, x.df) << label;
            ExpectRelative(y.S / 1e4, x.S, 1e-11, label);
            EXPECT_EQ(y.F.has_value(), x.F.has_value()) << label;
            if (x.F && y.F) ExpectRelative(*y.F, *x.F, 1e-10, label);
            ExpectRelative(y.rho.value_or(0), x.rho.value_or(0), 1e-10, label);
        }
        const auto byItems = analysis::CumulativeByLevel(d, items);
        const auto bySamples = analysis::CumulativeByLevel(d, samples);
        for (size_t l = 0; l < byItems[0].cumulative.size(); ++l)
            for (size_t j = 0; j < a.cumulative.size(); ++j)
                ExpectRelative(bySamples[0].cumulative[l][j], byItems[0].cumulative[l][j], 1e-14, "level share");
        const analysis::ClassEstimate x = analysis::ClassEstimateOf(d, items, a, c.levels);
        const analysis::ClassEstimate y = analysis::ClassEstimateOf(d, samples, b, c.levels);
        ASSERT_TRUE(x.ok() && y.ok());
        for (size_t j = 0; j < a.cumulative.size(); ++j) {
            ExpectRelative(y.cumulative[j], x.cumulative[j], 1e-12, "estimate");
            ASSERT_TRUE(x.half[j] && y.half[j]);
            ExpectRelative(*y.half[j], *x.half[j], 1e-10, "half-width");
        }
    }
}

// Of samples whose percentages spread over the classes, St is Σ_j w_j (Σ y_j² − T_j² / N)
// over the samples and e2 what lies between the samples of a run, written apart here on
// two runs of two samples and two classes, one factor.
TEST(Accumulation, SamplesSpreadOverTheClassesTakeTheirSquares)
{
    Design d;
    d.factors.push_back({QStringLiteral("A"), 2, {1, 2}});
    const ClassifiedRuns runs{2, {}, true, {{{20, 80}, {40, 60}}, {{70, 30}, {90, 10}}}};
    const AccumulationAnova a = analysis::AccumulationAnovaOf(d, runs);
    ASSERT_TRUE(a.ok()) << a.anova.refusal.toStdString();
    // T = 220 of 400: P = 0.55, w = 1 / (0.55 · 0.45); A: 60² / 2 + 160² / 2 − 220² / 4.
    const double w = 1 / (0.55 * 0.45);
    ExpectRelative(a.weights[0], w, 1e-14, "w");
    ExpectRelative(a.anova.row(QStringLiteral("A"))->S, w * (3600.0 / 2 + 25600.0 / 2 - 48400.0 / 4), 1e-13, "A");
    ExpectRelative(a.anova.row(QStringLiteral("St"))->S, w * (400 + 1600 + 4900 + 8100 - 48400.0 / 4), 1e-13, "St");
    ExpectRelative(a.anova.row(QStringLiteral("e2"))->S, w * (200 + 200), 1e-13, "e2");
    EXPECT_EQ(a.anova.row(QStringLiteral("St"))->df, 3);
    EXPECT_EQ(a.anova.row(QStringLiteral("e2"))->df, 2);
    EXPECT_EQ(a.anova.row(QStringLiteral("e"))->df, 0);
}

// A cumulative class with none or all of the items is refused in the L16 road's words; where
// the estimated cumulative shares cross, the share between them is none and it is said.
TEST(Accumulation, AnEmptyCumulativeClassIsRefusedAndCrossedSharesAreNone)
{
    const Case& c = Cases()[0];
    const Design d = DesignOf(c);
    ClassifiedRuns none{3, c.counts, false};
    for (auto& run : none.amounts) {
        run[1] += run[0];
        run[0] = 0;
    }
    const AccumulationAnova a = analysis::AccumulationAnovaOf(d, none);
    EXPECT_FALSE(a.ok());
    EXPECT_EQ(a.anova.refusal,
              QStringLiteral("累積分類 1 の度数が 0 か総数と同じため、重みを計算できません（全データが一つの分類に入っています）。"));
    ClassifiedRuns all{3, c.counts, true};
    for (auto& run : all.amounts) run = {0, 0, 100};
    EXPECT_EQ(analysis::AccumulationAnovaOf(d, all).anova.refusal,
              QStringLiteral("累積分類 1 の合計が 0 か全体と同じため、重みを計算できません。"));

    // Where A is 1 and where B is 1, nine items in ten are in class 1 and nearly all the rest
    // in class 3; elsewhere class 1 is rare. At A1 B1 the estimate of I, far above its mean
    // on both, passes that of II: the share of class 2 is none, and the crossing said.
    const std::vector<double> near = {45, 1, 4}, far = {112, 337, 51};
    ClassifiedRuns crossing{3, {near, near, near, near, far, far, near, far, far}, false};
    Design ab = d;
    ab.factors.resize(2);
    const AccumulationAnova x = analysis::AccumulationAnovaOf(ab, crossing);
    ASSERT_TRUE(x.ok()) << x.anova.refusal.toStdString();
    const analysis::ClassEstimate e =
        analysis::ClassEstimateOf(ab, crossing, x, {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}});
    ASSERT_TRUE(e.ok());
    // Written apart: Ω(p̂) = Ω(P) + (Ω(A1's) − Ω(P)) + (Ω(B1's) − Ω(P)) of each class.
    const auto omega = [](double p) { return -10 * std::log10(1 / p - 1); };
    const auto back = [](double w) { return 1 / (1 + std::pow(10.0, -w / 10)); };
    const double PI = 673.0 / 2250, PII = 2026.0 / 2250;
    const double I = back(2 * omega(0.9) - omega(PI));
    const double II = back(2 * omega(0.92) - omega(PII));
    ASSERT_GT(I, II);
    EXPECT_NEAR(e.cumulative[0], I, 1e-12);
    EXPECT_NEAR(e.cumulative[1], II, 1e-12);
    EXPECT_TRUE(e.crossed);
    ASSERT_EQ(e.shares.size(), 3u);
    EXPECT_NEAR(e.shares[0].value_or(-1), I, 1e-12);
    EXPECT_FALSE(e.shares[1]);
    EXPECT_NEAR(e.shares[2].value_or(-1), 1 - I, 1e-12);
}

// A class empty in every run in the middle (the third of four) makes cumulative class III
// the same as II: it is left out, and every φ counts the two classes analysed, so the table,
// P値, the estimate and its limits are those of the same items in three classes
// (tools/accumulation_limits_reference.R: the L9 case above with an empty third class). A
// confirmation of 30 items takes its own items into its limits, 1/n_e + 1/30.
TEST(Accumulation, AClassEmptyInEveryRunIsLeftOut)
{
    const Case& c = Cases()[0];
    const Design d = DesignOf(c);
    ClassifiedRuns runs{4, c.counts, false};
    for (auto& run : runs.amounts) run.insert(run.begin() + 2, 0.0);
    const AccumulationAnova a = analysis::AccumulationAnovaOf(d, runs);
    ASSERT_TRUE(a.ok()) << a.anova.refusal.toStdString();
    EXPECT_EQ(a.leftOut, std::vector<int>{3});
    ASSERT_EQ(a.weights.size(), 3u);
    EXPECT_EQ(a.weights[2], 0);
    ExpectRelative(a.cumulative[2], a.cumulative[1], 1e-15, "P of III");
    // R's table: every φ twice the plain one, as of three classes.
    const Term terms[] = {{"A", 36.264648332742603, 4, 9.9759303291120425, 1.1961049702662166e-07},
                          {"B", 6.8426303615423087, 4, 1.8823180946988758, 0.11305560442849261},
                          {"C", 2.2642592248793409, 4, 0.62286809090745321, 0.64648200692977487}};
    for (const Term& t : terms) {
        const AnovaRow* row = a.anova.row(QString::fromUtf8(t.label));
        ASSERT_TRUE(row && row->F && row->P) << t.label;
        ExpectRelative(row->S, t.S, 1e-10, t.label);
        EXPECT_EQ(row->df, t.df) << t.label;
        ExpectRelative(*row->F, t.F, 1e-9, t.label);
        ExpectRelative(*row->P, t.P, 1e-7, t.label);
    }
    EXPECT_EQ(a.anova.row(QStringLiteral("e"))->df, 4);
    EXPECT_EQ(a.anova.row(QStringLiteral("e2"))->df, 340);
    EXPECT_EQ(a.anova.row(QStringLiteral("St"))->df, 356);
    ExpectRelative(a.anova.row(QStringLiteral("St"))->S, 358.00000000000006, 1e-12, "St");
    ASSERT_TRUE(a.anova.Ve);
    ExpectRelative(*a.anova.Ve, 0.90880366883963892, 1e-10, "Ve");
    EXPECT_EQ(a.anova.errorDf, 344);

    const analysis::ClassEstimate e = analysis::ClassEstimateOf(d, runs, a, c.levels);
    ASSERT_TRUE(e.ok());
    const double estimate[] = {0.69947967772074604, 0.95291881529584055, 0.95291881529584055};
    const double half[] = {0.1700046378547134, 0.078539464917330368, 0.078539464917330368};
    const double confirmation[] = {0.23138005646278639, 0.10689394157975379, 0.10689394157975379};
    for (size_t j = 0; j < 3; ++j) {
        ExpectRelative(e.cumulative[j], estimate[j], 1e-12, "estimate");
        ASSERT_TRUE(e.half[j]);
        ExpectRelative(*e.half[j], half[j], 1e-9, "half-width");
        const std::optional<double> h = analysis::ClassConfirmationHalfWidth(e, j, 30);
        ASSERT_TRUE(h);
        ExpectRelative(*h, confirmation[j], 1e-9, "confirmation's half-width");
    }
    EXPECT_FALSE(e.crossed);
    ASSERT_EQ(e.shares.size(), 4u);
    EXPECT_EQ(e.shares[2].value_or(-1), 0);
}

// Percentages measured on one sample a run (計量分類値), the first class near 0 at A1: the
// level's own share goes into the estimate and the estimate itself into its limits, however
// few the samples (n_e = 9/7: clamped at 1/(2n_e), every limit would stand at 39〜61 %); a
// confirmation of one sample takes 1/n_e + 1 (tools/accumulation_limits_reference.R).
TEST(Accumulation, PercentagesNearZeroKeepTheirOwnShares)
{
    const Case& c = Cases()[0];
    const Design d = DesignOf(c);
    const std::vector<std::vector<double>> pct = {{4, 46, 50},  {8, 40, 52},  {12, 43, 45}, {25, 38, 37}, {33, 35, 32},
                                                  {36, 41, 23}, {48, 30, 22}, {57, 33, 10}, {62, 28, 10}};
    ClassifiedRuns runs{3, pct, true};
    for (const std::vector<double>& run : pct) runs.samples.push_back({run});
    const AccumulationAnova a = analysis::AccumulationAnovaOf(d, runs);
    ASSERT_TRUE(a.ok()) << a.anova.refusal.toStdString();
    ExpectRelative(a.anova.row(QStringLiteral("A"))->S, 24315.850129714752, 1e-10, "A");
    ASSERT_TRUE(a.anova.Ve);
    ExpectRelative(*a.anova.Ve, 16.480621653598973, 1e-10, "Ve");
    EXPECT_EQ(a.anova.errorDf, 4);
    const analysis::ClassEstimate e = analysis::ClassEstimateOf(
        d, runs, a, {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}});
    ASSERT_TRUE(e.ok());
    EXPECT_NEAR(e.ne, 9.0 / 7, 1e-15);
    const double estimate[] = {0.0626236290485679, 0.49562171677869138};
    const double half[] = {0.024084063731856849, 0.049700070475054377};
    const double confirmation[] = {0.036411681825327662, 0.075139443782501536};
    for (size_t j = 0; j < 2; ++j) {
        ExpectRelative(e.cumulative[j], estimate[j], 1e-12, "estimate");
        ASSERT_TRUE(e.half[j]);
        ExpectRelative(*e.half[j], half[j], 1e-9, "half-width");
        const std::optional<double> h = analysis::ClassConfirmationHalfWidth(e, j, 1);
        ASSERT_TRUE(h);
        ExpectRelative(*h, confirmation[j], 1e-9, "confirmation's half-width");
    }
    // None for a confirmation of no units, or of a class the estimate has not.
    EXPECT_FALSE(analysis::ClassConfirmationHalfWidth(e, 0, 0));
    EXPECT_FALSE(analysis::ClassConfirmationHalfWidth(e, 5, 1));
}

} // namespace
