// The levels of least total loss: every combination, or a branch and bound whose bounds prove
// its best the least.
#include "analysis/LeastLoss.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "analysis/Classified.h"

namespace analysis {

// Levels count from 1 while the tables count from 0, hence the − 1. The set needs an entry for
// each factor; a factor left at level 1 adds nothing where the tables came from
// AdditiveQuantitiesOf.
double AdditiveQuantity::At(const std::vector<int>& levels) const
{
    double v = constant;
    for (size_t f = 0; f < effects.size(); ++f) v += effects[f][size_t(levels[f] - 1)];
    for (const Pair& p : pairs) v += p.cells[size_t(levels[p.first] - 1)][size_t(levels[p.second] - 1)];
    return v;
}

// Reads the base, then each other level moved alone, then each pair of other levels moved
// together. With counts {2, 3} and one pair that is 1 + (1 + 2) + 1·2 = 6 calls of `predict`.
std::optional<std::vector<AdditiveQuantity>> AdditiveQuantitiesOf(
    const std::vector<int>& counts, const std::vector<std::pair<size_t, size_t>>& pairs, size_t count,
    const std::function<std::optional<std::vector<double>>(const std::vector<int>&)>& predict)
{
    std::vector<int> at(counts.size(), 1);
    const auto read = [&]() -> std::optional<std::vector<double>> {
        std::optional<std::vector<double>> v = predict(at);
        // A vector of the wrong length counts as no prediction, so the indexing by q below stays
        // in range.
        if (v && v->size() != count) v.reset();
        return v;
    };
    const std::optional<std::vector<double>> base = read();
    if (!base) return std::nullopt;
    std::vector<AdditiveQuantity> out(count);
    for (size_t q = 0; q < count; ++q) {
        out[q].constant = (*base)[q];
        // The entry of level 1 stays 0, since its effect is already in the constant.
        for (int c : counts) out[q].effects.emplace_back(size_t(std::max(c, 0)), 0.0);
    }
    for (size_t f = 0; f < counts.size(); ++f)
        for (int l = 2; l <= counts[f]; ++l) {
            at[f] = l;
            const std::optional<std::vector<double>> v = read();
            // Put back before the next reading, so that each reading moves one factor away from
            // the base.
            at[f] = 1;
            if (!v) return std::nullopt;
            for (size_t q = 0; q < count; ++q) out[q].effects[f][size_t(l - 1)] = (*v)[q] - (*base)[q];
        }
    for (const auto& [a, b] : pairs) {
        // Such a pair is skipped, not refused: the result may hold fewer pairs than were asked
        // for, and an index into the one list need not match the other.
        if (a >= counts.size() || b >= counts.size() || a == b) continue;
        // The first row and column are never written: with either factor at level 1 there is
        // nothing beyond the single effects.
        const std::vector<std::vector<double>> zero(static_cast<size_t>(counts[a]), std::vector<double>(static_cast<size_t>(counts[b]), 0.0));
        std::vector<std::vector<std::vector<double>>> cells(count, zero);
        for (int la = 2; la <= counts[a]; ++la)
            for (int lb = 2; lb <= counts[b]; ++lb) {
                at[a] = la;
                at[b] = lb;
                const std::optional<std::vector<double>> v = read();
                at[a] = at[b] = 1;
                if (!v) return std::nullopt;
                // With a base of 10, 12 for a alone, 13 for b alone and 16 for both, the cell is
                // 16 − 2 − 3 − 10 = 1. The effects must be complete before this loop.
                for (size_t q = 0; q < count; ++q)
                    cells[q][size_t(la - 1)][size_t(lb - 1)] = (*v)[q] - out[q].effects[a][size_t(la - 1)] -
                                                               out[q].effects[b][size_t(lb - 1)] - (*base)[q];
            }
        for (size_t q = 0; q < count; ++q) out[q].pairs.push_back({a, b, std::move(cells[q])});
    }
    return out;
}

namespace {

// 10^(−η/10).
double Ratio(double eta) { return std::exp(-eta * (std::log(10.0) / 10)); }

} // namespace

// `eta` holds Ω for Percent, and `mean` is read for Nominal alone, so callers pass 0 where a term
// has none.
double TermLoss(const LossTerm& t, double eta, double mean)
{
    switch (t.form) {
    case LossTerm::Form::Spread: return t.coefficient * Ratio(eta);
    case LossTerm::Form::Percent: return t.coefficient * ShareOfOmega(eta);
    // The root turns the variance ratio into a standard deviation: η = 20 gives a ratio of 0.01,
    // so μ = 50 has σ = 50·0.1 = 5.
    case LossTerm::Form::Nominal: return NormalLoss(t.kLow, t.kHigh, mean, std::abs(mean) * std::sqrt(Ratio(eta)), t.target);
    }
    return 0;
}

QString SearchMethodName(SearchMethod m)
{
    return m == SearchMethod::Exhaustive ? QStringLiteral("全組合せ") : QStringLiteral("分枝限定法");
}

namespace {

// Stands for "none yet" in the running minima; std::isfinite tells later whether a value was
// found.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The least of a term's loss over the box of its predictions: η (or Ω) in [etaLo, etaHi], μ in
// [meanLo, meanHi].
double TermBound(const LossTerm& t, double etaLo, double etaHi, double meanLo, double meanHi)
{
    // Each form takes the end of the η range where its loss is lowest. That holds for coefficients
    // that are not negative, and the search relies on it when it drops a node.
    switch (t.form) {
    case LossTerm::Form::Spread: return t.coefficient * Ratio(etaHi);
    case LossTerm::Form::Percent: return t.coefficient * ShareOfOmega(etaLo);
    case LossTerm::Form::Nominal: {
        const double r = Ratio(etaHi);
        // With a target of 100 and r = 0.25 the parabola is lowest at 80. If the mean can reach
        // only [90, 110], 90 is taken, giving 8100·0.25 + 100 = 2125 times the smaller k.
        const double mu = std::clamp(t.target / (1 + r), meanLo, meanHi);
        return std::min(t.kLow, t.kHigh) * (mu * mu * r + (mu - t.target) * (mu - t.target));
    }
    }
    return 0;
}

// One search, run once. Run chooses the method, builds the tables and starts Visit at depth 0.
// Visit lets Children extend the sums by one factor, drops or descends, and hands complete sets to
// Leaf, which keeps the best. The problem and the callback are held by reference and must outlive
// the object.
class Searcher {
public:
    Searcher(const LeastLossProblem& p, const std::function<bool(double)>& progress, const std::atomic<bool>* cancel)
        : p_(p), progress_(progress), cancel_(cancel)
    {
    }
    LevelSearch Run();

private:
    // The quantities as slots: each term's η (or Ω) and mean, the adjusted prediction.
    void Slots();
    // The least and largest of a factor's effects, or an interaction's cells, on each slot.
    void Ranges();
    // The factors searched, the one that moves the bound most first.
    void Order();
    void Tables();
    double Bound(const double* values, size_t depth) const;
    void Visit(size_t depth);
    // The children of a node: their values, and their order of visit.
    void Children(size_t depth);
    void Leaf(const double* values);
    double LossAt(const double* values);
    bool Stop();
    void Pending(size_t depth, size_t from);

    const LeastLossProblem& p_;
    const std::function<bool(double)>& progress_;
    const std::atomic<bool>* cancel_;
    // Set in Run before Order and Children, which both read it.
    bool prune_ = false;
    size_t n_ = 0;  // the factors searched
    size_t slots_ = 0;
    // Points into the problem, one entry a slot; nothing is owned here.
    std::vector<const AdditiveQuantity*> quantity_;
    // One entry a term, in the order of the terms; −1 in meanSlot_ marks a term without a mean.
    std::vector<int> etaSlot_, meanSlot_;
    int adjustedSlot_ = -1;
    // A factor's (or the adjustment factor's) least and largest effect on each slot, and an
    // interaction's least and largest cell: [factor][slot], [slot][pair].
    std::vector<std::vector<double>> factorLo_, factorHi_, pairLo_, pairHi_;
    // Inverse maps: order_ gives the factor at a depth, position_ the depth of a factor. The
    // adjustment factor has position n_, after every searched depth.
    std::vector<size_t> order_, position_;
    // At each depth: the effects of its factor [level][slot]; the interactions it completes
    // with a factor fixed before; what is left after it (the depths below, the adjustment
    // factor, the interactions not complete), [slot]; the sets below one of its nodes.
    struct Link {
        // `other` is the index of the factor already fixed, whose level is read from x_.
        // `otherFirst` tells whether that level picks the row of the cells or the column.
        size_t slot = 0, other = 0;
        bool otherFirst = false;
        const std::vector<std::vector<double>>* cells = nullptr;
    };
    // Flat tables: level l (from 0) of slot s is at l·slots_ + s, as in childValues_,
    // adjustEffects_ and scratch_.
    std::vector<std::vector<double>> effects_;
    std::vector<std::vector<Link>> links_;
    std::vector<std::vector<double>> leftLo_, leftHi_;
    std::vector<double> below_;
    // The adjustment factor: its effects [level][slot] and its interactions with factors searched.
    std::vector<double> adjustEffects_;
    std::vector<Link> adjustLinks_;
    // The adjustment factor's level indices in rising order of their values, filled when there is
    // one value a level.
    std::vector<size_t> valueOrder_;
    bool interpolates_ = false;
    // The walk: the levels of every factor, each depth's values [slot] and its children's
    // values [level][slot], bounds and order.
    std::vector<int> x_;
    std::vector<std::vector<double>> values_, childValues_, childBounds_;
    std::vector<std::vector<size_t>> childOrder_;
    // The predictions at each level of the adjustment factor for the set at hand, overwritten by
    // each call of LossAt.
    std::vector<double> scratch_;
    LevelSearch out_;
    std::vector<int> bestLevels_;
    // adjusted_ is where the last LossAt put the factor; Leaf copies it to bestAdjusted_ when that
    // set becomes the best.
    std::optional<AdjustedLevel> bestAdjusted_, adjusted_;
    double best_ = kInfinity;
    // Complete sets decided, whether evaluated or dropped with their node. A double, as the
    // products can be very large.
    double done_ = 0;
    // The least bound among nodes left unsearched, gathered while a stopped search unwinds.
    double pending_ = kInfinity;
    long long visits_ = 0;
    bool stopped_ = false;
};

// A Nominal term takes two slots, the others one. Terms Nominal, Spread with an adjustment give
// etaSlot_ {0, 2}, meanSlot_ {1, −1} and adjustedSlot_ 3.
void Searcher::Slots()
{
    for (const LossTerm& t : p_.terms) {
        etaSlot_.push_back(int(quantity_.size()));
        quantity_.push_back(&t.eta);
        if (t.form == LossTerm::Form::Nominal) {
            meanSlot_.push_back(int(quantity_.size()));
            quantity_.push_back(&t.mean);
        } else {
            meanSlot_.push_back(-1);
        }
    }
    if (p_.adjustment) {
        adjustedSlot_ = int(quantity_.size());
        quantity_.push_back(&p_.adjustment->adjusted);
    }
    slots_ = quantity_.size();
}

void Searcher::Ranges()
{
    // The adjustment factor is included: its level is open at every node, so its range belongs in
    // every bound.
    const size_t factors = p_.counts.size();
    factorLo_.assign(factors, std::vector<double>(slots_, 0));
    factorHi_ = factorLo_;
    pairLo_.assign(slots_, {});
    pairHi_.assign(slots_, {});
    for (size_t s = 0; s < slots_; ++s) {
        const AdditiveQuantity& q = *quantity_[s];
        for (size_t f = 0; f < factors && f < q.effects.size(); ++f) {
            const auto [lo, hi] = std::minmax_element(q.effects[f].begin(), q.effects[f].end());
            // An empty list has no element to read; its range stays 0 to 0.
            if (lo == q.effects[f].end()) continue;
            factorLo_[f][s] = *lo;
            factorHi_[f][s] = *hi;
        }
        for (const AdditiveQuantity::Pair& pair : q.pairs) {
            double lo = kInfinity, hi = -kInfinity;
            for (const auto& row : pair.cells)
                for (double c : row) {
                    lo = std::min(lo, c);
                    hi = std::max(hi, c);
                }
            pairLo_[s].push_back(lo);
            pairHi_[s].push_back(hi);
        }
    }
}

void Searcher::Order()
{
    order_.resize(n_);
    std::iota(order_.begin(), order_.end(), size_t(0));
    // Without pruning the factors keep their own order, so the last one turns fastest.
    if (!prune_) return;
    // Every factor free: the box of each slot.
    std::vector<double> lo(slots_), hi(slots_), at(slots_);
    for (size_t s = 0; s < slots_; ++s) {
        lo[s] = hi[s] = 0;
        for (size_t f = 0; f < p_.counts.size(); ++f) {
            lo[s] += factorLo_[f][s];
            hi[s] += factorHi_[f][s];
        }
        for (size_t k = 0; k < pairLo_[s].size(); ++k) {
            lo[s] += pairLo_[s][k];
            hi[s] += pairHi_[s][k];
        }
    }
    // How far the bound moves as the factor alone takes each of its levels.
    std::vector<double> moves(n_, 0);
    for (size_t f = 0; f < n_; ++f) {
        double least = kInfinity, most = -kInfinity;
        for (int l = 0; l < p_.counts[f]; ++l) {
            double bound = 0;
            for (size_t t = 0; t < p_.terms.size(); ++t) {
                const auto box = [&](int s, bool high) {
                    if (s < 0) return 0.0;
                    const AdditiveQuantity& q = *quantity_[size_t(s)];
                    const double effect = f < q.effects.size() ? q.effects[f][size_t(l)] : 0;
                    // The factor's own range is taken out and its effect at this level put in: an
                    // upper end of 10 with a largest effect of 3 and an effect of 1 becomes 8. Its
                    // interactions keep their whole range. The sum decides the order alone; no set
                    // is dropped on it.
                    return q.constant + effect + (high ? hi[size_t(s)] - factorHi_[f][size_t(s)] : lo[size_t(s)] - factorLo_[f][size_t(s)]);
                };
                bound += TermBound(p_.terms[t], box(etaSlot_[t], false), box(etaSlot_[t], true), box(meanSlot_[t], false),
                                   box(meanSlot_[t], true));
            }
            least = std::min(least, bound);
            most = std::max(most, bound);
        }
        // Infinite or undefined differences become 0, since a NaN would break the ordering
        // std::stable_sort needs.
        moves[f] = std::isfinite(most - least) ? most - least : 0;
    }
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return moves[a] > moves[b]; });
}

void Searcher::Tables()
{
    // Starting everything at n_ gives the adjustment factor its place, as it does not occur in
    // order_.
    position_.assign(p_.counts.size(), n_);
    for (size_t d = 0; d < n_; ++d) position_[order_[d]] = d;
    effects_.assign(n_, {});
    links_.assign(n_, {});
    for (size_t d = 0; d < n_; ++d) {
        const size_t f = order_[d];
        effects_[d].assign(size_t(p_.counts[f]) * slots_, 0);
        for (int l = 0; l < p_.counts[f]; ++l)
            for (size_t s = 0; s < slots_; ++s)
                if (f < quantity_[s]->effects.size()) effects_[d][size_t(l) * slots_ + s] = quantity_[s]->effects[f][size_t(l)];
    }
    // What is left below each depth: its factors' ranges and the interactions completed below
    // it; the adjustment factor's and its interactions' always.
    leftLo_.assign(n_ + 1, std::vector<double>(slots_, 0));
    leftHi_ = leftLo_;
    for (size_t s = 0; s < slots_; ++s) {
        const AdditiveQuantity& q = *quantity_[s];
        for (size_t k = 0; k < q.pairs.size(); ++k) {
            const AdditiveQuantity::Pair& pair = q.pairs[k];
            const size_t a = position_[pair.first], b = position_[pair.second];
            // A node at depth d has the factors of depths 0 to d − 1 fixed. An interaction of
            // depths 1 and 3 is therefore open at nodes 0 to 3 and counted in their ranges, and
            // exact from node 4 on. If it were counted in both places, or in neither, the bound
            // would be wrong.
            const size_t at = std::max(a, b);
            // Complete at the later factor's depth; with the adjustment factor, at a leaf.
            for (size_t d = 0; d <= std::min(at, n_); ++d) {
                leftLo_[d][s] += pairLo_[s][k];
                leftHi_[d][s] += pairHi_[s][k];
            }
            const bool withAdjustment = at >= n_;
            // `other` is the factor of the pair fixed earlier, so its level is known when the
            // later one, or the adjustment factor, is tried.
            Link link{s, withAdjustment ? (a >= n_ ? pair.second : pair.first) : (a == at ? pair.second : pair.first), false,
                      &pair.cells};
            link.otherFirst = link.other == pair.first;
            if (withAdjustment) adjustLinks_.push_back(link);
            else links_[at].push_back(link);
        }
        for (size_t f = 0; f < p_.counts.size(); ++f)
            for (size_t d = 0; d <= std::min(position_[f], n_); ++d) {
                leftLo_[d][s] += factorLo_[f][s];
                leftHi_[d][s] += factorHi_[f][s];
            }
    }
    // Counts of 2, 3 and 4 in search order give 24, 12, 4, 1: the complete sets under one node at
    // each depth.
    below_.assign(n_ + 1, 1);
    for (size_t d = n_; d > 0; --d) below_[d - 1] = below_[d] * double(p_.counts[order_[d - 1]]);
    if (p_.adjustment) {
        // The adjustment factor is the last in `counts`, so its index equals the number of factors
        // searched.
        const size_t h = n_;
        adjustEffects_.assign(size_t(p_.counts[h]) * slots_, 0);
        for (int l = 0; l < p_.counts[h]; ++l)
            for (size_t s = 0; s < slots_; ++s)
                if (h < quantity_[s]->effects.size()) adjustEffects_[size_t(l) * slots_ + s] = quantity_[s]->effects[h][size_t(l)];
        const std::vector<double>& v = p_.adjustment->values;
        // With a missing or mismatched list of values interpolates_ stays false, and LossAt
        // chooses a single level instead.
        if (v.size() == size_t(p_.counts[h])) {
            valueOrder_.resize(v.size());
            std::iota(valueOrder_.begin(), valueOrder_.end(), size_t(0));
            std::sort(valueOrder_.begin(), valueOrder_.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
            interpolates_ = true;
            // After sorting, equal values are neighbours. Two levels with one value leave no
            // interval between them, so interpolation is switched off.
            for (size_t i = 0; i + 1 < valueOrder_.size(); ++i)
                if (v[valueOrder_[i]] == v[valueOrder_[i + 1]]) interpolates_ = false;
        }
    }
}

double Searcher::Bound(const double* values, size_t depth) const
{
    // At depth n_ these still hold the ranges of the adjustment factor and its interactions. An
    // interpolated prediction lies between those of two levels, so the ranges cover it too.
    const std::vector<double>& lo = leftLo_[depth];
    const std::vector<double>& hi = leftHi_[depth];
    double bound = 0;
    for (size_t t = 0; t < p_.terms.size(); ++t) {
        const size_t e = size_t(etaSlot_[t]);
        const int m = meanSlot_[t];
        // The mean's range is not narrowed by what the adjustment will do. Whether the target will
        // be met is not known here, so the smaller of the two possible losses is taken below.
        double least = TermBound(p_.terms[t], values[e] + lo[e], values[e] + hi[e], m < 0 ? 0 : values[m] + lo[size_t(m)],
                                 m < 0 ? 0 : values[m] + hi[size_t(m)]);
        // The characteristic adjusted costs its own loss, or once adjusted k·m²·10^(−η/10).
        if (p_.adjustment && t == p_.adjustment->term)
            least = std::min(least, p_.adjustment->adjustedCoefficient * Ratio(values[e] + hi[e]));
        bound += least;
    }
    return bound;
}

// The value of an interaction's cell at the level of the factor completing it.
double CellOf(const std::vector<std::vector<double>>& cells, bool otherFirst, int other, int level)
{
    // With other = 2 and level = 3 this reads cells[1][2] if the other factor is the pair's first,
    // else cells[2][1].
    return otherFirst ? cells[size_t(other - 1)][size_t(level - 1)] : cells[size_t(level - 1)][size_t(other - 1)];
}

// `values` are the sums over the searched factors. With an adjustment, x_ must hold the levels of
// the same set, because adjustLinks_ look them up, and adjusted_ is set as a second result.
double Searcher::LossAt(const double* values)
{
    if (!p_.adjustment) {
        double loss = 0;
        for (size_t t = 0; t < p_.terms.size(); ++t)
            loss += TermLoss(p_.terms[t], values[etaSlot_[t]], meanSlot_[t] < 0 ? 0 : values[meanSlot_[t]]);
        return loss;
    }
    // The adjustment factor at each of its levels.
    const LossAdjustment& a = *p_.adjustment;
    const size_t levels = size_t(p_.counts[n_]);
    scratch_.assign(levels * slots_, 0);
    for (size_t l = 0; l < levels; ++l)
        for (size_t s = 0; s < slots_; ++s) scratch_[l * slots_ + s] = values[s] + adjustEffects_[l * slots_ + s];
    for (const Link& k : adjustLinks_)
        for (size_t l = 0; l < levels; ++l)
            scratch_[l * slots_ + k.slot] += CellOf(*k.cells, k.otherFirst, x_[k.other], int(l) + 1);
    const auto prediction = [&](size_t l) { return scratch_[l * slots_ + size_t(adjustedSlot_)]; };
    AdjustedLevel at;
    // Where a level meets the target, else the first two in the order of the values that
    // bracket it (as InterpolatedLevelOf); else the level nearest the target.
    if (interpolates_) {
        // An exact hit is looked for first, because the bracket test below is strict and would
        // pass over a level lying on the target.
        for (size_t i : valueOrder_)
            if (!at.reached && prediction(i) == a.target) at = {true, int(i) + 1, int(i) + 1, 0};
        // The weight comes from the predictions, not from the level values: 44 and 52 around a
        // target of 50 give 6/8 = 0.75. The strict test also keeps yv − yu from being 0.
        for (size_t j = 0; !at.reached && j + 1 < valueOrder_.size(); ++j) {
            const size_t u = valueOrder_[j], v = valueOrder_[j + 1];
            const double yu = prediction(u), yv = prediction(v);
            if ((yu < a.target && a.target < yv) || (yv < a.target && a.target < yu))
                at = {true, int(u) + 1, int(v) + 1, (a.target - yu) / (yv - yu)};
        }
    }
    if (!at.reached) {
        size_t nearest = 0;
        // The strict comparison leaves a tie with the lower level. `reached` can still be true
        // here, when interpolation is off and the level hits the target exactly.
        for (size_t l = 1; l < levels; ++l)
            if (std::abs(prediction(l) - a.target) < std::abs(prediction(nearest) - a.target)) nearest = l;
        at = {prediction(nearest) == a.target, int(nearest) + 1, int(nearest) + 1, 0};
    }
    const size_t u = size_t(at.lower - 1), v = size_t(at.upper - 1);
    const auto value = [&](int s) {
        if (s < 0) return 0.0;
        const double qu = scratch_[u * slots_ + size_t(s)], qv = scratch_[v * slots_ + size_t(s)];
        return at.weight == 0 ? qu : qu + at.weight * (qv - qu);
    };
    double loss = 0;
    for (size_t t = 0; t < p_.terms.size(); ++t) {
        const double eta = value(etaSlot_[t]);
        // The adjusted characteristic changes to its own coefficient only where the target is met;
        // the other terms are charged at the same interpolated point.
        loss += t == a.term && at.reached ? a.adjustedCoefficient * Ratio(eta) : TermLoss(p_.terms[t], eta, value(meanSlot_[t]));
    }
    adjusted_ = at;
    return loss;
}

void Searcher::Leaf(const double* values)
{
    ++out_.evaluated;
    done_ += 1;
    const double loss = LossAt(values);
    // A loss that is infinite or NaN never becomes the best, though the set counts as evaluated.
    if (!std::isfinite(loss)) return;
    // Equal losses go to the set that comes first by factor index. The visiting order differs
    // under pruning, so the first one met would not do.
    const bool better = loss < best_ || (loss == best_ && std::lexicographical_compare(x_.begin(), x_.begin() + long(n_),
                                                                                         bestLevels_.begin(), bestLevels_.end()));
    if (!better) return;
    best_ = loss;
    bestLevels_.assign(x_.begin(), x_.begin() + long(n_));
    bestAdjusted_ = adjusted_;
}

bool Searcher::Stop()
{
    if (stopped_) return true;
    // Asked at the first node, then now and then.
    if (++visits_ != 1 && (visits_ & 0xfff) != 0) return false;
    const bool limited = prune_ && out_.combinations > p_.searchedUpTo;
    if (cancel_ && cancel_->load()) out_.cancelled = stopped_ = true;
    // The share decided, or where the search stops at its limit the share of it used.
    const double share = std::max(done_ / out_.combinations, limited ? double(visits_) / p_.searchedUpTo : 0.0);
    // Called at every 65536th visit; a false return cancels like the flag.
    if (!stopped_ && progress_ && (visits_ & 0xffff) == 0 && !progress_(std::min(share, 1.0)))
        out_.cancelled = stopped_ = true;
    if (!stopped_ && limited && double(visits_) > p_.searchedUpTo) stopped_ = true;
    return stopped_;
}

// Extends the sums in values_[depth] by each level of this depth's factor. Every depth has its own
// buffers, so the recursion below does not disturb the siblings still waiting here.
void Searcher::Children(size_t depth)
{
    const size_t f = order_[depth];
    const size_t levels = size_t(p_.counts[f]);
    std::vector<double>& child = childValues_[depth];
    const std::vector<double>& here = values_[depth];
    for (size_t l = 0; l < levels; ++l)
        for (size_t s = 0; s < slots_; ++s) child[l * slots_ + s] = here[s] + effects_[depth][l * slots_ + s];
    // The other factor of each link sits at a smaller depth, so Visit has already put its level
    // into x_.
    for (const Link& k : links_[depth])
        for (size_t l = 0; l < levels; ++l)
            child[l * slots_ + k.slot] += CellOf(*k.cells, k.otherFirst, x_[k.other], int(l) + 1);
    std::vector<size_t>& order = childOrder_[depth];
    order.resize(levels);
    std::iota(order.begin(), order.end(), size_t(0));
    // The exhaustive walk takes the levels in their own order and leaves childBounds_ unfilled.
    if (!prune_) return;
    std::vector<double>& bounds = childBounds_[depth];
    // depth + 1, because the child's level is now fixed and no longer part of what is left.
    for (size_t l = 0; l < levels; ++l) bounds[l] = Bound(&child[l * slots_], depth + 1);
    // The most promising child comes first, so that a low best is found early and more of the
    // later nodes can be dropped.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bounds[a] < bounds[b]; });
}

// The least bound of the children from `from` in their order of visit: left unsearched.
void Searcher::Pending(size_t depth, size_t from)
{
    const std::vector<size_t>& order = childOrder_[depth];
    // The bound is computed afresh, since childBounds_ holds none when an exhaustive search is
    // cancelled. Counting a child that could have been dropped does no harm: Run takes the minimum
    // with the best loss.
    for (size_t i = from; i < order.size(); ++i)
        pending_ = std::min(pending_, Bound(&childValues_[depth][order[i] * slots_], depth + 1));
}

void Searcher::Visit(size_t depth)
{
    // Reached when no factor is searched at all; otherwise the last depth calls Leaf itself below.
    if (depth == n_) {
        Leaf(values_[depth].data());
        return;
    }
    Children(depth);
    const size_t f = order_[depth];
    const std::vector<size_t>& order = childOrder_[depth];
    for (size_t i = 0; i < order.size(); ++i) {
        // Child i has not been entered, so it counts as left along with those after it.
        if (Stop()) return Pending(depth, i);
        const size_t l = order[i];
        // Dropped where every completion costs more than the best found (a hair's slack for
        // the bound's own rounding).
        if (prune_ && childBounds_[depth][l] > best_ + 1e-10 * std::abs(best_)) {
            // The whole subtree is decided at once. The loop goes on so that each later sibling is
            // counted in done_ too. Until a first best exists the threshold is infinite and
            // nothing is dropped.
            done_ += below_[depth + 1];
            continue;
        }
        x_[f] = int(l) + 1;
        const double* child = &childValues_[depth][l * slots_];
        if (depth + 1 == n_) {
            Leaf(child);
            continue;
        }
        // The child's sums become the starting values of the next depth; the last depth spares
        // this copy.
        std::copy(child, child + slots_, values_[depth + 1].begin());
        Visit(depth + 1);
        // The child's own sets left are in the bound already; its later siblings are not.
        if (stopped_) return Pending(depth, i + 1);
    }
}

LevelSearch Searcher::Run()
{
    out_.combinations = 1;
    for (int c : p_.counts) {
        // A factor without levels leaves no set: the result has no levels, no loss and is not
        // proved.
        if (c < 1) return out_;
        out_.combinations *= double(c);
    }
    n_ = p_.counts.size() - (p_.adjustment ? 1 : 0);
    // Checked before any table is built, as the term index is used without a check later.
    if (p_.adjustment && p_.adjustment->term >= p_.terms.size()) return out_;
    // The adjustment factor is not part of the search: counts {3, 3, 5} give 45 / 5 = 9 sets.
    if (p_.adjustment) out_.combinations /= double(p_.counts.back());
    prune_ = out_.combinations > p_.exhaustiveUpTo;
    out_.method = prune_ ? SearchMethod::BranchAndBound : SearchMethod::Exhaustive;
    // The order matters: Ranges needs the slots, Order the ranges, and Tables both the ranges and
    // the order.
    Slots();
    Ranges();
    Order();
    Tables();
    x_.assign(p_.counts.size(), 1);
    values_.assign(n_ + 1, std::vector<double>(slots_, 0));
    for (size_t s = 0; s < slots_; ++s) values_[0][s] = quantity_[s]->constant;
    childValues_.assign(n_, {});
    childBounds_.assign(n_, {});
    childOrder_.assign(n_, {});
    for (size_t d = 0; d < n_; ++d) {
        // Sized once here: Visit keeps pointers into these buffers, which a later resize would
        // invalidate.
        childValues_[d].assign(size_t(p_.counts[order_[d]]) * slots_, 0);
        childBounds_[d].assign(size_t(p_.counts[order_[d]]), 0);
    }
    if (progress_ && !progress_(0)) out_.cancelled = stopped_ = true;
    if (!stopped_) Visit(0);
    // When cancelled before the first node nothing was gathered, so the bound of the whole problem
    // stands in.
    if (stopped_ && !std::isfinite(pending_)) pending_ = Bound(values_[0].data(), 0);
    // If no set had a finite loss, levels and loss stay empty.
    if (std::isfinite(best_)) {
        out_.levels = bestLevels_;
        out_.loss = best_;
        out_.adjusted = bestAdjusted_;
    }
    out_.proved = !stopped_;
    if (out_.proved) {
        out_.lowerBound = out_.loss;
    } else {
        // A best of 12 with 9.5 pending gives 9.5; with 14 pending it gives 12, since nothing
        // unsearched can then go below the best.
        const double bound = std::min(best_, pending_);
        if (std::isfinite(bound)) out_.lowerBound = bound;
    }
    if (progress_ && !stopped_) progress_(1);
    return out_;
}

} // namespace

LevelSearch LeastLossLevels(const LeastLossProblem& p, const std::function<bool(double)>& progress,
                            const std::atomic<bool>* cancel)
{
    return Searcher(p, progress, cancel).Run();
}

} // namespace analysis
