/*
 * Splits the variance of a study's output into parts that follow its components, prices mean and
 * variance as a loss, and searches the components' grades for the least loss plus cost.
 * ToleranceAnalysisOf tags each part with its kind and component symbols; VarianceAfter rescales
 * the parts through ScaleOf, and GradeEffectsOf and LeastCostGrades pass the result to
 * ToleranceLossOf, the mean held at the analysed one. Ratios and grades are matched to components
 * by position in the design's factors, so the design given to these calls must be the one
 * analysed. No state is kept between calls; a failure comes back as a refusal text, an empty
 * optional or an empty list.
 */
#include "analysis/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {

namespace {

// The linear part of a factor of three equally spaced levels: (T3 − T1)² / (n1 + n3), the
// totals of the values about their mean (so that a level counted more often, a dummy level's,
// leaves no share of the mean in it).
double LinearSquares(const DesignFactor& f, const Responses& r, double mean)
{
    // Values 1, 2, 4 at levels 1, 2, 3, one each, have mean 7/3: the totals are −4/3 and 5/3,
    // their difference 3, the result 9/2 = 4.5 of the factor's 4.67.
    double t1 = 0, t3 = 0;
    int n1 = 0, n3 = 0;
    for (size_t i = 0; i < r.runs.size(); ++i) {
        const int level = f.level(r.runs[i].run);
        if (level != 1 && level != 3) continue;
        // The values lie run after run, perRun together, so they are indexed by the position i in
        // r.runs, while the level is looked up by the run's number.
        double t = 0;
        for (int k = 0; k < r.perRun; ++k) t += r.values[i * size_t(r.perRun) + size_t(k)] - mean;
        (level == 1 ? t1 : t3) += t;
        (level == 1 ? n1 : n3) += r.perRun;
    }
    if (n1 + n3 == 0) return 0;
    return (t3 - t1) * (t3 - t1) / double(n1 + n3);
}

TolerancePart PartOf(const QString& label, TolerancePartKind kind, const QString& first, const QString& second,
                     double S, int df)
{
    TolerancePart p;
    p.label = label;
    p.kind = kind;
    p.first = first;
    p.second = second;
    p.S = S;
    p.df = df;
    return p;
}

int FactorIndex(const Design& d, const QString& symbol)
{
    for (size_t i = 0; i < d.factors.size(); ++i)
        if (d.factors[i].symbol == symbol) return int(i);
    return -1;
}

// Each part's scale at the components' ratios.
double ScaleOf(const TolerancePart& p, const Design& d, const std::vector<double>& ratios)
{
    // A symbol that is no factor, or one beyond the end of `ratios`, counts as ratio 1, its σ
    // unchanged.
    auto r2 = [&](const QString& symbol) {
        const int i = FactorIndex(d, symbol);
        const double r = i >= 0 && size_t(i) < ratios.size() ? ratios[size_t(i)] : 1.0;
        return r * r;
    };
    // With ratio 0.5 a linear or whole part falls to 0.25 and a quadratic one to 0.0625; an
    // interaction of ratios 0.5 and 0.8 falls to 0.25 × 0.64 = 0.16.
    switch (p.kind) {
    case TolerancePartKind::Linear:
    case TolerancePartKind::Whole: return r2(p.first);
    case TolerancePartKind::Quadratic: return r2(p.first) * r2(p.first);
    case TolerancePartKind::Interaction: return r2(p.first) * r2(p.second);
    case TolerancePartKind::Error: return 1;
    }
    return 1;
}

} // namespace

std::vector<double> ToleranceLevelsOf(double nominal, double sigma, int levels)
{
    if (levels == 2) return {nominal - sigma, nominal + sigma};
    // Three equally frequent levels at ±√1.5·σ and 0 have variance (1.5 + 0 + 1.5)/3 = 1 in units
    // of σ², just as two levels at ±σ do.
    if (levels == 3) return {nominal - kThreeLevelSpread * sigma, nominal, nominal + kThreeLevelSpread * sigma};
    return {};
}

QString ToleranceComponentRefusal(const QString& symbol, double sigma, int levels)
{
    if (levels != 2 && levels != 3)
        return QStringLiteral("%1 は %2 水準です。許容差設計の部品の水準は 2 水準か 3 水準で計算します。").arg(symbol).arg(levels);
    // A NaN passes the comparison with 0, so the finite test is needed to refuse it.
    if (!std::isfinite(sigma) || sigma <= 0)
        return QStringLiteral("%1 の標準偏差は 0 より大きい数にしてください。").arg(symbol);
    return {};
}

ToleranceAnalysis ToleranceAnalysisOf(const Design& d, const Responses& r)
{
    ToleranceAnalysis t;
    for (const DesignFactor& f : d.factors)
        if (f.levels != 2 && f.levels != 3) {
            // The 1 is only a valid σ to fill the argument; the level count is checked first and
            // decides the text.
            t.refusal = ToleranceComponentRefusal(f.symbol, 1, f.levels);
            return t;
        }
    const Anova a = AnovaOf(d, r);
    if (!a.ok()) {
        t.refusal = a.refusal;
        return t;
    }
    const AnovaRow* st = a.row(QStringLiteral("St"));
    t.N = a.N;
    t.mean = a.grandMean;
    t.ST = st ? st->S : 0;
    // Written as a negation so that a NaN is refused too; past this point S_T can divide the
    // shares.
    if (!(t.ST > 0)) {
        t.refusal = QStringLiteral("出力がばらついていません。どの実験でも同じ値です。");
        return t;
    }
    t.variance = t.ST / t.N;
    double taken = 0;
    int takenDf = 0;
    for (const AnovaRow& row : a.rows) {
        // A pooled row is not added to `taken`, which leaves its S and φ in the error part below.
        if (row.kind != RowKind::Term || row.pooled) continue;
        taken += row.S;
        takenDf += row.df;
        if (const DesignFactor* f = d.factor(row.label)) {
            if (f->levels == 2) {
                t.parts.push_back(PartOf(f->symbol, TolerancePartKind::Whole, f->symbol, {}, row.S, 1));
                continue;
            }
            // Capped at the row's S, so that rounding cannot make the quadratic remainder
            // negative.
            const double linear = std::min(LinearSquares(*f, r, a.grandMean), row.S);
            t.parts.push_back(PartOf(f->symbol + QStringLiteral("（1次）"), TolerancePartKind::Linear, f->symbol, {}, linear, 1));
            t.parts.push_back(PartOf(f->symbol + QStringLiteral("（2次）"), TolerancePartKind::Quadratic, f->symbol, {},
                                     CleanSquares(row.S - linear, t.ST), 1));
            continue;
        }
        // A row that is no factor's is matched by its label to an interaction, which supplies the
        // two symbols ScaleOf needs.
        for (const DesignInteraction& i : d.interactions)
            if (i.label() == row.label)
                t.parts.push_back(PartOf(row.label, TolerancePartKind::Interaction, i.first, i.second, row.S, row.df));
    }
    // The error is what remains, so it must come after every term is summed: with N = 9 and three
    // 3-level factors taking φ = 6, it has φ = 2.
    t.parts.push_back(PartOf(QStringLiteral("e"), TolerancePartKind::Error, {}, {}, CleanSquares(t.ST - taken, t.ST),
                             t.N - 1 - takenDf));
    for (TolerancePart& p : t.parts) {
        p.variance = p.S / t.N;
        p.share = p.S / t.ST * 100;
    }
    return t;
}

std::optional<double> ToleranceLossOf(LossKind kind, double mean, double variance, double target, double delta0,
                                      double a0)
{
    // The negated comparisons refuse NaN as well. A0 = 0 is accepted and gives no refusal here; a
    // target that is not finite is caught by the check on the loss at the end.
    if (!(delta0 > 0) || !(a0 >= 0) || !std::isfinite(mean) || !(variance >= 0)) return std::nullopt;
    const double k = LossCoefficient(kind, delta0, a0);
    double loss = 0;
    switch (kind) {
    case LossKind::Nominal: loss = k * (variance + (mean - target) * (mean - target)); break;
    case LossKind::Smaller: loss = k * (variance + mean * mean); break;
    case LossKind::Larger:
        if (mean == 0) return std::nullopt;
        // Mean 10 and variance 4 give k × 1.12 / 100 = 0.0112k.
        loss = k * (1 + 3 * variance / (mean * mean)) / (mean * mean);
        break;
    default: return std::nullopt;
    }
    if (!std::isfinite(loss)) return std::nullopt;
    return loss;
}

std::optional<double> VarianceLossOf(LossKind kind, double mean, double variance, double target, double delta0,
                                     double a0)
{
    const auto with = ToleranceLossOf(kind, mean, variance, target, delta0, a0);
    const auto without = ToleranceLossOf(kind, mean, 0, target, delta0, a0);
    if (!with || !without) return std::nullopt;
    // The part due to the mean cancels: for 望目 with mean 12, target 10 and variance 4, 8k − 4k =
    // 4k.
    return *with - *without;
}

QString TodaysGradeName()
{
    return QStringLiteral("現行");
}

QString GradeRefusal(const QString& symbol, const ToleranceGrade& g)
{
    if (!std::isfinite(g.ratio) || g.ratio <= 0 || g.ratio > 1)
        return QStringLiteral("%1 の等級「%2」の比は 0 より大きく 1 以下の数にしてください。").arg(symbol, g.name);
    if (!std::isfinite(g.cost) || g.cost < 0)
        return QStringLiteral("%1 の等級「%2」の追加費用は 0 以上の数にしてください。").arg(symbol, g.name);
    return {};
}

double VarianceAfter(const ToleranceAnalysis& a, const Design& d, const std::vector<double>& ratios)
{
    double v = 0;
    // With all ratios 1 this is the plain sum of the parts' variances. Linear 4, quadratic 1 and
    // error 2 of one component at ratio 0.5 give 1 + 0.0625 + 2 = 3.0625.
    for (const TolerancePart& p : a.parts) v += p.variance * ScaleOf(p, d, ratios);
    return v;
}

std::vector<GradeEffect> GradeEffectsOf(const ToleranceAnalysis& a, const Design& d, const ToleranceLossData& loss,
                                        const std::vector<std::vector<ToleranceGrade>>& grades)
{
    std::vector<GradeEffect> out;
    const auto today = ToleranceLossOf(loss.kind, a.mean, a.variance, loss.target, loss.delta0, loss.a0);
    if (!today) return out;
    for (size_t i = 0; i < grades.size() && i < d.factors.size(); ++i)
        for (const ToleranceGrade& g : grades[i]) {
            // Built anew for each grade, so that no earlier grade's ratio stays in.
            std::vector<double> ratios(d.factors.size(), 1.0);
            ratios[i] = g.ratio;
            const auto after = ToleranceLossOf(loss.kind, a.mean, VarianceAfter(a, d, ratios), loss.target,
                                               loss.delta0, loss.a0);
            // A grade whose loss cannot be computed is left out, so results must be matched by
            // symbol and grade name, not by position.
            if (!after) continue;
            out.push_back({d.factors[i].symbol, g.name, *today - *after, g.cost});
        }
    return out;
}

GradeChoice LeastCostGrades(const ToleranceAnalysis& a, const Design& d, const ToleranceLossData& loss,
                            const std::vector<std::vector<ToleranceGrade>>& grades,
                            const std::function<bool(double)>& progress, const std::atomic<bool>* cancel)
{
    GradeChoice c;
    const size_t n = d.factors.size();
    const auto today = ToleranceLossOf(loss.kind, a.mean, a.variance, loss.target, loss.delta0, loss.a0);
    if (!today) {
        c.refusal = QStringLiteral("損失を計算するには Δ0 と A0 を 0 より大きい数にしてください。");
        return c;
    }
    c.todaysLoss = *today;
    // Every component's offers: today's first, then its grades.
    std::vector<std::vector<ToleranceGrade>> offers(n);
    c.combinations = 1;
    for (size_t i = 0; i < n; ++i) {
        // Today's grade takes index 0, so index j in the result means grades[i][j − 1]. It also
        // keeps every list non-empty, which the division below relies on.
        offers[i].push_back({TodaysGradeName(), 1, 0});
        if (i < grades.size()) offers[i].insert(offers[i].end(), grades[i].begin(), grades[i].end());
        // Tested by division before multiplying, since the product itself could overflow.
        if (c.combinations > std::numeric_limits<long long>::max() / static_cast<long long>(offers[i].size())) {
            c.refusal = QStringLiteral("等級の組合せが多すぎます。");
            return c;
        }
        c.combinations *= static_cast<long long>(offers[i].size());
    }
    std::vector<int> at(n, 0);
    std::vector<double> ratios(n, 1.0);
    bool first = true;
    for (;;) {
        double cost = 0;
        for (size_t i = 0; i < n; ++i) {
            ratios[i] = offers[i][size_t(at[i])].ratio;
            cost += offers[i][size_t(at[i])].cost;
        }
        const auto l = ToleranceLossOf(loss.kind, a.mean, VarianceAfter(a, d, ratios), loss.target, loss.delta0, loss.a0);
        ++c.evaluated;
        // `first` is needed because c.total() is 0 until a set is taken. The strict comparison
        // keeps the earlier of equal sets, so today's grades, tried first, win a tie.
        if (l && (first || *l + cost < c.total())) {
            c.grades = at;
            c.loss = *l;
            c.cost = cost;
            first = false;
        }
        // Polled once in 4096 sets; a smaller search neither reports progress nor looks at
        // `cancel`. A set `cancel` is seen first and progress is then not called.
        if ((c.evaluated & 0xFFF) == 0) {
            if ((cancel && cancel->load()) || (progress && !progress(double(c.evaluated) / double(c.combinations)))) {
                c.cancelled = true;
                return c;
            }
        }
        // Counts like an odometer: with 2 and 3 offers the order is (0,0), (0,1), (0,2), (1,0) and
        // so on. The carry out of component 0 means every set has been tried.
        size_t i = n;
        while (i > 0) {
            --i;
            if (++at[i] < int(offers[i].size())) break;
            at[i] = 0;
            if (i == 0) return c;
        }
        // Without components the loop above never runs, and the one empty set has been evaluated.
        if (n == 0) return c;
    }
}

std::optional<double> FactoryToleranceOf(LossKind kind, double delta0, double a0, double a)
{
    if (!(delta0 > 0) || !(a0 > 0) || !(a > 0)) return std::nullopt;
    // Sets the tolerance where the loss equals the factory's cost: Δ0 = 10, A0 = 400, A = 100 give
    // 5, or 20 for 望大, where the limit is a lower one.
    return kind == LossKind::Larger ? delta0 * std::sqrt(a0 / a) : delta0 * std::sqrt(a / a0);
}

std::optional<double> SlopeOf(const Design& d, const Responses& r, int factor, const std::vector<double>& values)
{
    if (factor < 0 || size_t(factor) >= d.factors.size() || values.size() < 2) return std::nullopt;
    const DesignFactor& f = d.factors[size_t(factor)];
    // `factor` counts from 0 but levels from 1, so `values` must hold one value for each level, in
    // level order, for its size to name the outer level.
    const int last = int(values.size());
    double s1 = 0, sl = 0;
    int n1 = 0, nl = 0;
    for (size_t i = 0; i < r.runs.size(); ++i) {
        const int level = f.level(r.runs[i].run);
        for (int k = 0; k < r.perRun; ++k) {
            const double v = r.values[i * size_t(r.perRun) + size_t(k)];
            if (level == 1) s1 += v, ++n1;
            if (level == last) sl += v, ++nl;
        }
    }
    const double span = values.back() - values.front();
    if (n1 == 0 || nl == 0 || span == 0) return std::nullopt;
    // Mean outputs 20 and 26 at values 1 and 4 give a slope of 2; the middle levels play no part.
    return (sl / nl - s1 / n1) / span;
}

std::optional<double> ComponentToleranceOf(double delta0, double a0, double ai, double slope)
{
    if (!(delta0 > 0) || !(a0 > 0) || !(ai > 0) || slope == 0 || !std::isfinite(slope)) return std::nullopt;
    // Only the slope's size matters: Δ0 = 10, A0 = 400, A_i = 100 and slope −2 give 0.5 × 10 / 2 =
    // 2.5.
    return std::sqrt(ai / a0) * delta0 / std::abs(slope);
}

} // namespace analysis
