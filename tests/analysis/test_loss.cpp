// The quality loss against R (tools/loss_reference.R: the loss function's formulas, the
// asymmetric loss integrated over a normal spread, log(sd(y)), the root of the linear
// interpolation; the search for the least loss: test_leastloss.cpp).
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Loss.h"

namespace {

using namespace analysis;

void ExpectNear(double expected, std::optional<double> got, const char* what)
{
    ASSERT_TRUE(got) << what;
    EXPECT_NEAR(*got, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

TEST(Loss, NormalSpreadWithTwoSidesAgainstIntegration)
{
    struct Case {
        double kLow, kHigh, mu, sigma, m, loss;
    };
    const Case cases[] = {
        {2, 5, 10.3, 0.4, 10, 1.1884389612930806},     // mean above the target, the dearer side
        {2, 5, 9.6, 0.4, 10, 0.67616309600501046},     // below it
        {300, 120, 50, 2.5, 52, 2944.8491870989674},   // the dearer side below
        {1, 1, 3, 0.2, 2.5, 0.29000000000000004},      // equal sides: k[σ² + (μ − m)²]
        {8, 2, 100, 0.001, 100, 5.0000000000012498e-06},  // on target: the mean of the two k
    };
    for (const Case& c : cases)
        ExpectNear(c.loss, NormalLoss(c.kLow, c.kHigh, c.mu, c.sigma, c.m), "normal loss");
}

TEST(Loss, EachKindFromItsPrediction)
{
    const LossData nominal{1.5, 800, {}, {}};
    const LossData sides{1.0, 600, 2.0, 900};
    struct Case {
        const char* what;
        LossKind kind;
        LossData data;
        std::optional<double> target;
        LossAt at;
        bool adjusted;
        double loss;
    };
    const Case cases[] = {
        {"nominal", LossKind::Nominal, nominal, 10, {24.3, 10.42, {}}, false, 206.15096052816435},
        {"nominal adjusted", LossKind::Nominal, nominal, 10, {24.3, 10.42, {}}, true, 132.10141479010574},
        {"nominal sides", LossKind::Nominal, sides, 10, {24.3, 10.42, {}}, false, 153.65793659182685},
        {"nominal sides adjusted", LossKind::Nominal, sides, 10, {24.3, {}, {}}, true, 153.25828200258357},
        {"variation", LossKind::NominalVariation, nominal, {}, {12.5, {}, {}}, false, 19.994358228990187},
        {"smaller", LossKind::Smaller, nominal, {}, {-18.2, {}, {}}, false, 23491.322595825626},
        {"larger", LossKind::Larger, {40, 1500, {}, {}}, {}, {32.6, {}, {}}, false, 1318.8980972582981},
        {"dynamic", LossKind::Dynamic, nominal, 2.2, {-6.4, {}, {}}, false, 7511.9524552618805},
        {"percent", LossKind::Percent, nominal, {}, {{}, {}, 3.7}, false, 29.600000000000001},
    };
    for (const Case& c : cases) {
        const LossOfUnit l = LossOf(c.kind, c.data, c.target, c.at, c.adjusted);
        EXPECT_TRUE(l.refusal.isEmpty()) << c.what << ": " << l.refusal.toStdString();
        ExpectNear(c.loss, l.perUnit, c.what);
    }
    // The loss after adjustment is said as such; the dynamic one always is.
    EXPECT_TRUE(LossOf(LossKind::Dynamic, nominal, 2.2, {-6.4, {}, {}}, false).adjusted);
    EXPECT_FALSE(LossOf(LossKind::Smaller, nominal, {}, {-18.2, {}, {}}, false).adjusted);
}

TEST(Loss, RefusedInWords)
{
    const LossData d{1, 100, {}, {}};
    const LossOfUnit classified = LossOf(LossKind::Classified, d, {}, {1.0, 1.0, 1.0}, false);
    EXPECT_FALSE(classified.perUnit);
    EXPECT_EQ(classified.refusal.toStdString(), "計数分類値には損失の式がありません。");
    EXPECT_EQ(LossOf(LossKind::Nominal, d, {}, {20.0, 3.0, {}}, false).refusal.toStdString(), "目標値 m がありません。");
    EXPECT_EQ(LossOf(LossKind::Nominal, d, 3.0, {20.0, {}, {}}, false).refusal.toStdString(), "平均の推定値がありません。");
    EXPECT_EQ(LossOf(LossKind::Smaller, d, {}, {}, false).refusal.toStdString(), "ＳＮ比 η の推定値がありません。");
}

TEST(Loss, SavingAndTheRatioOfAGain)
{
    const Saving s = SavingOf(206.15, 132.10, 120000);
    EXPECT_NEAR(s.perUnit, 74.05, 1e-12);
    ExpectNear(74.05 * 120000, s.perYear, "per year");
    EXPECT_FALSE(SavingOf(2, 1, std::nullopt).perYear);
    EXPECT_NEAR(LossRatioOfGain(4.2), 0.38018939632056115, 1e-15);
    // The ratio of two losses k·10^(−η/10) is that of their gain.
    const LossData d{2, 50, {}, {}};
    const double before = *LossOf(LossKind::Smaller, d, {}, {-20.0, {}, {}}, false).perUnit;
    const double after = *LossOf(LossKind::Smaller, d, {}, {-15.8, {}, {}}, false).perUnit;
    EXPECT_NEAR(after / before, LossRatioOfGain(4.2), 1e-12);
}

TEST(Loss, LogStandardDeviationAndBack)
{
    ExpectNear(-0.69985869072601459, LogSdOf({10.2, 10.9, 9.7, 10.4}), "ln s");
    EXPECT_FALSE(LogSdOf({10.2}));       // one observation has no spread
    EXPECT_FALSE(LogSdOf({3, 3, 3}));    // nor do equal ones a logarithm
    // ln s of values about a large common level.
    ExpectNear(-0.69985869072601459, LogSdOf({1e6 + 10.2, 1e6 + 10.9, 1e6 + 9.7, 1e6 + 10.4}), "ln s at 1e6");
    const BackToSd b = SdFromLog(-0.35, 0.21);
    EXPECT_NEAR(b.s, 0.70468808971871344, 1e-15);
    ExpectNear(0.57120906384881487, b.lower, "lower");
    ExpectNear(0.86935823539880586, b.upper, "upper");
    EXPECT_FALSE(SdFromLog(-0.35, std::nullopt).lower);
}

TEST(Loss, InterpolatedAdjustmentLevel)
{
    const auto up = InterpolatedLevelOf({100, 150, 200}, {8.2, 9.9, 11.4}, 10.5);
    ASSERT_TRUE(up);
    EXPECT_NEAR(up->value, 170, 1e-9);
    EXPECT_EQ(up->lower, 2);
    EXPECT_EQ(up->upper, 3);
    EXPECT_EQ(up->lowerValue, 150);
    EXPECT_EQ(up->upperValue, 200);
    // Levels out of the values' order, the predictions falling.
    const auto down = InterpolatedLevelOf({150, 100, 200}, {5.0, 6.5, 2.0}, 3.1);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->value, 181.66666666666666, 1e-9);
    EXPECT_EQ(down->lower, 1);
    EXPECT_EQ(down->upper, 3);
    // A level on the target is that level.
    const auto on = InterpolatedLevelOf({100, 150, 200}, {8.2, 9.9, 11.4}, 9.9);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->value, 150);
    EXPECT_EQ(on->lower, 2);
    EXPECT_EQ(on->upper, 2);
    // Beyond every level, or two levels of one value: none.
    EXPECT_FALSE(InterpolatedLevelOf({100, 150, 200}, {8.2, 9.9, 11.4}, 12));
    EXPECT_FALSE(InterpolatedLevelOf({100, 100, 200}, {8.2, 9.9, 11.4}, 10.5));
}

} // namespace
