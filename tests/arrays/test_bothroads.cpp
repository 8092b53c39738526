// One L16 study through both roads, plain and in stages: on the L16 road's records (its
// level table, settings, data cube and ANOVA table, pooled and tested as its ANOVA screen
// does, and its study record's limits) and as a study of the road for every array. Every
// row's S and φ agree, F of every term to the digits shown, the error that tests each term,
// and the limits of one estimate to the digits shown (the L16 road takes an error's
// variance as its table shows it).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "anova/AnovaRows.h"
#include "anova/AnovaSteps.h"
#include "anova/PlanDesign.h"
#include "anova/anovacase.h"
#include "anova/frm6BSEvaluate.h"
#include "anova/frm6BSPool.h"
#include "array/basCyk16.h"
#include "arrays/SplitPlot.h"
#include "arrays/StudyAnalysis.h"
#include "processmean/EvaluationRecord.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"

using namespace arrays;

namespace {

// The study: A 1, B 2 | C 4, A×C 5, D 6 | F 8, G 12; two observations a run. The L16
// road's pattern of columns a stage and the road for every array's last group a stage;
// none for the plain study.
struct Road {
    const char* name;
    std::vector<int> pattern;
    std::vector<int> ends;
};

const std::vector<std::pair<const char*, int>> kFactors = {{"A", 1}, {"B", 2}, {"C", 4}, {"D", 6}, {"F", 8}, {"G", 12}};

int LevelAt(int run, int column) { return basCyk16::StandardLevel(run - 1, column - 1) + 1; }

// Effects of A, B, C, F, the units of each stage apart, and repetitions that differ.
double Observation(int run, int k)
{
    static const double unit1[4] = {0.9, -0.4, 0.3, -0.8};
    static const double unit2[8] = {0.35, -0.2, 0.1, -0.45, 0.25, 0.05, -0.3, 0.15};
    double y = 50 + 4.0 * (LevelAt(run, 1) == 2) + 0.8 * (LevelAt(run, 2) == 2) + 2.0 * (LevelAt(run, 4) == 2) -
               1.5 * (LevelAt(run, 8) == 2);
    y += unit1[(run - 1) / 4] + unit2[(run - 1) / 2];
    y += double((run * 37 + k * 11) % 13 - 6) * 0.21;
    return std::round(y * 100) / 100;
}

anovatest::AnovaCase L16Case(const Road& road)
{
    anovatest::AnovaCase c;
    c.name = QString::fromLatin1(road.name);
    c.kind = 1;
    c.perRun = 2;
    c.pattern = road.pattern;
    for (QString& s : c.symbols) s = QStringLiteral("e");
    for (const auto& [symbol, column] : kFactors) c.symbols[size_t(column - 1)] = QString::fromLatin1(symbol);
    c.symbols[4] = QStringLiteral("AC");
    for (int run = 1; run <= 16; ++run)
        c.data.push_back({QString::number(Observation(run, 1), 'f', 2), QString::number(Observation(run, 2), 'f', 2), "2"});
    return c;
}

Study ArrayStudy(const Road& road)
{
    Study s = NewStudy(ArrayId::L16, 2);
    for (const auto& [symbol, column] : kFactors) {
        Factor f;
        f.symbol = QString::fromLatin1(symbol);
        f.columns = {column};
        f.levels = 2;
        EXPECT_EQ(AssignFactor(s, f), QString()) << symbol;
    }
    EXPECT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("C")), QString());
    for (int run = 1; run <= 16; ++run) s.data[size_t(run - 1)] = {Observation(run, 1), Observation(run, 2)};
    if (!road.ends.empty()) {
        EXPECT_EQ(SetSplitStages(s, road.ends), QString());
    }
    return s;
}

// The L16 road's label of a row of the road for every array.
QString L16Label(const QString& label)
{
    if (label == QStringLiteral("A×C")) return QStringLiteral("AC");
    if (label == QLatin1String("e")) return QStringLiteral("e1");
    return label;
}

} // namespace

TEST(BothRoads, OneL16StudyShowsTheSameTableAndLimitsOnEitherRoad)
{
    const Road roads[] = {{"plain", {}, {}}, {"stages", {3, 4, 8}, {2, 3, 4}}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const bool split = !road.pattern.empty();
        // The L16 road: the table built with the rows it proposes to pool marked, pooled and
        // tested.
        anovatest::AnovaSetup setup(L16Case(road));
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        // The study is one the L16 road gives the engine.
        EXPECT_TRUE(split ? anova::PlanSplitDesignOf(*setup.ctx).has_value() : anova::PlanDesignOf(*setup.ctx).has_value());
        pf::FlexGridModel& g = setup.grid;
        std::vector<QString> marked;
        for (int row = 2; row < g.Rows(); ++row)
            if (!g.TextMatrix(row, 8).isEmpty() && frm6BSPool::TakesCandidateMark(g.TextMatrix(row, 1)))
                marked.push_back(g.TextMatrix(row, 1));
        anova::StepSettings steps;
        steps.SplitPlotFlag = split ? -1 : 0;
        steps.GroupSize = setup.ctx->plan.GroupSize;
        steps.OuterOption = 1;
        steps.AnovaEndRow = setup.ctx->plan.AnovaEndRow;
        steps.SplitStageRows = mdlITensha::state.SplitStageRows;
        steps.SplitBlockEndRow = mdlITensha::state.SplitBlockEndRow;
        steps.OuterBlockEndRow = mdlITensha::state.OuterBlockEndRow;
        frm6BSPool::PoolErrors(g, steps);
        anova::ErrorTerms terms;
        ASSERT_FALSE(frm6BSEvaluate::Evaluate(g, steps, terms).failed);

        // The road for every array, the same rows pooled.
        Study s = ArrayStudy(road);
        for (const QString& label : marked) TogglePooling(s, label == QLatin1String("AC") ? QStringLiteral("A×C") : label);
        EXPECT_EQ(s.pooled.size(), marked.size());
        const Responses r = ResponsesOf(s);
        const Anova a = arrays::AnovaOf(s, r);
        ASSERT_TRUE(a.ok()) << a.refusal.toStdString();

        int compared = 0;
        for (const AnovaRow& row : a.rows) {
            if (row.kind == analysis::RowKind::PooledError) continue;
            const QString label = L16Label(row.label);
            SCOPED_TRACE(label.toStdString());
            const int at = anovatest::rowOf(g, label);
            ASSERT_GT(at, 0);
            EXPECT_EQ(g.TextMatrix(at, 2), QString::number(row.df));
            EXPECT_NEAR(anova::VariationOf(g, at), row.S, 1e-9 * (1 + std::fabs(row.S)));
            if (row.F) {
                EXPECT_LE(std::fabs(pf::Val(g.TextMatrix(at, 5)) - *row.F), 0.0100001) << g.TextMatrix(at, 5).toStdString();
            } else {
                EXPECT_TRUE(g.TextMatrix(at, 5).isEmpty());
            }
            ++compared;
        }
        EXPECT_EQ(compared, split ? 7 + 4 + 1 : 7 + 2 + 1);

        // The errors that test the terms: one for the plain study, one a stage.
        evaluationrecord::StudyRecord record;
        record.dataKind = 1;
        record.dataCount = 32;
        record.classTerm = 1;
        std::optional<analysis::SplitAnova> stages;
        if (split) {
            stages = analysis::SplitAnovaOf(SplitDesignOf(s), r);
            ASSERT_TRUE(stages->ok());
            record.splitPlot = true;
            record.stages = 3;
            record.stageErrors.resize(4);
            for (int k = 1; k <= 3; ++k) {
                const analysis::StageError& e = stages->stageErrors[size_t(k - 1)];
                EXPECT_EQ(terms.SplitErrorDf[size_t(k)], e.df) << k;
                ASSERT_TRUE(e.Ve) << k;
                EXPECT_NEAR(terms.SplitUnroundedVariance[size_t(k)], *e.Ve, 1e-9 * (1 + *e.Ve)) << k;
                record.stageErrors[size_t(k)] = {terms.SplitErrorDf[size_t(k)], terms.SplitErrorVariance[size_t(k)]};
            }
        } else {
            ASSERT_TRUE(a.Ve);
            EXPECT_EQ(terms.ErrorDf1, a.errorDf);
            EXPECT_NEAR(terms.UnroundedVariance1, *a.Ve, 1e-9 * (1 + *a.Ve));
            record.error1 = {terms.ErrorDf1, terms.ErrorVariance1};
        }

        // The limits of the estimate at A2 B1 C2 D1 F1 G2: every term in it (each φ 1) in
        // its stage.
        const Prediction p = arrays::PredictionOf(s, r, a,
                                                  {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 2},
                                                   {QStringLiteral("D"), 1}, {QStringLiteral("F"), 1}, {QStringLiteral("G"), 2}},
                                                  {});
        ASSERT_TRUE(p.atNew.mean && p.half);
        ASSERT_GE(p.terms.size(), 3u);
        const std::map<QString, int> stageOf = {{"A", 1}, {"B", 1}, {"C", 2}, {"A×C", 2}, {"D", 2}, {"F", 3}, {"G", 3}};
        QStringList stars;
        for (const QString& term : p.terms) {
            evaluationrecord::LevelRow level;
            level.label = L16Label(term);
            level.df.value = 1;
            level.stage = split ? stageOf.at(term) : 0;
            record.levels.push_back(level);
            stars << QStringLiteral("*");
        }
        const std::optional<double> half = evaluationrecord::HalfWidth(record, stars, *p.atNew.mean);
        ASSERT_TRUE(half);
        EXPECT_EQ(evaluationrecord::Shown(half), QString::number(*p.half, 'f', 2)) << *half << " vs " << *p.half;
    }
}
