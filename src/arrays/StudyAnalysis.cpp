// A study's responses, its design for the analysis engine, and the confirmation's sets.
#include "arrays/StudyAnalysis.h"

#include <algorithm>

#include "arrays/ClassifiedData.h"
#include "arrays/SplitPlot.h"
#include "snratio/SnRatio.h"

namespace arrays {

snratio::Characteristic CharacteristicOf(Response r)
{
    switch (r) {
    case Response::Smaller: return snratio::Characteristic::Smaller;
    case Response::Larger: return snratio::Characteristic::Larger;
    case Response::NominalVariation: return snratio::Characteristic::NominalVariation;
    case Response::DynamicZero: return snratio::Characteristic::DynamicZero;
    case Response::DynamicReference: return snratio::Characteristic::DynamicReference;
    // Sensitivity comes here as well, since S is read from the same result as the η of the nominal
    // characteristic. The mean, the percentages and the classes would land here too, so IsRatio
    // has to be asked first, as ResponseOfSet does.
    default: return snratio::Characteristic::Nominal;
    }
}

namespace {

QString UnevenSignalText(const QString& subject, int levels)
{
    return QStringLiteral("%1 のデータの数が信号因子の水準数 %2 の倍数ではないため、動特性のＳＮ比を求められません。")
        .arg(subject)
        .arg(levels);
}

} // namespace

// Meant for responses that are ratios. The static ones go to the engine as one list; the dynamic
// ones are first split by signal level, with the typed level values turned into numbers, and a
// refusal on the way is returned in place of a ratio.
snratio::RatioOrRefusal RatioOfSet(const Study& s, const std::vector<double>& y, const QString& subject)
{
    if (!IsDynamic(s.response)) return snratio::RatioOf(CharacteristicOf(s.response), y, subject);
    const int k = int(s.signalValues.size());
    const snratio::SignalOrRefusal m =
        snratio::SignalOf(k, QStringList(s.signalValues.begin(), s.signalValues.end()));
    if (!m.values) return {std::nullopt, m.refusal};
    // Unequal groups would put observations under the wrong signal level, so a set that does not
    // divide evenly is refused.
    if (y.size() % size_t(k) != 0) return {std::nullopt, UnevenSignalText(subject, k)};
    const size_t perLevel = y.size() / size_t(k);
    snratio::SignalObservations bySignal(static_cast<size_t>(k));
    // This relies on the study's order, with all observations of the first signal level ahead of
    // those of the second. Six observations at 2 levels give perLevel 3, so 0 to 2 go to the first
    // level and 3 to 5 to the second.
    for (size_t i = 0; i < y.size(); ++i) bySignal[i / perLevel].push_back(y[i]);
    return snratio::DynamicRatioOf(CharacteristicOf(s.response), *m.values, bySignal, subject);
}

namespace {

// The response of one set of observations: the mean, η or S, or the refusal naming `subject`.
struct One {
    // The value equals the mean unless the response is a ratio. When refusal is not empty both
    // numbers are placeholders of 0 and must not be used.
    double mean = 0, value = 0;
    QString refusal;
};
One ResponseOfSet(const Study& s, const std::vector<double>& y, const QString& subject)
{
    const Response response = s.response;
    One out;
    out.mean = analysis::AverageOf(y);
    out.value = out.mean;
    // The mean is kept for ratios as well, because ResponsesOf records it for each run beside η or
    // S.
    if (!IsRatio(response)) return out;
    const snratio::RatioOrRefusal r = RatioOfSet(s, y, subject);
    if (!r.ratio) return {0, 0, r.refusal};
    out.value = response == Response::Sensitivity ? r.ratio->sensitivity.value_or(0) : r.ratio->eta;
    return out;
}

} // namespace

QString MissingText(int run, int k)
{
    return QStringLiteral("実験ＮＯ%1 の %2 番目のデータがありません。").arg(run).arg(k);
}

Responses ResponsesOf(const Study& s)
{
    Responses out;
    // A ratio reduces the whole run to one value, whatever the number of observations.
    out.perRun = IsRatio(s.response) ? 1 : s.repeats;
    for (int run = 1; run <= int(s.data.size()); ++run) {
        std::vector<double> y;
        for (int k = 1; k <= s.repeats; ++k) {
            const auto& cell = s.data[size_t(run - 1)];
            // The first gap ends the whole analysis, and the runs gathered so far are dropped with
            // it. The size test comes first, so a row shorter than s.repeats counts as missing
            // data and is not read past its end.
            if (size_t(k) > cell.size() || !cell[size_t(k - 1)]) return {{}, {}, {}, 1, MissingText(run, k)};
            y.push_back(*cell[size_t(k - 1)]);
        }
        const One one = ResponseOfSet(s, y, snratio::RunSubject(run));
        if (!one.refusal.isEmpty()) return {{}, {}, {}, 1, one.refusal};
        out.runs.push_back({run, one.mean, one.value});
        // Observations 3 and 5 of a run enter as two values with the total 8. For a ratio the
        // run's single value is its own total.
        if (IsRatio(s.response)) {
            out.values.push_back(one.value);
            out.runTotals.push_back(one.value);
        } else {
            out.values.insert(out.values.end(), y.begin(), y.end());
            out.runTotals.push_back(analysis::Sum(y));
        }
    }
    return out;
}

namespace {

// A factor with its level at every run of the study's array.
analysis::DesignFactor DesignFactorOf(const Study& s, const Factor& f)
{
    const int runs = ArrayOf(s.array).runs;
    analysis::DesignFactor out{f.symbol, f.levels, {}};
    out.runLevels.reserve(size_t(runs));
    // Position run - 1 holds the level after dummies are applied, so the engine sees levels of the
    // factor and not those of its column.
    for (int run = 1; run <= runs; ++run) out.runLevels.push_back(LevelOf(s, f, run));
    return out;
}

} // namespace

// The engine gets symbols and levels by run, not the columns. The pooled labels pass unchanged, so
// they must be spelled as TermLabels spells them.
analysis::Design DesignOf(const Study& s)
{
    analysis::Design d;
    for (const Factor& f : s.factors) d.factors.push_back(DesignFactorOf(s, f));
    for (const Interaction& i : s.interactions) d.interactions.push_back({i.first, i.second});
    d.pooled = s.pooled;
    return d;
}

Anova AnovaOf(const Study& s, const Responses& r)
{
    // Classified data: the accumulation analysis of the runs' classes.
    if (IsClassified(s.response)) return AccumulationAnovaOf(s).anova;
    // Without stages there is one error for the whole table, and the plain analysis serves.
    if (s.splitStages.empty()) return analysis::AnovaOf(DesignOf(s), r);
    // The stages' table: each term tested against its stage's error, which the prediction
    // takes again by stage (SplitPlot.h); no one error of the table's own.
    const analysis::SplitDesign d = SplitDesignOf(s);
    const analysis::SplitAnova split = analysis::SplitAnovaOf(d, r);
    Anova a;
    a.rows = split.rows;
    a.grandMean = split.grandMean;
    a.N = split.N;
    // The refusal is carried over with the rows, so a caller checks it in the same place whether
    // or not the study is split.
    a.refusal = split.refusal;
    a.notes = analysis::SplitNotesOf(d, split);
    return a;
}

void TogglePooling(Study& s, const QString& label)
{
    const std::vector<QString> terms = TermLabels(s);
    // A label that is no term of the study is ignored, so toggling cannot leave a row in the
    // pooled set that the table does not have.
    if (std::find(terms.begin(), terms.end(), label) == terms.end()) return;
    // erase returns how many it removed: 1 means the row was pooled and is now free, 0 means it
    // was not and is pooled now.
    if (!s.pooled.erase(label)) s.pooled.insert(label);
}

std::vector<FactorEffect> ResponseTableOf(const Study& s, const Responses& r)
{
    // The plain design is used here for split studies too, as the stages matter to the tests and
    // not to the level effects.
    return analysis::ResponseTableOf(DesignOf(s), r);
}

std::optional<double> CellMean(const Study& s, const Responses& r, const Factor& fa, int a, const Factor& fb, int b)
{
    // Only the two factors' levels by run are handed over, so no interaction between them needs to
    // be assigned.
    return analysis::CellMean(r, DesignFactorOf(s, fa), a, DesignFactorOf(s, fb), b);
}

} // namespace arrays
