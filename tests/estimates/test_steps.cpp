// The pseudo-factor steps of the evaluation screen as modules over grid models: the
// colouring of the rows of a step and of "Total", the caption look-ups, the clearing of
// a step's picks and the kept copy of the level tables.
#include <gtest/gtest.h>

#include "assignment/basGandS2.h"
#include "estimates/basGandS3.h"
#include "platform/flexgrid.h"
#include "shell/mdlColor.h"

namespace {

// An ANOVA table of (symbol, pseudo-factor mark) rows from row 2 on, ended by "St".
void FillAnova(pf::FlexGridModel& a, const std::vector<std::pair<QString, QString>>& rows)
{
    a.setRows(int(rows.size()) + 4);
    a.setCols(12);
    int r = 2;
    for (const auto& [symbol, mark] : rows) {
        a.setTextMatrix(r, 1, symbol);
        a.setTextMatrix(r, 9, mark);
        ++r;
    }
    a.setTextMatrix(r, 1, QStringLiteral("St"));
}

void FillLabels(pf::FlexGridModel& g, const QStringList& labels, int rows = 40)
{
    g.setRows(rows);
    g.setCols(6);
    for (int i = 0; i < labels.size(); ++i) g.setTextMatrix(i + 1, 0, labels[i]);
}

QStringList Coloured(const pf::FlexGridModel& g)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.cellBackColorAt(r, 0) == mdlColor::PaleLavender) out << g.TextMatrix(r, 0);
    return out;
}

} // namespace

TEST(StepHighlight, TheRowsOfAStepAndThenTheRest)
{
    basGandS2::PseudoFactorUsed = -1;
    pf::FlexGridModel anova, g;
    // A pseudo factor with B under A1 and C under A2; D an ordinary factor.
    FillAnova(anova, {{"A", "#"}, {"B", "A1"}, {"C", "A2"}, {"D", ""}, {"BD", "A1"}});
    const QStringList labels = {"A1", "A2", "平均", "B1", "B2", "平均", "C1", "C2", "平均",
                                "D1", "D2", "平均", "B1D1", "B1D2", "B2D1", "B2D2", "平均"};
    FillLabels(g, labels);
    g.setCellBackColor(0);  // the heading cell keeps the grid's colour
    basGandS3::HighlightStepRows(g, anova, QStringLiteral("A1"));
    // B covers B1, B2 and the B x D rows; BD covers the B x D rows a second time.
    EXPECT_EQ(Coloured(g), (QStringList{"B1", "B2", "B1D1", "B1D2", "B2D1", "B2D2"}));
    EXPECT_EQ(basGandS3::SteppedRows.size(), size_t(10));
    EXPECT_EQ(g.cellBackColorAt(1, 0), g.cellBackColorAt(0, 0));
    basGandS3::HighlightStepRows(g, anova, QStringLiteral("A2"));
    EXPECT_EQ(Coloured(g), (QStringList{"C1", "C2"}));
    basGandS3::HighlightTotalRows(g, QStringLiteral("Total"));
    EXPECT_EQ(Coloured(g), (QStringList{"A1", "A2", "D1", "D2"}));
    // Not "Total": the total highlight does nothing; "Total": the step highlight nothing.
    basGandS3::HighlightTotalRows(g, QStringLiteral("A2"));
    basGandS3::HighlightStepRows(g, anova, QStringLiteral("Total"));
    EXPECT_EQ(Coloured(g), (QStringList{"A1", "A2", "D1", "D2"}));
}

TEST(StepHighlight, OuterStepsAndNoPseudoFactor)
{
    pf::FlexGridModel anova, g;
    FillAnova(anova, {{"A", "#"}, {"B", "A1"}, {"RA", "#"}, {"RB", "RA1"}});
    FillLabels(g, {"R1A1", "R1A2", "R2A1", "R2A2", "平均", "R1B1", "R1B2", "R2B1", "R2B2", "平均", "B1", "B2", "平均"});
    basGandS2::PseudoFactorUsed = 0;
    basGandS3::HighlightStepRows(g, anova, QStringLiteral("RA1"));
    EXPECT_TRUE(Coloured(g).isEmpty());
    EXPECT_TRUE(basGandS3::SteppedRows.empty());
    basGandS2::PseudoFactorUsed = -1;
    // RA1 takes the rows marked RA1 (RB) and those marked A1 (B).
    basGandS3::HighlightStepRows(g, anova, QStringLiteral("RA1"));
    EXPECT_EQ(Coloured(g), (QStringList{"R1B1", "R1B2", "R2B1", "R2B2", "B1", "B2"}));
}

TEST(StepHighlight, TheEndOfTheTable)
{
    pf::FlexGridModel g;
    FillLabels(g, {"A1", "A2", "平均", "", "B1"}, 12);
    g.setRow(3);
    // Row 5 is followed by two empty rows; the current row does not move.
    EXPECT_EQ(basGandS3::LevelTableEnd(g), 6);
    EXPECT_EQ(g.Row(), 3);
    pf::FlexGridModel empty;
    FillLabels(empty, {}, 12);
    empty.setRow(1);
    EXPECT_EQ(basGandS3::LevelTableEnd(empty), 2);
}
