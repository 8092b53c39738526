#pragma once
// What the analysis of a study shows, from its record: each run's response (the mean, or
// η or S by the SN ratios' functions; for the dynamic characteristics over the signal
// factor), the study's design for the analysis engine (analysis/Analysis.h: the ANOVA, the
// response table, the prediction and its limits), the confirmation's sets, and the
// half-normal plot of effects. The engine's records are this namespace's by name.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "analysis/Analysis.h"
#include "anova/HalfNormal.h"
#include "arrays/Study.h"
#include "snratio/SnRatio.h"

namespace arrays {

using analysis::Anova;
using analysis::AnovaRow;
using analysis::CleanSquares;
using analysis::Contributions;
using analysis::ConfirmationResult;
using analysis::ConfirmedAgainst;
using analysis::ConfirmedSide;
using analysis::ErrorRow;
using analysis::Estimate;
using analysis::FactorEffect;
using analysis::FinalError;
using analysis::Groups;
using analysis::HalfWidthOf;
using analysis::MeanOf;
using analysis::Prediction;
using analysis::RankByWidth;
using analysis::Responses;
using analysis::RowKind;
using analysis::RunResponse;
using analysis::SquaresOf;
using analysis::Stratum;
using analysis::TestRow;
using analysis::TooLargeText;

// The SN ratios' characteristic of an η or S response (感度: 望目特性).
snratio::Characteristic CharacteristicOf(Response r);

// ---- The responses.

// The ratio of one set of observations for the study's characteristic (η or S of a static
// one; of a dynamic one its n observations taken as k groups of n / k, at M1, M2, ... of the
// signal factor), or the refusal naming `subject`: the SN ratios' own, and
// "{subject} のデータの数が信号因子の水準数 {k} の倍数ではないため、動特性のＳＮ比を求められません。".
snratio::RatioOrRefusal RatioOfSet(const Study& s, const std::vector<double>& y, const QString& subject);

Responses ResponsesOf(const Study& s);
// "実験ＮＯ{run} の {k} 番目のデータがありません。"
QString MissingText(int run, int k);

// ---- The analysis by the engine.

// The study's factors with their level at every run (a dummy level as the level it runs
// as), its interactions and its pooled rows.
analysis::Design DesignOf(const Study& s);
Anova AnovaOf(const Study& s, const Responses& r);
// A term row pooled into the error, or back.
void TogglePooling(Study& s, const QString& label);
std::vector<FactorEffect> ResponseTableOf(const Study& s, const Responses& r);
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
Prediction PredictionOf(const Study& s, const Responses& r, const Anova& anova, const std::map<QString, int>& newLevels,
                        const std::map<QString, int>& oldLevels);

// Each side's value (the mean, η or S) against its estimate; with an outer side, in whole sets
// of a run's observations (ConfirmationSetsOf): η or S the mean of the sets' and r the sets.
ConfirmationResult ConfirmationOf(const Study& s, const Anova& anova, const Prediction& p);
// A value of `count` observations confirmed against the estimate `predicted` (of `p`): by the
// ANOVA's error, or under stages by each stage's error of the responses `r` (taken only then).
ConfirmedSide ConfirmedOf(const Study& s, const Responses& r, const Anova& anova, const Prediction& p,
                          const Estimate& predicted, double value, double count);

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

} // namespace arrays
