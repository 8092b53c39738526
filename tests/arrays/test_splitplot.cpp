// 分割法 on the array road: the groups of the 2- and 3-level series, the stages offered and
// refused, a factor across stages refused, the study file's stages, a split-plot L8 study's
// ANOVA and limits against R (tools/split_plot_reference.R) through the study's record, and
// the window's box, units table and ANOVA.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <map>
#include <tuple>

#include "arrays/ArraysTables.h"
#include "arrays/ArraysWindow.h"
#include "arrays/Characteristics.h"
#include "arrays/Chooser.h"
#include "arrays/Overall.h"
#include "arrays/Robust.h"
#include "arrays/SplitPlot.h"
#include "arrays/Tuning.h"
#include "arrays/StudyAnalysis.h"
#include "arrays/StudyFile.h"
#include "common/testsupport.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/frm0Start.h"
#include "tablecells.h"

using namespace arrays;

namespace {

Factor FactorOn(const char* symbol, std::vector<int> columns, int levels = 2)
{
    Factor f;
    f.symbol = QString::fromUtf8(symbol);
    f.columns = std::move(columns);
    f.levels = levels;
    return f;
}

// R's split-plot L8 (tools/split_plot_reference.R): A 1, B 2 | C 4, D 6, A×C 5; two a run.
Study SplitL8()
{
    Study s = NewStudy(ArrayId::L8, 2);
    for (const auto& [symbol, column] : std::vector<std::pair<const char*, int>>{{"A", 1}, {"B", 2}, {"C", 4}, {"D", 6}})
        EXPECT_EQ(AssignFactor(s, FactorOn(symbol, {column})), QString());
    EXPECT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("C")), QString());
    const std::vector<double> y = {16.5, 16.0, 14.7, 14.7, 18.9, 18.9, 16.2, 15.7,
                                   19.7, 20.0, 16.9, 17.3, 21.9, 21.2, 21.0, 21.3};
    for (size_t run = 0; run < 8; ++run) s.data[run] = {y[2 * run], y[2 * run + 1]};
    EXPECT_EQ(SetSplitStages(s, {2, 3}), QString());
    return s;
}

TEST(ArraysSplitPlot, TheGroupsOfTheSeriesAndTheStagesOffered)
{
    const struct {
        ArrayId id;
        int groups;
        std::vector<std::pair<int, int>> columnGroup;
    } cases[] = {
        {ArrayId::L4, 2, {{1, 1}, {2, 2}, {3, 2}}},
        {ArrayId::L8, 3, {{1, 1}, {3, 2}, {4, 3}, {7, 3}}},
        {ArrayId::L16, 4, {{7, 3}, {8, 4}, {15, 4}}},
        {ArrayId::L32, 5, {{16, 5}, {31, 5}}},
        {ArrayId::L64, 6, {{31, 5}, {32, 6}, {63, 6}}},
        {ArrayId::L9, 2, {{1, 1}, {2, 2}, {4, 2}}},
        {ArrayId::L27, 3, {{4, 2}, {5, 3}, {13, 3}}},
        {ArrayId::L81, 4, {{13, 3}, {14, 4}, {40, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ArrayOf(c.id).name.toStdString());
        EXPECT_TRUE(SplitOffered(c.id));
        EXPECT_EQ(GroupCount(c.id), c.groups);
        for (const auto& [column, group] : c.columnGroup) EXPECT_EQ(GroupOfColumn(c.id, column), group) << column;
        EXPECT_EQ(StagePatterns(c.id).size(), size_t((1 << (c.groups - 1)) - 1));
    }
    EXPECT_EQ(StagePatterns(ArrayId::L8), (std::vector<std::vector<int>>{{1, 3}, {2, 3}, {1, 2, 3}}));
    EXPECT_EQ(StagePatternText({1, 3}), QStringLiteral("1群｜2群・3群"));
    for (ArrayId id : {ArrayId::L12, ArrayId::L18, ArrayId::L16_4, ArrayId::L25, ArrayId::L36_2_3, ArrayId::L64_4}) {
        EXPECT_FALSE(SplitOffered(id));
        Study s = NewStudy(id);
        EXPECT_EQ(SetSplitStages(s, {1, 2}), SplitNotOfferedText());
        EXPECT_TRUE(s.splitStages.empty());
    }
}

TEST(ArraysSplitPlot, StagesAreRefusedInWordsWhereTheyCannotStand)
{
    Study s = NewStudy(ArrayId::L8);
    EXPECT_NE(SetSplitStages(s, {3}), QString());     // one stage is no split
    EXPECT_NE(SetSplitStages(s, {2, 1, 3}), QString());
    EXPECT_NE(SetSplitStages(s, {1, 2}), QString());  // group 3 left out
    EXPECT_TRUE(s.splitStages.empty());
    // A 4-level factor on columns 1, 2, 3 lies across 1群 and 2群.
    ASSERT_EQ(AssignFactor(s, FactorOn("A", {1, 2, 3}, 4)), QString());
    const QString across =
        QStringLiteral("４水準の因子「A」の列（1、2、3）が 1群と2群 にまたがっています。分割法では、多水準の因子の列を一つの群に入れてください。");
    EXPECT_EQ(SetSplitStages(s, {1, 3}), across);
    EXPECT_TRUE(s.splitStages.empty());
    EXPECT_EQ(SetSplitStages(s, {2, 3}), QString());
    // Assigned after the stages: refused the same, nothing changed.
    Study t = NewStudy(ArrayId::L8);
    ASSERT_EQ(SetSplitStages(t, {1, 3}), QString());
    const Study before = t;
    EXPECT_EQ(AssignFactor(t, FactorOn("A", {1, 2, 3}, 4)), across);
    EXPECT_EQ(t, before);
    // With an outer side, either way round.
    EXPECT_EQ(SetCompoundOuter(t, 2), SplitWithOuterText());
    EXPECT_EQ(t, before);
    Study o = NewStudy(ArrayId::L8);
    ASSERT_EQ(SetCompoundOuter(o, 2), QString());
    EXPECT_EQ(SetSplitStages(o, {1, 3}), SplitWithOuterText());
}

TEST(ArraysSplitPlot, EachStagesUnitsAndTermsComeFromTheColumns)
{
    const Study s = SplitL8();
    EXPECT_EQ(UnitsOfStage(s, 1), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(UnitsOfStage(s, 2), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(StageOfTerm(s, QStringLiteral("B")), 1);
    EXPECT_EQ(StageOfTerm(s, QStringLiteral("A×C")), 2);
    const pf::tableexport::Table t = SplitUnitsTable(s);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[1], (QStringList{"1", "1群・2群", "1〜3", "4", "1,2 / 3,4 / 5,6 / 7,8"}));
    EXPECT_EQ(t.rows[2], (QStringList{"2", "3群", "4〜7", "8", "実験ごと"}));
    // L27's first stage of 1群: the runs that share column 1.
    Study l27 = NewStudy(ArrayId::L27);
    ASSERT_EQ(SetSplitStages(l27, {1, 3}), QString());
    const std::vector<int> units = UnitsOfStage(l27, 1);
    for (int run = 1; run <= 27; ++run) EXPECT_EQ(units[size_t(run - 1)], ArrayOf(ArrayId::L27).level(run, 1)) << run;
}

// The study's ANOVA and prediction are R's split-plot L8 (aov with Error(u1/run); the
// limits by the formula written apart).
TEST(ArraysSplitPlot, TheStudysAnalysisIsRsSplitPlot)
{
    Study s = SplitL8();
    const Responses r = ResponsesOf(s);
    const Anova a = AnovaOf(s, r);
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    const struct {
        const char* label;
        double S, F;
    } rows[] = {{"A", 47.955625000000019, 56.047479912344826}, {"C", 14.630624999999981, 4.1615999999999858},
                {"A×C", 0.45562499999999884, 0.12959999999999941}};
    for (const auto& want : rows) {
        const AnovaRow* row = nullptr;
        for (const AnovaRow& x : a.rows)
            if (x.label == QString::fromUtf8(want.label)) row = &x;
        ASSERT_TRUE(row && row->F) << want.label;
        EXPECT_NEAR(row->S, want.S, 1e-9) << want.label;
        EXPECT_NEAR(*row->F, want.F, 1e-8) << want.label;
    }
    s.newLevels = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), 2}};
    s.confirmation.newObservations = {19.0, 20.0, 20.5, 19.4};
    const Prediction p = PredictionOf(s, r, a, s.newLevels, {});
    ASSERT_TRUE(p.atNew.mean && p.half);
    EXPECT_NEAR(*p.atNew.mean, 19.375000000000004, 1e-12);
    EXPECT_NEAR(*p.half, 11.503216868777065, 1e-9);
    const ConfirmationResult c = ConfirmationOf(s, a, p);
    ASSERT_TRUE(c.atNew.half);
    EXPECT_NEAR(*c.atNew.half, 15.207769895579748, 1e-9);
}

// An interaction whose columns lie in two stages is analysed as R's strata have it
// (tools/split_straddle_reference.R): its part in each stage with its own φ, each tested
// against its stage's error; no variation below 0; the estimate's n_e, its limits and a
// confirmation's by each part's stage; the table says so beside it. L27: C×D on columns 3
// (1群・2群) and 13 (3群); L32: the 4-level D on 8, 16, 24 by B on 20 takes 4 (3群) and 12,
// 28 (4群).
TEST(ArraysSplitPlot, AnInteractionAcrossStagesIsItsPartInEachStage)
{
    struct Row {
        const char* label;
        double S;
        int df;
        double F;  // 0: an error row
    };
    struct Case {
        const char* name;
        ArrayId array;
        std::vector<std::tuple<const char*, std::vector<int>, int>> factors;
        const char *first, *second;
        std::vector<int> stages;
        int repeats;
        std::vector<double> y;
        std::vector<Row> rows;  // the table's rows in order, St aside
        std::map<QString, int> levels;
        double estimate, ne, half;
        std::vector<double> confirmation;
        double confirmationHalf;
        const char* note;
    };
    const Case cases[] = {
        {"L27",
         ArrayId::L27,
         {{"A", {1}, 3}, {"B", {2}, 3}, {"C", {5}, 3}, {"D", {9}, 3}, {"E", {6}, 3}, {"F", {7}, 3}},
         "C",
         "D",
         {2, 3},
         1,
         {52.7, 51.6, 51.1, 59.2, 59.2, 53.0, 52.4, 49.6, 48.3, 55.9, 58.1, 52.7, 59.9, 54.8,
          53.3, 60.1, 60.6, 60.8, 57.7, 54.1, 51.4, 60.3, 60.5, 61.7, 60.7, 61.7, 54.7},
         {{"A", 135.58740740740734, 2, 7.0411986459455154},
          {"B", 76.500740740740881, 2, 3.9727650407755051},
          {"C×D", 95.91629629629611, 2, 4.981035543929818},
          {"e1", 19.256296296296327, 2, 0},
          {"C", 60.427407407407259, 2, 32.445858605946114},
          {"D", 54.511851851851929, 2, 29.269563488117846},
          {"E", 0.70296296296294103, 2, 0.37744854330316113},
          {"F", 0.10296296296296104, 2, 0.055284876205627026},
          {"C×D", 1.2918518518518396, 2, 0.69364621656557146},
          {"e2", 7.4496296296296105, 8, 0}},
         {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), 3},
          {QStringLiteral("E"), 2}, {QStringLiteral("F"), 1}},
         56.259259259259245,
         1.5882352941176472,
         6.9314833288765145,
         {57.0, 58.0},
         9.1111847964356052,
         "C×D は列が第1段と第2段にまたがるため、段ごとの部分に分けて、それぞれの段の誤差で検定しています。"},
        {"L32",
         ArrayId::L32,
         {{"A", {1}, 2}, {"E", {2}, 2}, {"D", {8, 16, 24}, 4}, {"B", {20}, 2}},
         "D",
         "B",
         {3, 5},
         2,
         {25.8, 26.6, 29.5, 29.1, 30.5, 30.0, 27.7, 27.7, 31.2, 31.2, 34.4, 35.2, 34.9, 34.7, 35.1, 35.0,
          28.5, 28.9, 29.5, 29.6, 34.1, 33.2, 29.4, 29.2, 29.7, 30.7, 30.2, 30.4, 30.1, 30.6, 30.6, 30.4,
          31.9, 30.9, 34.3, 34.6, 35.3, 34.5, 32.4, 32.2, 30.9, 32.5, 37.5, 36.4, 34.5, 34.0, 34.8, 34.6,
          32.3, 32.4, 33.3, 33.7, 34.9, 34.1, 32.4, 31.3, 33.1, 32.8, 34.8, 35.6, 35.0, 35.0, 36.0, 35.8},
         {{"A", 156.5626562499998, 1, 8.4983758110342897},
          {"E", 2.3639062500000234, 1, 0.12831516899198625},
          {"D×B", 72.037656249999898, 1, 3.9102752215766845},
          {"e1", 73.690625000000054, 4, 0},
          {"D", 76.826718749999898, 3, 14.914641914641923},
          {"B", 17.95640625000005, 1, 10.457821457821508},
          {"D×B", 7.5490624999999731, 2, 2.1982891982891948},
          {"e2", 30.906562499999939, 18, 0},
          {"e3", 6.3549999999999107, 32, 0}},
         {{QStringLiteral("A"), 2}, {QStringLiteral("E"), 1}, {QStringLiteral("D"), 3}, {QStringLiteral("B"), 1}},
         35.081249999999997,
         6.4,
         3.0961861570184408,
         {35.0, 34.2, 36.1},
         5.2009464658949405,
         "D×B は列が第1段と第2段にまたがるため、段ごとの部分に分けて、それぞれの段の誤差で検定しています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Study s = NewStudy(c.array, c.repeats);
        for (const auto& [symbol, columns, levels] : c.factors) ASSERT_EQ(AssignFactor(s, FactorOn(symbol, columns, levels)), QString()) << symbol;
        ASSERT_EQ(AddInteraction(s, QString::fromUtf8(c.first), QString::fromUtf8(c.second)), QString());
        ASSERT_EQ(SetSplitStages(s, c.stages), QString());
        for (size_t run = 0; run < s.data.size(); ++run)
            for (int k = 0; k < c.repeats; ++k) s.data[run][size_t(k)] = c.y[run * size_t(c.repeats) + size_t(k)];
        const Responses r = ResponsesOf(s);
        const Anova a = AnovaOf(s, r);
        ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
        ASSERT_EQ(a.rows.size(), c.rows.size() + 1);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const Row& want = c.rows[i];
            const AnovaRow& row = a.rows[i];
            EXPECT_EQ(row.label, QString::fromUtf8(want.label)) << i;
            EXPECT_NEAR(row.S, want.S, 1e-9) << want.label;
            EXPECT_EQ(row.df, want.df) << want.label;
            if (want.F > 0) {
                ASSERT_TRUE(row.F) << want.label;
                EXPECT_NEAR(*row.F, want.F, 1e-8 * want.F) << want.label;
            }
        }
        for (const AnovaRow& row : a.rows) EXPECT_GE(row.S, 0) << row.label.toStdString();
        EXPECT_EQ(a.notes, std::vector<QString>{QString::fromUtf8(c.note)});
        const Prediction p = PredictionOf(s, r, a, c.levels, {});
        ASSERT_TRUE(p.atNew.mean && p.half);
        EXPECT_NEAR(*p.atNew.mean, c.estimate, 1e-10);
        EXPECT_NEAR(p.ne, c.ne, 1e-12);
        EXPECT_NEAR(*p.half, c.half, 1e-9);
        s.confirmation.newObservations = c.confirmation;
        const ConfirmationResult confirmed = ConfirmationOf(s, a, p);
        ASSERT_TRUE(confirmed.atNew.half && confirmed.atNew.inside);
        EXPECT_NEAR(*confirmed.atNew.half, c.confirmationHalf, 1e-9);
        EXPECT_TRUE(*confirmed.atNew.inside);

        // The interaction pooled: each part joins its own stage's error, "(e1)" and "(e2)".
        const QString interaction = QString::fromUtf8(c.first) + QStringLiteral("×") + QString::fromUtf8(c.second);
        TogglePooling(s, interaction);
        const Anova pooled = AnovaOf(s, r);
        ASSERT_TRUE(pooled.ok()) << pooled.refusal.toStdString();
        double part = 0;
        int partDf = 0, stage = 1;
        for (const Row& want : c.rows) {
            if (QString::fromUtf8(want.label) == interaction) {
                part = want.S;
                partDf = want.df;
            }
            if (stage > 2 || QString::fromUtf8(want.label) != analysis::StageErrorLabel(stage)) continue;
            const AnovaRow* e = pooled.row(QStringLiteral("(") + analysis::StageErrorLabel(stage) + QLatin1Char(')'));
            ASSERT_NE(e, nullptr) << stage;
            EXPECT_NEAR(e->S, want.S + part, 1e-9) << stage;
            EXPECT_EQ(e->df, want.df + partDf) << stage;
            ++stage;
        }
        EXPECT_EQ(stage, 3);
    }
}

// Percentages of a split study: the estimate on the omega scale, its limits and the
// confirmation's by the stages' errors carried to Ω (R's split-plot L8 of percentages,
// tools/split_plot_reference.R, the transform written there again).
TEST(ArraysSplitPlot, PercentagesOfASplitStudyHaveTheStagesLimitsOnTheOmegaScale)
{
    Study s = SplitL8();
    s.response = Response::Percent;
    const std::vector<double> y = {49.5, 48.0, 44.1, 44.1, 56.7, 56.7, 48.6, 47.1, 59.1, 60.0, 50.7, 51.9, 65.7, 63.6, 63.0, 63.9};
    for (size_t run = 0; run < 8; ++run) s.data[run] = {y[2 * run], y[2 * run + 1]};
    s.newLevels = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), 2}};
    s.confirmation.newObservations = {57.0, 60.0, 61.5, 58.2};
    const Responses r = ResponsesOf(s);
    const Anova a = AnovaOf(s, r);
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    const PercentEstimate e = PercentPredictionOf(s, r, a, s.newLevels);
    ASSERT_TRUE(e.omega && e.percent && e.lower && e.upper);
    EXPECT_NEAR(*e.omega, 1.4513546565317323, 1e-9);
    EXPECT_NEAR(*e.percent, 58.277772988873615, 1e-9);
    EXPECT_NEAR(*e.lower, 25.775042221790777, 1e-8);
    EXPECT_NEAR(*e.upper, 84.890869368781708, 1e-8);
    const Prediction p = PredictionOf(s, r, a, s.newLevels, {});
    const PercentConfirmation c = PercentConfirmationOf(s, a, p, e, {});
    EXPECT_EQ(c.refusal, QString());
    ASSERT_TRUE(c.atNew.lower && c.atNew.upper && c.atNew.inside);
    EXPECT_NEAR(*c.atNew.lower, 18.154098237418616, 1e-8);
    EXPECT_NEAR(*c.atNew.upper, 89.791919893911142, 1e-8);
    EXPECT_TRUE(*c.atNew.inside);
}

// Each characteristic of a split study is analysed by its stages: a second characteristic's
// ANOVA (its stages' errors pooled, e1 with e2), estimate, limits and confirmation are R's
// (tools/split_plot_reference.R, "L8 second characteristic"), through the study and through
// the analysis of every characteristic; the first keeps its own.
TEST(ArraysSplitPlot, EachCharacteristicOfASplitStudyIsAnalysedByItsStages)
{
    Study s = SplitL8();
    ASSERT_EQ(AddCharacteristic(s, QStringLiteral("幅")), QString());
    SetRepeats(s, 2);
    const std::vector<double> y = {8.1, 8.4, 7.2, 7.0, 9.3, 9.9, 7.7, 7.5, 10.2, 10.6, 8.3, 8.8, 11.0, 10.4, 10.1, 10.7};
    for (size_t run = 0; run < 8; ++run) s.data[run] = {y[2 * run], y[2 * run + 1]};
    const std::map<QString, int> levels = {
        {QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), 2}};
    s.newLevels = levels;
    s.confirmation.newObservations = {9.5, 10.1, 9.8};
    const struct {
        const char* label;
        double S, F;
    } rows[] = {{"A", 14.062499999999996, 19.230769230769198},
                {"B", 4.0000000000000036, 5.4700854700854666},
                {"C", 7.0224999999999946, 9.6034188034187817},
                {"D", 0.12249999999999774, 0.16752136752136418},
                {"A×C", 0.24999999999999944, 0.34188034188034061}};
    const auto expectRows = [&](const Anova& a) {
        ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
        for (const auto& want : rows) {
            const AnovaRow* row = a.row(QString::fromUtf8(want.label));
            ASSERT_TRUE(row && row->F) << want.label;
            EXPECT_NEAR(row->S, want.S, 1e-9) << want.label;
            EXPECT_NEAR(*row->F, want.F, 1e-8) << want.label;
        }
    };
    const Study second = CharacteristicStudy(s, 1);
    const Responses r = ResponsesOf(second);
    const Anova a = AnovaOf(second, r);
    expectRows(a);
    const Prediction p = PredictionOf(second, r, a, levels, {});
    ASSERT_TRUE(p.atNew.mean && p.half);
    EXPECT_NEAR(*p.atNew.mean, 9.9625000000000021, 1e-12);
    EXPECT_NEAR(*p.half, 2.2531228328699706, 1e-9);
    const ConfirmationResult c = ConfirmationOf(second, a, p);
    ASSERT_TRUE(c.atNew.half);
    EXPECT_NEAR(*c.atNew.half, 3.0966211424712586, 1e-9);
    // The analysis of every characteristic: each its own stages' table and limits.
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
    ASSERT_EQ(all.size(), 2u);
    expectRows(all[1].mainAnova);
    const std::optional<double> half = PredictionAt(all[1], levels).main.half;
    ASSERT_TRUE(half);
    EXPECT_NEAR(*half, 2.2531228328699706, 1e-9);
    const std::optional<double> firstHalf = PredictionAt(all[0], levels).main.half;
    ASSERT_TRUE(firstHalf);
    EXPECT_NEAR(*firstHalf, 11.503216868777065, 1e-9);
}

// The two steps of a split study of η: η's estimate and confirmation (one set) by η's stages'
// errors, the mean's by the mean's (R's "L8 eta" and "L8", tools/split_plot_reference.R).
TEST(ArraysSplitPlot, TheTwoStepsOfASplitStudyConfirmByTheStages)
{
    Study s = SplitL8();
    s.response = Response::Smaller;
    s.newLevels = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), 2}};
    s.confirmation.newObservations = {19.0, 20.0, 20.5, 19.4};
    const RunRatios runs = RunRatiosOf(s);
    const Responses eta = QuantityResponses(s, runs, snratio::Response::Eta);
    const Responses second = SecondResponses(s, runs);
    const Anova etaAnova = AnovaOf(s, eta), secondAnova = SecondAnovaOf(s, second);
    ASSERT_TRUE(etaAnova.ok() && secondAnova.ok());
    const AnovaRow* a = etaAnova.row(QStringLiteral("A"));
    ASSERT_TRUE(a && a->F);
    EXPECT_NEAR(*a->F, 26.802061156836579, 1e-8);
    const TwoStep t = TwoStepOf(s, eta, etaAnova, second, secondAnova);
    ASSERT_TRUE(t.eta.atNew.mean && t.eta.half && t.second.half);
    EXPECT_NEAR(*t.eta.atNew.mean, -25.673813693809251, 1e-9);
    EXPECT_NEAR(*t.eta.half, 1.690330179505797, 1e-9);
    EXPECT_NEAR(*t.second.half, 11.503216868777065, 1e-9);
    const RobustConfirmation c = RobustConfirmationOf(s, t, etaAnova, secondAnova);
    EXPECT_EQ(c.refusal, QString());
    ASSERT_TRUE(c.eta.half && c.second.half);
    EXPECT_NEAR(*c.eta.half, 2.5820219990178694, 1e-9);
    EXPECT_NEAR(*c.second.half, 15.207769895579748, 1e-9);
}

TEST(ArraysSplitPlot, TheFileHoldsTheStagesAndAStudyWithoutThemIsAsBefore)
{
    Study s = SplitL8();
    const QByteArray image = StudyImage(s);
    EXPECT_TRUE(image.endsWith(pf::encodeCp932(QStringLiteral("\"分割法\",2,2,3")) + "\r\n") ||
                image.endsWith(pf::encodeCp932(QStringLiteral("\"分割法\",2,2,3")) + "\n"))
        << image.right(40).toStdString();
    const StudyOrRefusal back = ParseStudy(image, QStringLiteral("split.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(*back.study, s);
    Study plain = s;
    plain.splitStages.clear();
    EXPECT_FALSE(StudyImage(plain).contains(pf::encodeCp932(QStringLiteral("分割法"))));
    EXPECT_EQ(StudyImage(plain), image.left(image.lastIndexOf(pf::encodeCp932(QStringLiteral("\"分割法\"")))));
    // Stages the array cannot take, or across a factor, refused by the line.
    QByteArray bad = image;
    bad.replace(pf::encodeCp932(QStringLiteral("\"分割法\",2,2,3")), pf::encodeCp932(QStringLiteral("\"分割法\",2,2,4")));
    const StudyOrRefusal refused = ParseStudy(bad, QStringLiteral("split.txt"));
    EXPECT_FALSE(refused.study);
    EXPECT_EQ(refused.line, int(image.count('\n')));
}

// Stages belong to the runs, not to a characteristic: a study of two characteristics keeps its
// stages through the file and through showing either characteristic.
TEST(ArraysSplitPlot, StagesAndSeveralCharacteristicsGoThroughTheFileTogether)
{
    Study s = SplitL8();
    ASSERT_EQ(AddCharacteristic(s, QStringLiteral("幅")), QString());
    s.data[0][0] = 12.5;
    ShowCharacteristic(s, 0);
    const std::vector<int> stages = s.splitStages;
    ASSERT_FALSE(stages.empty());
    const QByteArray image = StudyImage(s);
    const StudyOrRefusal back = ParseStudy(image, QStringLiteral("split2.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(back.study->splitStages, stages);
    EXPECT_EQ(CharacteristicCount(*back.study), 2);
    EXPECT_EQ(StudyImage(*back.study), image);
    Study shown = *back.study;
    ShowCharacteristic(shown, 1);
    EXPECT_EQ(shown.splitStages, stages);
    ASSERT_TRUE(shown.data[0][0]);
    EXPECT_EQ(*shown.data[0][0], 12.5);
}

// The window: 分割法 chosen in its box, the data tab's units, the stages' ANOVA.
TEST(ArraysSplitPlot, TheWindowTakesTheStagesAndShowsTheirUnitsAndTable)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    w.arrayList->setCurrentRow(int(ArrayId::L8));
    w.tabs->setCurrentIndex(1);
    ASSERT_EQ(w.splitBox->count(), 4);
    EXPECT_EQ(w.splitBox->itemText(2), QStringLiteral("1群・2群｜3群"));
    for (const auto& [symbol, column] : std::vector<std::pair<const char*, int>>{{"A", 1}, {"B", 2}, {"C", 4}, {"D", 6}}) {
        w.symbolEdit->setText(QString::fromUtf8(symbol));
        w.columnEdit->setText(QString::number(column));
        w.assignButton->click();
    }
    w.splitBox->setCurrentIndex(2);
    EXPECT_EQ(w.study().splitStages, (std::vector<int>{2, 3}));
    w.tabs->setCurrentIndex(2);
    EXPECT_TRUE(w.splitGrid->isVisibleTo(&w));
    EXPECT_EQ(Cell(w.splitGrid, 0, 4), QStringLiteral("1,2 / 3,4 / 5,6 / 7,8"));
    const std::vector<double> y = {16.5, 14.7, 18.9, 16.2, 19.7, 16.9, 21.9, 21.0};
    for (int run = 1; run <= 8; ++run) w.dataGrid->item(run, 0)->setText(QString::number(y[size_t(run - 1)]));
    w.tabs->setCurrentIndex(3);
    QStringList labels;
    for (int r = 0; r < w.anovaGrid->rowCount(); ++r) labels << Cell(w.anovaGrid, r, 0);
    EXPECT_TRUE(labels.contains(QStringLiteral("e1")) && labels.contains(QStringLiteral("e2"))) << labels.join(' ').toStdString();
    // A stage's error row without a term pooled is the stage's own: e1 of column 3.
    const int e1 = RowOf(w.anovaGrid, QStringLiteral("e1"));
    ASSERT_GE(e1, 0);
    EXPECT_EQ(Cell(w.anovaGrid, e1, 2), QStringLiteral("1"));
}

// A stage whose units have no error of their own (A alone on column 1 of the L8) is said
// beside the table, with the error that tests A, on the screen and in the table printed;
// the chooser says the same of a layout it proposes so.
TEST(ArraysSplitPlot, AStageWithoutAnErrorOfItsOwnIsSaid)
{
    Study s = SplitL8();
    ASSERT_EQ(SetSplitStages(s, {1, 3}), QString());
    const Anova a = AnovaOf(s, ResponsesOf(s));
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    const AnovaRow* A = a.row(QStringLiteral("A"));
    const AnovaRow* e = a.row(QStringLiteral("(e)"));
    ASSERT_TRUE(A && A->F && e && e->V);
    EXPECT_EQ(e->df, 0 + 2);  // e1 and e2 (columns 3 and 7), significant against the repetitions'
    EXPECT_NEAR(*A->F, A->S / *e->V, 1e-12);
    const QString said = QStringLiteral("第1段の単位には誤差がありません（e1 の自由度が 0）。第1段の A は、e1・e2 をプールした (e) で検定しています。");
    EXPECT_EQ(a.notes, std::vector<QString>{said});
    const pf::tableexport::Table printed = AnovaTable(a);
    EXPECT_EQ(printed.rows.back().value(0), said);
    EXPECT_EQ(printed.rows.size(), a.rows.size() + 2);  // the heading and the line said

    recovery::Copy copy;
    copy.road = QStringLiteral("arrays");
    copy.screen = QStringLiteral("3");
    copy.parts.emplace_back(QStringLiteral("study"), StudyImage(s));
    ArraysWindow& w = Window();
    w.RestoreCopy(copy);
    w.show();
    w.tabs->setCurrentIndex(3);
    EXPECT_TRUE(w.anovaNotes->isVisibleTo(&w));
    EXPECT_EQ(w.anovaNotes->text(), said);
    EXPECT_EQ(w.anovaGrid->rowCount(), int(a.rows.size()));  // the grid's rows are the table's
    // Stages with an error each: nothing said.
    ASSERT_EQ(SetSplitStages(s, {2, 3}), QString());
    EXPECT_TRUE(AnovaOf(s, ResponsesOf(s)).notes.empty());
    copy.parts.clear();
    copy.parts.emplace_back(QStringLiteral("study"), StudyImage(s));
    w.RestoreCopy(copy);
    EXPECT_FALSE(w.anovaNotes->isVisibleTo(&w));

    // Three factors in the first stage of four: the L8's 1群・2群 full.
    ChooserRequest r;
    r.counts[2] = 4;
    r.stages = {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {QStringLiteral("D")}};
    const Proposals p = ProposeArrays(r);
    ASSERT_FALSE(p.proposals.empty()) << p.refusal.toStdString();
    EXPECT_EQ(p.proposals.front().array, ArrayId::L8);
    EXPECT_EQ(p.proposals.front().note,
              QStringLiteral("第1段の単位には誤差がありません（e1 の自由度が 0）。第1段の A、B、C は、ほかの誤差とプールした誤差で検定します。"));
    // A layout with an error in every stage says nothing of the stages.
    r.stages = {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("C"), QStringLiteral("D")}};
    const Proposals each = ProposeArrays(r);
    ASSERT_FALSE(each.proposals.empty());
    EXPECT_EQ(each.proposals.front().array, ArrayId::L8);
    EXPECT_EQ(each.proposals.front().note, QString()) << ProposalText(each.proposals.front()).toStdString();
}

// Off the 2- and 3-level series the 分割法 box is greyed and says why beside it, in the
// words the study file's reader refuses stages with.
TEST(ArraysSplitPlot, TheSplitBoxSaysWhyItIsGreyed)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    pf::DialogScript::clear();
    for (int k = 0; k < 4; ++k) pf::DialogScript::answer(pf::vbYes);
    for (ArrayId id : {ArrayId::L18, ArrayId::L16_4, ArrayId::L36_2_3, ArrayId::L8, ArrayId::L12, ArrayId::L27}) {
        SCOPED_TRACE(ArrayOf(id).name.toStdString());
        w.arrayList->setCurrentRow(int(id));
        ASSERT_EQ(w.study().array, id);
        w.tabs->setCurrentIndex(1);
        EXPECT_EQ(w.splitBox->isEnabled(), SplitOffered(id));
        EXPECT_EQ(w.splitReason->isVisibleTo(&w), !SplitOffered(id));
        EXPECT_EQ(w.splitReason->text(), SplitOffered(id) ? QString() : SplitNotOfferedText());
    }
    pf::DialogScript::clear();
}

// 直交表を選ぶ by stages in the window: the factors typed for each stage, the proposal's line
// naming its stages, the proposal taken with them; a text that is no factor refused in a
// message, the proposals as they were.
TEST(ArraysSplitPlot, TheChooserProposesByTheStagesTyped)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);  // whatever study was there dropped when the proposal is taken
    w.tabs->setCurrentIndex(0);
    for (QSpinBox* box : w.factorCountBoxes) box->setValue(0);
    w.factorCountBoxes[0]->setValue(4);
    w.chooserInteractionEdit->setText(QStringLiteral("A×C"));
    w.chooserStagesEdit->setText(QStringLiteral("A,B"));
    w.chooseButton->click();
    ASSERT_GT(w.proposalList->count(), 0);
    EXPECT_EQ(w.proposalList->item(0)->text(), QStringLiteral("L8(2^7)　A 1　B 2　C 4　D 6　A×C 5　e 3,7　分割 1群・2群｜3群"));
    w.takeProposalButton->click();
    EXPECT_EQ(w.study().array, ArrayId::L8);
    EXPECT_EQ(w.study().splitStages, (std::vector<int>{2, 3}));
    EXPECT_EQ(w.splitBox->currentText(), QStringLiteral("1群・2群｜3群"));
    pf::DialogScript::clear();
    w.tabs->setCurrentIndex(0);
    const int proposals = w.proposalList->count();
    w.chooserStagesEdit->setText(QStringLiteral("A｜B1"));
    w.chooseButton->click();
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{QStringLiteral("「B1」は因子の記号ではありません。段ごとの因子は A｜B,C のように入力してください。")});
    EXPECT_EQ(w.proposalList->count(), proposals);
    w.chooserStagesEdit->clear();
    pf::DialogScript::clear();
}

} // namespace
