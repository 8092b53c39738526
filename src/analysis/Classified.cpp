// The accumulation analysis of classified data: the cumulative classes, their weights, the
// weighted sums of squares, the shares by level and the estimate through the omega scale.
#include "analysis/Classified.h"

#include <algorithm>
#include <cmath>

namespace analysis {

QString CumulativeClassRefusal(int j, bool percent)
{
    if (percent) return QStringLiteral("累積分類 %1 の合計が 0 か全体と同じため、重みを計算できません。").arg(j);
    return QStringLiteral("累積分類 %1 の度数が 0 か総数と同じため、重みを計算できません（全データが一つの分類に入っています）。").arg(j);
}

double OmegaOf(double p) { return -10 * std::log(1 / p - 1) / std::log(10.0); }

double ShareOfOmega(double omega) { return 1 / (std::exp(omega * (-1) * std::log(10.0) / 10) + 1); }

namespace {

// The units of each run (its items, or its samples) and their cumulative totals:
// [run][j − 1], j = 1..K − 1; of samples, the sums of their squared values too.
struct Cumulated {
    std::vector<double> items;
    std::vector<std::vector<double>> counts;
    double N = 0;
    std::vector<double> T;  // T_j
    bool sampled = false;
    // What one unit holds: an item, or a sample's 100 %.
    double whole() const { return sampled ? 100 : 1; }
    std::vector<double> Q;  // of samples: Σ y_j² over them all
};

// Samples as the units: each sample's cumulative percentages its values.
Cumulated SampledOf(const ClassifiedRuns& c)
{
    Cumulated out;
    out.sampled = true;
    out.T.assign(size_t(std::max(0, c.classes - 1)), 0);
    out.Q = out.T;
    for (const std::vector<std::vector<double>>& run : c.samples) {
        std::vector<double> totals(out.T.size(), 0);
        for (const std::vector<double>& sample : run) {
            double cum = 0;
            for (size_t j = 0; j < totals.size(); ++j) {
                cum += j < sample.size() ? sample[j] : 0;
                totals[j] += cum;
                out.Q[j] += cum * cum;
            }
        }
        out.items.push_back(double(run.size()));
        out.N += double(run.size());
        for (size_t j = 0; j < totals.size(); ++j) out.T[j] += totals[j];
        out.counts.push_back(std::move(totals));
    }
    return out;
}

Cumulated CumulatedOf(const ClassifiedRuns& c)
{
    if (!c.samples.empty()) return SampledOf(c);
    Cumulated out;
    out.T.assign(size_t(std::max(0, c.classes - 1)), 0);
    for (const std::vector<double>& run : c.amounts) {
        double n = 0, cum = 0;
        std::vector<double> counts;
        for (int k = 0; k < c.classes; ++k) {
            const double v = size_t(k) < run.size() ? run[size_t(k)] : 0;
            n += v;
            if (k < c.classes - 1) {
                cum += v;
                counts.push_back(cum);
            }
        }
        out.items.push_back(n);
        out.N += n;
        for (size_t j = 0; j < counts.size(); ++j) out.T[j] += counts[j];
        out.counts.push_back(counts);
    }
    return out;
}

// A share p of n units: itself, or at exactly 0 or 1 (or beyond) 1 / (2n), or 1 less it.
double InsideOrHalfUnit(double p, double n)
{
    const double q = 1 / (2 * std::max(n, 1.0));
    if (!(p > 0)) return q;
    if (!(p < 1)) return 1 - q;
    return p;
}

// Σ over the groups of T² / n of cumulative class j, the runs grouped by a key; less T_j²/N.
template <class Key>
double ClassSquares(const Cumulated& c, size_t j, Key key)
{
    std::map<long long, std::pair<double, double>> groups;
    for (size_t run = 0; run < c.items.size(); ++run) {
        auto& g = groups[key(int(run) + 1)];
        g.first += c.counts[run][j];
        g.second += c.items[run];
    }
    double s = 0;
    for (const auto& [k, g] : groups)
        if (g.second > 0) s += g.first * g.first / g.second;
    return s - c.T[j] * c.T[j] / c.N;
}

// Σ_j w_j S_j of a key.
template <class Key>
double Weighted(const Cumulated& c, const std::vector<double>& w, Key key)
{
    double s = 0;
    for (size_t j = 0; j < w.size(); ++j) s += w[j] * ClassSquares(c, j, key);
    return s;
}

// The share of cumulative class j among the items of the runs `at` picks.
template <class At>
std::optional<double> ShareAt(const Cumulated& c, size_t j, At at)
{
    double t = 0, n = 0;
    for (size_t run = 0; run < c.items.size(); ++run)
        if (at(int(run) + 1)) {
            t += c.counts[run][j];
            n += c.items[run];
        }
    if (!(n > 0)) return std::nullopt;
    return t / (c.whole() * n);
}

// Cumulative class j (0-based) holds in every run what the one before holds: its class is
// empty in every run.
bool SameAsBefore(const Cumulated& c, size_t j)
{
    if (j == 0) return false;
    for (const std::vector<double>& run : c.counts)
        if (run[j] != run[j - 1]) return false;
    return true;
}

} // namespace

AccumulationAnova AccumulationAnovaOf(const Design& d, const ClassifiedRuns& c)
{
    AccumulationAnova out;
    Anova& a = out.anova;
    if (c.classes < 2 || c.classes > kMostClasses || (c.amounts.empty() && c.samples.empty())) {
        a.refusal = QStringLiteral("データがありません。");
        return out;
    }
    const Cumulated cum = CumulatedOf(c);
    for (size_t run = 0; run < cum.items.size(); ++run)
        if (!(cum.items[run] > 0)) {
            a.refusal = cum.sampled ? QStringLiteral("実験ＮＯ%1 にサンプルがありません。").arg(run + 1)
                                    : QStringLiteral("実験ＮＯ%1 の度数の合計が 0 です。").arg(run + 1);
            return out;
        }
    out.items = cum.N;
    for (size_t j = 0; j < cum.T.size(); ++j) {
        const double whole = cum.whole() * cum.N;
        const double P = cum.T[j] / whole;
        if (!(cum.T[j] > 1e-9 * whole) || !(cum.T[j] < whole * (1 - 1e-12))) {
            a.refusal = CumulativeClassRefusal(int(j) + 1, c.percent);
            return out;
        }
        out.cumulative.push_back(P);
        out.weights.push_back(SameAsBefore(cum, j) ? 0 : 1 / (P * (1 - P)));
        if (SameAsBefore(cum, j)) out.leftOut.push_back(int(j) + 1);
    }
    const std::vector<double>& w = out.weights;
    const int runs = int(cum.items.size());
    // The cumulative classes analysed.
    const int K = int(w.size() - out.leftOut.size()) + 1;
    double ST = 0;
    for (size_t j = 0; j < w.size(); ++j) ST += w[j] * ((cum.sampled ? cum.Q[j] : cum.T[j]) - cum.T[j] * cum.T[j] / cum.N);
    const double between = CleanSquares(Weighted(cum, w, [](int run) { return run; }), ST);
    const double within = CleanSquares(ST - between, ST);
    a.N = int(std::lround(cum.N));
    a.grandMean = 0;
    double taken = 0;
    int takenDf = 0;
    for (const QString& label : d.terms()) {
        AnovaRow row = TermRowBy(d, label, [&](auto key) { return Weighted(cum, w, key); }, K - 1);
        row.S = CleanSquares(row.S, ST);
        if (!row.pooled) {
            taken += row.S;
            takenDf += row.df;
        }
        a.rows.push_back(row);
    }
    const int e = int(a.rows.size());
    a.rows.push_back(ErrorRow(QStringLiteral("e"), RowKind::Error, CleanSquares(between - taken, ST),
                              (runs - 1) * (K - 1) - takenDf));
    const int withinDf = int(std::lround((cum.N - runs) * (K - 1)));
    int e2 = -1;
    if (withinDf > 0) {
        e2 = int(a.rows.size());
        a.rows.push_back(ErrorRow(QStringLiteral("e2"), RowKind::WithinError, within, withinDf));
    }
    CloseTable(a, e, e2, between, within, ST, int(std::lround((cum.N - 1) * (K - 1))));
    return out;
}

std::vector<ClassLevels> CumulativeByLevel(const Design& d, const ClassifiedRuns& c)
{
    const Cumulated cum = CumulatedOf(c);
    std::vector<ClassLevels> out;
    for (const DesignFactor& f : d.factors) {
        ClassLevels l{f.symbol, {}};
        for (int level = 1; level <= f.levels; ++level) {
            std::vector<double> shares;
            for (size_t j = 0; j < cum.T.size(); ++j)
                shares.push_back(ShareAt(cum, j, [&](int run) { return f.level(run) == level; }).value_or(0));
            l.cumulative.push_back(shares);
        }
        out.push_back(l);
    }
    return out;
}

ClassEstimate ClassEstimateOf(const Design& d, const ClassifiedRuns& c, const AccumulationAnova& a,
                              const std::map<QString, int>& levels)
{
    ClassEstimate e;
    if (!a.ok()) return e;
    const Cumulated cum = CumulatedOf(c);
    ChosenFactors chosen = ChosenFactorsOf(d, levels);
    if (!chosen.unchosen.empty()) {
        e.unchosen = std::move(chosen.unchosen);
        return e;
    }
    double df = 0;
    for (const auto& [f, level] : chosen.chosen) df += f->levels - 1;
    std::vector<const DesignInteraction*> interactions;
    for (const DesignInteraction& i : d.interactions)
        if (!d.pooled.count(i.label())) {
            interactions.push_back(&i);
            df += (d.factor(i.first)->levels - 1) * (d.factor(i.second)->levels - 1);
        }
    e.ne = cum.N / (1 + df);
    // A share of exactly 0 or 1 is taken as 1 / (2 n) of its units, or 1 less it; every other
    // share is itself (a level's share of samples may lie anywhere between).
    const auto omega = [](double p, double n) { return OmegaOf(InsideOrHalfUnit(p, n)); };
    const auto itemsAt = [&](auto at) {
        double n = 0;
        for (size_t run = 0; run < cum.items.size(); ++run)
            if (at(int(run) + 1)) n += cum.items[run];
        return n;
    };
    const std::optional<double> f = UpperPoint(0.05, 1, a.anova.errorDf);
    for (size_t j = 0; j < cum.T.size(); ++j) {
        const double P = a.cumulative[j];
        const double base = OmegaOf(P);
        double mu = base;
        for (const auto& [fa, l] : chosen.chosen) {
            const auto at = [&, fa = fa, l = l](int run) { return fa->level(run) == l; };
            mu += omega(ShareAt(cum, j, at).value_or(P), itemsAt(at)) - base;
        }
        for (const DesignInteraction* i : interactions) {
            const DesignFactor& fa = *d.factor(i->first);
            const DesignFactor& fb = *d.factor(i->second);
            const int la = levels.at(fa.symbol), lb = levels.at(fb.symbol);
            const auto cell = [&](int run) { return fa.level(run) == la && fb.level(run) == lb; };
            const auto atA = [&](int run) { return fa.level(run) == la; };
            const auto atB = [&](int run) { return fb.level(run) == lb; };
            mu += omega(ShareAt(cum, j, cell).value_or(P), itemsAt(cell)) - omega(ShareAt(cum, j, atA).value_or(P), itemsAt(atA)) -
                  omega(ShareAt(cum, j, atB).value_or(P), itemsAt(atB)) + base;
        }
        const double p = ShareOfOmega(mu);
        e.cumulative.push_back(p);
        if (a.anova.Ve && f && e.ne > 0) {
            const double q = InsideOrHalfUnit(p, e.ne);
            // Ve of samples is in percent²: the limits of a share take it in whole ones.
            const double Ve = *a.anova.Ve / (cum.whole() * cum.whole());
            e.spread.push_back(*f * Ve * q * (1 - q));
            e.half.push_back(std::sqrt(*e.spread.back() / e.ne));
        } else {
            e.spread.push_back(std::nullopt);
            e.half.push_back(std::nullopt);
        }
    }
    double before = 0;
    for (size_t k = 0; k < size_t(c.classes); ++k) {
        const double upTo = k < e.cumulative.size() ? e.cumulative[k] : 1.0;
        const double share = upTo - before;
        if (share < 0) e.crossed = true;
        e.shares.push_back(share < 0 ? std::nullopt : std::optional<double>(share));
        before = std::max(before, upTo);
    }
    return e;
}

std::optional<double> ClassConfirmationHalfWidth(const ClassEstimate& e, size_t j, double r)
{
    if (j >= e.spread.size() || !e.spread[j] || !(e.ne > 0) || !(r > 0)) return std::nullopt;
    return std::sqrt(*e.spread[j] * (1 / e.ne + 1 / r));
}

} // namespace analysis
