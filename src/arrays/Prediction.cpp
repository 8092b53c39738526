// The prediction at chosen levels, its limits, and the confirmation against them.
#include <cmath>

#include "arrays/Analysis.h"
#include "platform/worksheet.h"
#include "snratio/SnGain.h"
#include "snratio/SnRatio.h"

namespace arrays {

namespace {

bool InEstimate(const Study& s, const QString& symbol)
{
    if (!s.pooled.count(symbol)) return true;
    for (const Interaction& i : s.interactions)
        if (!s.pooled.count(i.label()) && (i.first == symbol || i.second == symbol)) return true;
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

Estimate EstimateAt(const Study& s, const Responses& r, const std::vector<FactorEffect>& table, double mean,
                    const std::map<QString, int>& levels)
{
    double mu = mean;
    Weights weights(r);
    const auto all = [](int) { return true; };
    weights.Add(1, all);
    std::vector<QString> unchosen;
    for (const Factor& f : s.factors) {
        if (!InEstimate(s, f.symbol)) continue;
        const auto it = levels.find(f.symbol);
        if (it == levels.end() || it->second < 1 || it->second > f.levels) {
            unchosen.push_back(f.symbol);
            continue;
        }
        mu += LevelMean(table, f.symbol, it->second) - mean;
        weights.Add(1, [&](int run) { return LevelOf(s, f, run) == it->second; });
        weights.Add(-1, all);
    }
    Estimate e;
    if (!unchosen.empty()) {
        e.unchosen = unchosen;
        return e;
    }
    for (const Interaction& i : s.interactions) {
        if (s.pooled.count(i.label())) continue;
        const Factor& a = *FactorOf(s, i.first);
        const Factor& b = *FactorOf(s, i.second);
        const int la = levels.at(a.symbol), lb = levels.at(b.symbol);
        const std::optional<double> cell = CellMean(s, r, a, la, b, lb);
        if (!cell) return {};
        mu += *cell - LevelMean(table, a.symbol, la) - LevelMean(table, b.symbol, lb) + mean;
        weights.Add(1, [&](int run) { return LevelOf(s, a, run) == la && LevelOf(s, b, run) == lb; });
        weights.Add(-1, [&](int run) { return LevelOf(s, a, run) == la; });
        weights.Add(-1, [&](int run) { return LevelOf(s, b, run) == lb; });
        weights.Add(1, all);
    }
    e.mean = mu;
    e.ne = weights.Ne();
    return e;
}

ConfirmedSide Confirm(const Study& s, const Anova& anova, const Estimate& predicted, const std::vector<double>& y,
                      bool newSide, QString& refusal)
{
    if (y.empty()) return {};
    const ConfirmationSets sets = ConfirmationSetsOf(s, y, newSide);
    if (!sets.refusal.isEmpty()) {
        if (refusal.isEmpty()) refusal = sets.refusal;
        return {};
    }
    // η or S: the mean of the sets' (r values); the mean: that of every observation.
    double value = 0;
    if (IsRatio(s.response)) {
        for (size_t k = 0; k < sets.sets.size(); ++k) {
            const snratio::RatioOrRefusal r = RatioOfSet(s, sets.sets[k], SetSubject(newSide, int(k), int(sets.sets.size())));
            if (!r.ratio) {
                if (refusal.isEmpty()) refusal = r.refusal;
                return {};
            }
            value += s.response == Response::Sensitivity ? r.ratio->sensitivity.value_or(0) : r.ratio->eta;
        }
        value /= double(sets.sets.size());
    } else {
        for (double v : y) value += v;
        value /= double(y.size());
    }
    return ConfirmedAgainst(value, anova, predicted, IsRatio(s.response) ? double(sets.sets.size()) : double(y.size()));
}

} // namespace

ConfirmationSets ConfirmationSetsOf(const Study& s, const std::vector<double>& y, bool newSide)
{
    ConfirmationSets out;
    if (s.robust.outer.kind == OuterKind::None) {
        if (!y.empty()) out.sets.push_back(y);
        return out;
    }
    const size_t n = size_t(s.repeats);
    if (y.size() % n != 0) {
        out.refusal = QStringLiteral("確認実験（%1）のデータの数 %2 が、1回の実験のデータの数 %3 の倍数ではありません。")
                          .arg(snratio::SideSubject(newSide))
                          .arg(y.size())
                          .arg(n);
        return out;
    }
    for (size_t k = 0; k < y.size(); k += n) out.sets.emplace_back(y.begin() + long(k), y.begin() + long(k + n));
    return out;
}

QString SetSubject(bool newSide, int set, int sets)
{
    if (sets <= 1) return snratio::SideSubject(newSide);
    return QStringLiteral("%1 の %2 組目").arg(snratio::SideSubject(newSide)).arg(set + 1);
}

ConfirmedSide ConfirmedAgainst(double value, const Anova& anova, const Estimate& predicted, double count)
{
    ConfirmedSide side;
    side.value = value;
    // The limits stand only beside an estimate.
    if (predicted.ne > 0 && predicted.mean) side.half = HalfWidthOf(anova, 1 / predicted.ne + 1 / count);
    if (side.half && predicted.mean) side.inside = std::abs(value - *predicted.mean) <= *side.half;
    return side;
}

std::map<QString, int> LevelsToPredict(const Study& s, const std::vector<FactorEffect>& table)
{
    std::map<QString, int> out = s.newLevels;
    const bool eta = IsRatio(s.response) && s.response != Response::Sensitivity;
    if (!eta) return out;
    for (const FactorEffect& e : table) {
        if (out.count(e.symbol)) continue;
        int best = 1;
        for (size_t l = 1; l < e.levelMeans.size(); ++l)
            if (e.levelMeans[l] > e.levelMeans[size_t(best - 1)]) best = int(l) + 1;
        out[e.symbol] = best;
    }
    return out;
}

Prediction PredictionOf(const Study& s, const Responses& r, const Anova& anova, const std::map<QString, int>& newLevels,
                        const std::map<QString, int>& oldLevels)
{
    Prediction p;
    if (!anova.ok()) return p;
    for (const Factor& f : s.factors)
        if (InEstimate(s, f.symbol)) p.terms.push_back(f.symbol);
    for (const Interaction& i : s.interactions)
        if (!s.pooled.count(i.label())) p.terms.push_back(i.label());
    const std::vector<FactorEffect> table = ResponseTableOf(s, r);
    p.atNew = EstimateAt(s, r, table, anova.grandMean, newLevels);
    p.atOld = oldLevels.empty() ? Estimate{} : EstimateAt(s, r, table, anova.grandMean, oldLevels);
    for (Estimate* e : {&p.atNew, &p.atOld})
        if (e->mean && e->ne > 0) e->half = HalfWidthOf(anova, 1 / e->ne);
    p.ne = p.atNew.ne;
    p.half = p.atNew.half;
    return p;
}

ConfirmationResult ConfirmationOf(const Study& s, const Anova& anova, const Prediction& p)
{
    ConfirmationResult c;
    c.atNew = Confirm(s, anova, p.atNew, s.confirmation.newObservations, true, c.refusal);
    c.atOld = Confirm(s, anova, p.atOld, s.confirmation.oldObservations, false, c.refusal);
    if (!c.refusal.isEmpty()) return {{}, {}, {}, {}, c.refusal};
    if (c.atNew.value && c.atOld.value) {
        c.gain = *c.atNew.value - *c.atOld.value;
        if (p.gain() && *p.gain() > 0) c.reproducibility = *c.gain / *p.gain() * 100;
    }
    return c;
}

} // namespace arrays
