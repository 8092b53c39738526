// The pseudo-factor steps of the evaluation screen as modules over grid models: the
// colouring of the rows of a step and of "Total", the caption look-ups, the clearing of
// a step's picks and the kept copy of the level tables.
#include <gtest/gtest.h>

#include "assignment/basGandS2.h"
#include "estimates/basGandS3.h"
#include "estimates/basSecond16.h"
#include "classified/basKRBnRui.h"
#include "processmean/basGandS2StepMean.h"
#include "shell/mdlDeclare.h"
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

TEST(StepLookups, TheRowsACaptionNames)
{
    pf::FlexGridModel g;
    FillLabels(g, {"A1", "A2", "平均", "R1A1", "R1A2", "R2A1", "R2A2", "平均", "R1B2", "A1"});
    // The last match wins.
    EXPECT_EQ(basGandS2::RowOfCaptionFactor(g, QStringLiteral("A1")), 10);
    EXPECT_EQ(basGandS2::RowOfCaptionFactor(g, QStringLiteral("Total")), 0);
    EXPECT_EQ(basGandS2::RowOfCaptionRLevel(g, QStringLiteral("RA2"), 1), 5);
    EXPECT_EQ(basGandS2::RowOfCaptionRLevel(g, QStringLiteral("RB2"), 1), 9);  // always R1
    EXPECT_EQ(basGandS2::RowOfCaptionRLevel(g, QStringLiteral("RA2"), 0), 0);  // no outer factor
    EXPECT_EQ(basGandS2::RowOfCaptionRLevel(g, QStringLiteral("A2"), 1), 0);
    EXPECT_EQ(basSecond16::RowOfOuterCaptionFactor(g, QStringLiteral("RA1"), 1), 10);
    EXPECT_EQ(basSecond16::RowOfOuterCaptionFactor2(g, QStringLiteral("RA2"), 1), 2);
    EXPECT_EQ(basSecond16::RowOfOuterCaptionFactor(g, QStringLiteral("A1"), 1), 0);
    basSecond16::FactorRowCount = 2;
    basSecond16::FactorLabelList[1] = QStringLiteral("A");
    basSecond16::FactorLabelList[2] = QStringLiteral("C");
    EXPECT_EQ(basSecond16::CountOuterRowsOfStepFactor(g, 1), 4);
    EXPECT_EQ(basSecond16::CountOuterRowsOfStepFactor(g, 2), 0);
    EXPECT_EQ(basSecond16::CountOuterRowsOfStepFactor(g, 16), 0);
    pf::FlexGridModel anova;
    FillAnova(anova, {{"A", "#"}, {"RA", "#"}, {"RB", ""}});
    anova.setTextMatrix(3, 6, QStringLiteral("*"));
    EXPECT_TRUE(basSecond16::IsOuterRowMarked(anova, QStringLiteral("A"), 35));
    EXPECT_FALSE(basSecond16::IsOuterRowMarked(anova, QStringLiteral("B"), 35));
    EXPECT_FALSE(basSecond16::IsOuterRowMarked(anova, QStringLiteral("A"), 3));  // rows 2 .. end - 1
}

TEST(StepLookups, AStepStartsFromEmptyPicks)
{
    struct Case {
        int k, R;
        int16_t multi;
        int first;
    } cases[] = {{1, 0, 0, 1}, {2, 0, 0, 1}, {1, 1, 0, 2}, {3, 0, 0, 2}, {3, 1, 0, 3}, {2, 0, -1, 2}, {2, 2, -1, 3}};
    for (const Case& c : cases) {
        mdlDeclare::DataKind = int16_t(c.k);
        mdlDeclare::OuterFactorDf = int16_t(c.R);
        basKRBnRui::IsMultiCount = c.multi;
        pf::FlexGridModel marks, picks, means;
        for (pf::FlexGridModel* g : {&marks, &picks, &means}) {
            g->setRows(5);
            g->setCols(g == &marks ? 5 : g == &picks ? 50 : 3);
            for (int r = 0; r < g->Rows(); ++r)
                for (int col = 0; col < g->Cols(); ++col) g->setTextMatrix(r, col, QStringLiteral("x"));
        }
        basSecond16::ClearNewStepGrids(marks, picks, means);
        EXPECT_EQ(basSecond16::FirstNewPickColumn(), c.first) << c.k << c.R << c.multi;
        EXPECT_EQ(picks.TextMatrix(0, c.first - 1), "x");
        EXPECT_EQ(picks.TextMatrix(0, c.first), "");
        EXPECT_EQ(picks.TextMatrix(4, 49), "");
        EXPECT_EQ(marks.TextMatrix(0, 1), "x");  // the heading stays
        EXPECT_EQ(marks.TextMatrix(3, 1), "");
        EXPECT_EQ(marks.TextMatrix(3, 2), "x");
        EXPECT_EQ(means.TextMatrix(0, 0), "x");
        EXPECT_EQ(means.TextMatrix(1, 0), "");
        basSecond16::ClearOldStepGrids(marks, picks, means);
        EXPECT_EQ(marks.TextMatrix(3, 2), "");
    }
}

TEST(StepLookups, TheKeptTablesGiveBackMeansAndDegreesOfFreedom)
{
    pf::FlexGridModel g, marks;
    FillLabels(g, {"A1", "A2", "平均"}, 8);
    marks.setRows(8);
    marks.setCols(5);
    g.setTextMatrix(1, 1, QStringLiteral("10.00"));
    g.setTextMatrix(1, 3, QStringLiteral("1.00"));
    marks.setTextMatrix(1, 0, QStringLiteral("1"));
    basSecond16::SnapshotFactorGrids(g, marks);
    g.setTextMatrix(1, 0, QStringLiteral("X1"));
    g.setTextMatrix(1, 1, QStringLiteral("12.34"));
    g.setTextMatrix(1, 3, QStringLiteral("0.56"));
    marks.setTextMatrix(1, 0, QStringLiteral("2"));
    marks.setTextMatrix(1, 1, QStringLiteral("*"));
    basSecond16::RestoreFactorGrids(g, marks);
    EXPECT_EQ(g.TextMatrix(1, 1), "10.00");
    EXPECT_EQ(g.TextMatrix(1, 3), "1.00");
    EXPECT_EQ(marks.TextMatrix(1, 0), "1");
    EXPECT_EQ(g.TextMatrix(1, 0), "X1");      // labels are not kept
    EXPECT_EQ(marks.TextMatrix(1, 1), "*");   // nor the stars
    // A grid grown since: the rows past the copy stay as they are.
    g.setRows(10);
    g.setTextMatrix(9, 1, QStringLiteral("5"));
    basSecond16::RestoreFactorGrids(g, marks);
    EXPECT_EQ(g.TextMatrix(9, 1), "5");
}
