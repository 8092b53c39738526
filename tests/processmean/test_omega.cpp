// The omega transform and its inverse.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "processmean/mdlOmega.h"

TEST(Omega, PercentToOmega)
{
    const std::pair<const char*, double> cases[] = {
        {"50", 0},          {"20", -6.0206},    {"30", -3.6798}, {"90", 9.5424}, {"0", -110.0000},
        {"100", 119.9996},  {"120", 0},         {"-5", 0},       {"", -110.0000}, {"abc", -110.0000},
        {" 20.00", -6.0206}, {"1e400", 0},      {"-1e400", 0},
    };
    for (auto [text, omega] : cases)
        EXPECT_NEAR(mdlOmega::PercentToOmega(QString::fromUtf8(text)), omega, 5e-5) << text;
    // Only 0 and 100 exactly are replaced: 0.001 % keeps its own value.
    EXPECT_NEAR(mdlOmega::PercentToOmega(0.001), -49.9999566, 1e-6);
    EXPECT_NEAR(mdlOmega::PercentToOmega(20.0), -6.0206, 5e-5);
}

TEST(Omega, OmegaToPercent)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "50.000"}, {"-9.5424", "10.000"}, {"-110", "0.000"}, {"", "50.000"}, {"119.9996", "100.000"},
        {"-4000", "0.000"}, {"4000", "100.000"}, {"-1e400", "0.000"}, {"1e400", "100.000"},
    };
    for (auto [omega, percent] : cases)
        EXPECT_EQ(mdlOmega::OmegaToPercent(QString::fromUtf8(omega)), QString::fromUtf8(percent)) << omega;
    EXPECT_EQ(mdlOmega::OmegaToPercent(-4.929155219028942), QStringLiteral("24.324"));
}

TEST(Omega, RoundTripKeepsThreeDecimals)
{
    for (int i = 0; i <= 100000; ++i) {
        const double p = i / 1000.0;
        ASSERT_EQ(mdlOmega::OmegaToPercent(mdlOmega::PercentToOmega(p)), pf::Format(p, QStringLiteral("#0.000"))) << p;
    }
}
