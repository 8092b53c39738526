#pragma once
// Tolerance design: once the levels are chosen, which components' tolerances are worth
// tightening. Each factor of the study is a component with its nominal value m and its
// standard deviation σ; its levels are computed from them (2 levels m − σ, m + σ; 3 levels
// m − √(3/2)·σ, m, m + √(3/2)·σ), so that the levels' spread is the component's own. The
// output of each run is analysed about its mean: each 3-level component's variation split
// into its linear and quadratic parts by the orthogonal polynomials of three equally spaced
// levels (S_l = (T3 − T1)² / (2r), S_q = S − S_l, r the level's count), a 2-level one's whole
// S its linear part, the interactions as assigned and the error as the analysis leaves it
// (the empty columns and the rows pooled). The output's variance σ² = S_T / N and each part's
// share S / S_T.
//
// The loss a unit (k = A0/Δ0², 望大 A0·Δ0²): 望目 k(σ² + (ȳ − m0)²), 望小 k(σ² + ȳ²),
// 望大 A0·Δ0²(1 + 3σ²/ȳ²)/ȳ²; each is linear in σ², so each part carries its share of the
// variance's part of the loss.
//
// A grade of a component scales its σ by r (0 < r ≤ 1): its linear part by r², its
// quadratic part by r⁴, an interaction of i and j by r_i²·r_j²; the error is left as it is.
// The least loss plus cost over every set of grades is found by trying them all.
//
// The tolerances from the loss function: the factory's Δ = Δ0·√(A/A0) (望目, 望小) or
// Δ0·√(A0/A) (望大) for its cost A of a unit out of tolerance; a component's
// Δ_i = √(A_i/A0)·Δ0/|b_i|, b_i its slope (the output's change per unit of the component:
// the outer levels' means' difference over their values').
#include "analysis/Analysis.h"
#include "analysis/Loss.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace analysis {

// √(3/2): a 3-level component's outer levels stand this many σ from its nominal value.
inline constexpr double kThreeLevelSpread = 1.2247448713915890491;
// The σ a tolerance Δ implies by default: Δ / 3.
inline constexpr double kSigmasInTolerance = 3;

// A component's level values, by level (1..levels): none but for 2 or 3 levels.
std::vector<double> ToleranceLevelsOf(double nominal, double sigma, int levels);
// Why a component cannot be taken, in words; empty when it can.
QString ToleranceComponentRefusal(const QString& symbol, double sigma, int levels);

enum class TolerancePartKind { Linear, Quadratic, Whole, Interaction, Error };
struct TolerancePart {
    QString label;             // "A（1次）", "A（2次）", "A" (2 levels), "A×B", "e"
    TolerancePartKind kind = TolerancePartKind::Whole;
    QString first, second;     // the component(s) it follows (none for the error)
    double S = 0;
    int df = 0;
    double variance = 0;       // S / N: its part of σ²
    double share = 0;          // S / S_T × 100
};
struct ToleranceAnalysis {
    std::vector<TolerancePart> parts;  // the components' parts in order, the interactions, e
    int N = 0;
    double mean = 0;
    double ST = 0;
    double variance = 0;       // σ² = S_T / N
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
// The analysis of the output: refused in words where a factor has other than 2 or 3 levels
// or the output does not vary.
ToleranceAnalysis ToleranceAnalysisOf(const Design& d, const Responses& r);

// The loss a unit of an output of this mean and variance: 望目 (Nominal), 望小 (Smaller) or
// 望大 (Larger); none for another kind or a Δ0, A0 or (望大) mean that gives no loss.
std::optional<double> ToleranceLossOf(LossKind kind, double mean, double variance, double target, double delta0,
                                      double a0);
// The variance part of that loss: what it costs over the loss of an output that does not vary.
std::optional<double> VarianceLossOf(LossKind kind, double mean, double variance, double target, double delta0,
                                     double a0);

// ---- Grades.

struct ToleranceGrade {
    QString name;
    double ratio = 1;   // the new σ over today's
    double cost = 0;    // the cost added a unit
    friend bool operator==(const ToleranceGrade&, const ToleranceGrade&) = default;
};
// "現行": today's grade, offered first for every component.
QString TodaysGradeName();
// Why a grade cannot be taken, in words; empty when it can.
QString GradeRefusal(const QString& symbol, const ToleranceGrade& g);
// The variance with component i at σ·ratios[i] (ratios by the order of d's factors).
double VarianceAfter(const ToleranceAnalysis& a, const Design& d, const std::vector<double>& ratios);

struct ToleranceLossData {
    LossKind kind = LossKind::Nominal;
    double target = 0, delta0 = 0, a0 = 0;
};
struct GradeEffect {
    QString symbol, grade;
    double lossSaved = 0, cost = 0;
    double net() const { return lossSaved - cost; }
};
// For every component and each of its grades (today's left out), the loss saved and the cost
// added by that grade alone, the others at today's.
std::vector<GradeEffect> GradeEffectsOf(const ToleranceAnalysis& a, const Design& d, const ToleranceLossData& loss,
                                        const std::vector<std::vector<ToleranceGrade>>& grades);

struct GradeChoice {
    std::vector<int> grades;   // by component: 0 today's, i the i-th grade offered
    double loss = 0, cost = 0;
    double total() const { return loss + cost; }
    double todaysLoss = 0;
    double savingPerUnit() const { return todaysLoss - total(); }
    long long evaluated = 0;
    long long combinations = 0;
    bool cancelled = false;
    QString refusal;
};
// The set of grades of least loss plus cost, every set tried (the first of equals in the order
// the last component turns fastest). `progress` (0..1) now and then, false to cancel; `cancel`
// stops it too (the best of the sets tried so far, cancelled set).
GradeChoice LeastCostGrades(const ToleranceAnalysis& a, const Design& d, const ToleranceLossData& loss,
                            const std::vector<std::vector<ToleranceGrade>>& grades,
                            const std::function<bool(double)>& progress = {},
                            const std::atomic<bool>* cancel = nullptr);

// ---- The tolerances from the loss.

// The factory's tolerance for its cost A of a unit out of it; none without positive costs.
std::optional<double> FactoryToleranceOf(LossKind kind, double delta0, double a0, double a);
// A component's slope: the outer levels' mean outputs' difference over their values'.
std::optional<double> SlopeOf(const Design& d, const Responses& r, int factor, const std::vector<double>& values);
// A component's tolerance √(A_i/A0)·Δ0/|b|; none where b is 0 or a cost is not positive.
std::optional<double> ComponentToleranceOf(double delta0, double a0, double ai, double slope);

} // namespace analysis
