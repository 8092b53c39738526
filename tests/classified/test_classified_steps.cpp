// The step results of a classified estimate written back into the level table: the rows
// found by the caption's labels, the classes copied, the effective df of the plain and the
// outer rows, and the steps whose caption names no row.
#include <gtest/gtest.h>

#include <memory>

#include "classified/basKRBnRui.h"
#include "classified/basKRGsKou.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "processmean/mdlShinraiGen.h"
#include "shell/mdlDeclare.h"

namespace {

std::unique_ptr<pf::FlexGridModel> Grid(int rows, int cols)
{
    auto g = std::make_unique<pf::FlexGridModel>();
    g->setRows(rows);
    g->setCols(cols);
    return g;
}

// C classes of the given kind (shares drop the last), L outer levels; the level table of
// the classified layout: cumulative class i in column C + 2 + i, its limit in column 20 + i.
void Study(bool shares, int classes, int L)
{
    basKRBnRui::ClassifiedMode = -1;
    basKRBnRui::IsClassifiedMeasured = shares ? -1 : 0;
    basKRBnRui::IsMultiCount = shares ? 0 : -1;
    basKRBnRui::ClassCount = int16_t(classes);
    basDateInput::DroppedClassCount = int16_t(shares ? 1 : 0);
    mdlDeclare::OuterFactorDf = int16_t(L - 1);
    mdlDeclare::SharedColIndex = 20;
}

struct Table {
    std::unique_ptr<pf::FlexGridModel> levels = Grid(16, 26), marks = Grid(16, 3);
    // Labels from row 1; stars (column 1 new, column 2 old) with their df.
    void rows(const QStringList& labels)
    {
        for (int i = 0; i < labels.size(); ++i) levels->setTextMatrix(i + 1, 0, labels[i]);
    }
    void star(const QString& label, double df, int column = 1)
    {
        for (int r = 1; r < levels->Rows(); ++r)
            if (levels->TextMatrix(r, 0) == label) {
                marks->setTextMatrix(r, 0, QString::number(df));
                marks->setTextMatrix(r, column, QStringLiteral("*"));
            }
    }
    mdlShinraiGen::Marks at(int column) const { return mdlShinraiGen::Marks{*levels, *marks, column, 0, nullptr}; }
    QStringList row(const QString& label, int first, int count) const
    {
        QStringList l;
        for (int r = 1; r < levels->Rows(); ++r)
            if (levels->TextMatrix(r, 0) == label)
                for (int c = first; c < first + count; ++c) l << levels->TextMatrix(r, c);
        return l;
    }
    QString df(const QString& label) const
    {
        for (int r = 1; r < levels->Rows(); ++r)
            if (levels->TextMatrix(r, 0) == label) return marks->TextMatrix(r, 0);
        return QStringLiteral("?");
    }
};

// A process-mean grid: rows of (mean, half-width).
std::unique_ptr<pf::FlexGridModel> Means(const QList<QStringList>& rows)
{
    auto g = Grid(int(rows.size()) + 1, 2);
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 2; ++c) g->setTextMatrix(i + 1, c, rows[i][c]);
    return g;
}

} // namespace

TEST(ClassSteps, WithoutOuterFactor)
{
    // 計量分類値, 3 ordered classes: two copied. Old levels compared: flxGridKr's results
    // and the old side's stars (A1 1 df, B2 1.5 df: S 2.5).
    Study(true, 3, 1);
    Table t;
    t.rows({"A1", "A2", "B1", "B2"});
    t.star("A1", 1, 2);
    t.star("B2", 1.5, 2);
    t.star("A2", 7, 1);
    auto kr = Means({{"24.32", "0.78"}, {"61.50", "0.93"}, {"x", "y"}});
    basKRGsKou::FillEstimateTable(*t.levels, *t.marks, *kr, "A2", t.at(2));
    EXPECT_EQ(t.row("A2", 6, 3), (QStringList{"24.32", "61.50", ""}));
    EXPECT_EQ(t.row("A2", 21, 3), (QStringList{"0.78", "0.93", ""}));
    EXPECT_EQ(t.df("A2"), "2.5");
    // A caption naming no row writes nothing (row 0 stays the heading).
    auto before = t.levels->TextMatrix(0, 6);
    basKRGsKou::FillEstimateTable(*t.levels, *t.marks, *kr, "C1", t.at(2));
    EXPECT_EQ(t.levels->TextMatrix(0, 6), before);
    EXPECT_EQ(t.marks->TextMatrix(0, 0), "");
    // Outside classified mode nothing is written.
    basKRBnRui::ClassifiedMode = 0;
    basKRGsKou::FillEstimateTable(*t.levels, *t.marks, *kr, "B1", t.at(2));
    EXPECT_EQ(t.row("B1", 6, 2), (QStringList{"", ""}));
}

TEST(ClassSteps, OuterLevelsFoundByLabel)
{
    // 多計数値, 3 classes, R at 3 levels, a 2-level A with RA marked, caption "RA1": the
    // rows R1A1, R2A1, R3A1 (not first row + 3 (j - 1)), S once to A1.
    Study(false, 3, 3);
    Table t;
    t.rows({"A1", "A2", "R1A1", "R1A2", "R2A1", "R2A2", "R3A1", "R3A2"});
    t.star("A1", 1);
    t.star("A2", 2);
    t.star("R1A1", 2);  // S 3, SR 2: the R rows take SR - S = -1
    QList<QStringList> rows;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) rows << QStringList{QString::number(10 * j + i), QString::number(j) + ".0" + QString::number(i)};
    auto ks = Means(rows);
    basKRGsKou::FillEstimateTableByOuterLevel(*t.levels, *t.marks, *ks, "RA1", t.at(1));
    EXPECT_EQ(t.row("R1A1", 6, 3), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(t.row("R2A1", 6, 3), (QStringList{"21", "22", "23"}));
    EXPECT_EQ(t.row("R3A1", 6, 3), (QStringList{"31", "32", "33"}));
    EXPECT_EQ(t.row("R3A1", 21, 3), (QStringList{"3.01", "3.02", "3.03"}));
    EXPECT_EQ(t.row("R2A2", 6, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(t.df("R1A1"), "-1");
    EXPECT_EQ(t.df("R2A1"), "-1");
    EXPECT_EQ(t.df("A1"), "3");
    EXPECT_EQ(t.df("A2"), "2");  // not the caption's row: untouched

    // The old levels at R2: flxGridKr's rows 1 .. 3 into R2A1 alone.
    Table o;
    o.rows({"A1", "A2", "R1A1", "R1A2", "R2A1", "R2A2", "R3A1", "R3A2"});
    o.star("R2A1", 2, 2);
    auto kr = Means({{"5", "0.5"}, {"6", "0.6"}, {"7", "0.7"}});
    basKRGsKou::FillEstimateTableOldNew(*o.levels, *o.marks, *kr, "RA1", "R2", o.at(2));
    EXPECT_EQ(o.row("R2A1", 6, 3), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(o.row("R1A1", 6, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(o.df("R2A1"), "2");
    EXPECT_EQ(o.df("A1"), "0");
    // A caption naming no row (or no R caption) writes nothing.
    Table n;
    n.rows({"A1", "R1A1"});
    basKRGsKou::FillEstimateTableByOuterLevel(*n.levels, *n.marks, *ks, "RC1", n.at(1));
    basKRGsKou::FillEstimateTableByOuterLevel(*n.levels, *n.marks, *ks, "A1", n.at(1));
    basKRGsKou::FillEstimateTableOldNew(*n.levels, *n.marks, *kr, "RC1", "R1", n.at(2));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < n.levels->Cols(); ++c)
            if (!(c == 0 && r > 0)) EXPECT_EQ(n.levels->TextMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(n.marks->TextMatrix(0, 0), "");
    EXPECT_EQ(n.marks->TextMatrix(1, 0), "");
}
