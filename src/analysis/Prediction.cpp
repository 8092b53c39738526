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

Estimate EstimateAt(const Design& d, const Responses& r, const std::vector<FactorEffect>& table, double mean,
                    const std::map<QString, int>& levels)
{
    double mu = mean;
    std::vector<QString> unchosen;
    for (const DesignFactor& f : d.factors) {
        if (!InEstimate(d, f.symbol)) continue;
        const auto it = levels.find(f.symbol);
        if (it == levels.end() || it->second < 1 || it->second > f.levels) unchosen.push_back(f.symbol);
        else mu += LevelMean(table, f.symbol, it->second) - mean;
    }
    if (!unchosen.empty()) return {std::nullopt, unchosen};
    for (const DesignInteraction& i : d.interactions) {
        if (d.pooled.count(i.label())) continue;
        const DesignFactor& a = *d.factor(i.first);
        const DesignFactor& b = *d.factor(i.second);
        const int la = levels.at(a.symbol), lb = levels.at(b.symbol);
        const std::optional<double> cell = CellMean(r, a, la, b, lb);
        if (!cell) return {};
        mu += *cell - LevelMean(table, a.symbol, la) - LevelMean(table, b.symbol, lb) + mean;
    }
    return {mu, {}};
}

} // namespace

double EffectiveReplicationOf(double N, double df) { return N > 0 && df > 0 ? N / df : 0; }

ConfirmedSide ConfirmedAgainst(double value, const Anova& anova, const Prediction& p, const Estimate& predicted,
                               double count)
{
    ConfirmedSide side;
    side.value = value;
    // The limits stand only beside an estimate.
    if (p.ne > 0 && predicted.mean) side.half = HalfWidthOf(anova, 1 / p.ne + 1 / count);
    if (side.half && predicted.mean) side.inside = std::abs(value - *predicted.mean) <= *side.half;
    return side;
}

Prediction PredictionOf(const Design& d, const Responses& r, const Anova& anova, const std::map<QString, int>& newLevels,
                        const std::map<QString, int>& oldLevels)
{
    Prediction p;
    if (!anova.ok()) return p;
    int df = 0;
    for (const DesignFactor& f : d.factors)
        if (InEstimate(d, f.symbol)) {
            p.terms.push_back(f.symbol);
            df += f.levels - 1;
        }
    for (const DesignInteraction& i : d.interactions)
        if (!d.pooled.count(i.label())) {
            p.terms.push_back(i.label());
            if (const AnovaRow* row = anova.row(i.label())) df += row->df;
        }
    p.ne = EffectiveReplicationOf(anova.N, 1 + df);
    p.half = HalfWidthOf(anova, 1 / p.ne);
    const std::vector<FactorEffect> table = ResponseTableOf(d, r);
    p.atNew = EstimateAt(d, r, table, anova.grandMean, newLevels);
    p.atOld = oldLevels.empty() ? Estimate{} : EstimateAt(d, r, table, anova.grandMean, oldLevels);
    return p;
}

ConfirmationResult ConfirmationOf(const ConfirmedSide& atNew, const ConfirmedSide& atOld, const Prediction& p)
{
    ConfirmationResult c;
    c.atNew = atNew;
    c.atOld = atOld;
    if (c.atNew.value && c.atOld.value) {
        c.gain = *c.atNew.value - *c.atOld.value;
        if (p.gain() && *p.gain() > 0) c.reproducibility = *c.gain / *p.gain() * 100;
    }
    return c;
}

} // namespace analysis
