// The prediction at chosen levels, its limits, and the confirmation against them.
#include <cmath>

#include "analysis/Analysis.h"

namespace analysis {

namespace {

bool InEstimate(const Design& d, const QString& symbol)
{
    if (!d.pooled.count(symbol)) return true;
    for (const DesignInteraction& i : d.interactions)
        if (!d.pooled.count(i.label()) && (i.first == symbol || i.second == symbol)) return true;
    return false;
}

double LevelMean(const std::vector<FactorEffect>& table, const QString& symbol, int level)
{
    for (const FactorEffect& e : table)
        if (e.symbol == symbol) return e.levelMeans[size_t(level - 1)];
    return 0;
}

// The weight of each observation in an estimate made of means (the grand mean, level means,
// cells' means): Σ over the means of ±1 / the count of observations behind each, taken the
// same for every observation of a run. Under the additive model, its observations of one
// variance σ², the estimate's variance is σ²·Σ w² over the observations: 1/ne. With every
// level run equally often, ne = N / (1 + Σφ); with dummy levels 1/ne = Σ 1/n_i − (k − 1)/N
// over the k means added.
class Weights {
public:
    explicit Weights(const Responses& r) : w_(r.runs.size()), perRun_(r.perRun) {}
    // The mean of the runs `at` picks, added with `sign`.
    template <class At>
    void Add(double sign, At at)
    {
        int runs = 0;
        for (size_t run = 0; run < w_.size(); ++run) runs += at(int(run) + 1) ? 1 : 0;
        if (runs == 0) return;
        for (size_t run = 0; run < w_.size(); ++run)
            if (at(int(run) + 1)) w_[run] += sign / (double(runs) * perRun_);
    }
    double Ne() const
    {
        double squares = 0;
        for (double w : w_) squares += w * w * perRun_;
        return squares > 0 ? 1 / squares : 0;
    }

private:
    std::vector<double> w_;
    int perRun_ = 1;
};

Estimate EstimateAt(const Design& d, const Responses& r, const std::vector<FactorEffect>& table, double mean,
                    const std::map<QString, int>& levels)
{
    std::vector<MeanTerm> terms = {{1, mean}};
    Weights weights(r);
    const auto all = [](int) { return true; };
    weights.Add(1, all);
    Estimate e;
    for (const DesignFactor& f : d.factors) {
        if (!InEstimate(d, f.symbol)) continue;
        const auto it = levels.find(f.symbol);
        if (it == levels.end() || it->second < 1 || it->second > f.levels) {
            e.unchosen.push_back(f.symbol);
            continue;
        }
        terms.push_back({1, LevelMean(table, f.symbol, it->second) - mean});
        weights.Add(1, [&](int run) { return f.level(run) == it->second; });
        weights.Add(-1, all);
    }
    if (!e.unchosen.empty()) return e;
    for (const DesignInteraction& i : d.interactions) {
        if (d.pooled.count(i.label())) continue;
        const DesignFactor& a = *d.factor(i.first);
        const DesignFactor& b = *d.factor(i.second);
        const int la = levels.at(a.symbol), lb = levels.at(b.symbol);
        const std::optional<double> cell = CellMean(r, a, la, b, lb);
        if (!cell) return {};
        terms.push_back({1, *cell - LevelMean(table, a.symbol, la) - LevelMean(table, b.symbol, lb) + mean});
        weights.Add(1, [&](int run) { return a.level(run) == la && b.level(run) == lb; });
        weights.Add(-1, [&](int run) { return a.level(run) == la; });
        weights.Add(-1, [&](int run) { return b.level(run) == lb; });
        weights.Add(1, all);
    }
    e.mean = CombinationOf(terms);
    e.ne = weights.Ne();
    return e;
}

} // namespace

double CombinationOf(const std::vector<MeanTerm>& terms)
{
    double sum = 0;
    for (const MeanTerm& t : terms) sum += t.weight * t.value;
    return sum;
}

double GainOf(double atNew, double atOld) { return atNew - atOld; }

double FieldEstimateOf(double actualOld, double atNew, double atOld) { return actualOld - (atOld - atNew); }

std::optional<double> ReproducibilityOf(double confirmedGain, double predictedGain)
{
    if (!(predictedGain > 0)) return std::nullopt;
    return confirmedGain / predictedGain * 100;
}

double EffectiveReplicationOf(double N, double df) { return N > 0 && df > 0 ? N / df : 0; }

double ConfirmationFactorOf(double ne, double runs, double runSize) { return 1 / ne + runSize / runs; }

ConfirmedSide ConfirmedAgainst(double value, const Anova& anova, const Estimate& predicted, double count)
{
    ConfirmedSide side;
    side.value = value;
    // The limits stand only beside an estimate.
    if (predicted.ne > 0 && predicted.mean) side.half = HalfWidthOf(anova, ConfirmationFactorOf(predicted.ne, count));
    if (side.half && predicted.mean) side.inside = std::abs(value - *predicted.mean) <= *side.half;
    return side;
}

Prediction PredictionOf(const Design& d, const Responses& r, const Anova& anova, const std::map<QString, int>& newLevels,
                        const std::map<QString, int>& oldLevels)
{
    Prediction p;
    if (!anova.ok()) return p;
    for (const DesignFactor& f : d.factors)
        if (InEstimate(d, f.symbol)) p.terms.push_back(f.symbol);
    for (const DesignInteraction& i : d.interactions)
        if (!d.pooled.count(i.label())) p.terms.push_back(i.label());
    const std::vector<FactorEffect> table = ResponseTableOf(d, r);
    p.atNew = EstimateAt(d, r, table, anova.grandMean, newLevels);
    p.atOld = oldLevels.empty() ? Estimate{} : EstimateAt(d, r, table, anova.grandMean, oldLevels);
    for (Estimate* e : {&p.atNew, &p.atOld})
        if (e->mean && e->ne > 0) e->half = HalfWidthOf(anova, 1 / e->ne);
    p.ne = p.atNew.ne;
    p.half = p.atNew.half;
    return p;
}

ConfirmationResult ConfirmationOf(const ConfirmedSide& atNew, const ConfirmedSide& atOld, const Prediction& p)
{
    ConfirmationResult c;
    c.atNew = atNew;
    c.atOld = atOld;
    if (c.atNew.value && c.atOld.value) {
        c.gain = GainOf(*c.atNew.value, *c.atOld.value);
        if (p.gain()) c.reproducibility = ReproducibilityOf(*c.gain, *p.gain());
    }
    return c;
}

} // namespace analysis
