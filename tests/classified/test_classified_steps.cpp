// The step results of a classified estimate written back into the level table: the rows
// found by the caption's labels, the classes copied, the effective df of the plain and the
// outer rows, and the steps whose caption names no row.
#include <gtest/gtest.h>

#include <memory>

#include "anova/basBSto7Lookups.h"
#include "anova/frm6BS.h"
#include "assignment/basGandS2.h"
#include "classified/basKRBnRui.h"
#include "classified/basKRGsKou.h"
#include "common/typedgrids.h"
#include "datasheet/basDateInput.h"
#include "estimates/basSecond16.h"
#include "estimates/frm7KandS.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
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
                // The df kept as the cell's number, as the level tables' build writes it.
                basBSto7::WriteLevelValue(*marks, r, 0, df, QString::number(df));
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
            if (!(c == 0 && r > 0)) { EXPECT_EQ(n.levels->TextMatrix(r, c), "") << r << "," << c; }
    EXPECT_EQ(n.marks->TextMatrix(0, 0), "");
    EXPECT_EQ(n.marks->TextMatrix(1, 0), "");
}

// ---------------------------------------------------------------- on the evaluation screen

namespace {

// The evaluation screen of a classified study whose pseudo factor A nests B under A1 and C
// under A2 (ANOVA column 9), with R at L levels when L > 1: the step list A (or RA), the
// level table in the classified layout (label, cumulative classes from column C + 3, df).
frm7KandSForm& ClassStepScreen(bool shares, int L, const QStringList& labels, const QString& stepSource)
{
    frm7KandS.unload();
    Study(shares, 3, L);
    basKRBnRui::SampleCount = 2;
    mdlDeclare::AnovaEndRow = L > 1 ? 35 : 19;
    basGandS2::PseudoFactorUsed = -1;
    pf::FlexGridModel& a = frm6BS.object().flxGrid;
    a.setRows(50);
    a.setCols(12);
    struct Row {
        const char *symbol, *mark, *pseudo;
    };
    const std::vector<Row> anova = L > 1 ? std::vector<Row>{{"A", "", "#"}, {"B", "*", "A1"}, {"RA", "*", "#"}}
                                         : std::vector<Row>{{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}};
    int r = 2;
    for (const Row& row : anova) {
        a.setTextMatrix(r, 1, QString::fromUtf8(row.symbol));
        a.setTextMatrix(r, 6, QString::fromUtf8(row.mark));
        a.setTextMatrix(r, 9, QString::fromUtf8(row.pseudo));
        ++r;
    }
    a.setTextMatrix(r, 1, QStringLiteral("St"));
    frm7KandSForm& f = *frm7KandS;
    f.Show();
    evaluationrecord::EvaluationRecord record = f.Current();
    record.steps = {{stepSource, 2}};
    f.ShowRecord(record);
    f.flxGrid.setRows(std::max(f.flxGrid.Rows(), int(labels.size()) + 2));
    f.flxGridKomeH.setRows(f.flxGrid.Rows());
    for (int i = 0; i < labels.size(); ++i) {
        f.flxGrid.setTextMatrix(i + 1, 0, labels[i]);
        f.flxGridKomeH.setTextMatrix(i + 1, 0, QStringLiteral("2"));
    }
    recordtest::TakeTypedGrids(f);
    f.TakeStudy(a, 0);
    f.ShowRecord(basSecond16::KeptAsBuilt(f.Current()));
    pf::DialogScript::clear();
    return f;
}

int LabelRow(const pf::FlexGridModel& g, const QString& label)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == label) return r;
    return 0;
}

QStringList Cells(const pf::FlexGridModel& g, int row, int first, int count)
{
    QStringList l;
    for (int c = first; c < first + count; ++c) l << g.TextMatrix(row, c);
    return l;
}

} // namespace

TEST(ClassStepScreen, TheNextButtonWritesEachStepIntoItsLevelRow)
{
    // 計量分類値, 3 ordered classes (two analysed), no R: steps A1, A2, then Total. At each
    // step the process means and half-widths of flxGridKs go into the step's row of the
    // level table (cumulative classes from column 6, limits after the shared column) with
    // the df of the starred rows.
    frm7KandSForm& f = ClassStepScreen(true, 1, {"A1", "A2", "平均", "B1", "B2", "平均", "C1", "C2", "平均"}, "A");
    const int S = mdlDeclare::SharedColIndex;
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "A1");
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"A1の工程平均を求めます"}));
    for (const char* step : {"A1", "A2"}) {
        SCOPED_TRACE(step);
        const QString caption = QString::fromUtf8(step);
        const int row = LabelRow(f.flxGrid, caption);
        ASSERT_GT(row, 0);
        // The step's own row carries the star; the user's pick of the nested factor adds one.
        EXPECT_EQ(f.flxGridKomeH.TextMatrix(row, 1), "*");
        f.flxGridKomeH.setTextMatrix(LabelRow(f.flxGrid, caption == "A1" ? "B1" : "C1"), 1, QStringLiteral("*"));
        recordtest::TakeTypedGrids(f);
        f.Command3.Click();
        f.Command2.Click();
        ASSERT_EQ(f.Command1.Caption(), caption + "データ変更");
        ASSERT_TRUE(f.Command1.Enabled());
        const QString m = caption == "A1" ? "24.32" : "30.10";
        f.flxGridKs.setTextMatrix(1, 0, m);
        f.flxGridKs.setTextMatrix(1, 1, "0.78");
        f.flxGridKs.setTextMatrix(2, 0, "61.50");
        f.flxGridKs.setTextMatrix(2, 1, "0.93");
        recordtest::TakeTypedGrids(f);
        pf::DialogScript::clear();
        f.Command1.Click();
        EXPECT_EQ(Cells(f.flxGrid, row, 6, 3), (QStringList{m, "61.50", ""}));
        EXPECT_EQ(Cells(f.flxGrid, row, S + 1, 2), (QStringList{"0.78", "0.93"}));
        EXPECT_EQ(f.flxGridKomeH.TextMatrix(row, 0), "4");  // A1 2 + B1 2
        EXPECT_EQ(f.Current().marks.ruleAt(row, 0), evaluationrecord::kSingle);
    }
    EXPECT_EQ(f.Command5.Caption(), "Total");
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"Totalの工程平均を求めます"}));
    // The rows no step names keep what they held.
    EXPECT_EQ(Cells(f.flxGrid, LabelRow(f.flxGrid, "B1"), 6, 2), (QStringList{"", ""}));
    frm7KandS.unload();
}

TEST(ClassStepScreen, OuterStepsReachEveryOuterLevelsRow)
{
    // 多計数値, 3 classes, R at 3 levels, RA stepped: "RA1" writes outer level j's classes
    // (flxGridKs rows 3 (j - 1) + 1 .. 3j) into R1A1, R2A1, R3A1, found by label, and the
    // df S to A1 once, SR - S to the R rows.
    QStringList labels{"A1", "A2", "平均"};
    for (int l = 1; l <= 3; ++l)
        for (int a = 1; a <= 2; ++a) labels << QStringLiteral("R%1A%2").arg(l).arg(a);
    labels << "平均";
    frm7KandSForm& f = ClassStepScreen(false, 3, labels, "RA");
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "RA1");
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(LabelRow(f.flxGrid, "R1A1"), 1), "*");
    f.Command3.Click();
    f.Command2.Click();
    ASSERT_EQ(f.Command1.Caption(), "RA1データ変更");
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            f.flxGridKs.setTextMatrix(3 * (j - 1) + i, 0, QStringLiteral("%1.%2").arg(10 * j).arg(i));
            f.flxGridKs.setTextMatrix(3 * (j - 1) + i, 1, QStringLiteral("0.%1%2").arg(j).arg(i));
        }
    recordtest::TakeTypedGrids(f);
    f.Command1.Click();
    const int S = mdlDeclare::SharedColIndex;
    for (int j = 1; j <= 3; ++j) {
        const int row = LabelRow(f.flxGrid, QStringLiteral("R%1A1").arg(j));
        EXPECT_EQ(Cells(f.flxGrid, row, 6, 3),
                  (QStringList{QStringLiteral("%1.1").arg(10 * j), QStringLiteral("%1.2").arg(10 * j), QStringLiteral("%1.3").arg(10 * j)}))
            << j;
        EXPECT_EQ(Cells(f.flxGrid, row, S + 1, 3),
                  (QStringList{QStringLiteral("0.%1").arg(10 * j + 1), QStringLiteral("0.%1").arg(10 * j + 2),
                               QStringLiteral("0.%1").arg(10 * j + 3)}))
            << j;
        EXPECT_EQ(Cells(f.flxGrid, LabelRow(f.flxGrid, QStringLiteral("R%1A2").arg(j)), 6, 3), (QStringList{"", "", ""})) << j;
    }
    EXPECT_EQ(f.Command5.Caption(), "RA2");
    frm7KandS.unload();
}
