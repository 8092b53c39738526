// The classified analysis of variance: the class input grid read into the class arrays,
// the cumulative classes, the weighted error, outer-factor and split-stage sums on the
// worked examples, the stops, and whole tables against R's aov
// (tests/fixtures/classified/classified_reference.txt, written by
// tools/classified_reference.R).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "anova/AnovaRows.h"
#include "anova/AnovaBuild.h"
#include "anova/frm5DBfAnova.h"
#include "anova/frm6BS.h"
#include "anova/mdlITensha.h"
#include "array/frm3Ck.h"
#include "classified/basKRKoteiHei.h"
#include "classified/classcase.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "datasheet/frm5DBfSums.h"
#include "platform/msgbox.h"
#include "platform/app.h"
#include "platform/runtime.h"

using classtest::Kind;

namespace {

// A study whose class values come from a function (outer level, sample, class, run), read
// from its class input grid as the build reads it, with the sums' context and an ANOVA
// grid of the table's layout.
struct Study {
    pf::FlexGridModel sheet, grid;
    basDateInput::LevelTable levels;
    std::unique_ptr<basDateInput::SumsContext> sums;
    std::unique_ptr<anova::AnovaContext> a;

    Study(Kind kind, int classes, bool ordered, int outer, int samples,
          const std::function<double(int, int, int, int)>& value)
    {
        classtest::applyStudy(kind, classes, ordered, outer, samples);
        classtest::layOutSheet(sheet);
        for (int r = 1; r <= outer; ++r)
            for (int s = 1; s <= samples; ++s)
                for (int c = 1; c <= classes; ++c)
                    for (int run = 1; run <= 16; ++run)
                        sheet.setTextMatrix(run + 1, (r - 1) * samples * classes + (s - 1) * classes + c,
                                            QString::number(value(r, s, c, run)));
        basKRBnRui::ReadClassData(sheet);
        basKRBnRui::AccumulateClasses();
        for (int run = 0; run <= 15; ++run)
            for (int col = 0; col <= 14; ++col)
                levels[size_t(run)][size_t(col)] = QString::number(basCyk16::StandardLevel(run, col));
        sums.reset(new basDateInput::SumsContext{basDateInput::CurrentStudy(samples), basDateInput::DataCube,
                                                 basDateInput::CumulativeCube, levels, {}});
        sums->classData = &basKRBnRui::ClassData;
        sums->cumClassData = &basKRBnRui::CumClassData;
        mdlITensha::LayoutAnovaGrid(grid, 9600);
        anova::AnovaPlan plan;
        plan.AnovaEndRow = anova::AnovaEndRowFor(int16_t(outer - 1));
        a.reset(new anova::AnovaContext{grid, *sums, plan});
    }
    basDateInput::SumsContext& c() { return *sums; }
};

std::array<QString, 15> symbols(const char* letters)
{
    std::array<QString, 15> s;
    for (int i = 0; i < 15; ++i) s[size_t(i)] = QString(QLatin1Char(letters[i]));
    return s;
}

QString shown(const basDateInput::Stat& v)
{
    return v ? frm5DBfAnova::FormatFixed(*v, 3) : QStringLiteral("(empty)");
}

} // namespace

TEST(ClassData, ReadsTheClassGridAndAccumulates)
{
    // nR = 2, nS = 2, C = 3: class 2 of sample 2 at R2 in run 5 lies in row 6, column 11.
    classtest::applyStudy(Kind::MultiCount, 3, true, 2, 2);
    pf::FlexGridModel sheet;
    classtest::layOutSheet(sheet);
    ASSERT_EQ(sheet.Cols(), 14);
    sheet.setTextMatrix(6, 11, QStringLiteral("12.5abc"));
    sheet.setTextMatrix(7, 11, QStringLiteral("abc"));
    sheet.setTextMatrix(2, 1, QStringLiteral("20"));
    sheet.setTextMatrix(2, 2, QStringLiteral("30"));
    sheet.setTextMatrix(2, 3, QStringLiteral("50"));
    sheet.setTextMatrix(2, 13, QStringLiteral("7"));  // the unused last column is not read
    basKRBnRui::ReadClassData(sheet);
    const basDateInput::ClassCube& q = basKRBnRui::ClassData;
    EXPECT_EQ(q.at(2, 2, 2, 5), 12.5);
    EXPECT_EQ(q.at(2, 2, 2, 6), 0.0);  // letters
    EXPECT_EQ(q.at(2, 2, 2, 7), 0.0);  // empty
    double all = 0;
    for (int r = 0; r <= 2; ++r)
        for (int s = 0; s <= 2; ++s)
            for (int c = 0; c <= 3; ++c)
                for (int run = 0; run <= 16; ++run) {
                    all += q.at(r, s, c, run);
                    if (r == 0 || s == 0 || c == 0 || run == 0) {
                        EXPECT_EQ(q.at(r, s, c, run), 0.0);
                    }
                }
    EXPECT_EQ(all, 12.5 + 100);

    // Ordered classes accumulate, unordered ones stay as typed.
    basKRBnRui::AccumulateClasses();
    EXPECT_EQ(basKRBnRui::CumClassData.at(1, 1, 1, 1), 20.0);
    EXPECT_EQ(basKRBnRui::CumClassData.at(1, 1, 2, 1), 50.0);
    EXPECT_EQ(basKRBnRui::CumClassData.at(1, 1, 3, 1), 100.0);
    EXPECT_EQ(basKRBnRui::CumClassData.at(0, 1, 1, 1), 0.0);
    basKRBnRui::UnorderedClasses = -1;
    basKRBnRui::AccumulateClasses();
    EXPECT_EQ(basKRBnRui::CumClassData.at(1, 1, 2, 1), 30.0);
    EXPECT_EQ(basKRBnRui::CumClassData.at(1, 1, 3, 1), 50.0);
}

TEST(ClassData, ASheetOfAnotherShapeIsNotRead)
{
    // The class arrays of a first build stay when the sheet no longer fits the counts.
    classtest::applyStudy(Kind::MultiCount, 3, true, 1, 2);
    pf::FlexGridModel sheet;
    classtest::layOutSheet(sheet);
    sheet.setTextMatrix(2, 1, QStringLiteral("4"));
    basKRBnRui::ReadClassData(sheet);
    for (const auto& [samples, rows] : {std::pair{3, 18}, std::pair{2, 17}}) {
        basKRBnRui::SampleCount = int16_t(samples);
        sheet.setRows(rows);
        try {
            basKRBnRui::ReadClassData(sheet);
            ADD_FAILURE() << "read a sheet of another shape";
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("データシートの行数または列数が実験の条件と合いません。"));
        }
        EXPECT_EQ(basKRBnRui::ClassData.samples(), 2);
        EXPECT_EQ(basKRBnRui::ClassData.at(1, 1, 1, 1), 4.0);
    }
    // Through the build: the message, and no table.
    basKRBnRui::SampleCount = 3;
    sheet.setRows(18);
    pf::FlexGridModel table;
    EXPECT_THROW(AnovaConstruction::Build(sheet, table, 9600, classtest::inputs(symbols("ABCDFGHIJKLMNOP")), {}),
                 pf::RuntimeError);
    EXPECT_EQ(table.Rows(), pf::FlexGridModel().Rows());  // never laid out
}

// Shares are percentages of the whole: the build refuses a sample whose classes do not add
// up to 100 within the rounding of its typed decimals (C times half the unit of the last
// decimal), and one left empty, naming the first such sample in the sheet's reading order.
TEST(ClassData, SharesOfEverySampleAddUpTo100)
{
    struct Case {
        const char* name;
        std::array<const char*, 3> cells;  // run 5, outer level 2, sample 2
        const char* fault;                 // empty: accepted
    };
    const Case cases[] = {
        {"rounded to tenths", {"33.3", "33.3", "33.3"}, ""},
        {"a tenth too many", {"33.4", "33.3", "33.4"}, ""},
        {"two tenths too many", {"33.4", "33.4", "33.4"}, "の合計が 100.2 です。"},
        {"two tenths short", {"33.3", "33.3", "33.2"}, "の合計が 99.8 です。"},
        {"rounded to units", {"33", "33", "33"}, ""},
        {"two units short", {"33", "32", "33"}, "の合計が 98 です。"},
        {"hundredths, one cell in tenths", {"33.33", "33.33", "33.2"}, ""},
        {"hundredths short", {"33.33", "33.33", "33.31"}, "の合計が 99.97 です。"},
        {"an exponent", {"3.3e1", "3.3e1", "3.3e1"}, ""},
        {"an empty class", {"60", "", "40"}, ""},
        {"units after the number", {"20%", "30 %", "50%"}, ""},
        {"rows of 150", {"50", "50", "50"}, "の合計が 150 です。"},
        {"letters only", {"abc", "", ""}, "no number 1 abc"},
        {"letters among shares", {"25", "abc", "50"}, "no number 2 abc"},
        {"nothing typed", {"", " ", ""}, "が入力されていません。"},
    };
    const QString ask = QStringLiteral("各サンプルの分類値は合計が 100 になるように入力してください。");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const bool withOuter : {true, false}) {
            SCOPED_TRACE(withOuter);
            const int outer = withOuter ? 2 : 1;
            classtest::applyStudy(Kind::Share, 3, true, outer, 2);
            pf::FlexGridModel sheet;
            classtest::layOutSheet(sheet);
            for (int r = 1; r <= outer; ++r)
                for (int s = 1; s <= 2; ++s)
                    for (int run = 1; run <= 16; ++run)
                        for (int c = 1; c <= 3; ++c)
                            sheet.setTextMatrix(run + 1, (r - 1) * 6 + (s - 1) * 3 + c, c == 1 ? "20" : c == 2 ? "30.5" : "49.5");
            for (int c = 1; c <= 3; ++c) sheet.setTextMatrix(6, (outer - 1) * 6 + 3 + c, QString::fromUtf8(k.cells[size_t(c - 1)]));
            try {
                basKRBnRui::CheckShareSums(sheet);
                EXPECT_STREQ(k.fault, "") << "accepted";
            } catch (const pf::RuntimeError& e) {
                const QString where = withOuter ? QStringLiteral("実験 5、Ｒ2、2回の分類値") : QStringLiteral("実験 5、2回の分類値");
                const QString fault = QString::fromUtf8(k.fault);
                // A cell without a number is named with its text, not summed as 0.
                if (fault.startsWith(QStringLiteral("no number ")))
                    EXPECT_EQ(e.description(), where + QStringLiteral("の %1 番目「%2」は数値ではありません。分類値は数値で入力してください。")
                                                           .arg(fault.section(' ', 2, 2), fault.section(' ', 3, 3)));
                else
                    EXPECT_EQ(e.description(), where + fault + ask);
            }
        }
    }

    // The first sample in the order of the sheet: run 3 (sample 2 at R1) before run 5.
    classtest::applyStudy(Kind::Share, 3, false, 2, 2);
    pf::FlexGridModel sheet;
    classtest::layOutSheet(sheet);
    for (int run = 1; run <= 16; ++run)
        for (int col = 1; col <= 12; ++col) sheet.setTextMatrix(run + 1, col, (col - 1) % 3 == 0 ? "50" : "25");
    sheet.setTextMatrix(6, 7, QStringLiteral("150"));
    sheet.setTextMatrix(4, 5, QStringLiteral("28"));
    try {
        basKRBnRui::CheckShareSums(sheet);
        ADD_FAILURE() << "accepted";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("実験 3、Ｒ1、2回の分類値の合計が 103 です。") + ask);
    }
    // The build stops before it reads: the class arrays of the last build stay.
    const basDateInput::ClassCube before = basKRBnRui::ClassData;
    pf::FlexGridModel table;
    EXPECT_THROW(AnovaConstruction::Build(sheet, table, 9600, classtest::inputs(symbols("ABCDFGHIJKLMNOP")), {}),
                 pf::RuntimeError);
    EXPECT_TRUE(basKRBnRui::ClassData == before);
    // Amounts and counts of the multi kinds are no shares: no sum is asked of them.
    for (const Kind kind : {Kind::MultiCount, Kind::MultiAmount}) {
        classtest::applyStudy(kind, 3, false, 2, 2);
        EXPECT_NO_THROW(basKRBnRui::CheckShareSums(sheet));
    }
}


TEST(ClassData, CumulativeClassMeansOverallAndAtEachOuterLevel)
{
    // Class k of sample s at outer level r is k r + s in every run: cumulative class 2 is
    // 3r + 2s (ordered) or 2r + s (unordered).
    for (const bool ordered : {true, false}) {
        Study st(Kind::MultiCount, 3, ordered, 2, 2, [](int r, int s, int k, int) { return double(k * r + s); });
        const double at1 = ordered ? 6 : 3.5, at2 = ordered ? 9 : 5.5;
        EXPECT_DOUBLE_EQ(basKRKoteiHei::ClassMean(st.c(), 1, 2, 1), at1);
        EXPECT_DOUBLE_EQ(basKRKoteiHei::ClassMean(st.c(), 2, 2, 1), at2);
        // Mode 0 ignores the outer level; any other mode gives 0, as does a level beyond R.
        EXPECT_DOUBLE_EQ(basKRKoteiHei::ClassMean(st.c(), 0, 2, 0), (at1 + at2) / 2);
        EXPECT_DOUBLE_EQ(basKRKoteiHei::ClassMean(st.c(), 2, 2, 0), (at1 + at2) / 2);
        EXPECT_EQ(basKRKoteiHei::ClassMean(st.c(), 1, 2, 2), 0.0);
        EXPECT_EQ(basKRKoteiHei::ClassMean(st.c(), 3, 2, 1), 0.0);
        EXPECT_EQ(basKRKoteiHei::ClassMean(st.c(), 1, 4, 1), 0.0);
        // The program's own class data with the counts in force give the same.
        EXPECT_DOUBLE_EQ(basKRKoteiHei::ClassMean(2, 2, 1), at2);
        EXPECT_DOUBLE_EQ(basKRKoteiHei::ClassMean(0, 2, 0), (at1 + at2) / 2);
    }
}

TEST(ClassifiedErrors, PrimaryErrorOfTheWorkedRuns)
{
    // 多計数値, C = 2, nS = 1, no R, unordered; every run 1 and 2: W = 1 and 0.5, weighted
    // squares 48.
    Study s(Kind::MultiCount, 2, false, 1, 1, [](int, int, int c, int) { return double(c); });
    EXPECT_DOUBLE_EQ(frm5DBfSums::W(s.c(), 1), 1.0);
    EXPECT_DOUBLE_EQ(frm5DBfSums::W(s.c(), 2), 0.5);
    EXPECT_EQ(shown(basKRBnRui::PrimaryErrorSum(*s.a)), "48.000");
    anova::WriteDfAndVariation(s.grid, 1, std::nullopt, 48.0);
    EXPECT_EQ(shown(basKRBnRui::PrimaryErrorSum(*s.a)), "0.000");
    EXPECT_EQ(shown(basKRBnRui::PrimaryErrorSum(*s.a)), "0.000");  // it reads, never writes
    // Outside the classified mode every classified sum is empty.
    s.sums->study.ClassifiedMode = 0;
    EXPECT_FALSE(basKRBnRui::PrimaryErrorSum(*s.a));
    EXPECT_FALSE(basKRBnRui::SecondaryErrorSum(*s.a));
    EXPECT_FALSE(basKRBnRui::SeriesPartSquares(*s.a, 1));
    EXPECT_FALSE(basKRBnRui::OuterErrorSum(*s.a, 1, 5));
    EXPECT_FALSE(basKRBnRui::OuterFactorSum(s.c()));
    EXPECT_FALSE(basKRBnRui::WeightedColumnCorrection(s.c(), 0));

    // The whole table of the same design with class 1 = 1 in runs 1..8, 3 in runs 9..15 and
    // 5 in run 16, class 2 = 2, columns 1..14 assigned and 15 "e" (computed with R).
    classtest::applyStudy(Kind::MultiCount, 2, false, 1, 1);
    pf::FlexGridModel sheet, table;
    classtest::layOutSheet(sheet);
    for (int run = 1; run <= 16; ++run) {
        sheet.setTextMatrix(run + 1, 1, run <= 8 ? "1" : run <= 15 ? "3" : "5");
        sheet.setTextMatrix(run + 1, 2, "2");
    }
    std::array<QString, 15> sym = symbols("ABCDFGHIJKLMNOP");
    sym[14] = QStringLiteral("e");
    ASSERT_EQ(AnovaConstruction::Build(sheet, table, 9600, classtest::inputs(sym), {}), AnovaConstruction::Result::Built);
    EXPECT_EQ(table.TextMatrix(classtest::rowOf(table, "(m)"), 3), "66.000");
    EXPECT_EQ(table.TextMatrix(classtest::rowOf(table, "A"), 3), "9.529");
    for (int i = 1; i < 14; ++i)
        EXPECT_EQ(table.TextMatrix(classtest::rowOf(table, sym[size_t(i)]), 3), "0.118") << i;
    EXPECT_EQ(table.TextMatrix(classtest::rowOf(table, "e1"), 3), "0.118");
    EXPECT_EQ(table.TextMatrix(classtest::rowOf(table, "e1"), 2), "2");
}

TEST(ClassifiedErrors, SplitPlotBlockSquaresAndStageErrors)
{
    // Class 1 = 1 in runs 1..8 and 3 in runs 9..16, class 2 = 2: constant inside every block
    // of every part, so the block squares are 72 for parts 1 to 4.
    Study s(Kind::MultiCount, 2, false, 1, 1, [](int, int, int c, int run) { return c == 2 ? 2.0 : run <= 8 ? 1.0 : 3.0; });
    for (int part = 1; part <= 4; ++part) EXPECT_EQ(shown(basKRBnRui::SeriesPartSquares(*s.a, part)), "72.000") << part;
    EXPECT_EQ(shown(basKRBnRui::SeriesPartSquares(*s.a, 0)), "0.000");
    // Stage 1 of pattern 1, 2, 4, 8 is part 1; "(m)" 64 and column 1 8 leave no error.
    s.a->plan.SplitPlotFlag = -1;
    mdlITensha::state.SplitStageColumns[1] = 1;
    frm5DBfAnova::state.StageIndex = 0;
    anova::WriteDfAndVariation(s.grid, 1, std::nullopt, 64.0);
    anova::WriteDfAndVariation(s.grid, 2, std::nullopt, 8.0);
    EXPECT_EQ(shown(basKRBnRui::SeriesPartErrorSum(*s.a, 1, 16)), "0.000");
    // The rows' variations are taken unrounded: fifteen rows of 1.0004 (shown 1.000)
    // subtract 15.006.
    for (int r = 1; r <= 15; ++r) anova::WriteDfAndVariation(s.grid, r, std::nullopt, 1.0004);
    EXPECT_EQ(shown(basKRBnRui::SeriesPartErrorSum(*s.a, 1, 15)), "56.994");
    EXPECT_EQ(shown(basKRBnRui::OuterErrorSum(*s.a, 1, 15)), frm5DBfAnova::FormatFixed(72 - 15.006, 3));
    // A stage that is no part (2 columns so far): no block squares, the rows' negative sum.
    mdlITensha::state.SplitStageColumns[1] = 2;
    EXPECT_EQ(shown(basKRBnRui::SeriesPartErrorSum(*s.a, 1, 15)), "-15.006");

    // nS = 2, nR = 3, part 2: 24 values in every block (one 3 among ones in block 2).
    Study t(Kind::MultiCount, 2, false, 3, 2, [](int r, int smp, int c, int run) {
        return c == 2 ? 1.0 : (r == 2 && smp == 2 && run == 5) ? 3.0 : 1.0;
    });
    const double w1 = 16.0 * 3 / (96 + 2), w2 = 16.0 * 3 / 96;
    const double expected = w1 * (3 * 24.0 * 24 / 24 + 26.0 * 26 / 24) + w2 * (4 * 24.0 * 24 / 24);
    ASSERT_TRUE(basKRBnRui::SeriesPartSquares(*t.a, 2));
    EXPECT_NEAR(*basKRBnRui::SeriesPartSquares(*t.a, 2), expected, 1e-12);
}

TEST(ClassifiedOuter, OuterFactorSums)
{
    // 多計数値, C = 2, nS = 1, unordered; R1: 1 and 1, R2: 3 and 1 in every run.
    Study s(Kind::MultiCount, 2, false, 2, 1, [](int r, int, int c, int) { return c == 1 && r == 2 ? 3.0 : 1.0; });
    EXPECT_DOUBLE_EQ(basKRBnRui::CumClassTotal(s.c(), 1), 64);
    EXPECT_DOUBLE_EQ(basKRBnRui::CumClassTotalAtOuterLevel(s.c(), 2, 1), 48);
    EXPECT_DOUBLE_EQ(*frm5DBfSums::Sm_A(s.c()), 96);
    EXPECT_EQ(shown(basKRBnRui::OuterFactorSum(s.c())), "16.000");
    EXPECT_EQ(shown(frm5DBfSums::OuterVariation(s.c())), "16.000");  // the R row's sum
    // A column with a level in every run gives the same.
    EXPECT_NEAR(*basKRBnRui::OuterFactorSumInColumn(s.c(), 3), 16, 1e-9);
    // R x a factor of one level, or without R: empty.
    EXPECT_FALSE(basKRBnRui::OuterByColumnSum(s.c(), 0, 1));
    EXPECT_TRUE(basKRBnRui::OuterByColumnSum(s.c(), 0, 2));
    EXPECT_NEAR(*basKRBnRui::OuterByColumnSum(s.c(), 0, 2), 0, 1e-9);

    // Identical class values at every outer level: no R variation.
    Study same(Kind::MultiCount, 3, true, 3, 2, [](int, int smp, int c, int run) { return double(c + smp + run % 3); });
    EXPECT_NEAR(*basKRBnRui::OuterFactorSum(same.c()), 0, 1e-9);
    EXPECT_NEAR(*basKRBnRui::OuterByColumnSum(same.c(), 4, 2), 0, 1e-9);
    Study noR(Kind::MultiCount, 3, true, 1, 2, [](int, int smp, int c, int run) { return double(c + smp * run); });
    EXPECT_FALSE(basKRBnRui::OuterByColumnSum(noR.c(), 0, 2));
    EXPECT_FALSE(basKRBnRui::OuterByPairSum(noR.c(), 0, 2, 16));
}

TEST(ClassifiedWeights, SharesOfSeveralSamplesWeighTheWhole)
{
    // 計量分類値 with two samples, every class-1 share 50 %: N = 1600 nR nS, W(1) = 4.
    Study s(Kind::Share, 3, true, 1, 2, [](int, int, int c, int) { return c == 1 ? 50.0 : c == 2 ? 30.0 : 20.0; });
    EXPECT_DOUBLE_EQ(frm5DBfSums::W(s.c(), 1), 4.0);
    EXPECT_DOUBLE_EQ(frm5DBfSums::W(s.c(), 2), 3200.0 * 3200 / (2560.0 * 640));
    // The build runs through without a division message.
    pf::FlexGridModel table;
    EXPECT_EQ(AnovaConstruction::Build(s.sheet, table, 9600, classtest::inputs(symbols("ABCDFGHIJKLMNOP")), {}),
              AnovaConstruction::Result::Built);
    // Every column a factor: e1 keeps 16 (C - 1) less the 2 + 15 x 2 of the rows above.
    EXPECT_EQ(table.TextMatrix(classtest::rowOf(table, "e1"), 2), "0");
}

TEST(ClassifiedBuild, AClassNeverObservedStopsTheBuild)
{
    // Class 3 is never observed: its weight has no divisor. The message names the class,
    // and no table is handed on.
    Study s(Kind::MultiCount, 3, false, 2, 1, [](int r, int, int c, int run) { return c == 3 ? 0.0 : double(r + c + run % 4); });
    pf::FlexGridModel table;
    try {
        AnovaConstruction::Build(s.sheet, table, 9600, classtest::inputs(symbols("ABCDFGHIJKLMNOP")), {});
        ADD_FAILURE() << "built a table";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("累積分類 3 の合計が 0 か全体と同じため、重みを計算できません。"));
    }
}

TEST(ClassifiedReference, TablesEqualWeightedAov)
{
    const auto cases = classtest::readClassCases(testsupport::fixture("classified/classified_reference.txt"));
    ASSERT_EQ(cases.size(), 14u);
    int checked = 0;
    for (const classtest::ClassCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        testsupport::resetForTest();
        pf::FlexGridModel table;
        ASSERT_EQ(classtest::build(c, table), AnovaConstruction::Result::Built);
        for (const auto& [symbol, ref] : c.rows) {
            SCOPED_TRACE(symbol.toStdString());
            const int row = classtest::rowOf(table, symbol);
            ASSERT_GT(row, 0);
            EXPECT_EQ(table.TextMatrix(row, 2), QString::number(ref.df));
            EXPECT_LE(std::fabs(pf::Val(table.TextMatrix(row, 3)) - ref.ss), 0.001)
                << table.TextMatrix(row, 3).toStdString() << " vs " << ref.ss;
            EXPECT_LE(std::fabs(anova::VariationOf(table, row) - ref.ss), 1e-9 * (1 + std::fabs(ref.ss)));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 324);
}

namespace {

// The data screen of a classified study of three classes, R at two levels and two samples a
// run, with A to G assigned, no message shown yet and no ANOVA screen.
frm5DBfForm& ShowClassSheet(Kind kind, bool ordered)
{
    pf::DialogScript::clear();
    frm6BS.unload();
    classtest::applyStudy(kind, 3, ordered, 2, 2);
    const char* sym[] = {"A", "B", "AB", "C", "e", "D", "", "F", "", "", "G", "", "", "", ""};
    for (int i = 0; i < 15; ++i) frm3Ck->Text1[i].setText(QString::fromUtf8(sym[i]));
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    return *frm5DBf;
}

} // namespace

// Through the data screen: the class block typed, "分散分析表へ" gives the table on the ANOVA
// screen; a class never observed gives the message naming it, and the data screen stays.
TEST(ClassifiedScreen, TheDataScreenBuildsTheTableOrSaysWhichClassStops)
{
    for (const bool observed : {true, false}) {
        SCOPED_TRACE(observed);
        frm5DBfForm& d = ShowClassSheet(Kind::MultiCount, false);
        ASSERT_EQ(d.Fgrid.Cols(), 14);
        for (int run = 1; run <= 16; ++run)
            for (int col = 1; col <= 12; ++col) {
                const int cls = (col - 1) % 3 + 1;
                const int v = cls == 1 ? 5 + run % 4 + col % 2 : cls == 2 ? 7 + run % 3 : (observed ? 20 - 12 - run % 2 : 0);
                d.Fgrid.setTextMatrix(run + 1, col, QString::number(v));
            }
        d.setDataChangeCount(0);
        d.Command1_Click();
        if (observed) {
            EXPECT_TRUE(pf::DialogScript::prompts().empty());
            ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());
            EXPECT_EQ(frm6BS->flxGrid.TextMatrix(classtest::rowOf(frm6BS->flxGrid, "St"), 2), "189");  // 3 x 64 - 3
            EXPECT_EQ(frm6BS->flxGrid.TextMatrix(classtest::rowOf(frm6BS->flxGrid, "R"), 2), "3");
        } else {
            EXPECT_EQ(pf::DialogScript::prompts(),
                      std::vector<QString>{"分散分析表を作成できませんでした。\n累積分類 3 の合計が 0 か全体と同じため、重みを計算できません。"});
            EXPECT_FALSE(frm6BS.loaded() && frm6BS->Visible());
            EXPECT_TRUE(d.Visible());
        }
    }
    frm6BS.unload();
    frm5DBf.object().ResetRunState();
}

// Through the data screen: a class value too large for any number ("1e400") stops the build
// with the message naming its run, outer level, sample and class; the data screen stays.
TEST(ClassifiedScreen, AClassValueTooLargeToReadIsNamed)
{
    frm5DBfForm& d = ShowClassSheet(Kind::MultiCount, false);
    ASSERT_EQ(d.Fgrid.Cols(), 14);
    for (int run = 1; run <= 16; ++run)
        for (int col = 1; col <= 12; ++col) d.Fgrid.setTextMatrix(run + 1, col, QString::number(5 + run % 4 + col % 3));
    d.Fgrid.setTextMatrix(6, 8, QStringLiteral("1e400"));  // run 5, R2, sample 1, class 2
    d.setDataChangeCount(0);
    d.Command1_Click();
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{"分散分析表を作成できませんでした。\n実験 5、Ｒ2、1回の分類値の 2 番目「1e400」は"
                                   "大きすぎて数として扱えません。値を確かめてください。"});
    EXPECT_FALSE(frm6BS.loaded() && frm6BS->Visible());
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.Fgrid.TextMatrix(6, 8), QStringLiteral("1e400"));
    frm5DBf.object().ResetRunState();
}

// Through the data screen: shares whose sample does not add up to 100 are refused with the
// message naming the run, outer level and sample; the sheet stays as typed, the ANOVA screen
// is not shown. Once the sample adds up, the same button builds the table.
TEST(ClassifiedScreen, TheDataScreenRefusesSharesThatDoNotAddUpTo100)
{
    frm5DBfForm& d = ShowClassSheet(Kind::Share, true);
    ASSERT_EQ(d.Fgrid.Cols(), 14);
    // Rows of about 150 in one sample (run 7, R2, sample 1), shares of 100 elsewhere.
    for (int run = 1; run <= 16; ++run)
        for (int col = 1; col <= 12; ++col) {
            const int cls = (col - 1) % 3 + 1;
            const double first = 10 + run % 4 + col % 2, second = 30 + run % 3;
            d.Fgrid.setTextMatrix(run + 1, col, QString::number(cls == 1 ? first : cls == 2 ? second : 100 - first - second));
        }
    d.Fgrid.setTextMatrix(8, 7, QStringLiteral("60"));
    d.Fgrid.setTextMatrix(8, 8, QStringLiteral("45"));
    d.Fgrid.setTextMatrix(8, 9, QStringLiteral("45.4"));
    std::vector<QString> cells;
    for (int r = 0; r < d.Fgrid.Rows(); ++r)
        for (int c = 0; c < d.Fgrid.Cols(); ++c) cells.push_back(d.Fgrid.TextMatrix(r, c));
    d.setDataChangeCount(0);
    d.Command1_Click();
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{"分散分析表を作成できませんでした。\n実験 7、Ｒ2、1回の分類値の合計が 150.4 です。"
                                   "各サンプルの分類値は合計が 100 になるように入力してください。"});
    EXPECT_FALSE(frm6BS.loaded() && frm6BS->Visible());
    EXPECT_TRUE(d.Visible());
    std::vector<QString> after;
    for (int r = 0; r < d.Fgrid.Rows(); ++r)
        for (int c = 0; c < d.Fgrid.Cols(); ++c) after.push_back(d.Fgrid.TextMatrix(r, c));
    EXPECT_EQ(after, cells);

    // 60 + 20 + 20: the table is built.
    pf::DialogScript::clear();
    d.Fgrid.setTextMatrix(8, 8, QStringLiteral("20"));
    d.Fgrid.setTextMatrix(8, 9, QStringLiteral("20"));
    d.Command1_Click();
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());
    EXPECT_EQ(frm6BS->flxGrid.TextMatrix(classtest::rowOf(frm6BS->flxGrid, "R"), 2), "2");  // (C - 1) x 1
    frm6BS.unload();
    frm5DBf.object().ResetRunState();
}
