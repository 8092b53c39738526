// The built table against R's aov with the same model (tools/anova_reference.R wrote the
// fixture): every factor, interaction, R, R x factor, e1, e2, within-run and St row, its
// degrees of freedom exactly and its variation to the last digit the cell shows.
#include <gtest/gtest.h>

#include <cmath>

#include "anova/frm5DBfAnova.h"
#include "anova/anovacase.h"
#include "common/testsupport.h"
#include "platform/runtime.h"

TEST(AnovaReference, BuiltTablesEqualAov)
{
    const auto cases = anovatest::readAnovaCases(testsupport::fixture("anova/aov_table_reference.txt"));
    ASSERT_EQ(cases.size(), 15u);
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
            EXPECT_LE(std::fabs(pf::Val(g.TextMatrix(row, 11)) - ref.ss), 0.0001);
            ++checked;
        }
    }
    EXPECT_GT(checked, 350);
}

