// The six drivers: which marked rows get which block, in the order of the ANOVA table;
// rows that fit no rule, idle columns and interactions whose factors are not found get
// none; the grids grow together past their 400 rows.
#include <gtest/gtest.h>

#include <cmath>

#include "estimates/levelfixture.h"
#include "platform/runtime.h"

using leveltest::LevelStudy;
using leveltest::MakeCase;
using leveltest::Symbols;

namespace {

anovatest::AnovaCase Study(int kind, int outer, const std::array<QString, 15>& symbols)
{
    const int perRun = kind == 1 ? 2 : 10;
    return MakeCase(kind, outer, perRun, symbols, [kind, perRun](int j, int i, int col) {
        if (kind == 1) return 40.0 + i * 0.5 + j + col * 0.3;
        if (col == (kind == 2 ? 2 : kind + 1)) return double(perRun);
        return kind == 2 ? double((i + j) % 6) : double(1 + (i + col + j) % 3);
    });
}

const auto kSymbols = Symbols({"A", "B", "AB", "C", "e", "D", "ア1", "F", "AZ"});

} // namespace

TEST(Drivers, BlocksFollowTheTableFactorRowsFirstThenTheOuterBlock)
{
    LevelStudy s(Study(1, 2, kSymbols));
    s.errors(2, 10, 1, 8);
    ASSERT_EQ(s.row("A"), 2);
    ASSERT_EQ(s.row("AB"), 4);
    s.mark({"R", "AB", "A"});
    s.build();
    EXPECT_EQ(s.labels(1, 12), (QStringList{"A1", "A2", "平均", "A1B1", "A1B2", "A2B1", "A2B2", "平均", "R1", "R2",
                                            "平均", ""}));
    // Values as shown: two decimals; half-widths on the level rows only; column 2 empty.
    for (int r = 1; r <= 11; ++r) {
        EXPECT_EQ(s.grid.TextMatrix(r, 1).section('.', 1).size(), 2) << r;
        EXPECT_EQ(s.grid.TextMatrix(r, 2), QString());
        const bool mean = s.grid.TextMatrix(r, 0) == QStringLiteral("平均");
        EXPECT_EQ(s.grid.TextMatrix(r, 3).isEmpty(), mean) << r;
        EXPECT_EQ(s.marks.TextMatrix(r, 0).isEmpty(), mean) << r;
    }
    // The R rows: one degree of freedom of R each; the grand mean closes every block.
    EXPECT_EQ(s.marks.TextMatrix(9, 0), "1");
    EXPECT_EQ(s.grid.TextMatrix(3, 1), s.grid.TextMatrix(11, 1));
}

TEST(Drivers, NoMarkedRowLeavesTheHeadingsOnly)
{
    for (int kind : {1, 2, 3}) {
        LevelStudy s(Study(kind, 2, kSymbols));
        s.errors(2, 10, 1, 8);
        s.build();
        EXPECT_EQ(basBSto7::NextFreeRow(s.grid), 1) << kind;
        EXPECT_EQ(basBSto7::NextFreeRow(s.marks), 1) << kind;
    }
}

TEST(Drivers, IdleColumnsAndUnknownFactorsGetNoBlock)
{
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        LevelStudy s(Study(kind, 1, kSymbols));
        s.errors(2, 10);
        // "ア1": measured data pass it over; counts take it for an interaction whose
        // factors no column holds. "AZ": Z is on no column. Neither reads another pair.
        ASSERT_GT(s.row("ア1"), 0);
        ASSERT_GT(s.row("AZ"), 0);
        s.mark({"ア1", "AZ", "C"});
        s.build();
        EXPECT_EQ(s.labels(1, 4), (QStringList{"C1", "C2", "平均", ""}));
    }
}

TEST(Drivers, FourLevelFactorHasFourLevelRows)
{
    LevelStudy s(Study(1, 1, Symbols({"A", "B", "", "C", "e"})), -1, [](basDateInput::LevelTable& t) {
        for (int r = 0; r <= 15; ++r) t[size_t(r)][0] = QString::number(r / 4 + 1);
    });
    s.errors(2, 10);
    s.mark({"A"});
    s.build();
    EXPECT_EQ(s.labels(1, 5), (QStringList{"A1", "A2", "A3", "A4", "平均"}));
    // Four runs a level: ne = 4 x 2 repetitions.
    EXPECT_EQ(s.grid.TextMatrix(1, 3), pf::Format(std::sqrt(4.964603 * 2 / 8), "###0.00"));
    EXPECT_EQ(s.marks.TextMatrix(1, 0), "3");
}

TEST(Drivers, GridsGrowTogetherPastTheirRows)
{
    LevelStudy s(Study(1, 1, kSymbols));
    s.errors(2, 10);
    for (int r = 1; r <= 397; ++r) s.grid.setTextMatrix(r, 0, QStringLiteral("x"));
    s.mark({"A", "AB"});
    s.build();
    EXPECT_EQ(s.grid.TextMatrix(398, 0), "A1");
    EXPECT_EQ(s.grid.TextMatrix(405, 0), "平均");
    EXPECT_EQ(s.grid.Rows(), 406);
    EXPECT_EQ(s.marks.Rows(), s.grid.Rows());
    EXPECT_EQ(s.marks.TextMatrix(404, 0), "1");
}
