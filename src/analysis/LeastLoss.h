#pragma once
// The levels of least total loss. Each characteristic's loss is a function of its predictions
// (η or Ω, and the mean), and each prediction a sum of a constant, an effect of every
// factor's level and an effect of every interaction's pair of levels (AdditiveQuantity): the
// effects are read once, and a set's loss is then a few additions and an exponential a
// characteristic.
//
// Up to kMostExhaustive combinations every one is evaluated. Beyond, a branch and bound: the
// factors are fixed one at a time (the one whose level moves the least loss most first, each
// level in the order of its bound), and a partial set is dropped where a lower bound of every
// completion's loss exceeds the best loss found. The bound is the sum of each characteristic's
// least over the box its predictions can reach: each prediction's range is what the factors
// fixed give plus, for each factor left, its least and largest effect (an interaction left, its
// least and largest cell). Over that box
//   k·10^(−η/10)                  is least at the largest η;
//   A0·p(Ω)                       at the least Ω (p rises with Ω);
//   the expected loss of 望目       E[w(y − m)], y ~ N(μ, μ²·10^(−η/10)), w(d) = k₋d² below m and
//                                 k₊d² above, rises with σ, so it is at least its value at the
//                                 largest η, and w ≥ min(k₋, k₊)·d² makes that at least
//                                 min(k₋, k₊)·[μ²·t + (μ − m)²], t = 10^(−η_max/10), a parabola
//                                 in μ whose least on [μ_lo, μ_hi] is at m/(1 + t) clamped.
// The search ends when no partial set is left whose bound is below the best: that best is
// proved the least. Beyond kMostSearched combinations it stops after that many sets and
// partial sets visited, and where it stops (or is cancelled) the best found is returned with
// the least bound left: no set's loss is below it.
//
// A continuous adjustment factor (LossAdjustment) is not searched: for each set of the others
// it is put where the characteristic it adjusts meets its target, interpolated between the two
// levels whose predictions bracket it as InterpolatedLevelOf does (Loss.h), and every
// prediction there is the same interpolation of those two levels' predictions. Where no two
// levels bracket the target (or the levels are no numbers) it is put at the level whose
// prediction lies nearest the target, and the characteristic is not adjusted there.
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/Loss.h"

namespace analysis {

// A prediction at a level set (a level 1.. of each factor, by index) as a sum.
struct AdditiveQuantity {
    double constant = 0;
    std::vector<std::vector<double>> effects;  // [factor][level − 1]
    struct Pair {
        size_t first = 0, second = 0;            // the two factors
        std::vector<std::vector<double>> cells;  // [first's level − 1][second's level − 1]
    };
    std::vector<Pair> pairs;
    double At(const std::vector<int>& levels) const;
};

// Predictions read off as sums: `predict` gives `count` predictions at a level set of the
// factors (`counts` their levels; none where it has none), which are sums of a constant, an
// effect of each factor's level and an effect of each of `pairs`' two levels. The constant is
// the prediction at every factor's first level, a factor's effect what its level moved alone
// adds to that, a pair's cell what its two levels moved together add beyond their own effects.
// None where a prediction is missing.
std::optional<std::vector<AdditiveQuantity>> AdditiveQuantitiesOf(
    const std::vector<int>& counts, const std::vector<std::pair<size_t, size_t>>& pairs, size_t count,
    const std::function<std::optional<std::vector<double>>(const std::vector<int>&)>& predict);

// The loss of one characteristic from its predictions.
struct LossTerm {
    enum class Form {
        Spread,   // coefficient·10^(−η/10)
        Nominal,  // NormalLoss(kLow, kHigh, μ, |μ|·10^(−η/20), target)
        Percent   // coefficient·p/100, p = 100/(1 + 10^(−Ω/10)), `eta` holding Ω
    };
    Form form = Form::Spread;
    double coefficient = 0;
    double kLow = 0, kHigh = 0, target = 0;
    AdditiveQuantity eta;   // η, or Ω
    AdditiveQuantity mean;  // μ (Nominal)
};
// The term's loss at its predictions.
double TermLoss(const LossTerm& t, double eta, double mean);

// The factor set by the adjustment: the last factor of the quantities, not searched.
struct LossAdjustment {
    size_t term = 0;            // the characteristic it adjusts
    AdditiveQuantity adjusted;  // the prediction it brings to the target (the mean, β)
    double target = 0;
    std::vector<double> values;  // its level values; empty where they are no numbers
    // The term's loss once adjusted: adjustedCoefficient·10^(−η/10).
    double adjustedCoefficient = 0;
};

// Every combination up to this many; beyond, the branch and bound.
inline constexpr double kMostExhaustive = 100000;
// The combinations the branch and bound searches to the end; beyond, it stops after visiting
// as many sets and partial sets.
inline constexpr double kMostSearched = 1e8;

struct LeastLossProblem {
    std::vector<int> counts;  // each factor's levels, the adjustment factor's last
    std::vector<LossTerm> terms;
    std::optional<LossAdjustment> adjustment;
    double exhaustiveUpTo = kMostExhaustive;
    double searchedUpTo = kMostSearched;
};

enum class SearchMethod { Exhaustive, BranchAndBound };
// "全組合せ", "分枝限定法".
QString SearchMethodName(SearchMethod m);

// Where the adjustment put its factor: between `lower` and `upper` at `weight` (0 at lower, 1
// at upper) where it meets the target; else at `lower` = `upper`, the level nearest it.
struct AdjustedLevel {
    bool reached = false;
    int lower = 0, upper = 0;
    double weight = 0;
};

struct LevelSearch {
    std::vector<int> levels;  // the searched factors' best (1..); empty when none has a loss
    std::optional<double> loss;
    std::optional<AdjustedLevel> adjusted;
    SearchMethod method = SearchMethod::Exhaustive;
    double combinations = 0;
    long long evaluated = 0;  // the sets whose loss was computed
    bool cancelled = false;
    // Whether the loss is the least of every set; where not (cancelled, or stopped beyond
    // kMostSearched), no set's loss is below `lowerBound`.
    bool proved = false;
    std::optional<double> lowerBound;
};
// The levels of least total loss of the terms, the first of equals in the order the last
// factor turns fastest. `progress` (0..1, the share of the sets decided) is called now and
// then and returns false to cancel; `cancel` cancels too.
LevelSearch LeastLossLevels(const LeastLossProblem& p, const std::function<bool(double)>& progress = {},
                            const std::atomic<bool>* cancel = nullptr);

} // namespace analysis
