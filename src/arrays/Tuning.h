#pragma once
// The two-step tuning finished: ln s, each run's log standard deviation, as a second
// characteristic with its own ANOVA and its prediction turned back to s with limits; and a
// continuous adjustment factor's level for the target, interpolated between the two level
// values whose predictions bracket it. Free functions of the record.
#include <QString>
#include <optional>
#include <vector>

#include "analysis/Loss.h"
#include "arrays/Robust.h"

namespace arrays {

// "{subject} のデータが 2 個以上ないため、ln s を求められません。" (fewer than two observations),
// "{subject} のデータがすべて等しいため、ln s を求められません。" (s = 0).
QString LogSdRefusalText(const QString& subject, size_t count);
// ln s of each run over its n observations (every outer run, repeat); the refusal of a missing
// observation, or of a run whose ln s cannot be formed.
Responses LogSdResponses(const Study& s);
// The second characteristic's values for its ANOVA: ln s, or the quantity's (QuantityResponses).
Responses SecondResponses(const Study& s, const RunRatios& runs);

// A prediction of ln s turned back to s, its limits exp(ln s ± half).
analysis::BackToSd SdOfPrediction(const Prediction& logSd);

// The level values of the factor as numbers (each typed value one number), or none.
std::optional<std::vector<double>> LevelNumbers(const Factor& f);
// The adjustment factor chosen's level for the target, interpolated between the two level
// values whose second predictions bracket it; none without a target, numeric level values, or
// a bracket.
std::optional<analysis::InterpolatedLevel> InterpolatedAdjustmentOf(const Study& s,
                                                                    const std::vector<AdjustmentRow>& rows);
// A target beyond what the adjustment factor's levels reach: "目標値 {m} は調整因子 {X} の
// どの水準の推定値（{least}〜{most}）にも届きません。" (`decimals` as the predictions are
// shown); empty when a level's prediction lies at or on each side of it, or none has one.
QString TargetBeyondText(const Factor& f, const std::vector<AdjustmentRow>& rows, double target, int decimals);
// "第2水準（150）と第3水準（200）の間を補間" (the values as typed).
QString InterpolatedText(const Factor& f, const analysis::InterpolatedLevel& l);

} // namespace arrays
