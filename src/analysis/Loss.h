#pragma once
// The quality loss in money and what goes with it: the loss a unit's deviation from its
// target costs, for each kind of characteristic, from the predicted SN ratio η̂ (dB) and mean
// μ̂; the saving of new conditions per unit and per year; the ratio a gain in dB means; the
// log standard deviation of a run (ln s) and its prediction turned back to s; the level of a
// continuous adjustment factor interpolated for a target (the search for the levels of least
// total loss: LeastLoss.h). Free functions of plain numbers, every number unrounded.
//
// The loss coefficient k from the functional limit Δ0 and the loss A0 at it: k = A0/Δ0²
// (望目, 望目（ばらつきのみ）, 望小, 動特性), k = A0·Δ0² (望大). The loss per unit:
//   望目                 L = k[σ̂² + (μ̂ − m)²], σ̂² = μ̂²·10^(−η̂/10); where the two sides'
//                        k differ, the expected loss of a normal spread N(μ̂, σ̂²) with k₋ below
//                        m and k₊ above: k₋[(d² + σ²)Φ(−d/σ) − dσφ(d/σ)] +
//                        k₊[(d² + σ²)Φ(d/σ) + dσφ(d/σ)], d = μ̂ − m;
//                        after adjustment to the target (μ̂ = m) L = k·m²·10^(−η̂/10)
//                        ((k₋ + k₊)/2 in place of k where the sides differ);
//   望目（ばらつきのみ）   L = k·σ̂², σ̂² = 10^(−η̂/10);
//   望小                 L = k·10^(−η̂/10) (the mean square);
//   望大                 L = k·10^(−η̂/10) (the mean of 1/y²), k = A0·Δ0²;
//   動特性               after adjustment of β to β0: L = k·β0²·10^(−η̂/10);
//   ％データ              L = A0 × the predicted fraction;
//   計数分類値            no loss form.
// Where L is k·10^(−η̂/10) (望小, 望大, 望目（ばらつきのみ）, and every loss after adjustment) a
// gain of g dB means L_new / L_old = 10^(−g/10).
#include <QString>
#include <optional>
#include <vector>

namespace analysis {

enum class LossKind {
    Nominal,           // 望目
    NominalVariation,  // 望目（ばらつきのみ）
    Smaller,           // 望小
    Larger,            // 望大
    Dynamic,           // 動特性
    Percent,           // ％データ
    Classified         // 計数分類値
};
// Whether the kind has a target m (望目; 動特性's β0).
bool HasTarget(LossKind k);
// Whether the kind's loss data may differ by side (望目).
bool HasTwoSides(LossKind k);

// The functional limit Δ0 and the loss A0 at it; for 望目 the lower side's, and the upper
// side's where the two differ (none: the same as the lower). ％データ needs no Δ0 (0: none).
struct LossData {
    double delta0 = 0, a0 = 0;
    std::optional<double> upperDelta0, upperA0;
    double UpperDelta0() const { return upperDelta0.value_or(delta0); }
    double UpperA0() const { return upperA0.value_or(a0); }
    friend bool operator==(const LossData&, const LossData&) = default;
};
// k = A0/Δ0², or A0·Δ0² for 望大; 0 for Δ0 ≤ 0.
double LossCoefficient(LossKind kind, double delta0, double a0);
// Whether k of Δ0 > 0 and A0 is a number a loss can be made of: finite, and not lost to 0 for
// an A0 above 0 (Δ0² past a double's range either way).
bool CoefficientFits(LossKind kind, double delta0, double a0);
// "損失係数 k = A0/Δ0² が数の範囲を超えるため、損失を求められません。Δ0 と A0 を見直してください。"
// (望大: "A0·Δ0²").
QString CoefficientRefusal(LossKind kind);

// The expected loss of a normal spread N(μ, σ²) about the target m, with the coefficient
// kLow below m and kHigh above it (k[σ² + (μ − m)²] where the two are equal).
double NormalLoss(double kLow, double kHigh, double mu, double sigma, double m);

// What the loss is computed from, as predicted (or confirmed).
struct LossAt {
    std::optional<double> eta;      // η̂ (dB)
    std::optional<double> mean;     // μ̂ (望目)
    std::optional<double> percent;  // the fraction in percent (％データ)
};
struct LossOfUnit {
    std::optional<double> perUnit;
    bool adjusted = false;  // the loss after adjustment to the target
    QString refusal;        // why there is none
};
// The loss per unit of a characteristic of kind `kind` with its data and target (m, or β0),
// unadjusted or after adjustment to the target (望目; 動特性 is always after adjustment).
// Refused in words: "計数分類値には損失の式がありません。", a target or a value missing.
LossOfUnit LossOf(LossKind kind, const LossData& data, std::optional<double> target, const LossAt& at,
                  bool adjusted);

// The saving of new conditions: per unit L_old − L_new, and per year that times the units
// produced a year.
struct Saving {
    double perUnit = 0;
    std::optional<double> perYear;
};
Saving SavingOf(double oldLoss, double newLoss, std::optional<long long> unitsPerYear);
// L_new / L_old = 10^(−gain/10).
double LossRatioOfGain(double gainDb);

// ---- The log standard deviation.

// ln s of a run's observations, s their standard deviation (n − 1); none with fewer than two
// observations or s = 0.
std::optional<double> LogSdOf(const std::vector<double>& y);
// An estimate of ln s turned back to s, and its limits ln s ± half turned back end by end.
struct BackToSd {
    double s = 0;
    std::optional<double> lower, upper;
};
BackToSd SdFromLog(double logSd, std::optional<double> half);

// ---- A continuous adjustment factor.

// The level value where the prediction meets the target, interpolated linearly between the
// two levels adjacent in value whose predictions bracket it (the first such pair in the order
// of the values); `values` and `predictions` by level (1..L). None when no pair brackets the
// target or two levels share a value. A level whose prediction is the target is that level
// (lower = upper).
struct InterpolatedLevel {
    double value = 0;
    int lower = 0, upper = 0;  // the two levels (1..L) it lies between
    double lowerValue = 0, upperValue = 0;
};
std::optional<InterpolatedLevel> InterpolatedLevelOf(const std::vector<double>& values,
                                                     const std::vector<double>& predictions, double target);

} // namespace analysis
