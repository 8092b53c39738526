// The split-plot analysis against R (tools/split_plot_reference.R, and
// tools/split_straddle_reference.R for an interaction across stages): aov with an Error()
// stratum per stage for each stage's terms and errors before pooling, and the pooling, the
// tests, the estimate and the limits of the stages by the formulas written again there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/Split.h"
#include "arrays/Catalogue.h"

namespace {

using analysis::AnovaRow;
using analysis::SplitAnova;
using analysis::SplitDesign;

struct Factor {
    const char* symbol;
    int column;
};
struct Term {
    const char* label;  // "A", "A×C"; a term across stages once a stage, its part there
    int stage;
    double S;
    int df;
    double F, P;
};
struct Error {
    double S;
    int df;
};
struct Case {
    const char* name;
    arrays::ArrayId array;
    std::vector<Factor> factors;
    std::vector<std::pair<const char*, const char*>> interactions;
    std::vector<int> stageEnds;  // the last column of each stage
    int perRun;
    std::vector<double> y;
    std::vector<Term> terms;
    std::vector<Error> stageErrors;  // each stage's own, before pooling; then the repetitions'
    std::vector<Error> testing;      // the error each stage's terms are tested against
    std::map<QString, int> levels;
    double estimate, half;
    int confirmed;
    double confirmationHalf;
};

// Stage k's units: the runs that share the levels of columns 1 .. its last column.
std::vector<int> UnitsOf(const arrays::OrthogonalArray& a, int lastColumn)
{
    std::map<std::vector<int>, int> seen;
    std::vector<int> units;
    for (int run = 1; run <= a.runs; ++run) {
        std::vector<int> key;
        for (int c = 1; c <= lastColumn; ++c) key.push_back(a.level(run, c));
        const auto it = seen.emplace(key, int(seen.size()) + 1).first;
        units.push_back(it->second);
    }
    return units;
}

analysis::Responses ResponsesOf(const std::vector<double>& y, int perRun)
{
    analysis::Responses r;
    r.perRun = perRun;
    r.values = y;
    for (size_t run = 0; run * size_t(perRun) < y.size(); ++run) {
        double t = 0;
        for (int k = 0; k < perRun; ++k) t += y[run * size_t(perRun) + size_t(k)];
        r.runTotals.push_back(t);
        r.runs.push_back({int(run) + 1, t / perRun, t / perRun});
    }
    return r;
}

SplitDesign DesignOf(const Case& c)
{
    const arrays::OrthogonalArray& a = arrays::ArrayOf(c.array);
    SplitDesign d;
    for (const Factor& f : c.factors) {
        analysis::DesignFactor df{QString::fromUtf8(f.symbol), a.levelsOf(f.column), {}};
        for (int run = 1; run <= a.runs; ++run) df.runLevels.push_back(a.level(run, f.column));
        d.design.factors.push_back(df);
    }
    for (const auto& [first, second] : c.interactions)
        d.design.interactions.push_back({QString::fromUtf8(first), QString::fromUtf8(second)});
    for (size_t k = 0; k < c.stageEnds.size(); ++k) {
        analysis::SplitStage s;
        s.unitOfRun = UnitsOf(a, c.stageEnds[k]);
        for (const Term& t : c.terms)
            if (t.stage == int(k) + 1) s.terms.push_back(QString::fromUtf8(t.label));
        d.stages.push_back(s);
    }
    return d;
}

// The row of a term in a stage (a term across stages has one in each).
const AnovaRow* RowIn(const SplitAnova& a, const char* label, int stage)
{
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i].label == QString::fromUtf8(label) && a.stageOfRow[i] == stage) return &a.rows[i];
    return nullptr;
}

void ExpectRelative(double actual, double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::abs(expected))) << what;
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"L8: A B | C D A×C, two a run",
         arrays::ArrayId::L8,
         {{"A", 1}, {"B", 2}, {"C", 4}, {"D", 6}},
         {{"A", "C"}},
         {3, 7},
         2,
         {16.5, 16.0, 14.7, 14.7, 18.9, 18.9, 16.2, 15.7, 19.7, 20.0, 16.9, 17.3, 21.9, 21.2, 21.0, 21.3},
         {{"A", 1, 47.955625000000019, 1, 56.047479912344826, 0.084535463030972355},
          {"B", 1, 23.280624999999993, 1, 27.208911614317024, 0.12058323178059346},
          {"C", 2, 14.630624999999981, 1, 4.1615999999999858, 0.29015458478100825},
          {"D", 2, 0.22562499999999946, 1, 0.0641777777777775, 0.84204607251473862},
          {"A×C", 2, 0.45562499999999884, 1, 0.12959999999999941, 0.78001248494972353}},
         {{0.85562499999999964, 1}, {3.5156250000000071, 1}, {0.66499999999999915, 8}},
         {{0.85562499999999964, 1}, {3.5156250000000071, 1}},
         {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), 2}},
         19.375000000000004,
         11.503216868777065,
         4,
         15.207769895579748},
        {"L27: A B | C D A×C, one a run",
         arrays::ArrayId::L27,
         {{"A", 1}, {"B", 2}, {"C", 5}, {"D", 9}},
         {{"A", "C"}},
         {4, 13},
         1,
         {59.0, 59.3, 57.7, 61.3, 62.2, 54.3, 59.5, 57.6, 56.8, 64.4, 60.8, 56.8, 60.5, 57.7,
          54.2, 67.7, 68.6, 67.1, 65.4, 64.1, 60.8, 67.3, 69.0, 66.5, 70.0, 73.6, 68.9},
         {{"A", 1, 342.93555555555554, 2, 4.9608936751587231, 0.082552454604795822},
          {"B", 1, 114.76222222222208, 2, 1.660146266977415, 0.29858164695301836},
          {"C", 2, 70.995555555555541, 2, 20.338680926916194, 0.00029917824333282317},
          {"D", 2, 22.082222222222171, 2, 6.3260758848993932, 0.016766896607323761},
          {"A×C", 2, 8.7355555555555693, 4, 1.2512732365673549, 0.35071916692667893}},
         {{138.25555555555556, 4}, {17.453333333333351, 10}},
         {{138.25555555555556, 4}, {17.453333333333351, 10}},
         {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 2}, {QStringLiteral("D"), 3}},
         68.25555555555556,
         7.2047393305246112,
         3,
         9.1344587243506723},
        {"L32: A B | C D A×C | E F G H E×F, two a run",
         arrays::ArrayId::L32,
         {{"A", 1}, {"B", 2}, {"C", 4}, {"D", 6}, {"E", 8}, {"F", 16}, {"G", 12}, {"H", 31}},
         {{"A", "C"}, {"E", "F"}},
         {3, 7, 31},
         2,
         {102.7, 101.5, 100.3, 101.3, 98.7,  99.3,  98.5,  96.8,  105.7, 105.2, 105.7, 106.3, 104.7,
          104.5, 102.5, 102.9, 102.4, 102.8, 101.1, 102.2, 99.4,  100.5, 101.7, 100.4, 106.2, 106.3,
          104.2, 105.0, 103.2, 103.0, 102.7, 102.1, 104.4, 103.6, 105.5, 104.7, 102.6, 101.3, 101.0,
          102.2, 109.4, 109.8, 110.5, 109.1, 105.3, 106.6, 107.6, 107.3, 112.7, 112.6, 112.2, 112.1,
          110.4, 110.0, 109.2, 108.7, 114.3, 115.8, 114.9, 113.7, 112.9, 111.1, 111.8, 112.1},
         {{"A", 1, 660.48999999999944, 1, 4.4926517164416948, 0.28063849220345599},
          {"B", 1, 189.75062499999976, 1, 1.2906833882452937, 0.45949787571786471},
          {"C", 2, 223.50249999999977, 1, 225.62478311618474, 2.3457686875224337e-12},
          {"D", 2, 22.325624999999871, 1, 22.537619483264162, 0.00012312749430602482},
          {"A×C", 2, 0.039999999999992389, 1, 0.040379822707332945, 0.84276927532216395},
          {"E", 3, 108.16000000000015, 1, 109.18704060064921, 1.5034279539105177e-09},
          {"F", 3, 2.4806250000000469, 1, 2.5041799425849685, 0.12923036596805024},
          {"G", 3, 0.0024999999999995824, 1, 0.0025237389192083676, 0.96043200160950404},
          {"H", 3, 0.42250000000001664, 1, 0.42651187734630219, 0.52114302955681158},
          {"E×F", 3, 0.0056250000000022523, 1, 0.00567841256822205, 0.9406807368816158}},
         {{147.0156250000002, 1}, {0.4556250000000176, 1}, {19.356250000000127, 19}, {13.790000000000191, 32}},
         {{147.0156250000002, 1}, {19.811875000000146, 20}, {19.811875000000146, 20}},
         {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 2}, {QStringLiteral("D"), 1},
          {QStringLiteral("E"), 1}, {QStringLiteral("F"), 1}, {QStringLiteral("G"), 2}, {QStringLiteral("H"), 1}},
         110.04374999999999,
         33.36363549134515,
         5,
         45.422844962006444},
        // C×D on columns 3 (1群・2群) and 13 (3群): a part in each stage, as R's strata.
        {"L27: A B C×D | C D E F C×D, one a run",
         arrays::ArrayId::L27,
         {{"A", 1}, {"B", 2}, {"C", 5}, {"D", 9}, {"E", 6}, {"F", 7}},
         {{"C", "D"}},
         {4, 13},
         1,
         {52.7, 51.6, 51.1, 59.2, 59.2, 53.0, 52.4, 49.6, 48.3, 55.9, 58.1, 52.7, 59.9, 54.8,
          53.3, 60.1, 60.6, 60.8, 57.7, 54.1, 51.4, 60.3, 60.5, 61.7, 60.7, 61.7, 54.7},
         {{"A", 1, 135.58740740740734, 2, 7.0411986459455154, 0.12435956926697911},
          {"B", 1, 76.500740740740881, 2, 3.9727650407755051, 0.20109536481217893},
          {"C×D", 1, 95.91629629629611, 2, 4.981035543929818, 0.16719512744158574},
          {"C", 2, 60.427407407407259, 2, 32.445858605946114, 0.0001450932542438692},
          {"D", 2, 54.511851851851929, 2, 29.269563488117846, 0.00020895441618667279},
          {"E", 2, 0.70296296296294103, 2, 0.37744854330316113, 0.69719741244139299},
          {"F", 2, 0.10296296296296104, 2, 0.055284876205627026, 0.9465738299992188},
          {"C×D", 2, 1.2918518518518396, 2, 0.69364621656557146, 0.527470965567441}},
         {{19.256296296296327, 2}, {7.4496296296296105, 8}},
         {{19.256296296296327, 2}, {7.4496296296296105, 8}},
         {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}, {QStringLiteral("D"), 3},
          {QStringLiteral("E"), 2}, {QStringLiteral("F"), 1}},
         56.259259259259245,
         6.9314833288765145,
         2,
         9.1111847964356052},
    };
    return cases;
}

// Each stage's terms and errors are R's strata; the stages' errors pooled by the rules; each
// term tested against its stage's error; the estimate and its limits by the stages.
TEST(SplitPlot, EachStageIsRsStratumAndTestsAgainstItsError)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SplitDesign d = DesignOf(c);
        const analysis::Responses r = ResponsesOf(c.y, c.perRun);
        const SplitAnova a = analysis::SplitAnovaOf(d, r);
        ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
        for (const Term& t : c.terms) {
            const AnovaRow* row = RowIn(a, t.label, t.stage);
            ASSERT_TRUE(row && row->F && row->P) << t.label << " in stage " << t.stage;
            ExpectRelative(row->S, t.S, 1e-10, t.label);
            EXPECT_EQ(row->df, t.df) << t.label;
            ExpectRelative(*row->F, t.F, 1e-9, t.label);
            ExpectRelative(*row->P, t.P, 1e-7, t.label);
        }
        for (size_t k = 0; k < c.stageErrors.size(); ++k) {
            const AnovaRow* e = a.row(analysis::StageErrorLabel(int(k) + 1));
            ASSERT_NE(e, nullptr) << k + 1;
            ExpectRelative(e->S, c.stageErrors[k].S, 1e-10, "e" + std::to_string(k + 1));
            EXPECT_EQ(e->df, c.stageErrors[k].df) << "e" << k + 1;
        }
        ASSERT_EQ(a.stageErrors.size(), c.testing.size());
        for (size_t k = 0; k < c.testing.size(); ++k) {
            ASSERT_TRUE(a.stageErrors[k].Ve) << k + 1;
            ExpectRelative(*a.stageErrors[k].Ve, c.testing[k].S / c.testing[k].df, 1e-10, "Ve of stage " + std::to_string(k + 1));
            EXPECT_EQ(a.stageErrors[k].df, c.testing[k].df) << k + 1;
        }
        double St = 0;
        for (double y : c.y) St += y * y;
        double mean = 0;
        for (double y : c.y) mean += y / double(c.y.size());
        St -= double(c.y.size()) * mean * mean;
        ExpectRelative(a.row(QStringLiteral("St"))->S, St, 1e-9, "St");
        // No variation shown is below 0.
        for (const AnovaRow& row : a.rows) EXPECT_GE(row.S, 0) << row.label.toStdString();
        // ρ adds to 100 over the marked terms and the errors that test.
        double rho = 0;
        for (const AnovaRow& row : a.rows) rho += row.rho.value_or(0);
        EXPECT_NEAR(rho, 100, 1e-9);

        const analysis::Prediction p = analysis::SplitPredictionOf(d, r, a, c.levels, {});
        ASSERT_TRUE(p.atNew.mean && p.half);
        ExpectRelative(*p.atNew.mean, c.estimate, 1e-12, "estimate");
        ExpectRelative(*p.half, c.half, 1e-9, "half-width");
        const analysis::ConfirmedSide side = analysis::SplitConfirmedAgainst(c.estimate + 1, d, a, p, p.atNew, c.confirmed);
        ASSERT_TRUE(side.half && side.inside);
        ExpectRelative(*side.half, c.confirmationHalf, 1e-9, "confirmation's half-width");
        EXPECT_TRUE(*side.inside);
    }
}

// The pooling of the stages: a stage not significant against the repetitions joins the
// next significant stage's error (L32's stages 2 and 3 into "(e)"), a term pooled joins its
// stage's error ("(e2)"), and the ρ of the marked terms take their stage's error.
TEST(SplitPlot, TheStagesPoolAsTheRulesAllow)
{
    const Case& c = Cases()[2];
    SplitDesign d = DesignOf(c);
    const analysis::Responses r = ResponsesOf(c.y, c.perRun);
    SplitAnova a = analysis::SplitAnovaOf(d, r);
    const AnovaRow* pooled = a.row(QStringLiteral("(e)"));
    ASSERT_NE(pooled, nullptr);
    ExpectRelative(pooled->S, 0.4556250000000176 + 19.356250000000127, 1e-10, "(e)");
    EXPECT_EQ(pooled->df, 20);
    EXPECT_EQ(a.stageErrors[1].row, a.stageErrors[2].row);
    EXPECT_NE(a.stageErrors[0].row, a.stageErrors[1].row);
    const double St = a.row(QStringLiteral("St"))->S;
    const AnovaRow* C = a.row(QStringLiteral("C"));
    ASSERT_TRUE(C->rho);
    EXPECT_EQ(C->mark, QStringLiteral("**"));
    ExpectRelative(*C->rho, (223.50249999999977 - 19.811875000000146 / 20) / St * 100, 1e-10, "ρ C");

    // D pooled in stage 2: (e2) = e2 + D, 2 degrees of freedom, and no F for D.
    d.design.pooled.insert(QStringLiteral("D"));
    a = analysis::SplitAnovaOf(d, r);
    const AnovaRow* e2 = a.row(QStringLiteral("(e2)"));
    ASSERT_NE(e2, nullptr);
    ExpectRelative(e2->S, 0.4556250000000176 + 22.325624999999871, 1e-10, "(e2)");
    EXPECT_EQ(e2->df, 2);
    EXPECT_FALSE(a.row(QStringLiteral("D"))->F);
    // Stage 2 with D: 22.78 / 2 against the repetitions' 13.79 / 32 is significant on its own.
    ASSERT_TRUE(a.stageErrors[1].Ve);
    ExpectRelative(*a.stageErrors[1].Ve, e2->S / 2, 1e-12, "Ve of stage 2");
}

// An interaction across stages is said beside the table; placed whole in the later stage
// (its column in the earlier one left to that stage's error) the later stage's error would
// be below 0, which is refused in words rather than shown.
TEST(SplitPlot, AnInteractionAcrossStagesIsSaidAndANegativeErrorRefused)
{
    const Case& c = Cases()[3];
    SplitDesign d = DesignOf(c);
    const analysis::Responses r = ResponsesOf(c.y, c.perRun);
    const SplitAnova a = analysis::SplitAnovaOf(d, r);
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    EXPECT_EQ(analysis::SplitNotesOf(d, a),
              std::vector<QString>{QStringLiteral("C×D は列が第1段と第2段にまたがるため、段ごとの部分に分けて、それぞれの段の誤差で検定しています。")});
    // The estimate's n_e takes each part's φ: 27 / (1 + 2 + 2 + 2 | 2 + 2 + 2 + 2 + 2) = 27 / 17.
    const analysis::Prediction p = analysis::SplitPredictionOf(d, r, a, c.levels, {});
    ExpectRelative(p.ne, 1.5882352941176472, 1e-12, "n_e");
    const std::vector<double> inverse = analysis::StageInverseReplications(d, a, p.terms);
    ASSERT_EQ(inverse.size(), 2u);
    ExpectRelative(inverse[0], 7.0 / 27, 1e-12, "1/n_e1");
    ExpectRelative(inverse[1], 10.0 / 27, 1e-12, "1/n_e2");

    d.stages[0].terms.erase(std::find(d.stages[0].terms.begin(), d.stages[0].terms.end(), QStringLiteral("C×D")));
    const SplitAnova whole = analysis::SplitAnovaOf(d, r);
    EXPECT_EQ(whole.refusal, analysis::NegativeStageErrorText(2));
    EXPECT_TRUE(whole.rows.empty());
}

// Without repetitions a stage without an empty column joins the next stage's error; the
// last stage without one leaves its terms without an error, which the table says.
TEST(SplitPlot, AStageWithoutAnErrorPoolsOrIsRefused)
{
    Case c = Cases()[1];
    // Stage 1 = column 1 only: A and nothing else, e1 has no degree of freedom.
    c.factors = {{"A", 1}, {"C", 5}, {"D", 9}};
    c.terms = {{"A", 1, 0, 2, 0, 0}, {"C", 2, 0, 2, 0, 0}, {"D", 2, 0, 2, 0, 0}, {"A×C", 2, 0, 4, 0, 0}};
    c.stageEnds = {1, 13};
    const analysis::Responses r = ResponsesOf(c.y, 1);
    const SplitAnova a = analysis::SplitAnovaOf(DesignOf(c), r);
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    EXPECT_EQ(a.row(QStringLiteral("e1"))->df, 0);
    EXPECT_EQ(a.stageErrors[0].row, a.stageErrors[1].row);
    EXPECT_EQ(a.stageErrors[0].df, 26 - 2 - 2 - 2 - 4);
    // Said beside the table: stage 1's units have no error, and which error tests A.
    EXPECT_EQ(analysis::SplitNotesOf(DesignOf(c), a),
              std::vector<QString>{QStringLiteral("第1段の単位には誤差がありません（e1 の自由度が 0）。第1段の A は、e1・e2 をプールした (e) で検定しています。")});

    // Every column taken and no repetitions: no stage has an error to pool, refused in words.
    Case full = Cases()[0];
    full.factors = {{"A", 1}, {"B", 2}, {"F", 3}, {"C", 4}, {"D", 6}, {"E", 7}};
    full.terms = {{"A", 1, 0, 1, 0, 0}, {"B", 1, 0, 1, 0, 0}, {"F", 1, 0, 1, 0, 0}, {"C", 2, 0, 1, 0, 0},
                  {"D", 2, 0, 1, 0, 0}, {"E", 2, 0, 1, 0, 0},  {"A×C", 2, 0, 1, 0, 0}};
    std::vector<double> y;
    for (size_t i = 0; i < full.y.size(); i += 2) y.push_back(full.y[i]);
    const SplitAnova refused = analysis::SplitAnovaOf(DesignOf(full), ResponsesOf(y, 1));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal, analysis::StageWithoutErrorText(1));
}

} // namespace

namespace {

// The pooling of the stages on given variances: each case's runs written out by the rule.
TEST(SplitPlot, TheStagesRunsFollowTheRuleOnTheVariancesGiven)
{
    using analysis::StageRun;
    using analysis::StageVariance;
    struct RunCase {
        const char* name;
        std::vector<StageVariance> stages;
        std::optional<StageVariance> repetition;
        std::vector<StageRun> runs;
    };
    // F(0.05; 2, 10) = 4.10, F(0.05; 2, 4) = 6.94: 10 against 1 is significant, 3 is not.
    const std::vector<RunCase> cases = {
        {"none significant: all with the repetitions", {{3, 2}, {2, 2}, {1, 2}}, StageVariance{1, 10}, {{1, 3, true}}},
        {"the second significant", {{3, 2}, {10, 2}, {1, 2}}, StageVariance{1, 10}, {{1, 2, false}, {3, 3, true}}},
        {"every stage significant: the repetitions alone",
         {{10, 2}, {10, 2}},
         StageVariance{1, 10},
         {{1, 1, false}, {2, 2, false}, {3, 2, true}}},
        {"a stage without φ is never significant", {{10, 0}, {10, 2}}, StageVariance{1, 10}, {{1, 2, false}, {3, 2, true}}},
        {"without repetitions: against the last stage", {{10, 2}, {3, 2}, {1, 4}}, std::nullopt, {{1, 1, false}, {2, 3, false}}},
        {"a repetition error of 0 is none", {{10, 2}, {1, 4}}, StageVariance{0, 10}, {{1, 1, false}, {2, 2, false}}},
        {"the last stage of 0 tests nothing", {{10, 2}, {0, 4}}, std::nullopt, {{1, 2, false}}},
    };
    for (const RunCase& c : cases) {
        const std::vector<StageRun> runs = analysis::StageRunsOf(c.stages, c.repetition);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].from, c.runs[i].from) << c.name << " run " << i;
            EXPECT_EQ(runs[i].to, c.runs[i].to) << c.name << " run " << i;
            EXPECT_EQ(runs[i].withRepetition, c.runs[i].withRepetition) << c.name << " run " << i;
        }
    }
}

// An estimate's variance over the stages: Σ F(0.05; 1, φe)·Ve / n_e with R's points.
TEST(SplitPlot, TheStagedVarianceSumsEachPartsPoint)
{
    // qf(0.95, 1, 4) = 7.708647422176786, qf(0.95, 1, 20) = 4.3512435033292896
    const std::optional<double> v = analysis::StagedVarianceOf({{2.0, 4, 8.0}, {0.5, 20, 2.0}});
    ASSERT_TRUE(v);
    EXPECT_NEAR(*v, 7.708647422176786 * 2.0 / 8.0 + 4.3512435033292896 * 0.5 / 2.0, 1e-12);
    EXPECT_FALSE(analysis::StagedVarianceOf({{2.0, 4, 8.0}, {0.5, 0, 2.0}}));
    EXPECT_EQ(analysis::StagedVarianceOf({}), 0.0);
}

} // namespace
