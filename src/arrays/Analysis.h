#pragma once
// What the analysis of a study shows, computed from its record: each run's response, the
// analysis of variance of the responses, the response table, and the prediction at chosen
// levels with its limits and the confirmation against them. Free functions of plain values;
// every number unrounded.
//
// The responses. データ（平均）: every observation (N = runs × n responses); η or S: one
// value a run by the SN ratios' functions (snratio::RatioOf; for the dynamic characteristics
// snratio::DynamicRatioOf over the signal factor's values), N = runs.
// The ANOVA, of the responses taken about their grand mean (y − ȳ, so that a common level
// of the observations cancels nothing): S_T = Σ(y − ȳ)². A factor: S = Σ T_l²/N_l over its
// levels, T_l the level's total of y − ȳ
// (a dummy level counted as the level it runs as), φ = levels − 1; an interaction A×B:
// S = S_AB − S_A − S_B over the cells of A and B, φ = φ_A·φ_B. The error e: what the runs'
// differences leave when the unpooled rows are taken off (the empty columns, the pooled
// rows, a dummy level's second degree of freedom, L18's columns 1 and 2 interaction when
// it is not assigned). For データ with n ≥ 2 also e2, within the runs, Σ of each value less
// its run's mean squared, φ = runs·(n − 1);
// then the error that tests the rows is e alone when e is significant against e2 at 5 %,
// else e and e2 pooled ("(e)"); e alone when e2 is 0, e2 alone when e is 0.
// F = V / Ve, P値 = P(F(φ, φe) > F), marks "*" above F(0.05; φ, φe) and "**" above
// F(0.01; φ, φe); ρ = (S − φ·Ve) / S_T × 100 for each row marked "*" or "**" (as the L16
// road gives it), e2 when it stands apart from the error its S / S_T × 100, and the error
// row the rest of 100.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "anova/HalfNormal.h"
#include "arrays/Study.h"

#include "snratio/SnRatio.h"

namespace arrays {

// The SN ratios' characteristic of an η or S response (感度: 望目特性).
snratio::Characteristic CharacteristicOf(Response r);

// ---- The responses.

// The ratio of one set of observations for the study's characteristic (η or S of a static
// one; of a dynamic one its n observations taken as k groups of n / k, at M1, M2, ... of the
// signal factor), or the refusal naming `subject`: the SN ratios' own, and
// "{subject} のデータの数が信号因子の水準数 {k} の倍数ではないため、動特性のＳＮ比を求められません。".
snratio::RatioOrRefusal RatioOfSet(const Study& s, const std::vector<double>& y, const QString& subject);

struct RunResponse {
    int run = 0;
    double mean = 0;      // the mean of the run's observations
    double response = 0;  // the mean (データ), or η, or S
};
struct Responses {
    std::vector<RunResponse> runs;
    // The values analysed: runs × n observations (データ), or one a run; run-major.
    std::vector<double> values;
    std::vector<double> runTotals;  // the sum of each run's values
    int perRun = 1;   // how many values a run has in `values`
    QString refusal;  // the first run with a missing observation, or whose ratio cannot be formed
    bool ok() const { return refusal.isEmpty(); }
};
Responses ResponsesOf(const Study& s);
// "実験ＮＯ{run} の {k} 番目のデータがありません。"
QString MissingText(int run, int k);
// "実験ＮＯ{run} の値が大きすぎるため、分散分析できません。": the first run whose values take a
// sum of the analysis beyond a double.
QString TooLargeText(int run);

// ---- The ANOVA.

enum class RowKind { Term, Error, WithinError, PooledError, Total };

struct AnovaRow {
    QString label;  // "A", "A×B", "e", "e2", "(e)", "St" (the total, as the L16 road names it)
    RowKind kind = RowKind::Term;
    bool pooled = false;  // a term row pooled into e
    double S = 0;
    int df = 0;
    std::optional<double> V, F, P, rho;
    QString mark;  // "", "*", "**"
};

struct Anova {
    std::vector<AnovaRow> rows;  // the terms in order, e, e2 and (e) where there are, St
    double grandMean = 0;
    int N = 0;                    // the number of responses
    std::optional<double> Ve;     // the error that tests the rows, its variance
    int errorDf = 0;              //   and degrees of freedom
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
    const AnovaRow* row(const QString& label) const;
};
Anova AnovaOf(const Study& s, const Responses& r);
// A term row pooled into the error, or back.
void TogglePooling(Study& s, const QString& label);

// ---- The parts of an ANOVA, shared by every analysis built of them (the second
// characteristic's, the crossed one of Robust.h).

// A sum of squares that is zero but for rounding (against `total`) is zero.
double CleanSquares(double S, double total);
// The mean of the values, corrected once by the mean of their deviations from it (exact to
// the last digits whatever their common level): the sums of squares are taken about it.
double MeanOf(const std::vector<double>& v);
// The sums and counts of values by a key.
struct Groups {
    std::map<int, double> sum;
    std::map<int, int> count;
};
// Σ T²/N over the groups (less the correction term where the values are not about their mean).
double SquaresOf(const Groups& g);
// An error row: V = S / φ where φ > 0.
AnovaRow ErrorRow(const QString& label, RowKind kind, double S, int df);
// The error that tests the rows of e (index `e`) and e2 (`e2`, −1: none): e alone when e2 is 0
// or e is significant against e2 at 5 %, e2 alone when e is 0, else both pooled into "(e)",
// which is appended; its index in rows.
int FinalError(std::vector<AnovaRow>& rows, int e, int e2);
// A term row tested against the error: V, and unless pooled or without an error F, P値 and
// its mark.
void TestRow(AnovaRow& row, std::optional<double> Ve, int errorDf);
// √(F(0.05; 1, φe)·Ve·factor), or none without an error.
std::optional<double> HalfWidthOf(const Anova& a, double factor);
// The rows of one stratum of an ANOVA (the runs' differences; within the runs) for ρ.
struct Stratum {
    std::vector<AnovaRow*> terms;
    std::optional<double> Ve;   // the error that tests them
    AnovaRow* rest = nullptr;   // the error row that takes what the terms leave
    double S = 0;               // the stratum's sum of squares
};
// ρ (%): each term marked "*" or "**" (S − φ·Ve) / S_T × 100; a stratum's error row its
// stratum's S / S_T × 100 less its terms' ρ, the first stratum's the rest of 100; one error
// row taking every stratum's rest (the pooled (e)) the rest of 100. None without S_T or an
// error.
void Contributions(const std::vector<Stratum>& strata, double ST);

// ---- The response table.

struct FactorEffect {
    QString symbol;
    std::vector<double> levelMeans;  // levels 1..L
    double width = 0;                // 効果の幅
    int rank = 0;                    // 順位: 1 for the widest; ties share
};
std::vector<FactorEffect> ResponseTableOf(const Study& s, const Responses& r);
// Each effect's width (its largest level mean less its smallest) and rank in the table.
void RankByWidth(std::vector<FactorEffect>& table);
// The mean response of the runs at level `a` of factor fa and level `b` of factor fb.
std::optional<double> CellMean(const Study& s, const Responses& r, const Factor& fa, int a, const Factor& fb, int b);

// ---- The half-normal plot of effects.

// For a study whose columns are all 2-level and whose factors all have 2 levels (no 4-level
// factor, no dummy level): the effect of every column of the array (a factor's symbol, an
// interaction's label, "e" for an empty column) on the runs' responses, |mean at level 2 −
// mean at level 1|, on the half-normal plot with Lenth's margin. Otherwise the refusal
// "効果の半正規プロットは、２水準の列だけの計画で描けます。", or the responses' own.
halfnormal::PlotOrRefusal HalfNormalOf(const Study& s, const Responses& r);
// The responses' name under the plot: "平均" (of the observations, percentages too), "ＳＮ比 η(db)", "感度 S(db)".
QString HalfNormalResponseName(Response r);

// ---- The prediction.

// The levels the prediction uses: those chosen, and for η the level of the largest mean η
// of every factor not chosen.
std::map<QString, int> LevelsToPredict(const Study& s, const std::vector<FactorEffect>& table);

struct Estimate {
    std::optional<double> mean;  // no value: a factor of the estimate has no level chosen
    std::vector<QString> unchosen;  // then every such factor, in the order assigned
    // The estimate's variance under the additive model is Ve / ne: 1/ne = Σ w² over the
    // observations, w each one's weight in the means the estimate adds (1/ne = Σ 1/n_i −
    // (k − 1)/N over its k means, n_i the observations behind each; N / (1 + Σφ) where every
    // level is run equally often).
    double ne = 0;
    std::optional<double> half;  // ±√(F(0.05; 1, φe)·Ve/ne); none without an error or a mean
};
struct Prediction {
    std::vector<QString> terms;  // the rows in the estimate (a factor of an interaction joins it)
    double ne = 0;               // atNew's
    std::optional<double> half;  // atNew's
    Estimate atNew, atOld;
    std::optional<double> gain() const
    {
        if (!atNew.mean || !atOld.mean) return std::nullopt;
        return *atNew.mean - *atOld.mean;
    }
};
// μ = T̄ + Σ(level mean − T̄) over the factors, an unpooled interaction A×B putting
// (mean of the AᵢBⱼ cell − T̄) in place of its factors' terms.
Prediction PredictionOf(const Study& s, const Responses& r, const Anova& anova, const std::map<QString, int>& newLevels,
                        const std::map<QString, int>& oldLevels);

struct ConfirmedSide {
    std::optional<double> value;  // the mean, η or S of the observations
    std::optional<double> half;   // ±√(F(0.05; 1, φe)·Ve·(1/ne + 1/r)), r the sets (η, S) or observations
    std::optional<bool> inside;   // whether the value lies within the prediction's limits
};
struct ConfirmationResult {
    ConfirmedSide atNew, atOld;
    std::optional<double> gain;             // 利得（確認）
    std::optional<double> reproducibility;  // 再現性 (%), while the predicted gain is above 0
    QString refusal;                        // a side whose η cannot be formed, named
};
// Each side's value (the mean, η or S) against its estimate; with an outer side, in whole sets
// of a run's observations (ConfirmationSetsOf): η or S the mean of the sets' and r the sets.
ConfirmationResult ConfirmationOf(const Study& s, const Anova& anova, const Prediction& p);

// A side's confirmation as sets: with an outer side r whole sets of a run's n observations
// (one complete set of the outer runs, at every signal level, gives one η), refused
// ("確認実験（新水準）のデータの数 {count} が、1回の実験のデータの数 {n} の倍数ではありません。") when
// the count is no multiple of n; without one, all of them one set.
struct ConfirmationSets {
    std::vector<std::vector<double>> sets;
    QString refusal;
};
ConfirmationSets ConfirmationSetsOf(const Study& s, const std::vector<double>& y, bool newSide);
// How a refusal names a set: "新水準", or "新水準 の 2 組目" among more than one.
QString SetSubject(bool newSide, int set, int sets);
// A side's value against its estimate, `count` values confirmed (r sets, or the observations
// of the mean): ±√(F(0.05; 1, φe)·Ve·(1/ne + 1/count)) with the estimate's ne, and whether the
// value lies within, both only beside an estimate.
ConfirmedSide ConfirmedAgainst(double value, const Anova& anova, const Estimate& predicted, double count);

} // namespace arrays
