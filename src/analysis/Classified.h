#pragma once
// The accumulation analysis of classified data: each run's items counted in K ordered
// classes (計数分類値; or its percentages, 計量分類値, a run's share of 100 items), analysed
// by their cumulative classes I .. K − 1 (an item in class I: in the first class; in II:
// in the first two; ...). 計量分類値 measured on samples (ClassifiedRuns::samples) take the
// samples as the units in place of the items: each sample's cumulative percentage y_j
// (0〜100) its value in class j, T_j their total, N the samples, P_j = T_j / (100 N), and
// every sum below the same with n counting samples and the squares of the values
// (S_T = Σ_j w_j (Σ y_j² − T_j² / N), φ = (N − 1)(K − 1); e2 between the samples of a run).
// Cumulative class j: P_j = T_j / N (T_j the items of all runs in classes 1..j, N all the
// items), its weight w_j = 1 / (P_j (1 − P_j)). A term's S = Σ_j w_j S_j, S_j its sum of
// squares of the class's 0/1 indicator over the items (a factor: Σ_l T_lj² / n_l − T_j² / N
// over its levels, n_l the items at level l; an interaction: the cells' less its two
// factors'), φ = its φ (K − 1). S_T = Σ_j w_j (T_j − T_j² / N) = N (K − 1), φ = (N − 1)(K − 1);
// e the runs' differences less the unpooled terms, φ = (runs − 1)(K − 1) − theirs; e2 within
// the runs, φ = (N − runs)(K − 1); the error that tests, F, P値, the marks and ρ as the plain
// analysis gives them (Analysis.h: e against e2 at 5 %, "(e)" where pooled).
// A class empty in every run (not the first or the last) makes its cumulative class the same
// as the one before: it adds nothing and is left out (AccumulationAnova::leftOut, its weight
// 0), and K − 1 above counts the cumulative classes analysed.
// The estimate of cumulative class j at chosen levels on the omega scale,
// Ω(p) = −10 log10(1/p − 1): Ω(P_j) + Σ (Ω(a factor's level share of j) − Ω(P_j)), an
// unpooled interaction A×B putting Ω(cell) − Ω(A's) − Ω(B's) + Ω(P_j) with them (a share of
// exactly 0 or 1 taken as 1 / (2n) of its n units, or 1 less it); back to a share p, its
// limits ±√(F(0.05; 1, φe)·Ve·p(1 − p) / n_e), n_e = N / (1 + Σφ) (N the units), Σφ the
// plain φ of the terms in the estimate (p taken as 1 / (2 n_e) only at exactly 0 or 1). A
// confirmation of r units (its items, or its samples) lies within ±√(F·Ve·p(1 − p)·(1/n_e + 1/r)).
// Each class's own share is its cumulative share less the largest before it (the last class:
// 1 less the largest); where the estimated cumulative shares cross, a share below 0 is none.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "analysis/Analysis.h"

namespace analysis {

inline constexpr int kMostClasses = 10;

struct ClassifiedRuns {
    int classes = 0;                            // K: 2..10
    std::vector<std::vector<double>> amounts;   // [run − 1][class − 1]: its items in the class
    bool percent = false;                       // 計量分類値: each run's percentages
    // 計量分類値 measured on samples: [run − 1][sample − 1][class − 1], each sample's
    // percentages of a whole of 100; where given, the samples are the units (above) and
    // amounts is not read.
    std::vector<std::vector<std::vector<double>>> samples = {};
};

// Cumulative class j holds none or all of the items: "累積分類 {j} の度数が 0 か総数と同じため、
// 重みを計算できません（全データが一つの分類に入っています）。" (of percentages: "累積分類 {j} の合計が 0
// か全体と同じため、重みを計算できません。").
QString CumulativeClassRefusal(int j, bool percent);

struct AccumulationAnova {
    Anova anova;                     // the terms, e, e2 and (e), St
    std::vector<double> cumulative;  // P_j, j = 1..K − 1
    std::vector<double> weights;     // w_j (0 of a class left out)
    std::vector<int> leftOut;        // the cumulative classes j left out, each the same as j − 1
    double items = 0;                // N (of samples, the samples)
    bool ok() const { return anova.ok(); }
};
AccumulationAnova AccumulationAnovaOf(const Design& d, const ClassifiedRuns& c);

// A factor's cumulative shares at each level: [level − 1][j − 1], j = 1..K − 1 (the band
// graph takes each level's bar divided at them).
struct ClassLevels {
    QString symbol;
    std::vector<std::vector<double>> cumulative;
};
std::vector<ClassLevels> CumulativeByLevel(const Design& d, const ClassifiedRuns& c);

struct ClassEstimate {
    std::vector<QString> unchosen;                // factors of the estimate without a level
    std::vector<double> cumulative;               // p̂_j, j = 1..K − 1
    std::vector<std::optional<double>> half;      // its half-width (none without an error)
    std::vector<std::optional<double>> spread;    // F·Ve·p(1 − p) of each: half = √(spread / n_e)
    std::vector<std::optional<double>> shares;    // each class's own, 1..K; none below 0
    bool crossed = false;                         // some p̂_j below p̂_{j−1}
    double ne = 0;
    bool ok() const { return unchosen.empty() && !cumulative.empty(); }
};
ClassEstimate ClassEstimateOf(const Design& d, const ClassifiedRuns& c, const AccumulationAnova& a,
                              const std::map<QString, int>& levels);
// The half-width of a confirmation of r units (its items, or its samples) about cumulative
// class j's estimate: √(F·Ve·p(1 − p)·(1/n_e + 1/r)); none without the estimate's limits.
std::optional<double> ClassConfirmationHalfWidth(const ClassEstimate& e, size_t j, double r);
// Ω(p) = −10 log10(1/p − 1) of a share 0 < p < 1, and back: the one omega transform of
// both roads (the L16 road's percentages add their own rule for 0 %, 100 % and beyond,
// processmean/mdlOmega).
double OmegaOf(double p);
double ShareOfOmega(double omega);

} // namespace analysis
