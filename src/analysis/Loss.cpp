// The quality loss, the saving, ln s and the interpolated adjustment level.
#include "analysis/Loss.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/Analysis.h"

namespace analysis {

// Turns a predicted SN ratio, mean or percentage into money, and offers small helpers for savings,
// log standard deviations and interpolated levels. LossOf is the centre: it gets a coefficient
// from LossCoefficient, converts dB through FromDb and, for Nominal, hands a mean and a spread to
// NormalLoss. Failures come back as an empty optional or a refusal text. The functions share no
// state, so they can be called in any order.
bool HasTarget(LossKind k) { return k == LossKind::Nominal || k == LossKind::Dynamic; }
bool HasTwoSides(LossKind k) { return k == LossKind::Nominal; }

double LossCoefficient(LossKind kind, double delta0, double a0)
{
    // The negated test also catches a NaN limit, which `delta0 <= 0` would let through.
    if (!(delta0 > 0)) return 0;
    return kind == LossKind::Larger ? a0 * delta0 * delta0 : a0 / (delta0 * delta0);
}

namespace {

double Density(double z) { return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi); }
double Below(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// 10^(−η/10): the variance ratio a η stands for.
double FromDb(double eta) { return std::pow(10.0, -eta / 10); }

} // namespace

double NormalLoss(double kLow, double kHigh, double mu, double sigma, double m)
{
    const double d = mu - m;
    const double square = d * d + sigma * sigma;
    // The closed form needs no normal integral, and a zero sigma must not reach the division by it
    // below; with no spread, the side that mu lies on decides the coefficient.
    if (kLow == kHigh || !(sigma > 0)) {
        if (kLow == kHigh) return kLow * square;
        return (d < 0 ? kLow : d > 0 ? kHigh : (kLow + kHigh) / 2) * square;
    }
    const double z = d / sigma;
    // Moves loss between the sides when the mean is off target; it cancels if both coefficients
    // agree. With mu = m, sigma = 2, kLow = 1 and kHigh = 3 it is 0, and each side takes half of
    // 4: 2 + 6 = 8.
    const double cross = d * sigma * Density(z);
    return kLow * (square * Below(-z) - cross) + kHigh * (square * Below(z) + cross);
}

QString CoefficientRefusal(LossKind kind)
{
    return QStringLiteral("損失係数 k = %1 が数の範囲を超えるため、損失を求められません。Δ0 と A0 を見直してください。")
        .arg(kind == LossKind::Larger ? QStringLiteral("A0·Δ0²") : QStringLiteral("A0/Δ0²"));
}

bool CoefficientFits(LossKind kind, double delta0, double a0)
{
    const double k = LossCoefficient(kind, delta0, a0);
    // A limit of 1e200 squares to infinity and leaves k = 0, which is finite, hence the second
    // test; a0 = 0 gives a genuine zero.
    return std::isfinite(k) && (a0 == 0 || k > 0);
}

LossOfUnit LossOf(LossKind kind, const LossData& data, std::optional<double> target, const LossAt& at, bool adjusted)
{
    LossOfUnit out;
    const double k = LossCoefficient(kind, data.delta0, data.a0);
    // Must succeed before `*at.eta` is read. The coefficient is checked first, so its refusal wins
    // when eta is missing too.
    const auto needEta = [&]() {
        if (!std::isfinite(k)) {
            out.refusal = CoefficientRefusal(kind);
            return false;
        }
        if (!at.eta) out.refusal = QStringLiteral("ＳＮ比 η の推定値がありません。");
        return bool(at.eta);
    };
    switch (kind) {
    case LossKind::Classified:
        out.refusal = QStringLiteral("計数分類値には損失の式がありません。");
        return out;
    case LossKind::Percent:
        if (!at.percent) {
            out.refusal = QStringLiteral("％の推定値がありません。");
            return out;
        }
        // Works without k, so the range of the coefficient doesn't matter here: a0 = 200 at 5 %
        // costs 10.
        out.perUnit = data.a0 * *at.percent / 100;
        return out;
    case LossKind::Smaller:
    case LossKind::Larger:
    case LossKind::NominalVariation:
        if (!needEta()) return out;
        out.perUnit = k * FromDb(*at.eta);
        return out;
    case LossKind::Dynamic:
        if (!target) {
            out.refusal = QStringLiteral("目標値（β0）がありません。");
            return out;
        }
        if (!needEta()) return out;
        // Set whatever the caller passed in `adjusted`.
        out.adjusted = true;
        out.perUnit = k * *target * *target * FromDb(*at.eta);
        return out;
    case LossKind::Nominal: {
        if (!target) {
            out.refusal = QStringLiteral("目標値 m がありません。");
            return out;
        }
        if (!needEta()) return out;
        // needEta checked only the lower side's k, so the upper one needs its own check.
        const double kHigh = LossCoefficient(kind, data.UpperDelta0(), data.UpperA0());
        if (!std::isfinite(kHigh)) {
            out.refusal = CoefficientRefusal(kind);
            return out;
        }
        const double m = *target;
        if (adjusted) {
            out.adjusted = true;
            // The target stands in for the mean, so no mean estimate is needed, and sigma scales
            // with it: m = 50 at 20 dB gives 50·√0.01 = 5.
            out.perUnit = NormalLoss(k, kHigh, m, std::abs(m) * std::sqrt(FromDb(*at.eta)), m);
            return out;
        }
        if (!at.mean) {
            out.refusal = QStringLiteral("平均の推定値がありません。");
            return out;
        }
        const double mu = *at.mean;
        out.perUnit = NormalLoss(k, kHigh, mu, std::abs(mu) * std::sqrt(FromDb(*at.eta)), m);
        return out;
    }
    }
    return out;
}

Saving SavingOf(double oldLoss, double newLoss, std::optional<long long> unitsPerYear)
{
    Saving s;
    s.perUnit = oldLoss - newLoss;
    if (unitsPerYear) s.perYear = s.perUnit * double(*unitsPerYear);
    return s;
}

double LossRatioOfGain(double gainDb) { return FromDb(gainDb); }

std::optional<double> LogSdOf(const std::vector<double>& y)
{
    if (y.size() < 2) return std::nullopt;
    const Deviations d = DeviationsOf(y);
    if (!(d.squares > 0)) return std::nullopt;
    // Half the log of the variance is the log of its root: a variance of 4 gives ln 2.
    return 0.5 * std::log(d.squares / double(d.n - 1));
}

BackToSd SdFromLog(double logSd, std::optional<double> half)
{
    BackToSd out;
    out.s = std::exp(logSd);
    if (half) {
        // Limits symmetric in ln s become factors around s: s = 1 with half = ln 2 gives 0.5 and
        // 2.
        out.lower = std::exp(logSd - *half);
        out.upper = std::exp(logSd + *half);
    }
    return out;
}

std::optional<InterpolatedLevel> InterpolatedLevelOf(const std::vector<double>& values,
                                                     const std::vector<double>& predictions, double target)
{
    const size_t n = std::min(values.size(), predictions.size());
    std::vector<size_t> order;
    for (size_t i = 0; i < n; ++i) order.push_back(i);
    // Sorts indices rather than values, so the original level numbers can still be reported.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    for (size_t i = 0; i + 1 < order.size(); ++i)
        if (values[order[i]] == values[order[i + 1]]) return std::nullopt;
    for (size_t i : order)
        if (predictions[i] == target) return InterpolatedLevel{values[i], int(i) + 1, int(i) + 1, values[i], values[i]};
    for (size_t j = 0; j + 1 < order.size(); ++j) {
        const size_t a = order[j], b = order[j + 1];
        const double ya = predictions[a], yb = predictions[b];
        // Accepts rising and falling predictions; the strict comparisons also guarantee ya ≠ yb
        // for the division.
        if ((ya < target && target < yb) || (yb < target && target < ya)) {
            // Values 10 and 20 with predictions 4 and 8 and target 5 give 10 + 1·10/4 = 12.5.
            const double x = values[a] + (target - ya) * (values[b] - values[a]) / (yb - ya);
            return InterpolatedLevel{x, int(a) + 1, int(b) + 1, values[a], values[b]};
        }
    }
    return std::nullopt;
}

} // namespace analysis
