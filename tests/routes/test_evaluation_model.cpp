// The model the evaluation routes judge the screens by, against R (aov and lm on the same
// studies, tools/evaluation_model_reference.R): every source's S and df, the errors (each
// split-plot stage's in its stratum; of counts in classes, the weighted sums over the
// cumulative classes), and the process means of picks over the sources they stand on; of the
// pseudo-factor study, the level means and each step's estimate and its half-width; of the
// seven-level factor, its components' rows and its level means, and with its idle column
// marked the idle column's levels and R x them, and half-widths under the study's poolings.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "common/testsupport.h"
#include "routes/evaluationmodel.h"
#include "routes/evaluationworld.h"

namespace {

std::vector<std::string> Split(const QString& s)
{
    std::vector<std::string> v;
    if (s == "-") return v;
    for (const QString& x : s.split(',')) v.push_back(x.toStdString());
    return v;
}

} // namespace

TEST(EvaluationModel, SumsOfSquaresAndFitsEqualR)
{
    QFile ref(testsupport::fixture(QStringLiteral("routes/evaluation_model_reference.txt")));
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly | QIODevice::Text));
    routemodel::Study st;
    routemodel::Anova a;
    // The pseudo-factor study's, where the reference names it.
    std::optional<routemodel::PseudoStudy> ps;
    routemodel::PseudoAnalysis pa;
    // The poolings of the study, as its routes make them.
    std::vector<QStringList> poolings;
    // The counts of a classified study, where the reference names one.
    std::optional<routemodel::ClassStudy> counts;
    int lines = 0;
    for (const QString& line : QString::fromUtf8(ref.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        SCOPED_TRACE(line.toStdString());
        if (w[0] == "study") {
            const std::map<QString, evalroutes::StudyKind> kinds{{"plain", evalroutes::PlainWithPooling()},
                                                                 {"outer3", evalroutes::OuterAtThreeLevels()},
                                                                 {"outerRAB", evalroutes::OuterInteractingWithAB()},
                                                                 {"split", evalroutes::SplitPlotTwoStages()},
                                                                 {"four", evalroutes::FourLevelFactor()},
                                                                 {"eight", evalroutes::EightLevelFactor()},
                                                                 {"seven", evalroutes::SevenLevelFactor()},
                                                                 {"seven3", evalroutes::SevenLevelFactorWithOuter()},
                                                                 {"seven3idle", evalroutes::SevenLevelFactorWithIdleEffect()}};
            ps.reset();
            counts.reset();
            if (w[1] == "pseudo") {
                ps = evalroutes::PseudoFactorAtThreeLevels().pseudoModel();
                pa = routemodel::AnalysePseudo(*ps, {});
                a = pa.anova;
                continue;
            }
            if (w[1] == "classified" || w[1] == "classifiedRAB") {
                // Counts in classes: the accumulation over the cumulative classes.
                const evalroutes::StudyKind kind =
                    w[1] == "classified" ? evalroutes::ClassifiedWithOuter() : evalroutes::ClassifiedInteractingWithAB();
                counts = kind.classModel();
                poolings = kind.poolings;
                ASSERT_EQ(counts->outer, w[2].toInt());
                a = routemodel::AnalyseClasses(*counts, {});
                continue;
            }
            ASSERT_TRUE(kinds.count(w[1]));
            st = kinds.at(w[1]).model();
            poolings = kinds.at(w[1]).poolings;
            ASSERT_EQ(st.outer, w[2].toInt());
            a = routemodel::Analyse(st, {});
        } else if (w[0] == "source") {
            std::string symbol = ps ? w[1].toStdString() : routemodel::SymbolOfName(st, w[1].toStdString());
            if (ps)
                for (const auto& [placeholder, name] : ps->names)
                    if (name == symbol) symbol = placeholder;
            const routemodel::Row* r = a.row(symbol);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->df, w[2].toDouble());
            EXPECT_NEAR(r->S, w[3].toDouble(), 1e-6);
            ++lines;
        } else if (w[0] == "error") {
            // Split-plot: each stage's error, then the within-run error.
            const int k = w[1].mid(1).toInt();
            const routemodel::Row& e = a.splitPlot() ? (size_t(k) <= a.stageErrors.size() ? a.stageErrors[size_t(k) - 1] : a.within)
                                       : w[1] == "e1" ? a.e1 : w[1] == "e2" ? a.e2 : a.e3;
            EXPECT_EQ(e.df, w[2].toDouble());
            EXPECT_NEAR(e.S, w[3].toDouble(), 1e-6);
            ++lines;
        } else if (w[0] == "level") {
            // The pseudo factor's levels, or a seven-level factor's least-squares means.
            const std::vector<routemodel::Level> table = ps ? routemodel::PseudoLevelTable(*ps, pa) : routemodel::LevelTable(st, a);
            const auto l = std::find_if(table.begin(), table.end(), [&](const routemodel::Level& x) { return x.label == w[1].toStdString(); });
            ASSERT_NE(l, table.end());
            EXPECT_NEAR(l->mean, w[2].toDouble(), 1e-6);
            ++lines;
        } else if (w[0] == "half") {
            // A level's half-width under the study's pooling of that number: the error that
            // tests its source, as the pooling leaves it, and the data behind the level.
            ASSERT_LT(w[2].toInt(), int(poolings.size()));
            std::set<std::string> pooled;
            for (const QString& p : poolings[size_t(w[2].toInt())]) pooled.insert(p.toStdString());
            const std::vector<routemodel::Level> table = routemodel::LevelTable(st, routemodel::Analyse(st, pooled));
            const auto l = std::find_if(table.begin(), table.end(), [&](const routemodel::Level& x) { return x.label == w[1].toStdString(); });
            ASSERT_NE(l, table.end());
            ASSERT_TRUE(l->half);
            EXPECT_NEAR(*l->half, w[3].toDouble(), 1e-5);
            ++lines;
        } else if (w[0] == "step") {
            // A step's estimate after the write-backs named (of step A1), the level means as
            // the table shows them: within their rounding of R's fit. Its half-width over the
            // model's error, whose df R's unit takes.
            ASSERT_TRUE(ps);
            ASSERT_EQ(pa.anova.first.f, 24);
            std::vector<routemodel::StepWrite> writes;
            if (w[3] != "-") writes.push_back({"A1", Split(w[3])});
            const std::vector<routemodel::Level> table = routemodel::StepTable(*ps, pa, writes);
            const std::optional<routemodel::StepEstimate> e =
                routemodel::StepProcessMean(*ps, pa, table, w[1].toStdString(), Split(w[2]));
            ASSERT_TRUE(e);
            EXPECT_NEAR(e->mean, w[4].toDouble(), 0.0101);
            EXPECT_NEAR(e->half, w[5].toDouble() * std::sqrt(pa.anova.first.V), 1e-6);
            ++lines;
        } else if (w[0] == "classpredict") {
            // A classified pick's process mean at an outer level and a cumulative class, over
            // the level table of the study's pooling of that number.
            ASSERT_TRUE(counts);
            ASSERT_LT(w[1].toInt(), int(poolings.size()));
            std::set<std::string> pooled;
            for (const QString& p : poolings[size_t(w[1].toInt())]) pooled.insert(p.toStdString());
            std::vector<std::string> table;
            for (const routemodel::Level& l : routemodel::ClassLevelTable(*counts, routemodel::AnalyseClasses(*counts, pooled)))
                table.push_back(l.label);
            const std::optional<double> fit =
                routemodel::ClassProcessMean(*counts, table, {w[2].toStdString()}, w[3].toInt(), w[4].toInt(), false);
            ASSERT_TRUE(fit);
            EXPECT_NEAR(*fit, w[5].toDouble(), 1e-6);
            ++lines;
        } else if (w[0] == "predict") {
            // A level table of the sources named, each at the picks' levels (R at the outer
            // level of the fit).
            const std::vector<std::string> picks = Split(w[2]);
            routemodel::Cell at{{'R', w[3].toInt()}};
            for (const std::string& p : picks) {
                const auto c = routemodel::ParseLabel(p);
                ASSERT_TRUE(c);
                at.insert(c->begin(), c->end());
            }
            std::vector<routemodel::Level> table;
            for (const std::string& source : Split(w[1])) {
                std::string label;
                for (char f : source) label += std::string(1, f) + std::to_string(at[f]);
                table.push_back({label, 0, 1, 1, std::nullopt});
            }
            const std::optional<double> fit = routemodel::ProcessMean(st, table, picks, w[3].toInt());
            ASSERT_TRUE(fit);
            EXPECT_NEAR(*fit, w[4].toDouble(), 1e-6);
            ++lines;
        }
    }
    EXPECT_EQ(lines, 84 + 28 + 24 + 18 + 18 + 29 + 42 + 18);
}

// The F points, the omega scale and the L16 the model stands on, at values known apart.
TEST(EvaluationModel, FPointsOmegaAndTheArray)
{
    EXPECT_NEAR(*routemodel::FQuantile(0.05, 1, 10), 4.9646, 1e-4);
    EXPECT_NEAR(*routemodel::FQuantile(0.01, 2, 10), 7.5594, 1e-4);
    EXPECT_FALSE(routemodel::FQuantile(0.05, 1, 0));
    EXPECT_NEAR(routemodel::Omega(20), -6.0206, 1e-4);
    EXPECT_NEAR(routemodel::Omega(90), 9.5424, 1e-4);
    EXPECT_NEAR(routemodel::Omega(0), -110.0, 1e-3);
    EXPECT_EQ(routemodel::Omega(120), 0);
    EXPECT_NEAR(routemodel::OmegaInverse(-9.5424), 10.0, 1e-4);
    // Every pair of columns is balanced, and column 3 is the interaction of 1 and 2.
    for (int c = 1; c <= 15; ++c)
        for (int k = c + 1; k <= 15; ++k) {
            int same = 0;
            for (int run = 1; run <= 16; ++run) same += routemodel::L16Level(c, run) == routemodel::L16Level(k, run);
            EXPECT_EQ(same, 8) << c << " " << k;
        }
    for (int run = 1; run <= 16; ++run)
        EXPECT_EQ(routemodel::L16Level(3, run), routemodel::L16Level(1, run) == routemodel::L16Level(2, run) ? 1 : 2);
    EXPECT_EQ(routemodel::L16Level(1, 8), 1);
    EXPECT_EQ(routemodel::L16Level(1, 9), 2);
}

// The study whose routes pick levels of R x A has R x A marked under each of its poolings,
// so that the second error enters their half-widths.
TEST(EvaluationModel, TheInteractingStudyMarksRTimesA)
{
    const evalroutes::StudyKind kind = evalroutes::OuterInteractingWithA();
    const routemodel::Study st = kind.model();
    for (const QStringList& pooling : kind.poolings) {
        std::set<std::string> pooled;
        for (const QString& p : pooling) pooled.insert(p.toStdString());
        const routemodel::Anova a = routemodel::Analyse(st, pooled);
        ASSERT_FALSE(a.failed);
        EXPECT_TRUE(a.significant().count("RA")) << pooling.join(' ').toStdString();
        EXPECT_TRUE(a.significant().count("A"));
    }
}

// The study whose routes pick levels of R x A x B marks R x A x B and A x B and leaves R x A and
// R x B unmarked under each of its poolings: a finishing of such a pick corrects for both at
// each outer level.
TEST(EvaluationModel, TheThreeFactorStudyMarksRTimesATimesBAlone)
{
    const evalroutes::StudyKind kind = evalroutes::OuterInteractingWithAB();
    const routemodel::Study st = kind.model();
    for (const QStringList& pooling : kind.poolings) {
        std::set<std::string> pooled;
        for (const QString& p : pooling) pooled.insert(p.toStdString());
        const routemodel::Anova a = routemodel::Analyse(st, pooled);
        ASSERT_FALSE(a.failed || a.uncertain) << pooling.join(' ').toStdString();
        const std::set<std::string> marked = a.significant();
        EXPECT_TRUE(marked.count("RAB") && marked.count("AB") && marked.count("A") && marked.count("B") && marked.count("R"));
        EXPECT_FALSE(marked.count("RA") || marked.count("RB")) << pooling.join(' ').toStdString();
        for (const routemodel::Row& r : a.rows) EXPECT_FALSE(r.borderline) << r.symbol << " " << pooling.join(' ').toStdString();
    }
}

// The split-plot study keeps its two stages' errors apart under each of its poolings (each
// stage differs from the errors below it), the studies of a factor of four and of eight
// levels mark that factor, and the classified study's analysis stands under each pooling: the
// routes reach the half-widths of each stage, the levels of each multi-level factor and the
// model's errors of the counts.
TEST(EvaluationModel, TheNewStudiesReachTheirOwnErrorsAndLevels)
{
    const auto analyses = [](const evalroutes::StudyKind& kind) {
        std::vector<routemodel::Anova> v;
        for (const QStringList& pooling : kind.poolings) {
            std::set<std::string> pooled;
            for (const QString& p : pooling) pooled.insert(p.toStdString());
            v.push_back(routemodel::Analyse(kind.model(), pooled));
        }
        return v;
    };
    for (const routemodel::Anova& a : analyses(evalroutes::SplitPlotTwoStages())) {
        ASSERT_FALSE(a.failed || a.uncertain);
        ASSERT_EQ(a.stageFinal.size(), 2u);
        EXPECT_GT(a.stageFinal[0].V, 3 * a.stageFinal[1].V);
        EXPECT_GT(a.stageFinal[1].V, 2 * a.within.V);
        EXPECT_TRUE(a.significant().count("A") && a.significant().count("AC"));
    }
    for (const evalroutes::StudyKind& kind : {evalroutes::FourLevelFactor(), evalroutes::EightLevelFactor()})
        for (const routemodel::Anova& a : analyses(kind)) {
            ASSERT_FALSE(a.failed);
            EXPECT_TRUE(a.significant().count("A")) << kind.name.toStdString();
        }
    // Errors pooled as the table pools them: the sums of squares it shows (three places)
    // added, and the variance of the row that shows the sum (three places), where "(e1)"
    // and e2 pool into "(e)" (in the four-level study under its first pooling, 0.819 of
    // 6.525 + 14.760 over 26 df; from the variances shown times their df, 0.818).
    const auto three = [](double v) { return std::round(v * 1000) / 1000; };
    int pooledBoth = 0;
    for (const routemodel::Anova& a : analyses(evalroutes::FourLevelFactor())) {
        if (a.first.f != a.pooled1.df + a.e2.df) continue;
        ++pooledBoth;
        const double S = three(three(a.pooled1.S) + three(a.e2.S));
        EXPECT_EQ(a.first.V, three(S / a.first.f));
    }
    EXPECT_GT(pooledBoth, 0);
    // The seven-level factor's components both marked (with R, R x each too), the idle column
    // not, nor R x it (their rows have no levels in the table), and no mark within the
    // rounding of its critical point.
    for (const evalroutes::StudyKind& seven : {evalroutes::SevenLevelFactor(), evalroutes::SevenLevelFactorWithOuter()})
        for (const routemodel::Anova& a : analyses(seven)) {
            ASSERT_FALSE(a.failed);
            const routemodel::Study st = seven.model();
            std::set<std::string> marked;
            for (const std::string& s : a.significant()) marked.insert(routemodel::AnovaName(st, s));
            const bool withR = st.outer > 1;
            EXPECT_TRUE(marked.count("A14") && marked.count("A17")) << seven.name.toStdString();
            EXPECT_TRUE(!withR || (marked.count("R") && marked.count("RA14") && marked.count("RA17")));
            EXPECT_FALSE(marked.count("ア") || marked.count("Rア")) << seven.name.toStdString();
            for (const routemodel::Row& r : a.rows) EXPECT_FALSE(r.borderline) << r.symbol;
        }
    // With the idle column's own effect, changing with R: the idle column marked under each
    // pooling and R x it wherever it is not pooled, each with its two levels in the table (one
    // df each, R's df times as much beside R, before the seven-level factor's block, R x it
    // before R x the factor's), and the seven-level factor's levels and their df as the study
    // without that effect shows them: the common level 1 takes the idle column's effect out.
    const evalroutes::StudyKind idle = evalroutes::SevenLevelFactorWithIdleEffect(), without = evalroutes::SevenLevelFactorWithOuter();
    const routemodel::Study idleStudy = idle.model(), withoutStudy = without.model();
    const std::vector<routemodel::Anova> idleAnalyses = analyses(idle);
    ASSERT_EQ(idle.poolings.size(), without.poolings.size());
    for (size_t v = 0; v < idle.poolings.size(); ++v) {
        SCOPED_TRACE(idle.poolings[v].join(' ').toStdString());
        const routemodel::Anova& a = idleAnalyses[v];
        ASSERT_FALSE(a.failed || a.uncertain);
        std::set<std::string> marked;
        for (const std::string& s : a.significant()) marked.insert(routemodel::AnovaName(idleStudy, s));
        const bool outerPooled = idle.poolings[v].contains(QStringLiteral("Rア"));
        EXPECT_TRUE(marked.count("ア") && marked.count("A14") && marked.count("A17") && marked.count("RA14"));
        EXPECT_EQ(marked.count("Rア"), outerPooled ? 0u : 1u);
        for (const routemodel::Row& r : a.rows) EXPECT_FALSE(r.borderline) << r.symbol;
        const std::vector<routemodel::Level> table = routemodel::LevelTable(idleStudy, a);
        std::vector<std::string> labels;
        std::map<std::string, const routemodel::Level*> level;
        for (const routemodel::Level& l : table) {
            labels.push_back(l.label);
            level[l.label] = &l;
        }
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 3), (std::vector<std::string>{"ア1", "ア2", "A1"}));
        EXPECT_EQ(level["ア1"]->df, 1);
        const auto outerIdle = std::find(labels.begin(), labels.end(), "R1ア1");
        EXPECT_EQ(outerIdle != labels.end(), !outerPooled);
        if (!outerPooled) {
            EXPECT_EQ(std::vector<std::string>(outerIdle, outerIdle + 7),
                      (std::vector<std::string>{"R1ア1", "R1ア2", "R2ア1", "R2ア2", "R3ア1", "R3ア2", "R1A1"}));
            EXPECT_EQ(level["R3ア2"]->df, 2);
        }
        std::set<std::string> pooled;
        for (const QString& p : without.poolings[v]) pooled.insert(p.toStdString());
        pooled.erase("ア");
        pooled.erase("Rア");
        for (const routemodel::Level& l : routemodel::LevelTable(withoutStudy, routemodel::Analyse(withoutStudy, pooled))) {
            if (l.label.find('A') == std::string::npos || !level.count(l.label)) continue;
            EXPECT_NEAR(level[l.label]->mean, l.mean, 1e-9) << l.label;
            EXPECT_EQ(level[l.label]->df, l.df) << l.label;
        }
    }
    // The classified studies' marks, errors and half-widths are the model's under each pooling:
    // none fails, and no ratio lies within the rounding of its critical point (the routes take
    // no mark or error off the screen). R x A x B stands marked beside A, B and A x B (unless
    // the pooling pools A x B), R x A and R x B do not.
    for (const evalroutes::StudyKind& classified : {evalroutes::ClassifiedWithOuter(), evalroutes::ClassifiedInteractingWithAB(),
                                                    evalroutes::ClassifiedInteractingWithABPooledFirst()}) {
        for (const QStringList& pooling : classified.poolings) {
            SCOPED_TRACE(classified.name.toStdString() + ": " + pooling.join(' ').toStdString());
            std::set<std::string> pooled;
            for (const QString& p : pooling) pooled.insert(p.toStdString());
            const routemodel::Anova a = routemodel::AnalyseClasses(classified.classModel(), pooled);
            ASSERT_FALSE(a.failed || a.uncertain);
            EXPECT_TRUE(a.significant().count("A"));
            for (const routemodel::Row& r : a.rows) EXPECT_FALSE(r.borderline) << r.symbol;
            if (classified.name.startsWith("classifiedRAB")) {
                std::set<std::string> marked{"A", "B", "AB", "R", "RAB"};
                if (pooled.count("AB")) marked.erase("AB");
                EXPECT_EQ(a.significant(), marked);
            }
        }
    }
}

// The terms the record's model takes a finishing to write beside picks, which a file read
// under another pooling checks against the tables in force: the worked cases of the
// correction of picked levels (a pair without its mark, a main effect counted twice, R x a
// pair with the pair or R x a factor unmarked, R x a factor repeated, whose blank-marked
// correction counts against its factor's level) and the grand-mean terms after them.
TEST(EvaluationModel, FinishingTermsOfTheWorkedCases)
{
    struct Case {
        const char* what;
        int outerLevels;
        const char* unmarked;  // the sources without a mark; every other one has one
        std::vector<std::string> picks, terms;
    };
    const Case cases[] = {
        {"no pick", 1, "", {}, {"1*Heikin"}},
        {"main effects", 1, "", {"A1", "C2"}, {"-1*Heikin"}},
        {"a pair, B unmarked", 1, "B", {"A1B2", "C1"}, {"-1*B2"}},
        {"two pairs sharing A1", 1, "", {"A1B2", "A1C1"}, {"-1*A1"}},
        {"R x a pair, the pair unmarked", 2, "AB", {"R1A1B2"}, {"-A1B2", "1*B2", "1*A1", "-1*Heikin"}},
        {"R x a pair, R x A unmarked", 2, "RA", {"R1A1B2"}, {"-1*R1A1", "1*A1", "1*RHeikin", "-1*Heikin"}},
        {"R x a pair, the pair, R x A and R x B unmarked", 3, "AB RA RB", {"R1A1B2"},
         {"-A1B2", "-1*R1A1", "-1*R1B2", "2*A1", "2*B2", "2*RHeikin", "-3*Heikin"}},
        {"R x A repeated", 2, "", {"R1A1B2", "R1A1C1"}, {"-1* R1A1"}},
        {"a main effect with R", 3, "", {"A1"}, {"1*RHeikin", "-1*Heikin"}},
    };
    for (const Case& c : cases) {
        recordmodel::Design d;
        d.outerLevels = c.outerLevels;
        for (const char* s : {"A", "B", "C", "AB", "AC", "R", "RA", "RB", "RC"})
            d.anova.emplace_back(s, !QString::fromLatin1(c.unmarked).split(' ').contains(QString::fromLatin1(s)));
        const recordmodel::Evaluation e(d);
        EXPECT_EQ(e.finishingTerms(c.picks, false), c.terms) << c.what;
    }
}
