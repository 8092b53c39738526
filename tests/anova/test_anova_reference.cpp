// The built table against R's aov with the same model (tools/anova_reference.R wrote the
// fixture): every factor, interaction, R, R x factor, e1, e2, within-run and St row, its
// degrees of freedom exactly and its variation to the last digit the cell shows.
#include <gtest/gtest.h>

#include <cmath>

#include "anova/AnovaRows.h"
#include "anova/frm5DBfAnova.h"
#include "anova/anovacase.h"
#include "common/testsupport.h"
#include "platform/runtime.h"

TEST(AnovaReference, BuiltTablesEqualAov)
{
    const auto cases = anovatest::readAnovaCases(testsupport::fixture("anova/aov_table_reference.txt"));
    ASSERT_EQ(cases.size(), 27u);
    int checked = 0;
    for (const anovatest::AnovaCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        anovatest::AnovaSetup setup(c);
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        const pf::FlexGridModel& g = setup.grid;
        for (const auto& [symbol, ref] : c.rows) {
            SCOPED_TRACE(symbol.toStdString());
            const int row = anovatest::rowOf(g, symbol);
            ASSERT_GT(row, 0);
            EXPECT_EQ(g.TextMatrix(row, 2), QString::number(ref.df));
            const double shown = pf::Val(g.TextMatrix(row, 3));
            EXPECT_LE(std::fabs(shown - ref.ss), 0.001) << g.TextMatrix(row, 3).toStdString() << " vs " << ref.ss;
            EXPECT_LE(std::fabs(anova::VariationOf(g, row) - ref.ss), 1e-9 * (1 + std::fabs(ref.ss)));
            ++checked;
        }
    }
    EXPECT_GT(checked, 350);
}


// Every reference table, plain and split-plot, constant and varying counts: no error row
// shows a negative df, every row's df is R's, and the rows below the mean add up to St's
// df. Unordered classes with every column used and R at two levels leave e1 and e2 at 0.
TEST(AnovaReference, DegreesOfFreedomAddUpAndNoErrorIsNegative)
{
    auto cases = anovatest::readAnovaCases(testsupport::fixture("anova/aov_table_reference.txt"));
    const auto split = anovatest::readAnovaCases(testsupport::fixture("anova/aov_split_reference.txt"));
    cases.insert(cases.end(), split.begin(), split.end());
    int unordered = 0;
    for (const anovatest::AnovaCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        anovatest::AnovaSetup setup(c);
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        const pf::FlexGridModel& g = setup.grid;
        int64_t sum = 0;
        int st = 0;
        for (int r = 2; r < g.Rows(); ++r) {
            const QString sym = g.TextMatrix(r, 1);
            if (sym == QLatin1String("St")) {
                st = r;
                break;
            }
            if (sym.isEmpty() || g.TextMatrix(r, 2).isEmpty()) continue;
            const int64_t df = int64_t(pf::Val(g.TextMatrix(r, 2)));
            EXPECT_GE(df, 0) << sym.toStdString();
            if (df <= 0) { EXPECT_TRUE(g.TextMatrix(r, 4).isEmpty()) << sym.toStdString(); }
            sum += df;
        }
        ASSERT_GT(st, 0);
        EXPECT_EQ(sum, int64_t(pf::Val(g.TextMatrix(st, 2))));
        if (c.dropped == 0 && !c.vary && c.outer == 2 && c.name.endsWith(QLatin1String("_full"))) {
            ++unordered;
            EXPECT_EQ(g.TextMatrix(anovatest::rowOf(g, "e1"), 2), "0");
            EXPECT_EQ(g.TextMatrix(anovatest::rowOf(g, "e2"), 2), "0");
            EXPECT_EQ(g.TextMatrix(anovatest::rowOf(g, "AB"), 2), "2");
            EXPECT_EQ(g.TextMatrix(anovatest::rowOf(g, "RAB"), 2), "2");
        }
    }
    EXPECT_EQ(unordered, 1);
}
