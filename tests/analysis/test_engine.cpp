// The analysis engine against R (tools/analysis_reference.R: aov/lm, anova and predict):
// the ANOVA's S, φ, F, P値, marks and ρ, the error's choice, the estimate with its limits
// and n_e, and the same S, F and P値 when every observation is shifted by 10^k.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Analysis.h"

namespace {

using analysis::Anova;
using analysis::AnovaRow;
using analysis::Design;
using analysis::Responses;

Design DesignOf(const std::vector<std::pair<QString, std::vector<int>>>& factors, int levels)
{
    Design d;
    for (const auto& [symbol, runLevels] : factors) d.factors.push_back({symbol, levels, runLevels});
    return d;
}

// Every observation a response, `perRun` a run.
Responses ResponsesOf(const std::vector<double>& y, int perRun)
{
    Responses r;
    r.perRun = perRun;
    r.values = y;
    for (size_t run = 0; run * size_t(perRun) < y.size(); ++run) {
        double t = 0;
        for (int k = 0; k < perRun; ++k) t += y[run * size_t(perRun) + size_t(k)];
        r.runTotals.push_back(t);
        r.runs.push_back({int(run) + 1, t / perRun, t / perRun});
    }
    return r;
}

// L8: A on column 1, B on 2, A×B on 3, C on 4, two observations a run.
Design L8Design()
{
    Design d = DesignOf({{QStringLiteral("A"), {1, 1, 1, 1, 2, 2, 2, 2}},
                         {QStringLiteral("B"), {1, 1, 2, 2, 1, 1, 2, 2}},
                         {QStringLiteral("C"), {1, 2, 1, 2, 1, 2, 1, 2}}},
                        2);
    d.interactions.push_back({QStringLiteral("A"), QStringLiteral("B")});
    return d;
}
const std::vector<double> kL8 = {10.2, 13.1, 12.5, 9.9, 9.8, 12.9, 14.1, 11.3,
                                 15.0, 12.2, 16.3, 19.1, 13.2, 10.0, 18.4, 21.9};

// R: anova(lm(y ~ A + B + A:B + C)), the residual being e and e2 pooled.
struct RRow {
    const char* label;
    double S;
    int df;
    double F, P;
    const char* mark;
};
const std::vector<RRow> kL8Rows = {
    {"A", 65.205625, 1, 8.8081218196191653, 0.012794484173090131, "*"},
    {"B", 0.680625, 1, 0.09194034891128304, 0.76738238711262352, ""},
    {"C", 45.900625, 1, 6.2003591959536788, 0.030032632793540709, "*"},
    {"A×B", 0.140625, 1, 0.018995939857703419, 0.89286867802257841, ""},
};
constexpr double kL8PooledS = 81.431875;  // R's residual, df 11
constexpr double kL8St = 193.359375;      // Σ of R's table

void ExpectRelative(double actual, double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::abs(expected))) << what;
}

TEST(Engine, TheAnovaOfAnL8StudyIsRsWithItsErrorsPooled)
{
    const Anova a = analysis::AnovaOf(L8Design(), ResponsesOf(kL8, 2));
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    for (const RRow& r : kL8Rows) {
        const AnovaRow* row = a.row(QString::fromUtf8(r.label));
        ASSERT_NE(row, nullptr) << r.label;
        ExpectRelative(row->S, r.S, 1e-12, r.label);
        EXPECT_EQ(row->df, r.df) << r.label;
        ASSERT_TRUE(row->F && row->P) << r.label;
        ExpectRelative(*row->F, r.F, 1e-12, r.label);
        ExpectRelative(*row->P, r.P, 1e-9, r.label);
        EXPECT_EQ(row->mark, QString::fromUtf8(r.mark)) << r.label;
    }
    // e (between the runs, 3) is not significant against e2 (within, 8): F = 3.468 under
    // F(0.05; 3, 8) = 4.066, so both are pooled into (e), R's residual.
    const AnovaRow* e = a.row(QStringLiteral("e"));
    const AnovaRow* e2 = a.row(QStringLiteral("e2"));
    const AnovaRow* pooled = a.row(QStringLiteral("(e)"));
    ASSERT_TRUE(e && e2 && pooled);
    ExpectRelative(e->S, 46.1775 - 0.140625, 1e-12, "e");
    EXPECT_EQ(e->df, 3);
    ExpectRelative(e2->S, 35.395, 1e-12, "e2");
    EXPECT_EQ(e2->df, 8);
    ExpectRelative(pooled->S, kL8PooledS, 1e-12, "(e)");
    EXPECT_EQ(a.errorDf, 11);
    ASSERT_TRUE(a.Ve);
    ExpectRelative(*a.Ve, kL8PooledS / 11, 1e-12, "Ve");
    const AnovaRow* st = a.row(QStringLiteral("St"));
    ASSERT_NE(st, nullptr);
    ExpectRelative(st->S, kL8St, 1e-12, "St");
    EXPECT_EQ(st->df, 15);
    // ρ of the marked rows (S − φ·Ve) / St × 100, the error the rest of 100.
    const double ve = kL8PooledS / 11;
    ASSERT_TRUE(a.row(QStringLiteral("A"))->rho && a.row(QStringLiteral("C"))->rho && pooled->rho);
    ExpectRelative(*a.row(QStringLiteral("A"))->rho, (65.205625 - ve) / kL8St * 100, 1e-12, "ρ A");
    ExpectRelative(*a.row(QStringLiteral("C"))->rho, (45.900625 - ve) / kL8St * 100, 1e-12, "ρ C");
    EXPECT_FALSE(a.row(QStringLiteral("B"))->rho);
    ExpectRelative(*pooled->rho, 100 - ((65.205625 - ve) + (45.900625 - ve)) / kL8St * 100, 1e-12, "ρ (e)");
}

// The rows pooled into the error (B and A×B into e, as the L16 road's pooling marks them):
// their S and φ added, the same error as the table of the design with those rows pooled,
// R's residual between the runs of aov(y ~ A + C + Error(run)).
TEST(Engine, PooledRowsAreTheErrorOfTheDesignPoolingThem)
{
    const Anova a = analysis::AnovaOf(L8Design(), ResponsesOf(kL8, 2));
    ASSERT_TRUE(a.ok());
    const AnovaRow pooled = analysis::PooledRow(QStringLiteral("(e1)"), analysis::RowKind::Error,
                                                {a.row(QStringLiteral("B")), a.row(QStringLiteral("A×B")),
                                                 a.row(QStringLiteral("e"))});
    EXPECT_EQ(pooled.label, QStringLiteral("(e1)"));
    EXPECT_EQ(pooled.df, 5);
    const double between = 46.858125;  // R: aov(y ~ A + C + Error(run)), the runs' residual
    ExpectRelative(pooled.S, between, 1e-12, "pooled S");
    ASSERT_TRUE(pooled.V);
    ExpectRelative(*pooled.V, between / 5, 1e-12, "pooled V");
    Design d = L8Design();
    d.pooled = {QStringLiteral("B"), QStringLiteral("A×B")};
    const Anova p = analysis::AnovaOf(d, ResponsesOf(kL8, 2));
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.row(QStringLiteral("e"))->df, pooled.df);
    ExpectRelative(p.row(QStringLiteral("e"))->S, pooled.S, 1e-12, "the design's e");
    const AnovaRow none = analysis::PooledRow(QStringLiteral("(e1)"), analysis::RowKind::Error, {});
    EXPECT_EQ(none.df, 0);
    EXPECT_FALSE(none.V);
}

// A common level of the observations cancels nothing: shifted by 10^k, k up to 6, every S,
// F and P値 is R's of the observations themselves.
TEST(Engine, AShiftOfEveryObservationChangesNoSFOrP)
{
    for (int k = 0; k <= 6; ++k) {
        std::vector<double> y = kL8;
        for (double& v : y) v += std::pow(10.0, k);
        const Anova a = analysis::AnovaOf(L8Design(), ResponsesOf(y, 2));
        ASSERT_TRUE(a.ok()) << k;
        for (const RRow& r : kL8Rows) {
            const AnovaRow* row = a.row(QString::fromUtf8(r.label));
            ASSERT_TRUE(row && row->F && row->P) << r.label << " 10^" << k;
            const std::string what = std::string(r.label) + " shifted by 10^" + std::to_string(k);
            ExpectRelative(row->S, r.S, 1e-9, "S of " + what);
            ExpectRelative(*row->F, r.F, 1e-9, "F of " + what);
            ExpectRelative(*row->P, r.P, 1e-9, "P of " + what);
        }
        ExpectRelative(a.row(QStringLiteral("(e)"))->S, kL8PooledS, 1e-9, "(e) shifted");
        ExpectRelative(a.row(QStringLiteral("St"))->S, kL8St, 1e-9, "St shifted");
    }
}

// Observations without an interaction of A and B (each the sum of an effect of A, of B and
// of C, the two of a run apart by 0.3): A×B's cells less its factors are zero but for the
// rounding of their sums, and its S, V and F are 0, never a trace below (a negative variance
// the L16 road's table refuses), at every common level.
TEST(Engine, AnInteractionThatIsNoneHasNoSquaresAtAnyLevel)
{
    const Design d = L8Design();
    for (double shift : {0.0, 0.7, 1e3, 1e6}) {
        std::vector<double> y;
        for (int run = 1; run <= 8; ++run) {
            const double v = shift + 0.1 * d.factors[0].level(run) + 2.3 * d.factors[1].level(run) +
                             0.7 * d.factors[2].level(run);
            y.push_back(v);
            y.push_back(v + 0.3);
        }
        const Anova a = analysis::AnovaOf(d, ResponsesOf(y, 2));
        ASSERT_TRUE(a.ok()) << shift;
        const AnovaRow* ab = a.row(QStringLiteral("A×B"));
        ASSERT_TRUE(ab && ab->V) << shift;
        EXPECT_EQ(ab->S, 0.0) << shift;
        EXPECT_EQ(*ab->V, 0.0) << shift;
        EXPECT_TRUE(!ab->F || *ab->F == 0.0) << shift;
    }
}

// R's predict(lm(y ~ A + B + A:B + C), interval = "confidence"): the fit at A2 B2 C1 and at
// A1 B1 C2, each ± qt(0.975, 11)·se, se² = Ve/n_e with n_e = 16 / (1 + 4).
TEST(Engine, TheEstimateAndItsLimitsAreRsPrediction)
{
    const Design d = L8Design();
    const Responses r = ResponsesOf(kL8, 2);
    const Anova a = analysis::AnovaOf(d, r);
    const std::map<QString, int> atNew = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 1}};
    const std::map<QString, int> atOld = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 2}};
    const analysis::Prediction p = analysis::PredictionOf(d, r, a, atNew, atOld);
    ASSERT_TRUE(p.atNew.mean && p.atOld.mean && p.half);
    ExpectRelative(*p.atNew.mean, 14.181249999999999, 1e-12, "fit at the new levels");
    ExpectRelative(*p.atOld.mean, 13.118749999999997, 1e-12, "fit at the old levels");
    EXPECT_DOUBLE_EQ(p.ne, 16.0 / 5);
    ExpectRelative(*p.half, 17.528922771782391 - 14.181249999999999, 1e-10, "half-width");
    ASSERT_TRUE(p.gain());
    ExpectRelative(*p.gain(), 14.181249999999999 - 13.118749999999997, 1e-12, "gain");

    // A confirmation of 4 observations: ±√(F(0.05; 1, 11)·Ve·(1/n_e + 1/4)).
    const analysis::ConfirmedSide side = analysis::ConfirmedAgainst(15.0, a, p.atNew, 4);
    ASSERT_TRUE(side.half && side.inside);
    ExpectRelative(*side.half, std::sqrt(4.8443356749436148 * kL8PooledS / 11 * (5.0 / 16 + 0.25)), 1e-10,
                   "confirmation's half-width");
    EXPECT_TRUE(*side.inside);

    // The same half-widths from the error's numbers, as a record keeps them; none without
    // the point of F or with a radicand below 0.
    const std::optional<double> fromNumbers = analysis::HalfWidthFor(kL8PooledS / 11, 11, 5.0 / 16);
    ASSERT_TRUE(fromNumbers);
    ExpectRelative(*fromNumbers, 17.528922771782391 - 14.181249999999999, 1e-10, "half-width from numbers");
    const std::optional<double> confirmation = analysis::HalfWidthFor(kL8PooledS / 11, 11, 5.0 / 16 + 0.25);
    ASSERT_TRUE(confirmation);
    ExpectRelative(*confirmation, *side.half, 1e-12, "confirmation's half-width from numbers");
    EXPECT_FALSE(analysis::HalfWidthFor(kL8PooledS / 11, 0, 5.0 / 16));
    EXPECT_FALSE(analysis::HalfWidthFor(-1, 11, 5.0 / 16));
    EXPECT_FALSE(analysis::HalfWidthFor(std::nan(""), 11, 5.0 / 16));
    EXPECT_EQ(analysis::HalfWidthFor(0, 11, 5.0 / 16), 0.0);
}

// An estimate made of the means a pick adds, each with its weight, is R's fit of the model
// those means stand for: the cell of A×B with C, the three factors with the grand mean taken
// twice, and A with C alone. Its gain, the value carried into the field and the
// reproducibility of a confirmed gain follow from two such estimates.
TEST(Engine, AnEstimateMadeOfMeansIsRsFit)
{
    const double T = 13.74375, A2 = 15.762499999999999, B2 = 13.949999999999999, C1 = 12.050000000000001,
                 C2 = 15.4375, A2B2 = 15.875, A1B1 = 11.425000000000001;
    const struct {
        const char* what;
        std::vector<analysis::MeanTerm> terms;
        double fit;
    } cases[] = {
        {"A2B2 + C1 - T", {{1, A2B2}, {1, C1}, {-1, T}}, 14.181249999999999},
        {"A1B1 + C2 - T", {{1, A1B1}, {1, C2}, {-1, T}}, 13.118749999999997},
        {"A2 + B2 + C1 - 2T", {{1, A2}, {1, B2}, {1, C1}, {-2, T}}, 14.274999999999997},
        {"A2 + C1 - T", {{1, A2}, {-1, T}, {1, C1}}, 14.06875},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) ExpectRelative(analysis::CombinationOf(c.terms), c.fit, 1e-14, c.what);

    const double atNew = 14.181249999999999, atOld = 13.118749999999997;
    ExpectRelative(analysis::GainOf(atNew, atOld), 1.0625, 1e-12, "gain");
    // Measured 15.0 at the old levels: 15.0 - (old - new) at the new ones.
    ExpectRelative(analysis::FieldEstimateOf(15.0, atNew, atOld), 16.0625, 1e-14, "carried into the field");
    EXPECT_DOUBLE_EQ(analysis::FieldEstimateOf(47.20, 53.50, 48.00), 52.70);
    ASSERT_TRUE(analysis::ReproducibilityOf(1.5, 1.0625));
    EXPECT_DOUBLE_EQ(*analysis::ReproducibilityOf(1.5, 1.0625), 1.5 / 1.0625 * 100);
    EXPECT_FALSE(analysis::ReproducibilityOf(1.5, 0));
    EXPECT_FALSE(analysis::ReproducibilityOf(1.5, -1.0625));

    // A confirmation's factor of Ve: the estimate's 1/ne and the runs' own share.
    EXPECT_DOUBLE_EQ(analysis::ConfirmationFactorOf(16.0 / 5, 4), 5.0 / 16 + 0.25);
    EXPECT_DOUBLE_EQ(analysis::ConfirmationFactorOf(12, 4, 1.5), 1.0 / 12 + 1.5 / 4);
}

// L9 with one value a run and D pooled: R's anova(lm(y ~ A + B + C)) and its prediction at
// A3 B2 C3 (n_e = 9 / 7).
TEST(Engine, AStudyOfOneValueARunWithAPooledFactorIsRs)
{
    Design d = DesignOf({{QStringLiteral("A"), {1, 1, 1, 2, 2, 2, 3, 3, 3}},
                         {QStringLiteral("B"), {1, 2, 3, 1, 2, 3, 1, 2, 3}},
                         {QStringLiteral("C"), {1, 2, 3, 2, 3, 1, 3, 1, 2}},
                         {QStringLiteral("D"), {1, 2, 3, 3, 1, 2, 2, 3, 1}}},
                        3);
    d.pooled.insert(QStringLiteral("D"));
    const Responses r = ResponsesOf({20.1, 22.4, 25.3, 21.7, 26.2, 23.0, 27.9, 24.4, 26.8}, 1);
    const Anova a = analysis::AnovaOf(d, r);
    ASSERT_TRUE(a.ok());
    const struct {
        const char* label;
        double S, F, P;
        const char* mark;
    } rows[] = {{"A", 22.72666666666662, 31.27523, 0.030984, "*"},
                {"B", 4.93999999999998, 6.79817, 0.128235, ""},
                {"C", 25.04666666666664, 34.46789, 0.028195, "*"}};
    for (const auto& want : rows) {
        const AnovaRow* row = a.row(QString::fromUtf8(want.label));
        ASSERT_TRUE(row && row->F && row->P) << want.label;
        ExpectRelative(row->S, want.S, 1e-12, want.label);
        EXPECT_NEAR(*row->F, want.F, 1e-5) << want.label;
        EXPECT_NEAR(*row->P, want.P, 1e-6) << want.label;
        EXPECT_EQ(row->mark, QString::fromUtf8(want.mark)) << want.label;
    }
    const AnovaRow* pooledD = a.row(QStringLiteral("D"));
    ASSERT_NE(pooledD, nullptr);
    EXPECT_TRUE(pooledD->pooled);
    EXPECT_FALSE(pooledD->F);
    ExpectRelative(a.row(QStringLiteral("e"))->S, 0.72666666666667, 1e-12, "e");
    EXPECT_EQ(a.errorDf, 2);

    const analysis::Prediction p = analysis::PredictionOf(
        d, r, a, {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}}, {});
    ASSERT_TRUE(p.atNew.mean && p.half);
    ExpectRelative(*p.atNew.mean, 28.766666666666666, 1e-12, "fit");
    EXPECT_DOUBLE_EQ(p.ne, 9.0 / 7);
    ExpectRelative(*p.half, 31.053932708236669 - 28.766666666666666, 1e-10, "half-width");
}

// The marks and ρ the L16 road's table takes are the engine's: "**" above the 1 % point,
// "*" above the 5 % point (F on the 1 % point itself is significant at 5 %).
TEST(Engine, TheMarkOfATestAndTheContributionRatio)
{
    const double f5 = 4.8443356749436148, f1 = 9.6460341119662427;  // qf(0.95 | 0.99, 1, 11)
    EXPECT_EQ(analysis::MarkOf(9.7, f5, f1), QStringLiteral("**"));
    EXPECT_EQ(analysis::MarkOf(f1, f5, f1), QStringLiteral("*"));
    EXPECT_EQ(analysis::MarkOf(4.9, f5, f1), QStringLiteral("*"));
    EXPECT_EQ(analysis::MarkOf(f5, f5, f1), QString());
    EXPECT_EQ(analysis::MarkOf(50, std::nullopt, std::nullopt), QString());
    ASSERT_TRUE(analysis::UpperPoint(0.05, 1, 11) && analysis::UpperPoint(0.01, 1, 11));
    EXPECT_NEAR(*analysis::UpperPoint(0.05, 1, 11), f5, 1e-12);
    EXPECT_NEAR(*analysis::UpperPoint(0.01, 1, 11), f1, 1e-12);
    EXPECT_FALSE(analysis::UpperPoint(0.05, 0, 11));
    EXPECT_DOUBLE_EQ(analysis::ContributionOf(65.205625, 1, kL8PooledS / 11, kL8St),
                     (65.205625 - kL8PooledS / 11) / kL8St * 100);
}

// The mean and the standard deviation (n − 1) every road takes of a set of values (an SN
// ratio's, the robust design's sets, ln s, a confirmation's mean) are R's mean and sd.
TEST(Engine, TheMeanAndDeviationsOfASetAreRs)
{
    const analysis::Deviations d = analysis::DeviationsOf({10.2, 10.9, 9.7, 10.4});
    ExpectRelative(d.mean, 10.300000000000001, 1e-15, "mean");      // mean(y)
    ExpectRelative(d.squares, 0.74000000000000155, 1e-13, "Σ(y − ȳ)²");
    ExpectRelative(d.sd(), 0.49665548085837852, 1e-13, "sd");          // sd(y)
    EXPECT_EQ(d.n, 4u);
    EXPECT_DOUBLE_EQ(analysis::AverageOf({10.2, 10.9, 9.7, 10.4}), d.mean);
    // One value has a mean and no spread; none has neither.
    EXPECT_EQ(analysis::DeviationsOf({3.5}).mean, 3.5);
    EXPECT_EQ(analysis::DeviationsOf({3.5}).sd(), 0);
    EXPECT_EQ(analysis::DeviationsOf({}).mean, 0);
    EXPECT_EQ(analysis::DeviationsOf({}).sd(), 0);
    EXPECT_EQ(analysis::AverageOf({}), 0);
}

} // namespace
