// ln s of the runs, its prediction turned back to s, and the interpolated adjustment level.
#include "arrays/Tuning.h"

#include <algorithm>

#include "platform/fieldtext.h"
#include "snratio/SnRatio.h"

namespace arrays {

// Gives a study's ln s for each run, and turns results of the analysis back into terms a user can
// set. LogSdResponses computes one ln s per run from its repeats, and SecondResponses chooses
// between it and the other second quantities. After the analysis, SdOfPrediction takes a predicted
// ln s back to s. The last functions set the adjustment factor's level predictions against the
// target, interpolate a level between them and word the outcome.
QString LogSdRefusalText(const QString& subject, size_t count)
{
    if (count < 2) return QStringLiteral("%1 のデータが 2 個以上ないため、ln s を求められません。").arg(subject);
    return QStringLiteral("%1 のデータがすべて等しいため、ln s を求められません。").arg(subject);
}

// All runs or none: the first missing repeat or run without an ln s ends it with a refusal, so
// callers must look at the refusal before the values.
Responses LogSdResponses(const Study& s)
{
    Responses out;
    for (int run = 1; run <= int(s.data.size()); ++run) {
        const auto& cell = s.data[size_t(run - 1)];
        std::vector<double> y;
        for (int k = 1; k <= s.repeats; ++k) {
            if (size_t(k) > cell.size() || !cell[size_t(k - 1)]) {
                out.refusal = MissingText(run, k);
                return out;
            }
            y.push_back(*cell[size_t(k - 1)]);
        }
        const std::optional<double> ls = analysis::LogSdOf(y);
        if (!ls) {
            out = {};
            out.refusal = LogSdRefusalText(snratio::RunSubject(run), y.size());
            return out;
        }
        out.runs.push_back({run, analysis::AverageOf(y), *ls});
        out.values.push_back(*ls);
        // Each run has a single value here, its ln s, so the run's total is that value.
        out.runTotals.push_back(*ls);
    }
    return out;
}

Responses SecondResponses(const Study& s, const RunRatios& runs)
{
    const SecondKind k = EffectiveSecond(s);
    // ln s comes from the raw data, so `runs` is used only for the other kinds.
    if (k == SecondKind::LogSd) return LogSdResponses(s);
    return QuantityResponses(s, runs, QuantityOf(k));
}

analysis::BackToSd SdOfPrediction(const Prediction& logSd)
{
    return analysis::SdFromLog(logSd.atNew.mean.value_or(0), logSd.atNew.half);
}

// One level value that is absent or not a finite number gives none for the whole factor, as
// interpolation needs a number at each level.
std::optional<std::vector<double>> LevelNumbers(const Factor& f)
{
    std::vector<double> out;
    for (int l = 0; l < f.levels; ++l) {
        if (size_t(l) >= f.levelValues.size()) return std::nullopt;
        const std::optional<double> v = pf::FiniteNumberOf(f.levelValues[size_t(l)]);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<analysis::InterpolatedLevel> InterpolatedAdjustmentOf(const Study& s,
                                                                    const std::vector<AdjustmentRow>& rows)
{
    const Factor* f = FactorOf(s, s.robust.adjustment);
    if (!f || !s.robust.target) return std::nullopt;
    const std::optional<std::vector<double>> values = LevelNumbers(*f);
    // Values and predictions are paired by position, so there must be exactly one row per level,
    // in level order.
    if (!values || rows.size() != values->size()) return std::nullopt;
    std::vector<double> predictions;
    for (const AdjustmentRow& r : rows) {
        if (!r.second) return std::nullopt;
        predictions.push_back(*r.second);
    }
    return analysis::InterpolatedLevelOf(*values, predictions, *s.robust.target);
}

QString TargetBeyondText(const Factor& f, const std::vector<AdjustmentRow>& rows, double target, int decimals)
{
    std::optional<double> least, most;
    for (const AdjustmentRow& r : rows) {
        if (!r.second) continue;
        least = least ? std::min(*least, *r.second) : *r.second;
        most = most ? std::max(*most, *r.second) : *r.second;
    }
    // The ends count as reached: with predictions from 9.8 to 12.4 a target of 12.4 gives no text
    // and 13 does. Without any prediction there is also no text.
    if (!least || (*least <= target && target <= *most)) return {};
    return QStringLiteral("目標値 %1 は調整因子 %2 のどの水準の推定値（%3〜%4）にも届きません。")
        .arg(pf::RoundTripText(target), f.symbol, pf::FixedText(*least, decimals), pf::FixedText(*most, decimals));
}

QString InterpolatedText(const Factor& f, const analysis::InterpolatedLevel& l)
{
    const auto value = [&](int level) { return f.levelValues[size_t(level - 1)].trimmed(); };
    // Equal bounds mean the answer is a level itself, with nothing to interpolate. Levels count
    // from 1, so level 1 reads levelValues[0].
    if (l.lower == l.upper) return QStringLiteral("第%1水準（%2）").arg(l.lower).arg(value(l.lower));
    return QStringLiteral("第%1水準（%2）と第%3水準（%4）の間を補間")
        .arg(l.lower)
        .arg(value(l.lower))
        .arg(l.upper)
        .arg(value(l.upper));
}

} // namespace arrays
