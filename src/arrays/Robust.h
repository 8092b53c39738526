#pragma once
// Robust design on a study: the outer side's actions, and what the analysis shows of it, as
// free functions of the record. Every number unrounded.
//
// The quantities of a run (its n observations, all the outer runs and repeats, at every
// signal level): the mean, the standard deviation (n − 1), η of the characteristic, S
// (望目特性: 10 log10((Sm − Ve)/n); the dynamic ones: 10 log10((Sβ − Ve)/r)) and β (the
// dynamic ones), by the SN ratios' functions. Each has its response table (level means,
// 効果の幅, 順位); η and the second characteristic have their ANOVA (the second with its own
// pooling: one value a run for S and β, every observation for the mean, e and e2 as the
// 解析 tab takes them), and the two-step prediction: each by its own additive model over its
// own unpooled rows at the same levels, its ne that of the estimate (Analysis.h).
//
// The crossed ANOVA of all observations in two strata, each taken about their mean (y − ȳ,
// so that a common level of the observations cancels nothing): S_T = Σ(y − ȳ)² over the
// N = runs × n observations; between the runs the control terms (a factor's Σ T_l²/N_l, an
// interaction's cells less its factors) and e, what they leave of the runs' variation;
// within the runs each noise factor (its levels over the outer runs), each ticked control ×
// noise term (the cells of the two less their factors) and e2, the rest. The error of the
// control terms is e and that of the noise terms e2 when e is significant against e2 at 5 %,
// otherwise both are tested against (e), e and e2 pooled (e alone when e2 is 0, e2 alone
// when e is 0). ρ as the ANOVA's parts give it (Contributions): (S − φ·V_error)/S_T × 100 for
// each row marked, and each stratum's error the rest of its stratum (the pooled error the
// rest of 100).
//
// Percentages (％データ（オメガ変換）): the ANOVA and the level means of the percentages; the
// prediction combines the level means on Ω(p) = 10 log10(p / (100 − p)) (the L16 road's own
// transform, processmean/mdlOmega.h: 0 % and 100 % taken as 1e-9 % and 99.9999999999 %), its half-width on Ω the
// percentages' √(F(0.05; 1, φe)·Ve/ne) carried by dΩ/dp at the grand mean, and each end of
// the limits turned back to percent by 100 / (1 + 10^(−Ω/10)).
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "arrays/StudyAnalysis.h"
#include "arrays/Study.h"

#include "snratio/SnInteraction.h"
#include "snratio/SnTables.h"

namespace arrays {

// ---- The outer side's actions: on refusal the message, and the study unchanged.

// The outer runs of the study (1 without an outer side).
inline int OuterRuns(const Study& s) { return OuterRunsOf(s.robust.outer); }
// The repeats at each outer run (and signal level).
int RepeatsPerOuterRun(const Study& s);
// The noise factor of a symbol, or none.
const NoiseFactor* NoiseFactorOf(const Study& s, const QString& symbol);
// The level of a noise factor at outer run `outerRun` (1..outer runs).
int NoiseLevelOf(const Study& s, const NoiseFactor& n, int outerRun);
// The place of observation `k` (1..n) of a run: its signal level, outer run and repeat, from 1.
struct ObservationPlace {
    int signal = 1, outerRun = 1, repeat = 1;
};
ObservationPlace PlaceOf(const Study& s, int k);

// How the data table heads observation `k` (1..n) when it has no name of its own: "k"
// ("M2-1" at the signal levels); with an outer side the noise factors' levels of its outer
// run ("N1 O2", "外側3" while no noise factor is assigned; the outer run numbered before
// them where they head two outer runs alike, "外側1 N1", "外側2 N1" with N alone on an L4),
// after its signal level ("M2 N1 O2") and before its repeat ("N1 O2-2") where there are.
QString ObservationHeading(const Study& s, int k);

// No outer side: the noise factors and the crossed terms gone, the repeats kept.
void RemoveOuter(Study& s);
// One compound noise factor of 2 or 3 levels; refused beyond the observations' limit.
QString SetCompoundOuter(Study& s, int levels);
// An outer array of kOuterArrays; refused beyond the observations' limit.
QString SetOuterArray(Study& s, ArrayId array);
// The repeats at each outer run: 1 .. kMostObservations / (signal levels × outer runs),
// refused beyond ("1回の実験のデータは 100 個までです（{n} 個になります）。"); each
// observation kept at its signal level, outer run and repeat where the repeats still reach it.
QString SetRepeatsPerOuterRun(Study& s, int repeats);
// A noise factor on a free column of the outer side (the compound factor on column 1, of
// its levels), its symbol one capital letter no control or noise factor has.
QString AssignNoiseFactor(Study& s, const NoiseFactor& n);
void RemoveNoiseFactor(Study& s, const QString& symbol);
// Every control × noise pair, in the order of the factors: "A×N".
std::vector<QString> ControlNoiseLabels(const Study& s);
// A control × noise term of the crossed ANOVA ticked, or unticked.
void ToggleCrossedTerm(Study& s, const QString& label);
void ToggleCrossedPooling(Study& s, const QString& label);
void ToggleSecondPooling(Study& s, const QString& label);

// ---- The quantities of the runs.

// The quantities the study's characteristic gives: the mean and the standard deviation
// always, η of a ratio, S of 望目特性 (and 感度) and of the dynamic ones, β of the dynamic ones.
std::vector<snratio::Response> QuantitiesOf(Response r);
// The second characteristics it offers: 平均, and 感度 S and β where it has them, ln s where it
// has η and is static.
std::vector<SecondKind> SecondChoices(Response r);
snratio::Response QuantityOf(SecondKind k);
// Whether the characteristic has η, and so a second characteristic beside it.
bool HasSecond(Response r);
// The study's second characteristic, 平均 where the characteristic does not offer the one kept.
SecondKind EffectiveSecond(const Study& s);
// "平均", "感度 S", "β", "ln s".
QString SecondName(SecondKind k);

struct RunRatios {
    std::vector<snratio::Ratio> runs;  // each run's mean, sd, η, S, β
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
RunRatios RunRatiosOf(const Study& s);
// The values of a quantity as the analysis takes them: every observation for the mean (as
// データ（平均）), one a run for the others; the refusal of a missing observation or ratio.
Responses QuantityResponses(const Study& s, const RunRatios& runs, snratio::Response q);

// The ANOVA of the second characteristic, with its own pooling.
Anova SecondAnovaOf(const Study& s, const Responses& second);
// The pooling of the second characteristic shown (EffectiveSecond): each has its own.
const std::set<QString>& SecondPooling(const Study& s);

// ---- The two-step prediction.

struct TwoStep {
    std::map<QString, int> levels;  // those chosen, and η's best of the others
    Prediction eta, second;
};
TwoStep TwoStepOf(const Study& s, const Responses& eta, const Anova& etaAnova, const Responses& second,
                  const Anova& secondAnova);
// The study of the quantity the adjustment brings to the target: the second characteristic
// shown, but the mean where that is ln s (a spread, which no adjustment sets to a target),
// the mean with its own pooling.
Study AdjustedStudy(const Study& s);
// 調整因子: the factors unmarked or pooled in η's ANOVA and marked (not pooled) in the second's.
std::vector<QString> AdjustmentFactors(const Study& s, const Anova& etaAnova, const Anova& secondAnova);
struct AdjustmentRow {
    int level = 0;
    std::optional<double> second, eta;  // the predictions with the factor at this level
    std::optional<double> secondHalf, etaHalf;  // their limits, ±
};
std::vector<AdjustmentRow> AdjustmentOf(const Study& s, const Responses& eta, const Anova& etaAnova,
                                        const Responses& second, const Anova& secondAnova,
                                        const std::map<QString, int>& levels, const QString& symbol);
// The level whose second prediction lies nearest the target (the first of equals), or none.
std::optional<int> NearestLevel(const std::vector<AdjustmentRow>& rows, double target);

// The confirmation at the new levels, in the sets of the 推定と確認 tab's own (ConfirmationSetsOf:
// with an outer side r whole sets of a run's n, else one set of them all); η the mean of the
// sets' η, the second the mean of every observation (count r·n) or of the sets' S or β (count
// r); each against its prediction with ±√(F(0.05; 1, φe)·Ve·(1/ne + 1/count)).
struct RobustConfirmation {
    int sets = 0;
    ConfirmedSide eta, second;
    QString refusal;
};
RobustConfirmation RobustConfirmationOf(const Study& s, const TwoStep& p, const Anova& etaAnova,
                                        const Anova& secondAnova);

// ---- The noise factors.

// Every observation with its run and outer run, or the refusal of the first one missing.
struct LongData {
    std::vector<double> y;
    std::vector<int> run, outerRun;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
LongData LongDataOf(const Study& s);
// Each noise factor's response table: the mean of all observations at each of its levels.
std::vector<FactorEffect> NoiseTableOf(const Study& s, const LongData& d);
// For every control factor (of 2 or more levels) and noise factor: the control factor's level
// means at each noise level, means[noise level − 1][control level − 1].
std::vector<snratio::InteractionPlot> ControlNoiseOf(const Study& s, const LongData& d);

struct CrossedRow {
    AnovaRow row;
    bool within = false;  // a term or error of the within-run stratum
};
struct CrossedAnova {
    std::vector<CrossedRow> rows;  // control terms, e, noise factors, control × noise, e2, (e), St
    std::optional<double> Ve, Ve2;  // the errors of the control and the noise terms
    int errorDf = 0, error2Df = 0;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
    const AnovaRow* row(const QString& label) const;
};
CrossedAnova CrossedAnovaOf(const Study& s, const LongData& d);
// "誤差因子がないため、内側と外側の分散分析はできません。"
// "制御因子×誤差因子の交互作用を取りすぎて誤差 e2 の自由度がなくなるため、分散分析ができません。…"

// ---- The interaction plots.

// The mean of the runs' values at each pair of levels of an interaction's factors.
snratio::InteractionPlot InteractionPlotOf(const Study& s, const Responses& r, const Interaction& i);

// ---- Percentages.

// Whether an observation is a percentage: 0 ≤ y ≤ 100.
inline bool IsPercent(double y) { return y >= 0 && y <= 100; }
// "実験ＮＯ{run} の {k} 番目のデータ {y} は 0〜100 の％ではありません。"
QString NotAPercentText(int run, int k, double y);
// "確認実験（新水準）の {y} は 0〜100 の％ではありません。"
QString NotAPercentConfirmationText(bool newSide, double y);
// For a study of percentages the first observation, then confirmation value, that is none, or empty.
QString PercentRefusal(const Study& s);
struct PercentEstimate {
    std::optional<double> omega, percent, lower, upper;  // the limits in percent
    std::optional<double> halfOmega;
    std::vector<QString> unchosen;  // the factors of the estimate without a level chosen
};
PercentEstimate PercentPredictionOf(const Study& s, const Responses& r, const Anova& anova,
                                    const std::map<QString, int>& levels);
// A side's confirmation: the mean of its percentages (in whole sets with an outer side, as
// ConfirmationSetsOf takes them) against the estimate's limits for that many observations,
// ±√(F(0.05; 1, φe)·Ve·(1/ne + 1/count)) carried to the omega scale as the estimate's, each
// end turned back; within them or not.
struct PercentConfirmedSide {
    std::optional<double> value, lower, upper, halfOmega;
    std::optional<bool> inside;
};
struct PercentConfirmation {
    PercentConfirmedSide atNew, atOld;
    std::optional<double> gain;             // predicted: Ω(new) − Ω(old), dB
    std::optional<double> confirmedGain;    // Ω of the new side's mean − Ω of the old side's
    std::optional<double> reproducibility;  // 再現性 (%), while the predicted gain is above 0
    QString refusal;
};
PercentConfirmation PercentConfirmationOf(const Study& s, const Anova& anova, const Prediction& p,
                                          const PercentEstimate& atNew, const PercentEstimate& atOld);

} // namespace arrays
