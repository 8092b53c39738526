// The prediction of a study at chosen levels by the analysis engine, and the confirmation
// against its limits.
#include "arrays/SplitPlot.h"
#include "arrays/StudyAnalysis.h"
#include "snratio/SnGain.h"
#include "snratio/SnRatio.h"

namespace arrays {

namespace {

ConfirmedSide Confirm(const Study& s, const Anova& anova, const Prediction& p, const Estimate& predicted,
                      const std::vector<double>& y, bool newSide, QString& refusal)
{
    if (y.empty()) return {};
    const ConfirmationSets sets = ConfirmationSetsOf(s, y, newSide);
    if (!sets.refusal.isEmpty()) {
        if (refusal.isEmpty()) refusal = sets.refusal;
        return {};
    }
    // η or S: the mean of the sets' (r values); the mean: that of every observation.
    double value = 0;
    if (IsRatio(s.response)) {
        std::vector<double> ratios;
        for (size_t k = 0; k < sets.sets.size(); ++k) {
            const snratio::RatioOrRefusal r = RatioOfSet(s, sets.sets[k], SetSubject(newSide, int(k), int(sets.sets.size())));
            if (!r.ratio) {
                if (refusal.isEmpty()) refusal = r.refusal;
                return {};
            }
            ratios.push_back(s.response == Response::Sensitivity ? r.ratio->sensitivity.value_or(0) : r.ratio->eta);
        }
        value = analysis::AverageOf(ratios);
    } else {
        value = analysis::AverageOf(y);
    }
    const double count = IsRatio(s.response) ? double(sets.sets.size()) : double(y.size());
    return ConfirmedOf(s, s.splitStages.empty() ? Responses{} : ResponsesOf(s), anova, p, predicted, value, count);
}

} // namespace

ConfirmedSide ConfirmedOf(const Study& s, const Responses& r, const Anova& anova, const Prediction& p,
                          const Estimate& predicted, double value, double count)
{
    if (s.splitStages.empty()) return ConfirmedAgainst(value, anova, predicted, count);
    const analysis::SplitDesign d = SplitDesignOf(s);
    return analysis::SplitConfirmedAgainst(value, d, analysis::SplitAnovaOf(d, r), p, predicted, count);
}

ConfirmationSets ConfirmationSetsOf(const Study& s, const std::vector<double>& y, bool newSide)
{
    ConfirmationSets out;
    if (s.robust.outer.kind == OuterKind::None) {
        if (!y.empty()) out.sets.push_back(y);
        return out;
    }
    const size_t n = size_t(s.repeats);
    if (y.size() % n != 0) {
        out.refusal = QStringLiteral("確認実験（%1）のデータの数 %2 が、1回の実験のデータの数 %3 の倍数ではありません。")
                          .arg(snratio::SideSubject(newSide))
                          .arg(y.size())
                          .arg(n);
        return out;
    }
    for (size_t k = 0; k < y.size(); k += n) out.sets.emplace_back(y.begin() + long(k), y.begin() + long(k + n));
    return out;
}

QString SetSubject(bool newSide, int set, int sets)
{
    if (sets <= 1) return snratio::SideSubject(newSide);
    return QStringLiteral("%1 の %2 組目").arg(snratio::SideSubject(newSide)).arg(set + 1);
}

std::map<QString, int> LevelsToPredict(const Study& s, const std::vector<FactorEffect>& table)
{
    std::map<QString, int> out = s.newLevels;
    const bool eta = IsRatio(s.response) && s.response != Response::Sensitivity;
    if (!eta) return out;
    for (const FactorEffect& e : table) {
        if (out.count(e.symbol)) continue;
        int best = 1;
        for (size_t l = 1; l < e.levelMeans.size(); ++l)
            if (e.levelMeans[l] > e.levelMeans[size_t(best - 1)]) best = int(l) + 1;
        out[e.symbol] = best;
    }
    return out;
}

Prediction PredictionOf(const Study& s, const Responses& r, const Anova& anova, const std::map<QString, int>& newLevels,
                        const std::map<QString, int>& oldLevels)
{
    if (!s.splitStages.empty()) {
        // The limits of the stages' errors.
        const analysis::SplitDesign d = SplitDesignOf(s);
        return analysis::SplitPredictionOf(d, r, analysis::SplitAnovaOf(d, r), newLevels, oldLevels);
    }
    return analysis::PredictionOf(DesignOf(s), r, anova, newLevels, oldLevels);
}

ConfirmationResult ConfirmationOf(const Study& s, const Anova& anova, const Prediction& p)
{
    QString refusal;
    const ConfirmedSide atNew = Confirm(s, anova, p, p.atNew, s.confirmation.newObservations, true, refusal);
    const ConfirmedSide atOld = Confirm(s, anova, p, p.atOld, s.confirmation.oldObservations, false, refusal);
    if (!refusal.isEmpty()) return {{}, {}, {}, {}, refusal};
    return analysis::ConfirmationOf(atNew, atOld, p);
}

} // namespace arrays
