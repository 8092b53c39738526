// The back data of classified studies: the level-average table of one ANOVA row appended to
// the back-data grid, as the corrections of a level selection ask for it.
#include <gtest/gtest.h>

#include "classified/basKR5DBfPrintBack.h"
#include "classified/basKR6to7Back.h"
#include "classified/classtables.h"
#include "estimates/mdl6to7toBack.h"
#include "platform/runtime.h"
#include "common/multilevelcolumns.h"

using namespace classtest;

namespace {

using multilevelcolumns::ThreeLevelColumns;
using multilevelcolumns::SevenLevelColumns;

// A back-data grid laid out like the level grid of C classes.
struct Back {
    pf::FlexGridModel grid;
    explicit Back(int C)
    {
        grid.setRows(400);
        grid.setCols(3 + 4 * C);
    }
    QStringList labels(int first, int last) const
    {
        QStringList l;
        for (int r = first; r <= last; ++r) l << grid.TextMatrix(r, 0);
        return l;
    }
    QStringList cells(int row, int first, int last) const
    {
        QStringList l;
        for (int c = first; c <= last; ++c) l << grid.TextMatrix(row, c);
        return l;
    }
};

// Three classes, A on column 1 (runs 1-8 level 1), B on column 2 (runs 1-4, 9-12 level 1):
// class 1 is 4 (A1) or 2 (A2), plus 1 with B2 at outer level 2; class 2 is 3, class 3 is 1.
ClassCase ThreeClasses(Kind kind, bool ordered, int outer = 1)
{
    return MakeClassCase(kind, 3, ordered, outer, 1, Symbols({"A", "B", "AB", "C", "", "e", "D"}),
                         [](int r, int, int run, int k) {
                             const bool a1 = run <= 8, b2 = ((run - 1) / 4) % 2 == 1;
                             if (k == 1) return (a1 ? 4.0 : 2.0) + (r == 2 && b2 ? 1.0 : 0.0);
                             return k == 2 ? 3.0 : 1.0;
                         });
}

// Shares of three ordered classes: class 1 is 20 % (A1) or 30 % (A2), class 2 40 %.
ClassCase Shares()
{
    return MakeClassCase(Kind::Share, 3, true, 1, 1, Symbols({"A", "B", "AB", "C", "", "e", "D"}),
                         [](int, int, int run, int k) {
                             const double c1 = run <= 8 ? 20.0 : 30.0;
                             return k == 1 ? c1 : k == 2 ? 40.0 : 60.0 - c1;
                         });
}

// Class 1 by the quarter of the runs (and the outer level), class 2 is 1.
ClassCase ByQuarters(int outer, const std::array<QString, 15>& symbols, const std::array<double, 8>& q)
{
    return MakeClassCase(Kind::MultiAmount, 2, false, outer, 1, symbols, [q](int r, int, int run, int k) {
        return k == 2 ? 1.0 : q[size_t((r - 1) * 4 + (run - 1) / 4)];
    });
}

} // namespace

TEST(ClassBackData, MainEffectAndInteractionTables)
{
    TableStudy s(ThreeClasses(Kind::MultiCount, true));
    ASSERT_TRUE(s.built);
    const auto ctx = s.context();
    Back b(3);
    // Empty grid: the table starts in row 1; its row "平均" carries the label alone.
    mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("A"));
    EXPECT_EQ(b.labels(1, 4), (QStringList{"A1", "A2", "平均", ""}));
    EXPECT_EQ(b.cells(1, 3, 9), (QStringList{"4.00", "3.00", "1.00", "4.00", "7.00", "8.00", ""}));
    EXPECT_EQ(b.cells(2, 3, 8), (QStringList{"2.00", "3.00", "1.00", "2.00", "5.00", "6.00"}));
    EXPECT_EQ(b.cells(3, 1, 14), QStringList(14, QString()));
    // The interaction: its cells, and in "平均" the cell average and the overall
    // cumulative-class means.
    mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("AB"));
    EXPECT_EQ(b.labels(4, 9), (QStringList{"A1B1", "A1B2", "A2B1", "A2B2", "平均", ""}));
    EXPECT_EQ(b.cells(5, 3, 8), (QStringList{"4.00", "3.00", "1.00", "4.00", "7.00", "8.00"}));
    EXPECT_EQ(b.cells(8, 3, 8), (QStringList{"3.00", "3.00", "1.00", "3.00", "6.00", "7.00"}));
    // The same main effect asked again is appended again; the reader takes the last.
    mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("A"));
    EXPECT_EQ(b.labels(9, 12), (QStringList{"A1", "A2", "平均", ""}));
    // A row that is not a factor of the table, or "R" alone: nothing.
    mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("e"));
    mdl6to7toBack::BuildBackData(ctx->a, b.grid, 0);
    EXPECT_EQ(basBSto7::NextFreeRow(b.grid), 12);
}

TEST(ClassBackData, CumulativeColumnsByTheClasses)
{
    {
        // Unordered classes: the cumulative group repeats the data.
        TableStudy s(ThreeClasses(Kind::MultiAmount, false));
        ASSERT_TRUE(s.built);
        Back b(3);
        basKR6to7Back::MainEffectTable(s.context()->a, b.grid, s.row("A"));
        EXPECT_EQ(b.cells(1, 3, 8), (QStringList{"4.00", "3.00", "1.00", "4.00", "3.00", "1.00"}));
    }
    {
        // Ordered shares: C - 1 running sums, the whole left out.
        TableStudy s(Shares());
        ASSERT_TRUE(s.built);
        Back b(3);
        basKR6to7Back::MainEffectTable(s.context()->a, b.grid, s.row("A"));
        EXPECT_EQ(b.cells(2, 3, 9), (QStringList{"30.00", "40.00", "30.00", "30.00", "70.00", "", ""}));
    }
}

TEST(ClassBackData, OuterFactorTables)
{
    TableStudy s(ThreeClasses(Kind::MultiCount, true, 2));
    ASSERT_TRUE(s.built);
    const auto ctx = s.context();
    Back b(3);
    mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("RB"));
    EXPECT_EQ(b.labels(1, 6), (QStringList{"R1B1", "R1B2", "R2B1", "R2B2", "平均", ""}));
    EXPECT_EQ(b.cells(4, 3, 8), (QStringList{"4.00", "3.00", "1.00", "4.00", "7.00", "8.00"}));
    EXPECT_EQ(b.cells(3, 3, 5), (QStringList{"3.00", "3.00", "1.00"}));
    // The outer factor alone, an R x interaction row, a factor row through the outer
    // dispatcher: nothing.
    for (const char* sym : {"R", "RAB", "B"}) basKR5DBfPrint::RebuildBackTablesWithOuter(ctx->a, b.grid, s.row(sym));
    basKR5DBfPrint::RebuildBackTables(ctx->a, b.grid, s.row("RB"));
    EXPECT_EQ(basBSto7::NextFreeRow(b.grid), 6);
    // Without an outer factor a row "RB" gets nothing either.
    TableStudy plain(ThreeClasses(Kind::MultiCount, true));
    plain.table.setTextMatrix(30, 1, QStringLiteral("RB"));
    Back p(3);
    mdl6to7toBack::BuildBackData(plain.context()->a, p.grid, 30);
    EXPECT_EQ(basBSto7::NextFreeRow(p.grid), 1);
}

TEST(ClassBackData, ThreeAndSevenLevelFactors)
{
    {
        TableStudy s(ByQuarters(1, Symbols({"X12", "X13", "", "B", "", "e"}), {30, 40, 34, 20}), ThreeLevelColumns);
        ASSERT_TRUE(s.built);
        const auto ctx = s.context();
        Back b(2);
        // An earlier table whose labels begin with X does not stop the factor's own.
        b.grid.setTextMatrix(1, 0, "X1B1");
        b.grid.setTextMatrix(2, 0, "平均");
        mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("X13"));
        EXPECT_EQ(b.labels(3, 7), (QStringList{"X1", "X2", "X3", "平均", ""}));
        EXPECT_EQ(b.cells(3, 3, 6), (QStringList{"32.00", "1.00", "32.00", "1.00"}));
        EXPECT_EQ(b.grid.TextMatrix(4, 3), "42.00");
        EXPECT_EQ(b.grid.TextMatrix(5, 3), "18.00");
        // Asked again, from either component: nothing more.
        mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("X12"));
        mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("X13"));
        EXPECT_EQ(basBSto7::NextFreeRow(b.grid), 7);
    }
    {
        // A 7-level factor gets its seven levels, not a 3-level table.
        TableStudy s(ByQuarters(2, Symbols({"A", "X14", "X17", "B", "", "e"}), {1, 2, 3, 4, 5, 6, 7, 8}),
                     SevenLevelColumns);
        ASSERT_TRUE(s.built);
        const auto ctx = s.context();
        Back b(2);
        mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("X17"));
        EXPECT_EQ(b.labels(1, 9), (QStringList{"X1", "X2", "X3", "X4", "X5", "X6", "X7", "平均", ""}));
        mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("RX14"));
        EXPECT_EQ(b.labels(9, 10), (QStringList{"R1X1", "R1X2"}));
        EXPECT_EQ(b.labels(22, 24), (QStringList{"R2X7", "平均", ""}));
        mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("RX17"));
        EXPECT_EQ(basBSto7::NextFreeRow(b.grid), 24);
    }
    {
        // A component row missing: nothing.
        TableStudy s(ByQuarters(1, Symbols({"X12", "", "", "B", "", "e"}), {30, 40, 34, 20}), ThreeLevelColumns);
        Back b(2);
        mdl6to7toBack::BuildBackData(s.context()->a, b.grid, s.row("X12"));
        EXPECT_EQ(basBSto7::NextFreeRow(b.grid), 1);
    }
}

TEST(ClassBackData, TheGridGrowsPastItsRows)
{
    TableStudy s(ThreeClasses(Kind::MultiCount, true));
    ASSERT_TRUE(s.built);
    const auto ctx = s.context();
    Back b(3);
    for (int i = 0; i < 140; ++i) mdl6to7toBack::BuildBackData(ctx->a, b.grid, s.row("A"));
    EXPECT_EQ(b.grid.Rows(), 421);
    EXPECT_EQ(b.labels(418, 420), (QStringList{"A1", "A2", "平均"}));
    EXPECT_EQ(b.grid.TextMatrix(419, 3), "2.00");
}
