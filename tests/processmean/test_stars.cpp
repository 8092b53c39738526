// The star marks of a pick: the rows its level contains, the pseudo-factor rows of an
// outer level crossed with a pseudo factor, and the end of the level tables.
#include <gtest/gtest.h>

#include "picksupport.h"
#include "processmean/basGandS3Pseudo.h"
#include "processmean/mdlPrt.h"
#include "shell/mdlDeclare.h"
#include "processmean/mdlProTectStars.h"

using pickstest::Screen;

namespace {

// The labels starred in column `column` after starring row `label`.
QStringList starsOf(Screen& s, const QString& label, int column = 1)
{
    mdlProTect::StarRelatedRows(column, s.at(label), s.levels, s.marks, s.anova);
    return s.starred(column);
}

// A table with the blocks of R at 2 levels, A, B, C, A x B, R x A, R x B, R x C, R x A x B.
void fullTable(Screen& s)
{
    s.block({"R1", "R2"});
    s.block({"A1", "A2"});
    s.block({"B1", "B2"});
    s.block({"C1", "C2"});
    s.block({"A1B1", "A1B2", "A2B1", "A2B2"});
    s.block({"R1A1", "R1A2", "R2A1", "R2A2"});
    s.block({"R1B1", "R1B2", "R2B1", "R2B2"});
    s.block({"R1C1", "R1C2", "R2C1", "R2C2"});
    s.block({"R1A1B1", "R1A1B2", "R1A2B1", "R1A2B2", "R2A1B1", "R2A1B2", "R2A2B1", "R2A2B2"});
}

} // namespace

TEST(Stars, ContainedLevels)
{
    mdlDeclare::OuterFactorDf = 1;
    struct Case {
        const char* picked;
        QStringList stars;
    };
    const std::vector<Case> cases = {
        {"R1A1B2", {"A1", "B2", "A1B2", "R1A1", "R1B2", "R1A1B2"}},
        {"A1B2", {"A1", "B2", "A1B2"}},
        {"R2A1", {"R2", "A1", "R2A1"}},
        {"A1", {"A1"}},
        {"R1", {"R1"}},
    };
    for (const Case& c : cases) {
        Screen s(1, 2);
        fullTable(s);
        // R1 and A1 are found in every block that holds them.
        QStringList want = c.stars;
        if (QString::fromUtf8(c.picked) == "R1A1B2") want.prepend("R1");
        EXPECT_EQ(starsOf(s, QString::fromUtf8(c.picked)), want) << c.picked;
        EXPECT_EQ(s.starred(2), QStringList()) << c.picked;
    }
}

TEST(Stars, OtherLabelsStarOnlyThemselves)
{
    mdlDeclare::OuterFactorDf = 1;
    Screen s(1, 2);
    fullTable(s);
    s.row(QStringLiteral("X12"), {"1"});
    s.row(QStringLiteral("A1B2C"), {"1"});
    EXPECT_EQ(starsOf(s, "X12"), QStringList{"X12"});
    s.marks.setTextMatrix(s.at("X12"), 1, QString());
    EXPECT_EQ(starsOf(s, "A1B2C"), QStringList{"A1B2C"});
    s.marks.setTextMatrix(s.at("A1B2C"), 1, QString());
    // The mean row "平均" through the explicit-row entry: itself.
    mdlPrt::StarRelatedRows2(1, 3, s.levels, s.marks, s.anova);
    EXPECT_EQ(s.starred(1), QStringList{"平均"});
    // A two-way level whose main effects have no rows of their own: itself.
    Screen t;
    t.block({"A1B1", "A1B2", "A2B1", "A2B2"});
    EXPECT_EQ(starsOf(t, "A2B1"), QStringList{"A2B1"});
    // An empty area of the table, or no row at all: nothing.
    Screen u;
    u.block({"A1", "A2"});
    mdlProTect::StarRelatedRows(1, 10, u.levels, u.marks, u.anova);
    mdlProTect::StarRelatedRows(1, 0, u.levels, u.marks, u.anova);
    mdlProTect::StarRelatedRows(1, 9999, u.levels, u.marks, u.anova);
    EXPECT_EQ(u.starred(1), QStringList());
}

TEST(Stars, TwiceAndOnBothSides)
{
    mdlDeclare::OuterFactorDf = 0;
    Screen s;
    s.block({"A1", "A2"});
    s.block({"B1", "B2"});
    s.block({"A1B1", "A1B2", "A2B1", "A2B2"});
    starsOf(s, "A1B2", 1);
    starsOf(s, "A1B2", 1);
    starsOf(s, "A1", 2);
    EXPECT_EQ(s.starred(1), (QStringList{"A1", "B2", "A1B2"}));
    EXPECT_EQ(s.starred(2), QStringList{"A1"});
    for (int i = 1; i < s.marks.Rows(); ++i)
        for (int c = 1; c <= 2; ++c) EXPECT_TRUE(s.marks.cellText(i, c).isEmpty() || s.marks.cellText(i, c) == "*");
}

TEST(Stars, OuterLevelOfAPseudoFactor)
{
    // A is a pseudo factor: C under A2, D under A1; its outer-crossed row RA carries "#".
    auto screen = [](bool hash) {
        auto s = std::make_unique<Screen>(1, 2);
        s->block({"R1", "R2"});
        s->block({"A1", "A2"});
        s->block({"C1", "C2"});
        s->block({"D1", "D2"});
        s->block({"R1A1", "R1A2", "R2A1", "R2A2"});
        s->block({"R1C1", "R1C2", "R2C1", "R2C2"});
        s->block({"R1D1", "R1D2", "R2D1", "R2D2"});
        s->anovaRow("A", true, hash ? "#" : "");
        s->anovaRow("C", true, "A2");
        s->anovaRow("D", true, "A1");
        s->anovaRow("RA", true, hash ? "#" : "");
        s->anovaRow("RC", true, "RA2");
        s->anovaRow("RD", true, "RA1");
        s->closeAnova();
        // A row after "St" is no part of the table.
        s->anovaRow("RE", true, "RA2");
        return s;
    };
    mdlDeclare::OuterFactorDf = 1;
    auto s = screen(true);
    EXPECT_TRUE(mdlPrt::IsOuterPseudoLevel(s->anova, "R1A2"));
    EXPECT_FALSE(mdlPrt::IsOuterPseudoLevel(s->anova, "R1C2"));
    EXPECT_EQ(basGandS3::CollectPseudoFactorRows(s->anova, "R1A2"), std::vector<QString>{"RC"});
    EXPECT_EQ(basGandS3::CollectPseudoFactorRows(s->anova, "A1B2"), std::vector<QString>());
    EXPECT_EQ(starsOf(*s, "R1A2"), (QStringList{"R1", "A2", "C2", "R1A2", "R1C2"}));
    auto r2 = screen(true);
    EXPECT_EQ(starsOf(*r2, "R2A1"), (QStringList{"R2", "A1", "D1", "R2A1", "R2D1"}));
    // Without "#" on A: only R1 and A2.
    auto plain = screen(false);
    EXPECT_EQ(starsOf(*plain, "R1A2"), (QStringList{"R1", "A2", "R1A2"}));
    // Without an outer factor there is no pseudo-factor rule.
    mdlDeclare::OuterFactorDf = 0;
    EXPECT_FALSE(mdlPrt::IsOuterPseudoLevel(s->anova, "R1A2"));
}
