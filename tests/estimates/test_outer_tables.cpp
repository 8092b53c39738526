// The tables of the outer factor R crossed with a factor, with an interaction and with a
// 3- or 7-level factor, on worked examples, and their degrees of freedom.
#include <gtest/gtest.h>

#include <cmath>

#include "estimates/levelfixture.h"
#include "platform/runtime.h"
#include "processmean/mdlKoteiHei.h"
#include "common/multilevelcolumns.h"

using leveltest::LevelStudy;
using leveltest::MakeCase;
using leveltest::Symbols;

namespace {

using multilevelcolumns::ThreeLevelColumns;
using multilevelcolumns::SevenLevelColumns;

const auto kSymbols = Symbols({"A", "B", "AB", "C", "e", "D", "ア1"});

// Measured data at `outer` levels of R, 2 repetitions; the value grows with the outer level.
anovatest::AnovaCase Measured(int outer, const std::array<QString, 15>& symbols = kSymbols)
{
    return MakeCase(1, outer, 2, symbols, [](int j, int i, int col) { return 40.0 + 10 * j + i * 0.5 + col * 0.1; });
}



} // namespace

TEST(OuterTables, FactorAtEachOuterLevelWithItsOwnHalfWidths)
{
    LevelStudy s(Measured(2));
    s.errors(1, 10, 1, 10);
    s.mark({"RB"});
    s.build();
    EXPECT_EQ(s.labels(1, 6), (QStringList{"R1B1", "R1B2", "R2B1", "R2B2", "平均", ""}));
    // R1B1: runs 1-4 and 9-12 at outer level 1.
    EXPECT_EQ(s.grid.TextMatrix(1, 1), pf::Format(50 + (2.5 + 10.5) / 2 * 0.5 + 0.15, "###0.00"));
    EXPECT_EQ(s.grid.TextMatrix(5, 1), pf::Format(mdlKoteiHei::LevelMean(0, 1, 0), "###0.00"));
    // 8 runs of 2 data at one outer level: ne = 16.
    const QString h = pf::Format(std::sqrt(4.964603 / 16), "###0.00");
    EXPECT_EQ(s.column(3, 1, 5), (QStringList{h, h, h, h, ""}));
    EXPECT_EQ(s.column(2, 1, 5), QStringList(5, QString()));
    EXPECT_EQ(s.marks.TextMatrix(4, 0), "1");
}

TEST(OuterTables, FourLevelFactorAtThreeOuterLevelsAndALevelWithoutRuns)
{
    // A: levels 1, 2, 4 (level 3 in no run), 4 runs of 1 and 2, 8 of 4.
    LevelStudy s(Measured(3), -1, [](basDateInput::LevelTable& t) {
        for (int r = 0; r <= 15; ++r) t[size_t(r)][0] = QString::number(r < 4 ? 1 : r < 8 ? 2 : 4);
    });
    s.errors(1, 10, 1, 10);
    s.mark({"RA"});
    s.build();
    QStringList want;
    for (int q = 1; q <= 3; ++q)
        for (int l = 1; l <= 4; ++l) want << QStringLiteral("R%1A%2").arg(q).arg(l);
    want << "平均";
    EXPECT_EQ(s.labels(1, 13), want);
    for (int q = 0; q < 3; ++q) {
        EXPECT_EQ(s.grid.TextMatrix(3 + 4 * q, 1), QString());  // level 3: no runs, no mean
        EXPECT_EQ(s.grid.TextMatrix(3 + 4 * q, 3), QString());
        // Each level its own n: 4 runs against 8.
        EXPECT_EQ(s.grid.TextMatrix(1 + 4 * q, 3), pf::Format(std::sqrt(4.964603 / 8), "###0.00"));
        EXPECT_EQ(s.grid.TextMatrix(4 + 4 * q, 3), pf::Format(std::sqrt(4.964603 / 16), "###0.00"));
    }
}

TEST(OuterTables, ClassesAtEachOuterLevel)
{
    const auto c = MakeCase(3, 2, 10, kSymbols, [](int j, int i, int col) {
        if (col == 4) return 10.0;
        return col == 1 ? double(2 + (i + j) % 3) : col == 2 ? 4.0 : double(4 - (i + j) % 3);
    });
    LevelStudy s(c, 1);
    s.errors(1, 10, 1, 10);
    s.mark({"RA"});
    s.build();
    EXPECT_EQ(s.labels(1, 5), (QStringList{"R1A1", "R1A2", "R2A1", "R2A2", "平均"}));
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        for (int col = 3; col <= 7; ++col) EXPECT_FALSE(s.grid.TextMatrix(r, col).isEmpty()) << col;
        EXPECT_EQ(s.grid.TextMatrix(r, 1), s.grid.TextMatrix(r, 3));  // class 1 again, hidden
        EXPECT_EQ(s.grid.TextMatrix(r, 8), QString());                // "±"
        EXPECT_FALSE(s.grid.TextMatrix(r, 9).isEmpty());
        EXPECT_FALSE(s.grid.TextMatrix(r, 10).isEmpty());
        EXPECT_EQ(s.grid.TextMatrix(r, 11), QString());
        EXPECT_EQ(pf::Val(s.grid.TextMatrix(r, 7)),
                  pf::Val(s.grid.TextMatrix(r, 3)) + pf::Val(s.grid.TextMatrix(r, 4)));
    }
    EXPECT_EQ(s.grid.TextMatrix(5, 4), "40.00");  // class 2: 4 of 10 everywhere
}

TEST(OuterTables, ThreeLevelFactorAtThreeOuterLevels)
{
    // At outer level j: A1 = 11 + 10 j, A2 = 15 + 10 j, A3 = 8 + 10 j.
    const auto c = MakeCase(1, 3, 1, Symbols({"A12", "A13", "", "B", "", "e"}), [](int j, int i, int) {
        return 10.0 * j + (i <= 4 ? 10.0 : i <= 8 ? 14.0 : i <= 12 ? 12.0 : 9.0);
    });
    LevelStudy s(c, -1, ThreeLevelColumns);
    s.errors(1, 10, 0, 10);
    s.mark({"RA12", "RA13"});  // both component rows: one block
    s.build();
    EXPECT_EQ(s.labels(1, 11), (QStringList{"R1A1", "R1A2", "R1A3", "R2A1", "R2A2", "R2A3", "R3A1", "R3A2", "R3A3",
                                            "平均", ""}));
    EXPECT_EQ(s.column(1, 1, 10), (QStringList{"21.00", "25.00", "18.00", "31.00", "35.00", "28.00", "41.00", "45.00",
                                               "38.00", "31.25"}));
    EXPECT_EQ(s.column(2, 1, 10), QStringList(10, QString()));
    EXPECT_EQ(s.column(3, 1, 10), (QStringList(9, "0.00") << ""));  // outer error variance 0
    // Level 1's degrees of freedom times φR = 2 on every level row.
    const QString df = s.marks.TextMatrix(1, 0);
    EXPECT_FALSE(df.isEmpty());
    for (int r = 2; r <= 9; ++r) EXPECT_EQ(s.marks.TextMatrix(r, 0), df);
}

TEST(OuterTables, SevenLevelFactorAndTwoClassPercent)
{
    {
        const auto c = MakeCase(1, 2, 1, Symbols({"B", "A14", "A17", "C", "", "e"}),
                                [](int j, int i, int) { return 10.0 * j + i; });
        LevelStudy s(c, -1, SevenLevelColumns);
        s.errors(1, 10, 1, 10);
        s.mark({"RA17"});
        s.build();
        QStringList want;
        for (int q = 1; q <= 2; ++q)
            for (int l = 1; l <= 7; ++l) want << QStringLiteral("R%1A%2").arg(q).arg(l);
        want << "平均" << "";
        EXPECT_EQ(s.labels(1, 16), want);
    }
    {
        // 117 of 500 counted items in every run: 0.234 everywhere.
        const auto c = MakeCase(2, 2, 500, Symbols({"A12", "A13", "", "B", "", "e"}),
                                [](int, int, int col) { return col == 1 ? 117.0 : 500.0; });
        LevelStudy s(c, -1, ThreeLevelColumns);
        s.errors(1, 10, 1, 10);
        s.mark({"RA12"});
        s.build();
        EXPECT_EQ(s.column(1, 1, 7), QStringList(7, "23.40"));
    }
}

TEST(OuterTables, RCrossedWithAnInteraction)
{
    LevelStudy s(Measured(3));
    s.errors(1, 10, 1, 10);
    s.mark({"RAB"});
    s.build();
    QStringList want;
    for (int q = 1; q <= 3; ++q)
        for (int a = 1; a <= 2; ++a)
            for (int b = 1; b <= 2; ++b) want << QStringLiteral("R%1A%2B%3").arg(q).arg(a).arg(b);
    want << "平均" << "";
    EXPECT_EQ(s.labels(1, 14), want);
    // A cell of 4 runs at one outer level, 2 repetitions: ne = 8.
    EXPECT_EQ(s.grid.TextMatrix(5, 3), pf::Format(std::sqrt(4.964603 / 8), "###0.00"));
    EXPECT_EQ(s.grid.TextMatrix(13, 1), pf::Format(mdlKoteiHei::LevelMean(0, 1, 0), "###0.00"));
    EXPECT_EQ(s.marks.TextMatrix(12, 0), "2");  // φR = 2
}

TEST(OuterTables, InteractionsWithoutFactorsGetNoBlock)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const auto c = kind == 1 ? Measured(2)
                                 : MakeCase(2, 2, 10, kSymbols, [](int j, int i, int col) {
                                       return col == 2 ? 10.0 : double((i + j) % 5);
                                   });
        LevelStudy s(c);
        s.errors(1, 10, 1, 10);
        // "Rア1": an idle column crossed with R; "RAB" whose interaction has no row.
        ASSERT_GT(s.row("Rア1"), 0);
        s.anova().setTextMatrix(s.row("AB"), 1, "XY");
        s.mark({"Rア1", "RAB", "RC"});
        s.build();
        EXPECT_EQ(s.labels(1, 6), (QStringList{"R1C1", "R1C2", "R2C1", "R2C2", "平均", ""}));
    }
}

TEST(OuterTables, ClassesCrossedWithAnInteraction)
{
    const auto c = MakeCase(3, 2, 10, kSymbols, [](int j, int i, int col) {
        if (col == 4) return 10.0;
        return col == 1 ? double(2 + (i + j) % 3) : col == 2 ? 4.0 : double(4 - (i + j) % 3);
    });
    LevelStudy s(c, 1);
    s.errors(1, 10, 1, 10);
    s.mark({"RAB"});
    s.build();
    EXPECT_EQ(s.labels(1, 9), (QStringList{"R1A1B1", "R1A1B2", "R1A2B1", "R1A2B2", "R2A1B1", "R2A1B2", "R2A2B1",
                                           "R2A2B2", "平均"}));
    for (int r = 1; r <= 8; ++r) {
        EXPECT_FALSE(s.grid.TextMatrix(r, 9).isEmpty()) << r;
        EXPECT_EQ(s.marks.TextMatrix(r, 0), "2");  // φR x (k - 1) x 1 x 1
    }
    EXPECT_EQ(s.grid.TextMatrix(9, 4), "40.00");
    EXPECT_EQ(s.grid.TextMatrix(9, 9), QString());
}

TEST(OuterTables, DegreesOfFreedomOfTheCrossedCells)
{
    // A unbalanced: level 1 in 6 runs, level 2 in 10: e(A, 1) = 2 / (6 / 8) - 1, e(A, 2) = 0.6.
    LevelStudy s(Measured(3), -1, [](basDateInput::LevelTable& t) {
        for (int r = 0; r <= 15; ++r) t[size_t(r)][0] = QString::number(r < 6 ? 1 : 2);
    });
    const int A = s.row("A"), B = s.row("B");
    basBSto7::WriteOuterCellDf(s.a(), 1, s.marks, A, B);
    const float a1 = float(2 / (6.0 / 8) - 1);
    const QString cell12 = pf::CStr(2.0f * 1.0f * a1 * 1.0f);
    EXPECT_EQ(s.marks.TextMatrix(2, 0), cell12);   // R1A1B2
    EXPECT_EQ(s.marks.TextMatrix(6, 0), cell12);   // R2A1B2
    EXPECT_EQ(s.marks.TextMatrix(10, 0), cell12);  // R3A1B2
    basBSto7::WriteLevelDfOuter(s.a(), A, s.marks, 20);
    QStringList df;
    for (int r = 20; r <= 25; ++r) df << s.marks.TextMatrix(r, 0);
    EXPECT_EQ(df, (QStringList{pf::CStr(a1 * 2), pf::CStr(0.6f * 2), pf::CStr(a1 * 2), pf::CStr(0.6f * 2),
                               pf::CStr(a1 * 2), pf::CStr(0.6f * 2)}));
    // Four classes, R at 2 levels: the rows of R carry 1 x 3.
    const auto c4 = MakeCase(4, 2, 10, kSymbols, [](int j, int i, int col) {
        return col == 5 ? 10.0 : double(1 + (i + j + col) % 4);
    });
    LevelStudy classes(c4, 1);
    basBSto7::WriteOuterLevelDf(classes.a(), classes.marks, 1);
    EXPECT_EQ(classes.marks.TextMatrix(1, 0), "3");
    EXPECT_EQ(classes.marks.TextMatrix(2, 0), "3");
    EXPECT_EQ(classes.marks.TextMatrix(3, 0), "");
}
