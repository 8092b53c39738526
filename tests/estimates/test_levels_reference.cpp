// The level tables built by the drivers against R (tools/levels_reference.R wrote the
// fixture): for random measured, two-class and class data, with and without the outer
// factor, every label in order, every mean, cumulative value and half-width to the digits
// the grid shows, every other cell of the rows empty, and the degrees of freedom beside.
#include <gtest/gtest.h>

#include <cmath>

#include "common/testsupport.h"
#include "estimates/levelfixture.h"
#include "platform/runtime.h"

TEST(LevelsReference, TablesEqualR)
{
    const auto cases = leveltest::readRefCases(testsupport::fixture("levels/level_tables_reference.txt"));
    ASSERT_EQ(cases.size(), 10u);
    int values = 0;
    for (const leveltest::RefCase& c : cases) {
        SCOPED_TRACE(c.study.name.toStdString());
        leveltest::LevelStudy s(c.study, c.dropped);
        s.errors(c.ve1, c.df1, c.ve2, c.df2);
        for (const QString& m : c.marked) {
            const int r = s.row(m);
            if (m == QStringLiteral("R") && c.study.outer == 1) continue;  // no outer factor
            ASSERT_GT(r, 0) << m.toStdString();
            s.anova().setTextMatrix(r, 6, QStringLiteral("*"));
        }
        s.build();
        const pf::FlexGridModel& g = s.grid;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const leveltest::RefLine& l = c.lines[i];
            const int row = int(i) + 1;
            SCOPED_TRACE(l.label.toStdString());
            ASSERT_EQ(g.TextMatrix(row, 0), l.label) << "row " << row;
            for (int col = 1; col < g.Cols(); ++col) {
                const QString cell = g.TextMatrix(row, col);
                const auto it = l.cells.find(col);
                if (it == l.cells.end()) {
                    EXPECT_EQ(cell, QString()) << "column " << col;
                    continue;
                }
                ASSERT_FALSE(cell.isEmpty()) << "column " << col;
                // Two decimals: the shown text is the reference rounded.
                EXPECT_LE(std::fabs(pf::Val(cell) - it->second), 0.005 + 1e-9)
                    << "column " << col << ": " << cell.toStdString() << " vs " << it->second;
                EXPECT_EQ(cell.section('.', 1).size(), 2) << cell.toStdString();
                ++values;
            }
            if (l.hasDf) EXPECT_EQ(pf::Val(s.marks.TextMatrix(row, 0)), l.df);
            else EXPECT_EQ(s.marks.TextMatrix(row, 0), QString());
        }
        EXPECT_EQ(g.TextMatrix(int(c.lines.size()) + 1, 0), QString());
    }
    EXPECT_GT(values, 600);
}
