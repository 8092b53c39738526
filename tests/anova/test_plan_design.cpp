// The L16 road's study as the analysis engine takes it: which studies are plain, the design
// read from the table's rows and the level table, and the engine's table of that design
// and the data cube's responses against R's aov (tools/anova_reference.R wrote the
// fixture: every factor, interaction, e1, within-run error and St).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "anova/AnovaRows.h"
#include "anova/PlanDesign.h"
#include "anova/frm5DBfAnova.h"
#include "anova/anovacase.h"
#include "anova/mdlITensha.h"
#include "classified/classcase.h"
#include "common/testsupport.h"
#include "datasheet/basKRBnRuiClasses.h"
#include "platform/flexgrid.h"

namespace {

std::vector<anovatest::AnovaCase> cases(const char* file)
{
    return anovatest::readAnovaCases(testsupport::fixture(QString::fromLatin1(file)));
}

// The engine's label of a row symbol of the table: "AB" is "A×B", the errors the engine's.
QString engineLabel(const QString& symbol)
{
    if (symbol == QLatin1String("e1")) return QStringLiteral("e");
    if (symbol.size() == 2 && symbol != QLatin1String("e2") && symbol != QLatin1String("St"))
        return symbol.left(1) + QStringLiteral("×") + symbol.mid(1);
    return symbol;
}

// A classified study of the reference as the build reads it: its class values read and
// accumulated, the array's standard levels, the table laid out and its rows transcribed.
struct ClassSetup {
    pf::FlexGridModel sheet, grid;
    basDateInput::LevelTable levels;
    std::unique_ptr<basDateInput::SumsContext> sums;
    std::unique_ptr<anova::AnovaContext> ctx;

    explicit ClassSetup(const classtest::ClassCase& c)
    {
        testsupport::resetForTest();
        classtest::applyStudy(c);
        classtest::fillSheet(c, sheet);
        basKRBnRui::ReadClassData(sheet);
        basKRBnRui::AccumulateClasses();
        for (int run = 0; run <= 15; ++run)
            for (int col = 0; col <= 14; ++col)
                levels[size_t(run)][size_t(col)] = QString::number(basCyk16::StandardLevel(run, col));
        sums.reset(new basDateInput::SumsContext{basDateInput::CurrentStudy(c.samples), basDateInput::DataCube,
                                                 basDateInput::CumulativeCube, levels, {}});
        sums->classData = &basKRBnRui::ClassData;
        sums->cumClassData = &basKRBnRui::CumClassData;
        mdlITensha::LayoutAnovaGrid(grid, 9600);
        anova::AnovaPlan plan = classtest::inputs(c.symbols, c.pattern).plan;
        plan.AnovaEndRow = anova::AnovaEndRowFor(int16_t(c.outer - 1));
        ctx.reset(new anova::AnovaContext{grid, *sums, plan});
        mdlITensha::TranscribeRows(*ctx);
    }
};

std::vector<classtest::ClassCase> classCases()
{
    return classtest::readClassCases(testsupport::fixture("classified/classified_reference.txt"));
}

} // namespace

// Measured data at one outer level are plain, whatever their repetitions and multi-level
// factors; R, two-class counts, classes, varying counts and a 3-level factor's idle
// columns are not; in stages, a plain study has its split design, each stage's units the
// blocks of runs that share its columns and up; counts in ordered classes at one outer
// level have their design and runs (unordered classes none).
TEST(PlanDesign, PlainStudiesAreThoseOfMeasuredDataAtOneOuterLevel)
{
    std::vector<anovatest::AnovaCase> all = cases("anova/aov_table_reference.txt");
    const std::vector<anovatest::AnovaCase> split = cases("anova/aov_split_reference.txt");
    all.insert(all.end(), split.begin(), split.end());
    const std::set<QString> plain = {"measured_n1_R1", "measured_n2_R1", "measured_n3_R1", "measured_four_R1",
                                     "measured_eight_R1"};
    const std::set<QString> plainSplit = {"split1_measured_n2_R1", "split2_measured_n2_R1", "split3_measured_n2_R1",
                                          "split4_measured_n2_R1", "split2_four_level_R1"};
    const std::set<QString> plainClasses = {"classes3_ordered_R1", "classes3_four_R1"};
    std::set<QString> found, foundSplit, foundClasses;
    for (const anovatest::AnovaCase& c : all) {
        SCOPED_TRACE(c.name.toStdString());
        anovatest::AnovaSetup setup(c);
        mdlITensha::TranscribeRows(*setup.ctx);
        if (anova::PlanDesignOf(*setup.ctx)) found.insert(c.name);
        if (anova::PlanClassDesignOf(*setup.ctx) && anova::ClassifiedRunsOf(*setup.sums)) foundClasses.insert(c.name);
        const std::optional<anova::PlanSplitDesign> d = anova::PlanSplitDesignOf(*setup.ctx);
        if (!d) continue;
        foundSplit.insert(c.name);
        ASSERT_EQ(d->stages.size(), c.pattern.size());
        int columns = 0;
        size_t terms = 0;
        for (size_t k = 0; k < d->stages.size(); ++k) {
            columns += c.pattern[k];
            const int size = 16 / (columns + 1);
            for (int run = 1; run <= 16; ++run) EXPECT_EQ(d->stages[k].unitOfRun[size_t(run - 1)], (run - 1) / size + 1);
            for (const QString& term : d->stages[k].terms) {
                // A term lies in the stage of its columns (an interaction's the higher).
                int highest = 0;
                for (const QString& f : term.split(QStringLiteral("×")))
                    highest = std::max(highest, int(std::find(c.symbols.begin(), c.symbols.end(), f) - c.symbols.begin()) + 1);
                if (term.contains(QStringLiteral("×"))) {
                    const QString symbol = term.left(1) + term.mid(2);
                    highest = int(std::find(c.symbols.begin(), c.symbols.end(), symbol) - c.symbols.begin()) + 1;
                }
                EXPECT_GT(highest, columns - c.pattern[k]) << term.toStdString();
                EXPECT_LE(highest, columns) << term.toStdString();
                ++terms;
            }
        }
        EXPECT_EQ(terms, d->rowOfTerm.size());
    }
    EXPECT_EQ(found, plain);
    EXPECT_EQ(foundSplit, plainSplit);
    EXPECT_EQ(foundClasses, plainClasses);
}

// The design of each plain study: every factor with its column's levels at the 16 runs,
// every interaction, nothing pooled; the engine's table of it equals R's aov, each row's
// φ exactly and S to 1e-9 relative.
TEST(PlanDesign, EngineTableOfThePlainDesignEqualsAov)
{
    int checked = 0;
    for (const anovatest::AnovaCase& c : cases("anova/aov_table_reference.txt")) {
        anovatest::AnovaSetup setup(c);
        mdlITensha::TranscribeRows(*setup.ctx);
        const std::optional<anova::PlanDesign> d = anova::PlanDesignOf(*setup.ctx);
        if (!d) continue;
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_TRUE(d->design.pooled.empty());
        for (const analysis::DesignFactor& f : d->design.factors) {
            const int col = int(std::find(c.symbols.begin(), c.symbols.end(), f.symbol) - c.symbols.begin());
            ASSERT_LT(col, 15);
            for (int run = 1; run <= 16; ++run)
                EXPECT_EQ(f.level(run), int(basDateInput::LevelValue(setup.levels[size_t(run - 1)][size_t(col)])));
        }
        const analysis::Anova a = analysis::AnovaOf(d->design, anova::PlanResponsesOf(*setup.sums));
        ASSERT_TRUE(a.ok());
        for (const auto& [symbol, ref] : c.rows) {
            if (symbol == QLatin1String("(m)")) continue;
            SCOPED_TRACE(symbol.toStdString());
            const analysis::AnovaRow* row = a.row(engineLabel(symbol));
            if (symbol == QLatin1String("e2") && ref.df == 0) {
                EXPECT_EQ(row, nullptr);  // one value a run: no error within the runs
                continue;
            }
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->df, ref.df);
            EXPECT_LE(std::fabs(row->S - ref.ss), 1e-9 * (1 + std::fabs(ref.ss)));
            if (row->kind == analysis::RowKind::Term) {
                EXPECT_EQ(d->termOfRow(d->rowOfTerm.at(row->label)), row->label);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// The rows marked for pooling in column 8 are the design's pooled terms; a mark on an
// error row or the mean is none.
TEST(PlanDesign, MarkedRowsArePooled)
{
    for (const anovatest::AnovaCase& c : cases("anova/aov_table_reference.txt")) {
        if (c.name != QLatin1String("measured_n2_R1")) continue;
        anovatest::AnovaSetup setup(c);
        mdlITensha::TranscribeRows(*setup.ctx);
        setup.grid.setTextMatrix(anovatest::rowOf(setup.grid, "AB"), 8, QStringLiteral("○"));
        setup.grid.setTextMatrix(anovatest::rowOf(setup.grid, "H"), 8, QStringLiteral("○"));
        setup.grid.setTextMatrix(anovatest::rowOf(setup.grid, "(m)"), 8, QStringLiteral("○"));
        const std::optional<anova::PlanDesign> d = anova::PlanDesignOf(*setup.ctx);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->design.pooled, (std::set<QString>{QStringLiteral("A×B"), QStringLiteral("H")}));
        return;
    }
    FAIL() << "no case measured_n2_R1";
}

// A symbol on two rows, or an interaction of a letter that is no factor, is no plain design;
// settings that disagree on the repetitions or counts that disagree with them neither.
TEST(PlanDesign, RowsThatAreNoDesignMakeNone)
{
    const std::vector<anovatest::AnovaCase> all = cases("anova/aov_table_reference.txt");
    const auto it = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.name == "measured_n1_R1"; });
    ASSERT_NE(it, all.end());
    for (const auto& [col, symbol] : std::vector<std::pair<int, QString>>{{5, "A"}, {5, "AZ"}, {5, "A1B"}}) {
        SCOPED_TRACE(symbol.toStdString());
        anovatest::AnovaCase c = *it;
        c.symbols[size_t(col)] = symbol;
        anovatest::AnovaSetup setup(c);
        mdlITensha::TranscribeRows(*setup.ctx);
        EXPECT_FALSE(anova::PlanDesignOf(*setup.ctx));
    }
    // Settings that disagree on the repetitions: one datum a run against the one column read.
    anovatest::AnovaCase c = *it;
    c.perRun = 2;
    anovatest::AnovaSetup setup(c);
    setup.sums->study.RepetitionCount = 1;
    mdlITensha::TranscribeRows(*setup.ctx);
    EXPECT_FALSE(anova::PlanDesignOf(*setup.ctx));
    setup.sums->study.RepetitionCount = 2;
    EXPECT_TRUE(anova::PlanDesignOf(*setup.ctx));
    // Counts of a run that do not add to the sampling number are no runs of the engine's.
    const auto classes = std::find_if(all.begin(), all.end(), [](const auto& c) { return c.name == "classes3_ordered_R1"; });
    ASSERT_NE(classes, all.end());
    anovatest::AnovaCase counted = *classes;
    EXPECT_TRUE(anova::ClassifiedRunsOf(*anovatest::AnovaSetup(counted).sums));
    counted.data[3][0] = QString::number(counted.data[3][0].toInt() + 1);
    EXPECT_FALSE(anova::ClassifiedRunsOf(*anovatest::AnovaSetup(counted).sums));
}

// The built table of a plain study is the engine's: every row's φ and S the engine's own,
// and a common level added to every observation (10^k, k up to 6) changes no row's S
// beyond R's of the observations themselves, nor the cell it shows.
TEST(PlanDesign, BuiltTableOfAPlainStudyIsTheEnginesWhateverTheLevelOfTheData)
{
    const std::vector<anovatest::AnovaCase> all = cases("anova/aov_table_reference.txt");
    for (const char* name : {"measured_n2_R1", "measured_four_R1"}) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.name == QLatin1String(name); });
        ASSERT_NE(it, all.end());
        for (int k = 0; k <= 6; ++k) {
            SCOPED_TRACE(std::string(name) + " shifted by 1e" + std::to_string(k));
            anovatest::AnovaCase c = *it;
            const double shift = k == 0 ? 0 : std::pow(10.0, k);
            for (QStringList& line : c.data)
                for (int r = 0; r < c.perRun; ++r) line[r] = QString::number(line[r].toDouble() + shift, 'f', 2);
            anovatest::AnovaSetup setup(c);
            frm5DBfAnova::BuildAnovaTable(*setup.ctx);
            const pf::FlexGridModel& g = setup.grid;
            for (const auto& [symbol, ref] : c.rows) {
                if (symbol == QLatin1String("(m)")) continue;
                SCOPED_TRACE(symbol.toStdString());
                const int row = anovatest::rowOf(g, symbol);
                ASSERT_GT(row, 0);
                EXPECT_EQ(g.TextMatrix(row, 2), QString::number(ref.df));
                // The observations at 10^6 carry their own rounding, 1e-10 each.
                EXPECT_LE(std::fabs(anova::VariationOf(g, row) - ref.ss), 1e-7 * (1 + std::fabs(ref.ss)));
                EXPECT_EQ(g.TextMatrix(row, 3), frm5DBfAnova::FormatFixed(ref.ss, 3));
            }
        }
    }
}

// Percentages of each sample in ordered classes (計量分類値) at one outer level, without
// stages, have their design and samples; the multi kinds, unordered classes, R and stages
// none.
TEST(PlanDesign, PlainPercentagesInOrderedClassesHaveTheirDesignAndSamples)
{
    std::set<QString> found;
    for (const classtest::ClassCase& c : classCases()) {
        SCOPED_TRACE(c.name.toStdString());
        ClassSetup setup(c);
        if (!anova::PlanClassDesignOf(*setup.ctx)) continue;
        const std::optional<analysis::ClassifiedRuns> runs = anova::ClassifiedRunsOf(*setup.sums);
        ASSERT_TRUE(runs);
        found.insert(c.name);
        EXPECT_TRUE(runs->percent);
        EXPECT_EQ(runs->classes, c.classes);
        ASSERT_EQ(runs->samples.size(), 16u);
        // Each sample's percentages as typed: line (sample − 1) 16 + run − 1 of the case.
        for (int run = 1; run <= 16; ++run) {
            ASSERT_EQ(runs->samples[size_t(run - 1)].size(), size_t(c.samples));
            for (int smp = 1; smp <= c.samples; ++smp)
                for (int k = 1; k <= c.classes; ++k)
                    EXPECT_EQ(runs->samples[size_t(run - 1)][size_t(smp - 1)][size_t(k - 1)],
                              c.data[size_t((smp - 1) * 16 + run - 1)][k - 1].toDouble());
        }
    }
    EXPECT_EQ(found, (std::set<QString>{"share_C4_ordered_R1_S1", "share_C3_ordered_R1_S2"}));
}

// The engine's accumulation analysis of a plain study of percentages, each sample a unit,
// equals R's weighted aov of the samples' cumulative percentages (tools/classified_reference.R:
// Σ_c W(c) SS_c, W from the class totals of 100 a sample), every row's φ exactly and S to
// 1e-9 relative; the built table shows the engine's rows, its e2 of one sample a run none.
TEST(PlanDesign, EngineTableOfPlainPercentagesEqualsWeightedAov)
{
    int checked = 0;
    for (const classtest::ClassCase& c : classCases()) {
        ClassSetup setup(c);
        std::optional<anova::PlanDesign> d = anova::PlanClassDesignOf(*setup.ctx);
        if (!d) continue;
        SCOPED_TRACE(c.name.toStdString());
        d->design.pooled.clear();
        const analysis::AccumulationAnova a = analysis::AccumulationAnovaOf(d->design, *anova::ClassifiedRunsOf(*setup.sums));
        ASSERT_TRUE(a.ok()) << a.anova.refusal.toStdString();
        pf::FlexGridModel table;
        testsupport::resetForTest();
        ASSERT_EQ(classtest::build(c, table), AnovaConstruction::Result::Built);
        for (const auto& [symbol, ref] : c.rows) {
            if (symbol == QLatin1String("(m)")) continue;
            SCOPED_TRACE(symbol.toStdString());
            const int shown = classtest::rowOf(table, symbol);
            ASSERT_GT(shown, 0);
            const analysis::AnovaRow* row = a.anova.row(engineLabel(symbol));
            if (symbol == QLatin1String("e2") && ref.df == 0) {
                EXPECT_EQ(row, nullptr);
                EXPECT_EQ(anova::VariationOf(table, shown), 0.0);
                EXPECT_EQ(table.TextMatrix(shown, 2), QStringLiteral("0"));
                continue;
            }
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->df, ref.df);
            EXPECT_LE(std::fabs(row->S - ref.ss), 1e-9 * (1 + std::fabs(ref.ss)));
            EXPECT_EQ(table.TextMatrix(shown, 2), QString::number(ref.df));
            EXPECT_EQ(anova::VariationOf(table, shown), row->S);
            EXPECT_EQ(table.TextMatrix(shown, 3), frm5DBfAnova::FormatFixed(ref.ss, 3));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 14 + 15);
}
