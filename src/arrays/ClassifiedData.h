#pragma once
// Classified data on any array: a characteristic of K ordered classes (2 to 10, e.g. 良・可・
// 不良), each run's observations its amounts in the classes in their order, the class names
// the observations' headings. 計数分類値: each class's count of items (whole, not below 0);
// 計量分類値: each class's percentage, a run's adding to 100 within the rounding of the typed
// values (PercentSumTolerance) and taken as its shares of that sum, the run one sample of the
// L16 road's (its cumulative percentages the values). The analysis is
// the engine's accumulation analysis (analysis/Classified.h) of the study's design; a
// confirmation side is one run's amounts in the classes.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "analysis/Classified.h"
#include "arrays/Study.h"

namespace arrays {

inline constexpr int kLeastClasses = 2;
inline constexpr int kMostClasses = analysis::kMostClasses;
// How far a run's percentages may add from 100 however precisely they are typed.
inline constexpr double kPercentSumTolerance = 0.01;
// How far K percentages may add from 100 by their rounding: half a unit of the last decimal
// any of them is typed to, K times (integers of 3 classes: 1.5; one decimal: 0.15), at least
// kPercentSumTolerance.
double PercentSumTolerance(const std::vector<double>& typed, int classes);

// "分類数は 2〜10 です（{n} にはできません）。"
QString ClassCountText(int classes);
// "実験ＮＯ{run} の {k} 番目の度数 {y} は 0 以上の整数ではありません。"
QString NotACountText(int run, int k, double y);
// "実験ＮＯ{run} の％の合計 {sum} が 100 になりません（入力した桁の丸めによる差は ±{tolerance} まで
// です）。"
QString PercentSumText(int run, double sum, double tolerance);
// The heading of class k without a name typed: "分類{k}".
QString DefaultClassName(int k);
// The class names as shown: each typed name, or its default.
std::vector<QString> ClassNames(const Study& s);

// The first of a classified study's refusals, or empty (every study of another
// characteristic: empty): the class count, a signal factor, an outer side, split stages, a
// run's amount (a count negative or fractional; a percentage beyond 0〜100; a run's
// percentages, all typed, not adding to 100, or some already beyond it), a confirmation side
// that is not one run's amounts in the classes.
QString ClassifiedRefusal(const Study& s);
// A study with an outer side or split stages that has a classified characteristic (the one
// shown or another): "分類値の特性は誤差因子（外側）や分割法と組み合わせられません。", or empty.
QString ClassifiedLayoutRefusal(const Study& s);
// One run's amounts (1-based run), or empty.
QString ClassRunRefusal(const Study& s, int run, const std::vector<std::optional<double>>& amounts);
// A confirmation side's values: K amounts of the classes as a run's, or none.
QString ClassConfirmationRefusal(const Study& s, const std::vector<double>& y, bool newSide);

// The runs' amounts for the engine, or the first missing one's refusal.
struct ClassifiedRunsOrRefusal {
    analysis::ClassifiedRuns runs;
    QString refusal;
};
ClassifiedRunsOrRefusal ClassifiedRunsOf(const Study& s);

// The accumulation analysis of the study (its refusal in anova.refusal).
analysis::AccumulationAnova AccumulationAnovaOf(const Study& s);
// Each factor's cumulative shares at each level.
std::vector<analysis::ClassLevels> CumulativeByLevelOf(const Study& s);

// The cumulative classes' headings: "I（良）", "II（良・可）", ...
std::vector<QString> CumulativeNames(const Study& s);

// The prediction of each side at its levels and its confirmation: a side's confirmation is
// its run's cumulative percentages, each within the confirmation's own limits or not (the
// estimate's widened by the run's own units: its items counted, or its one sample of
// percentages; analysis::ClassConfirmationHalfWidth).
struct ClassifiedSide {
    analysis::ClassEstimate estimate;
    std::vector<double> confirmed;              // the confirmation's cumulative shares (none: empty)
    std::vector<std::optional<double>> half;    // the confirmation's half-width of each
    std::vector<std::optional<bool>> inside;    // each within estimate ± the confirmation's half
};
struct ClassifiedPrediction {
    ClassifiedSide atNew, atOld;
    bool ok() const { return atNew.estimate.ok(); }
};
ClassifiedPrediction ClassifiedPredictionOf(const Study& s, const analysis::AccumulationAnova& a,
                                            const std::map<QString, int>& newLevels,
                                            const std::map<QString, int>& oldLevels);
// The levels the prediction uses: those chosen, and for a factor not chosen the level whose
// share of the first class is the largest (the classes are named in order, the first first).
std::map<QString, int> ClassLevelsToPredict(const Study& s, const std::vector<analysis::ClassLevels>& byLevel);

} // namespace arrays
