// The search for the levels of least loss: R's exhaustive search over expand.grid
// (tools/loss_reference.R), and the branch and bound against every set's loss written again
// here (the adjustment factor put by InterpolatedLevelOf, or at the level nearest the target)
// on seeded random studies, cancelled, stopped, and the predictions read off as sums.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>

#include "analysis/LeastLoss.h"

namespace {

using namespace analysis;

AdditiveQuantity Flat(const std::vector<int>& counts, double constant = 0)
{
    AdditiveQuantity q;
    q.constant = constant;
    for (int c : counts) q.effects.emplace_back(size_t(c), 0.0);
    return q;
}

double Ratio(double eta) { return std::pow(10.0, -eta / 10); }

// A term's loss by its formula.
double FormulaLoss(const LossTerm& t, double eta, double mean)
{
    switch (t.form) {
    case LossTerm::Form::Spread: return t.coefficient * Ratio(eta);
    case LossTerm::Form::Percent: return t.coefficient / (1 + Ratio(eta));
    case LossTerm::Form::Nominal: return NormalLoss(t.kLow, t.kHigh, mean, std::abs(mean) * std::sqrt(Ratio(eta)), t.target);
    }
    return 0;
}

// The loss of a set of the searched factors, the adjustment factor put where the adjusted
// prediction meets the target (InterpolatedLevelOf), else at the level nearest it.
double SetLoss(const LeastLossProblem& p, const std::vector<int>& levels)
{
    if (!p.adjustment) {
        double loss = 0;
        for (const LossTerm& t : p.terms) loss += FormulaLoss(t, t.eta.At(levels), t.mean.effects.empty() ? 0 : t.mean.At(levels));
        return loss;
    }
    const LossAdjustment& a = *p.adjustment;
    std::vector<int> full = levels;
    full.push_back(1);
    const auto at = [&](const AdditiveQuantity& q, int h) {
        full.back() = h;
        return q.effects.empty() ? 0.0 : q.At(full);
    };
    std::vector<double> predictions;
    for (int h = 1; h <= p.counts.back(); ++h) predictions.push_back(at(a.adjusted, h));
    const std::optional<InterpolatedLevel> l = a.values.empty() ? std::nullopt : InterpolatedLevelOf(a.values, predictions, a.target);
    double loss = 0;
    if (l) {
        const double w = l->lower == l->upper ? 0 : (l->value - l->lowerValue) / (l->upperValue - l->lowerValue);
        const auto between = [&](const AdditiveQuantity& q) { return at(q, l->lower) + w * (at(q, l->upper) - at(q, l->lower)); };
        for (size_t t = 0; t < p.terms.size(); ++t) {
            const LossTerm& term = p.terms[t];
            loss += t == a.term ? a.adjustedCoefficient * Ratio(between(term.eta)) : FormulaLoss(term, between(term.eta), between(term.mean));
        }
        return loss;
    }
    int nearest = 1;
    for (int h = 2; h <= p.counts.back(); ++h)
        if (std::abs(predictions[size_t(h - 1)] - a.target) < std::abs(predictions[size_t(nearest - 1)] - a.target)) nearest = h;
    for (const LossTerm& term : p.terms) loss += FormulaLoss(term, at(term.eta, nearest), at(term.mean, nearest));
    return loss;
}

struct Least {
    std::vector<int> levels;
    double loss = INFINITY;
    long long sets = 0;
};
// Every set of the searched factors.
Least EverySet(const LeastLossProblem& p)
{
    Least best;
    const size_t n = p.counts.size() - (p.adjustment ? 1 : 0);
    std::vector<int> levels(n, 1);
    for (;;) {
        const double loss = SetLoss(p, levels);
        ++best.sets;
        if (std::isfinite(loss) && loss < best.loss) best = {levels, loss, best.sets};
        size_t f = n;
        while (f > 0 && ++levels[f - 1] > p.counts[f - 1]) levels[--f] = 1;
        if (f == 0) return best;
    }
}

// R's loss over 3 × 3 × 2 × 4 levels, (Σ t − 4.63)² + 0.3·[A2 and D2] + 0.01·B, as three
// characteristics: a 望目 of k 1 whose η is so large that its spread costs nothing, and two
// whose 10^(−η/10) is B's level and 1 at A2 D2 (else 10^−100).
LeastLossProblem GridProblem()
{
    LeastLossProblem p;
    p.counts = {3, 3, 2, 4};
    LossTerm nominal;
    nominal.form = LossTerm::Form::Nominal;
    nominal.kLow = nominal.kHigh = 1;
    nominal.target = 4.63;
    nominal.eta = Flat(p.counts, 1000);
    nominal.mean = Flat(p.counts);
    nominal.mean.effects = {{3.1, 1.2, 2.4}, {0.5, 0.9, 0.2}, {1.1, 0.7}, {2.0, 1.4, 1.6, 2.3}};
    LossTerm byB;
    byB.coefficient = 0.01;
    byB.eta = Flat(p.counts);
    for (int b = 1; b <= 3; ++b) byB.eta.effects[1][size_t(b - 1)] = -10 * std::log10(double(b));
    LossTerm pair;
    pair.coefficient = 0.3;
    pair.eta = Flat(p.counts);
    std::vector<std::vector<double>> cells(3, std::vector<double>(4, 1000));
    cells[1][1] = 0;
    pair.eta.pairs.push_back({0, 3, cells});
    p.terms = {nominal, byB, pair};
    return p;
}

TEST(LeastLoss, EveryCombinationAndTheBranchAndBoundAgainstR)
{
    LeastLossProblem p = GridProblem();
    const LevelSearch all = LeastLossLevels(p);
    EXPECT_EQ(all.method, SearchMethod::Exhaustive);
    EXPECT_EQ(SearchMethodName(all.method).toStdString(), "全組合せ");
    EXPECT_EQ(all.evaluated, 72);
    EXPECT_EQ(all.levels, (std::vector<int>{2, 1, 2, 4}));
    ASSERT_TRUE(all.loss);
    EXPECT_NEAR(*all.loss, 0.014899999999999917, 1e-12);
    EXPECT_TRUE(all.proved);
    EXPECT_FALSE(all.cancelled);
    p.exhaustiveUpTo = 0;
    const LevelSearch bound = LeastLossLevels(p);
    EXPECT_EQ(bound.method, SearchMethod::BranchAndBound);
    EXPECT_EQ(SearchMethodName(bound.method).toStdString(), "分枝限定法");
    EXPECT_EQ(bound.levels, all.levels);
    EXPECT_TRUE(bound.proved);
    EXPECT_LT(bound.evaluated, 72);
    // A set without a loss is passed over: A2 with D4 has none; R's next best is A3 B3 C2 D2.
    for (double upTo : {kMostExhaustive, 0.0}) {
        LeastLossProblem skipped = GridProblem();
        skipped.exhaustiveUpTo = upTo;
        skipped.terms[2].eta.pairs[0].cells[1][3] = NAN;
        const LevelSearch s = LeastLossLevels(skipped);
        EXPECT_EQ(s.levels, (std::vector<int>{3, 3, 2, 2})) << upTo;
        ASSERT_TRUE(s.loss);
        EXPECT_NEAR(*s.loss, 0.0349, 1e-12);
    }
}

// A random study: 3 to 6 searched factors of 2 to 4 levels, an interaction or two, one to
// three characteristics of every form (望目 with equal or different sides), and perhaps an
// adjustment factor (its values numbers or not, out of their order) of a 望目 or 動特性.
// With `counts`, those factors and no adjustment factor.
LeastLossProblem RandomProblem(std::mt19937& g, const std::vector<int>& counts = {})
{
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); };
    const auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    LeastLossProblem p;
    p.counts = counts;
    for (int f = counts.empty() ? pick(3, 6) : 0; f > 0; --f) p.counts.push_back(pick(2, 4));
    const bool adjust = counts.empty() && pick(0, 2) > 0;
    if (adjust) p.counts.push_back(pick(2, 4));
    std::vector<std::pair<size_t, size_t>> pairs;
    for (int k = pick(0, 2); k > 0; --k) {
        const size_t a = size_t(pick(0, int(p.counts.size()) - 1)), b = size_t(pick(0, int(p.counts.size()) - 1));
        if (a != b) pairs.emplace_back(a, b);
    }
    const auto quantity = [&](double constant, double spread) {
        AdditiveQuantity q = Flat(p.counts, constant);
        for (auto& f : q.effects)
            for (double& e : f) e = uniform(-spread, spread);
        for (const auto& [a, b] : pairs) {
            AdditiveQuantity::Pair pair{a, b, std::vector<std::vector<double>>(size_t(p.counts[a]), std::vector<double>(size_t(p.counts[b])))};
            for (auto& row : pair.cells)
                for (double& c : row) c = uniform(-spread / 2, spread / 2);
            q.pairs.push_back(pair);
        }
        return q;
    };
    for (int t = pick(1, 3); t > 0; --t) {
        LossTerm term;
        const int form = pick(0, 3);
        term.eta = form == 3 ? quantity(-8, 6) : quantity(20, 4);
        if (form == 0) {
            term.coefficient = uniform(1, 50);
        } else if (form == 3) {
            term.form = LossTerm::Form::Percent;
            term.coefficient = uniform(10, 100);
        } else {
            term.form = LossTerm::Form::Nominal;
            term.kLow = uniform(1, 20);
            term.kHigh = form == 1 ? term.kLow : uniform(1, 20);
            term.target = uniform(8, 12);
            term.mean = quantity(10, 1.5);
        }
        p.terms.push_back(term);
    }
    if (adjust) {
        LossAdjustment a;
        a.term = size_t(pick(0, int(p.terms.size()) - 1));
        LossTerm& term = p.terms[a.term];
        a.adjusted = term.form == LossTerm::Form::Nominal ? term.mean : quantity(2, 0.5);
        for (double& e : a.adjusted.effects.back()) e = uniform(-3, 3);
        a.target = term.form == LossTerm::Form::Nominal ? term.target : uniform(1.5, 2.5);
        a.adjustedCoefficient = term.form == LossTerm::Form::Nominal ? (term.kLow + term.kHigh) / 2 * a.target * a.target : term.coefficient;
        if (term.form == LossTerm::Form::Percent) {
            term.form = LossTerm::Form::Spread;
            term.eta = quantity(20, 4);
        }
        if (pick(0, 3) > 0)
            for (int h = 0; h < p.counts.back(); ++h) a.values.push_back(double(pick(0, 2000)) / 10);
        p.adjustment = a;
    }
    return p;
}

TEST(LeastLoss, TheBranchAndBoundFindsEverySetsLeastOnRandomStudies)
{
    std::mt19937 g(20261218);
    int pruned = 0, adjusted = 0, interpolated = 0;
    for (int study = 0; study < 400; ++study) {
        LeastLossProblem p = RandomProblem(g);
        const Least truth = EverySet(p);
        ASSERT_TRUE(std::isfinite(truth.loss)) << study;
        for (double upTo : {kMostExhaustive, 0.0}) {
            p.exhaustiveUpTo = upTo;
            const LevelSearch s = LeastLossLevels(p);
            ASSERT_TRUE(s.loss) << study;
            EXPECT_TRUE(s.proved) << study;
            EXPECT_NEAR(*s.loss, truth.loss, 1e-9 * truth.loss) << study << " " << upTo;
            // The levels found cost the least (the first of equals where two cost the same).
            EXPECT_NEAR(SetLoss(p, s.levels), truth.loss, 1e-9 * truth.loss) << study;
            if (s.levels != truth.levels) {
                EXPECT_NEAR(SetLoss(p, truth.levels), SetLoss(p, s.levels), 1e-12 * truth.loss) << study;
            }
            if (upTo == 0 && double(s.evaluated) < s.combinations) ++pruned;
            if (p.adjustment && upTo == 0) {
                ++adjusted;
                ASSERT_TRUE(s.adjusted);
                interpolated += s.adjusted->reached && s.adjusted->lower != s.adjusted->upper;
            }
        }
    }
    // The bound drops sets in most studies; the adjustment meets its target in many.
    EXPECT_GT(pruned, 200);
    EXPECT_GT(adjusted, 100);
    EXPECT_GT(interpolated, 30);
}

TEST(LeastLoss, AManyFactorStudyIsProvedWithoutVisitingEverySet)
{
    // 3^14 sets: each characteristic's 望目 depends on one factor and a 望小 on all of them,
    // whose best levels differ.
    LeastLossProblem p;
    p.counts.assign(14, 3);
    for (size_t f = 0; f < 14; ++f) {
        LossTerm t;
        t.form = LossTerm::Form::Nominal;
        t.kLow = t.kHigh = double(f + 1);
        t.target = double(1 + f % 3);
        t.eta = Flat(p.counts, 1000);
        t.mean = Flat(p.counts);
        t.mean.effects[f] = {1, 2, 3};
        p.terms.push_back(t);
    }
    LossTerm smaller;
    smaller.coefficient = 1;
    smaller.eta = Flat(p.counts, 10);
    for (auto& e : smaller.eta.effects) e = {0, 0.3, 0.1};
    p.terms.push_back(smaller);
    const LevelSearch s = LeastLossLevels(p);
    EXPECT_EQ(s.method, SearchMethod::BranchAndBound);
    EXPECT_TRUE(s.proved);
    EXPECT_EQ(s.combinations, std::pow(3.0, 14));
    EXPECT_LT(double(s.evaluated), s.combinations / 100);
    // The 望目 terms pull each factor to its target; the 望小 pulls every factor to level 2,
    // which only the factors of small k follow.
    ASSERT_TRUE(s.loss);
    EXPECT_NEAR(*s.loss, SetLoss(p, s.levels), 1e-9 * *s.loss);
    std::vector<int> each = s.levels;
    for (size_t f = 0; f < 14; ++f)
        for (int l = 1; l <= 3; ++l) {
            each[f] = l;
            EXPECT_GE(SetLoss(p, each), *s.loss * (1 - 1e-12)) << f << " " << l;
            each[f] = s.levels[f];
        }
}

TEST(LeastLoss, CancelledOrStoppedItGivesTheBestFoundAndABoundOfTheLeast)
{
    std::mt19937 g(7);
    LeastLossProblem p = RandomProblem(g, std::vector<int>(12, 3));
    p.exhaustiveUpTo = 1e12;
    const Least truth = EverySet(p);
    // Cancelled from the progress, which grows.
    double last = -1;
    bool grew = true;
    const LevelSearch byProgress = LeastLossLevels(p, [&](double done) {
        grew = grew && done >= last;
        last = done;
        return done < 0.3;
    });
    EXPECT_TRUE(byProgress.cancelled);
    EXPECT_FALSE(byProgress.proved);
    EXPECT_TRUE(grew);
    ASSERT_TRUE(byProgress.loss && byProgress.lowerBound);
    EXPECT_GE(*byProgress.loss, truth.loss * (1 - 1e-12));
    EXPECT_LE(*byProgress.lowerBound, truth.loss * (1 + 1e-12));
    EXPECT_NEAR(SetLoss(p, byProgress.levels), *byProgress.loss, 1e-9 * *byProgress.loss);
    // Cancelled by the flag before it starts: nothing found, the bound of every set.
    std::atomic<bool> cancel{true};
    const LevelSearch flagged = LeastLossLevels(p, {}, &cancel);
    EXPECT_TRUE(flagged.cancelled);
    EXPECT_LT(flagged.evaluated, 5000);
    if (flagged.lowerBound) {
        EXPECT_LE(*flagged.lowerBound, truth.loss * (1 + 1e-12));
    }
    // Beyond the sets it searches to the end, the branch and bound stops: not cancelled, the
    // least not proved, its bound below the least.
    p.exhaustiveUpTo = 0;
    p.searchedUpTo = 1000;
    const LevelSearch stopped = LeastLossLevels(p);
    EXPECT_FALSE(stopped.cancelled);
    if (!stopped.proved) {
        ASSERT_TRUE(stopped.lowerBound);
        EXPECT_LE(*stopped.lowerBound, truth.loss * (1 + 1e-12));
        if (stopped.loss) {
            EXPECT_GE(*stopped.loss, truth.loss * (1 - 1e-12));
        }
    } else {
        EXPECT_NEAR(*stopped.loss, truth.loss, 1e-9 * truth.loss);
    }
}

TEST(LeastLoss, PredictionsReadOffAsSums)
{
    std::mt19937 g(3);
    const std::vector<int> counts = {2, 3, 4, 3};
    const std::vector<std::pair<size_t, size_t>> pairs = {{0, 2}, {3, 1}};
    // Two predictions of a constant, effects and the two interactions' cells, drawn at random.
    std::vector<AdditiveQuantity> truth(2);
    for (AdditiveQuantity& q : truth) {
        q = Flat(counts, std::uniform_real_distribution<double>(-5, 5)(g));
        for (auto& f : q.effects)
            for (double& e : f) e = std::uniform_real_distribution<double>(-3, 3)(g);
        for (const auto& [a, b] : pairs) {
            AdditiveQuantity::Pair pair{a, b, std::vector<std::vector<double>>(size_t(counts[a]), std::vector<double>(size_t(counts[b])))};
            for (auto& row : pair.cells)
                for (double& c : row) c = std::uniform_real_distribution<double>(-1, 1)(g);
            q.pairs.push_back(pair);
        }
    }
    int asked = 0;
    const auto predict = [&](const std::vector<int>& l) -> std::optional<std::vector<double>> {
        ++asked;
        return std::vector<double>{truth[0].At(l), truth[1].At(l)};
    };
    const std::optional<std::vector<AdditiveQuantity>> read = AdditiveQuantitiesOf(counts, pairs, 2, predict);
    ASSERT_TRUE(read);
    // Once at the first levels, once a level moved alone, once a cell beyond the first levels.
    EXPECT_EQ(asked, 1 + (1 + 2 + 3 + 2) + (1 * 3 + 2 * 2));
    std::vector<int> l(4, 1);
    for (l[0] = 1; l[0] <= 2; ++l[0])
        for (l[1] = 1; l[1] <= 3; ++l[1])
            for (l[2] = 1; l[2] <= 4; ++l[2])
                for (l[3] = 1; l[3] <= 3; ++l[3])
                    for (size_t q = 0; q < 2; ++q) EXPECT_NEAR((*read)[q].At(l), truth[q].At(l), 1e-12);
    // A prediction missing: none.
    EXPECT_FALSE(AdditiveQuantitiesOf(counts, pairs, 2, [&](const std::vector<int>& at) -> std::optional<std::vector<double>> {
        if (at[2] == 4) return std::nullopt;
        return predict(at);
    }));
}

} // namespace
