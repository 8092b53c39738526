// Tolerance design against R (tools/tolerance_reference.R: the levels from m and σ, aov with
// contr.poly for the linear and quadratic parts, the loss, every set of grades tried by
// expand.grid, and the tolerances from the loss function).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "analysis/Tolerance.h"
#include "arrays/Catalogue.h"

namespace {

using namespace analysis;

// The expected value comes first and the computed one second. The tolerance is 1e-9 of the
// expected value but never under 1e-9 itself, so a figure below 1, such as a sum of squares of
// 4.3e-08, is held to an absolute 1e-9 and not to nine digits.
void ExpectClose(double expected, double got, const QString& what)
{
    EXPECT_NEAR(got, expected, 1e-9 * std::max(1.0, std::abs(expected))) << qPrintable(what);
}

// Wraps computed outputs as responses with a single value in each run, so a run's total and its
// mean are both that value. perRun is not set here and keeps its default.
Responses OneValueARun(const std::vector<double>& y)
{
    Responses r;
    r.values = y;
    for (size_t i = 0; i < y.size(); ++i) {
        r.runTotals.push_back(y[i]);
        // Runs are numbered from 1, as the arrays number them, while y is indexed from 0.
        r.runs.push_back({int(i) + 1, y[i], y[i]});
    }
    return r;
}

// A study whose output each run is computed from its components' values at their levels.
struct Component {
    // The UTF-8 symbol is also the key under which the output function looks up the component's
    // value, so both spellings must agree; at() throws on a key that is absent.
    const char* symbol;
    // The column is the array's own, counted from 1, and levels must be the number of levels that
    // column has, since the array's level picks the value.
    int column, levels;
    double nominal, sigma;
};
using Output = std::function<double(const std::map<QString, double>&)>;
// Factors and level values run in the same order, that of the components given to Build, and the
// tests index both by the component's position.
struct Built {
    Design design;
    std::vector<std::vector<double>> levels;  // by component, its level values
    Responses output;
};
// Builds a study in two passes: first the factors with their levels by run and the physical value
// of each level, then one output per run from f at those values. The analysis sees only the levels
// and the outputs; f itself is never handed to it.
Built Build(arrays::ArrayId id, const std::vector<Component>& components,
            const std::vector<std::pair<const char*, const char*>>& interactions, const Output& f)
{
    const arrays::OrthogonalArray& array = arrays::ArrayOf(id);
    Built b;
    for (const Component& c : components) {
        DesignFactor factor{QString::fromUtf8(c.symbol), c.levels, {}};
        for (int run = 1; run <= array.runs; ++run) factor.runLevels.push_back(array.level(run, c.column));
        b.design.factors.push_back(factor);
        b.levels.push_back(ToleranceLevelsOf(c.nominal, c.sigma, c.levels));
    }
    // Naming an interaction only asks the analysis to split its part off from the error; whether
    // the output really has one depends on f.
    for (const auto& [first, second] : interactions)
        b.design.interactions.push_back({QString::fromUtf8(first), QString::fromUtf8(second)});
    std::vector<double> y;
    for (int run = 1; run <= array.runs; ++run) {
        // The array's level counts from 1 and the values from 0, hence the −1. In the L9 circuit
        // run 1 has every component at its first level: V = 10 − √1.5·0.2 = 9.75505, G = 2 −
        // √1.5·0.04 = 1.95101 and R1 = R2, so y = 1.95101 · 9.75505 / 2 = 9.51610.
        std::map<QString, double> at;
        for (size_t i = 0; i < components.size(); ++i)
            at[b.design.factors[i].symbol] = b.levels[i][size_t(array.level(run, components[i].column) - 1)];
        y.push_back(f(at));
    }
    b.output = OneValueARun(y);
    return b;
}

// A voltage divider and an amplifier, y = G·V·R2/(R1 + R2), on the L9's four columns.
Built L9Circuit()
{
    // Four components of 3 levels take 4 · 2 = 8 degrees of freedom, all that 9 runs have, so this
    // study leaves none for the error.
    return Build(arrays::ArrayId::L9,
                 {{"V", 1, 3, 10, 0.2}, {"R1", 2, 3, 1000, 30}, {"R2", 3, 3, 1000, 30}, {"G", 4, 3, 2, 0.04}}, {},
                 [](const std::map<QString, double>& v) {
                     return v.at("G") * v.at("V") * v.at("R2") / (v.at("R1") + v.at("R2"));
                 });
}

TEST(Tolerance, ComponentLevelsSpreadAsTheComponent)
{
    const auto three = ToleranceLevelsOf(10, 0.2, 3);
    ASSERT_EQ(three.size(), 3u);
    ExpectClose(10 - std::sqrt(1.5) * 0.2, three[0], "3 levels, first");
    ExpectClose(10, three[1], "3 levels, second");
    ExpectClose(10 + std::sqrt(1.5) * 0.2, three[2], "3 levels, third");
    // The levels' own variance is σ²: for three, ((−√1.5σ)² + 0 + (√1.5σ)²)/3 = σ².
    EXPECT_EQ(ToleranceLevelsOf(5, 0.5, 2), (std::vector<double>{4.5, 5.5}));
    // Only 2 and 3 levels have values; any other number tested here, 4, gives an empty list and
    // not a guess.
    EXPECT_TRUE(ToleranceLevelsOf(5, 0.5, 4).empty());
    // The arguments are the symbol, σ and the number of levels. A σ of 0 or below is refused, as
    // is a fourth level; an empty text means the component is accepted.
    EXPECT_FALSE(ToleranceComponentRefusal("A", 0, 3).isEmpty());
    EXPECT_FALSE(ToleranceComponentRefusal("A", -1, 2).isEmpty());
    EXPECT_FALSE(ToleranceComponentRefusal("A", 1, 4).isEmpty());
    EXPECT_TRUE(ToleranceComponentRefusal("A", 1, 3).isEmpty());
}

TEST(Tolerance, TheCircuitsPartsAndLossAgainstR)
{
    const Built c = L9Circuit();
    const double y[] = {9.5161020514433652, 9.7550510257216825, 9.9940000000000015, 10.436683085528424,
                        9.9310298195521582, 9.6325765385825228, 10.621372435695793, 10.299467329918043,
                        9.8137106236651732};
    // The outputs are compared before the analysis, so that a wrong level or array shows up here
    // and not as a puzzling difference in the sums of squares below.
    for (size_t i = 0; i < 9; ++i) ExpectClose(y[i], c.output.values[i], QStringLiteral("output %1").arg(i + 1));
    const ToleranceAnalysis a = ToleranceAnalysisOf(c.design, c.output);
    ASSERT_TRUE(a.ok()) << qPrintable(a.refusal);
    ExpectClose(9.9999992122341297, a.mean, "mean");
    ExpectClose(1.1351303448553507, a.ST, "S_T");
    // The variance is S_T over the number of runs, not over its degrees of freedom: 1.13513 / 9 =
    // 0.126126.
    ExpectClose(0.12612559387281674, a.variance, "variance");
    struct Row {
        const char* label;
        double S, share;
    };
    // Parts come component by component in the design's order, linear before quadratic. The share
    // is a percentage of S_T: 0.359855 / 1.135130 = 31.70 for V's linear part.
    const Row rows[] = {
        {"V（1次）", 0.35985474347462304, 31.701623087212877}, {"V（2次）", 4.2575651161663042e-08, 3.7507279542499102e-06},
        {"R1（1次）", 0.21427701793762574, 18.876864574079462}, {"R1（2次）", 0.00010439346897176537, 0.0091966063144112483},
        {"R2（1次）", 0.20102782967257055, 17.709669253726759}, {"R2（2次）", 1.48354394704478e-05, 0.001306937087682056},
        {"G（1次）", 0.35981096101396842, 31.697766044640364}, {"G（2次）", 4.0521272471087549e-05, 0.0035697462106214035},
    };
    ASSERT_EQ(a.parts.size(), 9u);  // the eight parts and e
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(a.parts[i].label, QString::fromUtf8(rows[i].label));
        ExpectClose(rows[i].S, a.parts[i].S, a.parts[i].label + " S");
        EXPECT_NEAR(a.parts[i].share, rows[i].share, 1e-9) << qPrintable(a.parts[i].label);
        // Each part's variance is also S over the 9 runs, so the parts add up to the total
        // variance, which the loss is computed from.
        ExpectClose(rows[i].S / 9, a.parts[i].variance, a.parts[i].label + " variance");
    }
    EXPECT_EQ(a.parts[8].kind, TolerancePartKind::Error);
    EXPECT_EQ(a.parts[8].df, 0);
    // With no degrees of freedom the error is only what rounding leaves of S_T less the parts, so
    // it is compared with 0 in absolute terms.
    EXPECT_NEAR(a.parts[8].S, 0, 1e-12);
    // The loss is A0/Δ0² · (variance + (mean − target)²). Here it is 2000 / 1² · 0.126126 =
    // 252.25, the mean being off the target by less than 1e-6.
    const auto loss = ToleranceLossOf(LossKind::Nominal, a.mean, a.variance, 10, 1, 2000);
    ASSERT_TRUE(loss);
    ExpectClose(252.25118774687465, *loss, "loss now");
}

// One list per component, in the design's order: V, R1, R2, G. A grade is its name, its σ as a
// ratio of today's, and its added cost per unit.
std::vector<std::vector<ToleranceGrade>> CircuitGrades()
{
    return {{{"B", 0.5, 30}, {"A", 0.25, 90}}, {{"1%", 1.0 / 3, 5}}, {{"1%", 1.0 / 3, 5}}, {{"精密", 0.5, 60}}};
}

TEST(Tolerance, TheGradesOfLeastLossAndCostAgainstEverySetInR)
{
    const Built c = L9Circuit();
    const ToleranceAnalysis a = ToleranceAnalysisOf(c.design, c.output);
    const ToleranceLossData loss{LossKind::Nominal, 10, 1, 2000};
    const auto effects = GradeEffectsOf(a, c.design, loss, CircuitGrades());
    struct Effect {
        const char* symbol;
        const char* grade;
        double saved, cost;
    };
    // A ratio h leaves h² of a linear part and h⁴ of a quadratic one. For V's grade B, h = 0.5:
    // 2000/9 · (0.75 · 0.359855 + 0.9375 · 4.26e-08) = 59.9758 saved. Cost is not subtracted here.
    const Effect expected[] = {{"V", "B", 59.975799449030831, 30}, {"V", "A", 74.969747648177275, 90},
                               {"R1", "1%", 42.349236677713805, 5}, {"R2", "1%", 39.712456986509181, 5},
                               {"G", "精密", 59.976935434092553, 60}};
    ASSERT_EQ(effects.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(effects[i].symbol, QString::fromUtf8(expected[i].symbol));
        EXPECT_EQ(effects[i].grade, QString::fromUtf8(expected[i].grade));
        ExpectClose(expected[i].saved, effects[i].lossSaved, effects[i].symbol + " saved");
        ExpectClose(expected[i].cost, effects[i].cost, effects[i].symbol + " cost");
    }
    const GradeChoice best = LeastCostGrades(a, c.design, loss, CircuitGrades());
    ASSERT_TRUE(best.refusal.isEmpty());
    // Each component may also stay as it is, so it has one choice more than it has grades: V has 3
    // and the others 2.
    EXPECT_EQ(best.combinations, 3 * 2 * 2 * 2);
    EXPECT_EQ(best.evaluated, best.combinations);
    EXPECT_FALSE(best.cancelled);
    // V takes B, which nets 59.98 − 30 = 29.98, where A would net 74.97 − 90, below 0. G stays,
    // since its grade saves 59.977 for a cost of 60.
    EXPECT_EQ(best.grades, (std::vector<int>{1, 1, 1, 0}));  // B, 1%, 1%, today's
    ExpectClose(110.21369463362016, best.loss, "least loss");
    ExpectClose(40, best.cost, "its cost");
    ExpectClose(150.21369463362015, best.total(), "total");
    // The saving is today's loss less the new loss and the cost: 252.25 − (110.21 + 40) = 102.04.
    ExpectClose(102.0374931132545, best.savingPerUnit(), "saving a unit");
}

TEST(Tolerance, TheTolerancesFromTheLossAgainstR)
{
    const Built c = L9Circuit();
    // For a nominal target the tolerance is Δ0·√(A/A0) = √(200/2000) = 0.316. For larger-is-better
    // the ratio is turned over, √(2000/200) = 3.162, because the limit lies above Δ0.
    ExpectClose(0.31622776601683794, *FactoryToleranceOf(LossKind::Nominal, 1, 2000, 200), "factory");
    ExpectClose(1 * std::sqrt(2000.0 / 200), *FactoryToleranceOf(LossKind::Larger, 1, 2000, 200), "factory, larger");
    struct Component {
        double ai, slope, tolerance;
    };
    // The tolerance is Δ0·√(ai/A0) / |slope|, so a negative slope still gives a positive one: for
    // R1, √(10/2000) / 0.0051433 = 13.748.
    const Component expected[] = {{50, 0.99979823447120053, 0.1581457913776437},
                                  {10, -0.0051433406295719741, 13.748006055072276},
                                  {10, 0.0049817919042108192, 14.193824125589655},
                                  {80, 4.9986870568816961, 0.040010506303782285}};
    for (int f = 0; f < 4; ++f) {
        // The slope is per unit of the component, which is why the level values are needed beside
        // the design. It ties in with the linear part: V's 0.999798² · 0.2² · 9 = 0.35985, its S.
        const auto b = SlopeOf(c.design, c.output, f, c.levels[size_t(f)]);
        ASSERT_TRUE(b);
        ExpectClose(expected[f].slope, *b, QStringLiteral("slope %1").arg(f));
        const auto t = ComponentToleranceOf(1, 2000, expected[f].ai, *b);
        ASSERT_TRUE(t);
        ExpectClose(expected[f].tolerance, *t, QStringLiteral("tolerance %1").arg(f));
    }
    // A slope of 0 would divide by zero and a loss of 0 leaves no tolerance, so both give no
    // value.
    EXPECT_FALSE(ComponentToleranceOf(1, 2000, 10, 0));
    EXPECT_FALSE(FactoryToleranceOf(LossKind::Nominal, 1, 2000, 0));
}

// Two more studies against R, every number the analysis gives: an L18 of one 2-level and
// seven 3-level components (the error the columns 1 and 2's interaction leaves), 望目; an
// L27 with two interactions and four empty columns, 望小.
struct Expected {
    double mean, ST, variance;
    std::vector<std::pair<const char*, double>> parts;  // label, S; the error last
    double lossNow;
    // Ordered by component, then by grade; a component with an empty list of grades adds no entry.
    std::vector<double> saved;                          // each grade alone
    // One choice per component: 0 for today's, otherwise the grade's place in its list counted
    // from 1.
    std::vector<int> best;
    double bestLoss, bestCost, saving;
    double factory;
    // One pair per component, whether or not it has grades.
    std::vector<std::pair<double, double>> slopes;      // slope, tolerance
};
struct StudyCase {
    const char* name;
    Built built;
    ToleranceLossData loss;
    std::vector<std::vector<ToleranceGrade>> grades;
    double aFactory;
    // The loss that goes with each component's own tolerance, in the design's order; aFactory is
    // the one for the product's factory tolerance.
    std::vector<double> aComponent;
    Expected r;
};

std::vector<StudyCase> StudiesAgainstR()
{
    std::vector<StudyCase> out;
    out.push_back({"L18 amplifier",
                   Build(arrays::ArrayId::L18,
                         {{"A", 1, 2, 1, 0.01}, {"B", 2, 3, 9000, 90}, {"C", 3, 3, 1000, 10}, {"D", 4, 3, 0.5, 0.005},
                          {"E", 5, 3, 0.2, 0.004}, {"F", 6, 3, 100, 2}, {"G", 7, 3, 50, 1}, {"H", 8, 3, 0.1, 0.01}},
                         {},
                         [](const std::map<QString, double>& v) {
                             // At the nominal values this is 1 · (1 + 9) · 0.5 − 0.2 · 100 / 50 +
                             // 0.1 = 4.7, the target, so nearly all the loss comes from the
                             // spread.
                             return v.at("A") * (1 + v.at("B") / v.at("C")) * v.at("D") - v.at("E") * v.at("F") / v.at("G") +
                                    v.at("H");
                         }),
                   {LossKind::Nominal, 4.7, 0.3, 800},
                   {{{"g", 0.5, 2}}, {{"0.5%", 0.5, 3}}, {{"0.5%", 0.5, 3}}, {{"ref", 0.4, 8}}, {}, {}, {}, {{"trim", 0.2, 1}}},
                   100,
                   {5, 2, 2, 6, 1, 1, 1, 1},
                   {4.7002926012827313, 0.16997368133950511, 0.0094429822966391724,
                    {{"A", 0.04555993779404989},
                     {"B（1次）", 0.036519528985286612}, {"B（2次）", 3.4619641411444525e-07},
                     {"C（1次）", 0.037169838400864318}, {"C（2次）", 3.1059333822398725e-06},
                     {"D（1次）", 0.04557434141513575}, {"D（2次）", 1.1567809425445407e-07},
                     {"E（1次）", 0.0011419729723804435}, {"E（2次）", 1.0715893660835064e-06},
                     {"F（1次）", 0.0010872641996543518}, {"F（2次）", 6.27392487980556e-08},
                     {"G（1次）", 0.0010571369753195861}, {"G（2次）", 1.303311940266216e-07},
                     {"H（1次）", 0.0018535454057653027}, {"H（2次）", 2.8183587804168317e-06},
                     {"e", 2.4643645672629093e-06}},
                    83.938381441331813,
                    {16.874051034834125, 13.525911752150549, 13.768044747257179, 18.904967657012705, 0.88010737725566912},
                    {1, 1, 1, 1, 0, 0, 0, 0},
                    20.865406250079747, 16, 47.07297519125207,
                    0.10606601717798213,
                    {{5.0310114840109454, 0.0047141777606030293}, {0.00050047665198866848, 29.971428118368291},
                     {-0.0045442172288197051, 3.3008985364672001}, {10.063613379689178, 0.0025816534412946212},
                     {-1.9912769601128009, 0.0053265326372266041}, {-0.0038859865751010338, 2.7294488832665218},
                     {0.00766353912772735, 1.3840343920764502}, {1.0147647252676197, 0.010452276723553804}}}});
    out.push_back({"L27 smaller",
                   Build(arrays::ArrayId::L27,
                         {{"A", 1, 3, 2, 0.1}, {"B", 2, 3, 3, 0.15}, {"C", 5, 3, 1, 0.05}, {"D", 9, 3, 4, 0.2},
                          {"E", 10, 3, 0.5, 0.05}},
                         {{"A", "B"}, {"A", "C"}},
                         [](const std::map<QString, double>& v) {
                             const double a = v.at("A"), b = v.at("B"), c = v.at("C"), d = v.at("D"), e = v.at("E");
                             // The centred products give interactions whose size can be checked by
                             // hand: A×C is 27 · 6² · 0.1² · 0.05² = 0.0243. The small sine fits
                             // no named part exactly and so feeds the error.
                             return (a - 2) * (b - 3) * 4 + 0.1 * b + (a - 2) * (c - 1) * 6 + c * c / d + 0.3 * e +
                                    0.02 * std::sin(7 * d * e);
                         }),
                   {LossKind::Smaller, 0, 0.5, 300},
                   {{{"A1", 0.5, 0.5}}, {{"B1", 0.5, 0.4}}, {{"C1", 0.5, 0.1}, {"C2", 0.2, 1.5}}, {{"D1", 0.3, 0.2}}, {}},
                   30,
                   {1, 1, 1, 1, 1},
                   {0.70478867422266211, 0.1604047634659562, 0.005940917165405785,
                    {{"A（1次）", 0.00078707896471630974}, {"A（2次）", 0.00012811714530317544},
                     {"B（1次）", 0.0060749999999999979}, {"B（2次）", 0},
                     {"C（1次）", 0.016959798861477138}, {"C（2次）", 5.2999371442096677e-06},
                     {"D（1次）", 0.0044987850860167813}, {"D（2次）", 4.0390504374043732e-06},
                     {"E（1次）", 0.0076368106835964875}, {"E（2次）", 0.0018522930729987673},
                     {"A×B", 0.096298964232669731}, {"A×C", 0.024299999999999829},
                     {"e", 0.0018585764315961293}},
                    603.20159097353212,
                    {4.0515396543004272, 3.4124654744222198, 1.3755474594300949, 1.7606532606337169, 0.18212892277347237},
                    {1, 1, 1, 0, 0},
                    597.37701249119584, 1, 4.8245784823362783,
                    0.15811388300841897,
                    {{0.053991733411023222, 0.53466543183048754}, {0.099999999999999756, 0.28867513459481359},
                     {0.50125470514429071, 0.057590508703896384}, {-0.064541008252984977, 0.44727397728786161},
                     {0.33635983121246799, 0.085823308197721701}}}});
    return out;
}

// The savings of single grades do not simply add where components interact. In the L27 study A1,
// B1 and C1 save 4.05 + 3.41 + 1.38 = 8.84 alone but 5.82 together, as A×B and A×C are each
// reduced by both of their components.
TEST(Tolerance, StudiesWithAnErrorInteractionsAndATwoLevelComponentAgainstR)
{
    for (const StudyCase& c : StudiesAgainstR()) {
        SCOPED_TRACE(c.name);
        const Design& d = c.built.design;
        const ToleranceAnalysis a = ToleranceAnalysisOf(d, c.built.output);
        ASSERT_TRUE(a.ok()) << qPrintable(a.refusal);
        ExpectClose(c.r.mean, a.mean, "mean");
        ExpectClose(c.r.ST, a.ST, "S_T");
        ExpectClose(c.r.variance, a.variance, "variance");
        ASSERT_EQ(a.parts.size(), c.r.parts.size());
        for (size_t i = 0; i < a.parts.size(); ++i) {
            EXPECT_EQ(a.parts[i].label, QString::fromUtf8(c.r.parts[i].first));
            // Held to an absolute 1e-12, tighter than ExpectClose, because some quadratic parts
            // are as small as 6e-08.
            EXPECT_NEAR(a.parts[i].S, c.r.parts[i].second, 1e-12) << qPrintable(a.parts[i].label);
            EXPECT_NEAR(a.parts[i].share, c.r.parts[i].second / c.r.ST * 100, 1e-9) << qPrintable(a.parts[i].label);
        }
        ExpectClose(c.r.lossNow, *ToleranceLossOf(c.loss.kind, a.mean, a.variance, c.loss.target, c.loss.delta0, c.loss.a0),
                    "loss now");
        const auto effects = GradeEffectsOf(a, d, c.loss, c.grades);
        // The sizes must match before the loop, which indexes the expected savings by the effects'
        // positions.
        ASSERT_EQ(effects.size(), c.r.saved.size());
        for (size_t i = 0; i < effects.size(); ++i) ExpectClose(c.r.saved[i], effects[i].lossSaved, effects[i].symbol + " saved");
        const GradeChoice best = LeastCostGrades(a, d, c.loss, c.grades);
        EXPECT_EQ(best.grades, c.r.best);
        ExpectClose(c.r.bestLoss, best.loss, "least loss");
        ExpectClose(c.r.bestCost, best.cost, "its cost");
        ExpectClose(c.r.saving, best.savingPerUnit(), "saving a unit");
        ExpectClose(c.r.factory, *FactoryToleranceOf(c.loss.kind, c.loss.delta0, c.loss.a0, c.aFactory), "factory");
        for (size_t f = 0; f < d.factors.size(); ++f) {
            const auto b = SlopeOf(d, c.built.output, int(f), c.built.levels[f]);
            ASSERT_TRUE(b);
            ExpectClose(c.r.slopes[f].first, *b, d.factors[f].symbol + " slope");
            ExpectClose(c.r.slopes[f].second, *ComponentToleranceOf(c.loss.delta0, c.loss.a0, c.aComponent[f], *b),
                        d.factors[f].symbol + " tolerance");
        }
    }
}

TEST(Tolerance, RefusesWhatItCannotTake)
{
    Built c = L9Circuit();
    // Nine equal outputs have no variation, and with S_T = 0 no share of it can be formed.
    Responses flat = OneValueARun(std::vector<double>(9, 4.2));
    EXPECT_FALSE(ToleranceAnalysisOf(c.design, flat).ok());
    Design four = c.design;
    // Only the declared number of levels changes, so the refusal must come from that number.
    four.factors[0].levels = 4;
    EXPECT_FALSE(ToleranceAnalysisOf(four, c.output).ok());
    struct Case {
        ToleranceGrade grade;
        bool refused;
    };
    // A ratio must be above 0 and at most 1, and a cost may be 0 but not negative. The ratio of
    // exactly 1 is the accepted edge.
    const Case cases[] = {{{"x", 0, 1}, true},  {{"x", 1.2, 1}, true}, {{"x", -0.5, 1}, true},
                          {{"x", 0.5, -1}, true}, {{"x", 1, 0}, false}, {{"x", 0.01, 0}, false}};
    for (const Case& g : cases) EXPECT_EQ(!GradeRefusal("A", g.grade).isEmpty(), g.refused) << g.grade.ratio << " " << g.grade.cost;
    const ToleranceAnalysis a = ToleranceAnalysisOf(c.design, c.output);
    // The analysis is a good one here, so the refusal comes from Δ0 = 0, by whose square the loss
    // divides.
    EXPECT_FALSE(LeastCostGrades(a, c.design, {LossKind::Nominal, 10, 0, 2000}, CircuitGrades()).refusal.isEmpty());
}

TEST(Tolerance, ACancelledSearchSaysSo)
{
    const Built c = L9Circuit();
    const ToleranceAnalysis a = ToleranceAnalysisOf(c.design, c.output);
    // Twelve grades a component: 13^4 = 28,561 sets, asked now and then.
    std::vector<std::vector<ToleranceGrade>> many(4);
    // Ratios 1/13 to 12/13 and costs 1 to 12 all pass the grade rules, so nothing but the callback
    // can end the search early.
    for (auto& g : many)
        for (int i = 1; i <= 12; ++i) g.push_back({QString::number(i), i / 13.0, double(i)});
    int asked = 0;
    // The callback returns true to go on and false to stop. It agrees once and stops the search on
    // its second call, so the search has to ask at least twice for this test to hold.
    const GradeChoice cut = LeastCostGrades(a, c.design, {LossKind::Nominal, 10, 1, 2000}, many, [&](double) {
        return ++asked < 2;
    });
    EXPECT_TRUE(cut.cancelled);
    EXPECT_LT(cut.evaluated, cut.combinations);
}

} // namespace
