/*
 * Lays an outer array or a compound noise factor over a study of control factors and works out the
 * analysis that follows from it. The editing functions change the Study in place and keep its
 * observation layout and crossed-term sets matched to the outer side. The analysis functions take
 * a const Study and build on each other's results: run ratios become responses, responses feed the
 * ANOVAs, and these feed the two-step prediction, the adjustment and the confirmation.
 * Observations flattened with their run and outer run take a separate path to the noise tables and
 * the crossed ANOVA. Missing data travels as a refusal text inside the results.
 */
#include "arrays/Robust.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/Loss.h"
#include "arrays/Tuning.h"
#include "arrays/SplitPlot.h"
#include "processmean/mdlOmega.h"
#include "snratio/SnGain.h"
#include "snratio/SnRatio.h"

namespace arrays {

namespace {

bool IsSymbol(const QString& s) { return s.size() == 1 && s[0] >= QLatin1Char('A') && s[0] <= QLatin1Char('Z'); }

// At least 1, so that a study without signal values can still multiply and divide by it.
int SignalLevels(const Study& s) { return std::max(1, int(s.signalValues.size())); }

QString TooMany(int per)
{
    return QStringLiteral("1回の実験のデータは %1 個までです（%2 個になります）。").arg(kMostObservations).arg(per);
}

// The outer side set, the repeats at each outer run kept where the limit allows.
QString SetOuter(Study& s, const OuterSide& o)
{
    if (!s.splitStages.empty() && o.kind != OuterKind::None) return SplitWithOuterText();
    const int per = SignalLevels(s) * OuterRunsOf(o);
    if (per > kMostObservations) return TooMany(per);
    // Read before the outer side is replaced, because RepeatsPerOuterRun divides by the outer runs
    // the study has now. A study with 3 repeats, no signal and no outer side gives 3 here, and an
    // L4 then asks SetRepeats for 4 × 3 = 12 observations a run.
    const int repeats = RepeatsPerOuterRun(s);
    s.robust.outer = o;
    // The new outer side arrives without noise factors, so ticks and poolings made for the old
    // symbols must go; otherwise they would come back to life as soon as a new factor took the
    // same letter.
    s.robust.crossedTerms.clear();
    s.robust.crossedPooled.clear();
    SetRepeats(s, per * repeats);
    return {};
}

// A copy of the study whose pooled rows are `pooled` (the second ANOVA's own).
Study WithPooled(const Study& s, const std::set<QString>& pooled)
{
    Study t = s;
    t.pooled = pooled;
    return t;
}

// The characteristic η is of (感度: 望目特性), or none for the mean and percentages.
std::optional<Response> EtaResponse(Response r)
{
    // 感度 is analysed beside the η of 望目特性, so it maps to Nominal here; every other ratio is its
    // own η.
    if (!IsRatio(r)) return std::nullopt;
    return r == Response::Sensitivity ? Response::Nominal : r;
}

// An S or β the ratio does not hold reads as 0, so callers should ask only for what QuantitiesOf
// lists for the characteristic.
double ValueOf(const snratio::Ratio& r, snratio::Response q)
{
    switch (q) {
    case snratio::Response::Mean: return r.mean;
    case snratio::Response::Eta: return r.eta;
    case snratio::Response::Sensitivity: return r.sensitivity.value_or(0);
    case snratio::Response::Beta: return r.beta.value_or(0);
    case snratio::Response::Sd: return r.sd;
    }
    return 0;
}

// The ratio of one set, or of the mean and sd alone when the characteristic has no η.
snratio::RatioOrRefusal SetRatio(const Study& s, const std::vector<double>& y, const QString& subject)
{
    if (const std::optional<Response> eta = EtaResponse(s.response)) {
        // The copy carries η's characteristic into RatioOfSet; for a study of 感度 that makes it a
        // 望目特性 study.
        Study t = s;
        t.response = *eta;
        return RatioOfSet(t, y, subject);
    }
    // Without an η only n, the mean and the sd are filled in. The result still counts as a ratio,
    // so a run of plain means or percentages is not refused.
    snratio::Ratio r;
    r.n = int(y.size());
    const analysis::Deviations d = analysis::DeviationsOf(y);
    r.mean = d.mean;
    r.sd = d.sd();
    return {r, {}};
}

// The sums and counts of the observations by a key.
template <class Key>
Groups SumsBy(const LongData& d, Key key)
{
    Groups g;
    for (size_t i = 0; i < d.y.size(); ++i) {
        const int k = key(i);
        g.sum[k] += d.y[i];
        g.count[k] += 1;
    }
    return g;
}

} // namespace

// ---------------------------------------------------------------- the outer side

int RepeatsPerOuterRun(const Study& s) { return std::max(1, s.repeats / (SignalLevels(s) * OuterRuns(s))); }

// The pointer looks into the study's own factor list, so it holds only until that list or the
// study changes.
const NoiseFactor* NoiseFactorOf(const Study& s, const QString& symbol)
{
    for (const NoiseFactor& n : s.robust.outer.factors)
        if (n.symbol == symbol) return &n;
    return nullptr;
}

// On an array the level is read from the factor's column. A compound factor has one outer run per
// level, so the run number is the level itself.
int NoiseLevelOf(const Study& s, const NoiseFactor& n, int outerRun)
{
    const OuterSide& o = s.robust.outer;
    if (o.kind == OuterKind::Array) return ArrayOf(o.array).level(outerRun, n.column);
    return outerRun;
}

ObservationPlace PlaceOf(const Study& s, int k)
{
    const int repeats = RepeatsPerOuterRun(s), outer = OuterRuns(s);
    // Repeats vary fastest, then outer runs, then signal levels. With 3 repeats, 4 outer runs and
    // k = 17, i is 16: signal 16 / 12 + 1 = 2, outer run (16 / 3) % 4 + 1 = 2, repeat 16 % 3 + 1 =
    // 2. Code that writes observations must keep this order.
    const int i = k - 1;
    return {i / (repeats * outer) + 1, (i / repeats) % outer + 1, i % repeats + 1};
}

QString ObservationHeading(const Study& s, int k)
{
    if (s.robust.outer.kind == OuterKind::None) {
        if (s.signalValues.empty()) return QString::number(k);
        // With 3 observations at each signal level, k = 5 gives 4 / 3 + 1 = 2 and 4 % 3 + 1 = 2,
        // so "M2-2".
        const int perLevel = PerSignalLevel(s);
        return QStringLiteral("M%1-%2").arg((k - 1) / perLevel + 1).arg((k - 1) % perLevel + 1);
    }
    const ObservationPlace p = PlaceOf(s, k);
    // The noise factors' levels of an outer run; the outer runs numbered where those alone
    // would head two runs alike (no noise factor, or too few to tell every run apart).
    const auto levels = [&s](int outerRun) {
        QStringList out;
        for (const NoiseFactor& n : s.robust.outer.factors) out << n.symbol + QString::number(NoiseLevelOf(s, n, outerRun));
        return out.join(QLatin1Char(' '));
    };
    // Equal headings collapse in the set, so fewer entries than outer runs means that at least two
    // runs share one. With no noise factor every heading is the empty string and the set has a
    // single entry.
    std::set<QString> each;
    for (int run = 1; run <= OuterRuns(s); ++run) each.insert(levels(run));
    const bool alike = int(each.size()) < OuterRuns(s);
    QStringList parts;
    if (!s.signalValues.empty()) parts << QStringLiteral("M%1").arg(p.signal);
    if (alike) parts << QStringLiteral("外側%1").arg(p.outerRun);
    if (!s.robust.outer.factors.empty()) parts << levels(p.outerRun);
    QString heading = parts.join(QLatin1Char(' '));
    if (RepeatsPerOuterRun(s) > 1) heading += QStringLiteral("-%1").arg(p.repeat);
    return heading;
}

void RemoveOuter(Study& s)
{
    // Must come before the outer side is cleared: with 12 observations on an L4 and no signal this
    // gives 3, but afterwards the same call would divide by 1 and give 12.
    const int repeats = RepeatsPerOuterRun(s);
    s.robust.outer = OuterSide{};
    s.robust.crossedTerms.clear();
    s.robust.crossedPooled.clear();
    SetRepeats(s, SignalLevels(s) * repeats);
}

QString SetCompoundOuter(Study& s, int levels)
{
    if (levels != 2 && levels != 3) return QStringLiteral("1因子の誤差因子は2水準か3水準です。");
    OuterSide o;
    o.kind = OuterKind::Compound;
    o.compoundLevels = levels;
    return SetOuter(s, o);
}

QString SetOuterArray(Study& s, ArrayId array)
{
    if (std::find(kOuterArrays.begin(), kOuterArrays.end(), array) == kOuterArrays.end())
        return QStringLiteral("外側直交表は L4, L8, L9, L12, L18 から選びます。");
    OuterSide o;
    o.kind = OuterKind::Array;
    o.array = array;
    return SetOuter(s, o);
}

QString SetRepeatsPerOuterRun(Study& s, int repeats)
{
    // A request below 1 counts as one repeat, so the total never falls to zero.
    const int per = SignalLevels(s) * OuterRuns(s) * std::max(1, repeats);
    if (s.robust.outer.kind == OuterKind::None) {
        SetRepeats(s, per);
        return {};
    }
    if (per > kMostObservations) return TooMany(per);
    // Each observation stays at its signal level, outer run and repeat.
    LayOutObservations(s, SignalLevels(s), std::max(1, repeats));
    return {};
}

// The checks run before anything is written, so a refusal leaves the study as it was. One letter
// may not serve both a control and a noise factor, because the pooling sets and labels such as
// "A×N" identify terms by symbol alone.
QString AssignNoiseFactor(Study& s, const NoiseFactor& n)
{
    const OuterSide& o = s.robust.outer;
    if (o.kind == OuterKind::None) return QStringLiteral("誤差因子（外側）を選んでから誤差因子を割り付けます。");
    if (!IsSymbol(n.symbol)) return QStringLiteral("因子記号は A〜Z の1文字です。");
    if (FactorOf(s, n.symbol) || NoiseFactorOf(s, n.symbol))
        return QStringLiteral("因子記号 %1 はすでに使われています。").arg(n.symbol);
    int levels = o.compoundLevels;
    if (o.kind == OuterKind::Array) {
        const OrthogonalArray& a = ArrayOf(o.array);
        // The range check has to precede levelsOf, which is asked only about a column the array
        // has.
        if (n.column < 1 || n.column > a.columns) return QStringLiteral("列%1は%2にありません。").arg(n.column).arg(a.name);
        levels = a.levelsOf(n.column);
    } else if (n.column != 1) {
        return QStringLiteral("1因子の誤差因子は列1だけです。");
    }
    for (const NoiseFactor& other : o.factors)
        if (other.column == n.column)
            return QStringLiteral("列%1は%2に割り付けられています。").arg(n.column).arg(other.symbol);
    // The level count comes from the column or the compound factor, and whatever the caller put in
    // `levels` is overwritten. The level values are then cut or padded to that count, one for each
    // level.
    NoiseFactor added = n;
    added.levels = levels;
    added.levelValues.resize(size_t(levels));
    s.robust.outer.factors.push_back(added);
    return {};
}

void RemoveNoiseFactor(Study& s, const QString& symbol)
{
    std::erase_if(s.robust.outer.factors, [&](const NoiseFactor& n) { return n.symbol == symbol; });
    // Matches the pairs of every control factor with this noise factor by their ending, for
    // instance "A×N" and "B×N" for N. The pooled set also holds the bare symbol, which is why the
    // last erase tests for it too.
    const auto names = [&](const QString& label) { return label.endsWith(QStringLiteral("×") + symbol); };
    std::erase_if(s.robust.crossedTerms, names);
    std::erase_if(s.robust.crossedPooled, [&](const QString& l) { return l == symbol || names(l); });
}

std::vector<QString> ControlNoiseLabels(const Study& s)
{
    std::vector<QString> out;
    for (const Factor& f : s.factors)
        for (const NoiseFactor& n : s.robust.outer.factors) out.push_back(f.symbol + QStringLiteral("×") + n.symbol);
    return out;
}

void ToggleCrossedTerm(Study& s, const QString& label)
{
    const std::vector<QString> labels = ControlNoiseLabels(s);
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) return;
    // Unticking a term also drops its pooling, so that a term ticked again later starts out
    // unpooled.
    if (s.robust.crossedTerms.erase(label))
        s.robust.crossedPooled.erase(label);
    else
        s.robust.crossedTerms.insert(label);
}

void ToggleCrossedPooling(Study& s, const QString& label)
{
    // Only rows the crossed ANOVA can show may be pooled: the control terms, the noise factors and
    // the crossed terms now ticked. This set is separate from the study's ordinary pooling, so the
    // two tables can pool the same term differently.
    std::vector<QString> labels = TermLabels(s);
    for (const NoiseFactor& n : s.robust.outer.factors) labels.push_back(n.symbol);
    labels.insert(labels.end(), s.robust.crossedTerms.begin(), s.robust.crossedTerms.end());
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) return;
    if (!s.robust.crossedPooled.erase(label)) s.robust.crossedPooled.insert(label);
}

void ToggleSecondPooling(Study& s, const QString& label)
{
    const std::vector<QString> terms = TermLabels(s);
    if (std::find(terms.begin(), terms.end(), label) == terms.end()) return;
    // A reference into the study, so the toggle is stored. It picks the set of the second
    // characteristic in effect, not of the one merely kept, and leaves the pooling of the other
    // kinds alone.
    std::set<QString>& pooled = s.robust.secondPooled.of(EffectiveSecond(s));
    if (!pooled.erase(label)) pooled.insert(label);
}

// ---------------------------------------------------------------- the quantities

std::vector<snratio::Response> QuantitiesOf(Response r)
{
    using Q = snratio::Response;
    std::vector<Q> out;
    const std::optional<Response> eta = EtaResponse(r);
    if (eta) out.push_back(Q::Eta);
    out.push_back(Q::Mean);
    out.push_back(Q::Sd);
    // EtaResponse has already turned 感度 into Nominal, so testing for Nominal covers both
    // characteristics.
    if (eta && (*eta == Response::Nominal || IsDynamic(*eta))) out.push_back(Q::Sensitivity);
    if (eta && IsDynamic(*eta)) out.push_back(Q::Beta);
    return out;
}

std::vector<SecondKind> SecondChoices(Response r)
{
    // The mean is always offered, which lets EffectiveSecond fall back on it for any
    // characteristic.
    std::vector<SecondKind> out = {SecondKind::Mean};
    const std::optional<Response> eta = EtaResponse(r);
    if (eta && (*eta == Response::Nominal || IsDynamic(*eta))) out.push_back(SecondKind::Sensitivity);
    if (eta && IsDynamic(*eta)) out.push_back(SecondKind::Beta);
    if (eta && !IsDynamic(*eta)) out.push_back(SecondKind::LogSd);
    return out;
}

// LogSd maps to the plain standard deviation, not to its logarithm. Code that needs ln s must
// treat that kind apart, as SecondName and RobustConfirmationOf do.
snratio::Response QuantityOf(SecondKind k)
{
    switch (k) {
    case SecondKind::Sensitivity: return snratio::Response::Sensitivity;
    case SecondKind::Beta: return snratio::Response::Beta;
    case SecondKind::LogSd: return snratio::Response::Sd;
    default: return snratio::Response::Mean;
    }
}

// 感度 is left out although EtaResponse gives it an η.
bool HasSecond(Response r) { return EtaResponse(r) && r != Response::Sensitivity; }

SecondKind EffectiveSecond(const Study& s)
{
    // The kept choice is not overwritten when it does not apply, so it takes effect again once the
    // study returns to a characteristic that offers it.
    const std::vector<SecondKind> offered = SecondChoices(s.response);
    return std::find(offered.begin(), offered.end(), s.robust.second) != offered.end() ? s.robust.second
                                                                                      : SecondKind::Mean;
}

QString SecondName(SecondKind k)
{
    return k == SecondKind::LogSd ? QStringLiteral("ln s") : snratio::ResponseName(QuantityOf(k));
}

// All or nothing: the first missing observation or refused ratio returns no runs at all, so an
// index into `runs` is always the run number less 1.
RunRatios RunRatiosOf(const Study& s)
{
    RunRatios out;
    for (int run = 1; run <= int(s.data.size()); ++run) {
        std::vector<double> y;
        const auto& cell = s.data[size_t(run - 1)];
        for (int k = 1; k <= s.repeats; ++k) {
            // The length is tested before the cell is read, so a cell shorter than the repeats
            // counts as missing data rather than being read past its end.
            if (size_t(k) > cell.size() || !cell[size_t(k - 1)]) return {{}, MissingText(run, k)};
            y.push_back(*cell[size_t(k - 1)]);
        }
        const snratio::RatioOrRefusal r = SetRatio(s, y, snratio::RunSubject(run));
        if (!r.ratio) return {{}, r.refusal};
        out.runs.push_back(*r.ratio);
    }
    return out;
}

Responses QuantityResponses(const Study& s, const RunRatios& runs, snratio::Response q)
{
    // The mean is taken from the observations through a copy of the study, and `runs` is not
    // consulted, so a run whose η was refused does not by itself block the mean.
    if (q == snratio::Response::Mean) {
        Study t = s;
        t.response = Response::Mean;
        return ResponsesOf(t);
    }
    Responses out;
    if (!runs.ok()) {
        out.refusal = runs.refusal;
        return out;
    }
    // One value a run serves as observation and as run total at once, so an ANOVA of these
    // responses has no repeats to draw an error from.
    for (size_t i = 0; i < runs.runs.size(); ++i) {
        const double v = ValueOf(runs.runs[i], q);
        out.runs.push_back({int(i) + 1, runs.runs[i].mean, v});
        out.values.push_back(v);
        out.runTotals.push_back(v);
    }
    return out;
}

// The reference points into the study passed in, so that study must outlive it; do not call this
// on a temporary.
const std::set<QString>& SecondPooling(const Study& s) { return s.robust.secondPooled.of(EffectiveSecond(s)); }

Anova SecondAnovaOf(const Study& s, const Responses& second) { return AnovaOf(WithPooled(s, SecondPooling(s)), second); }

// ---------------------------------------------------------------- the two steps

TwoStep TwoStepOf(const Study& s, const Responses& eta, const Anova& etaAnova, const Responses& second,
                  const Anova& secondAnova)
{
    // The levels are settled once, for η, and both predictions are then made at those same levels.
    // Each keeps its own pooling: η the study's, the second its own set.
    TwoStep t;
    Study etaStudy = s;
    etaStudy.response = EtaResponse(s.response).value_or(Response::Nominal);
    t.levels = LevelsToPredict(etaStudy, ResponseTableOf(s, eta));
    t.eta = PredictionOf(s, eta, etaAnova, t.levels, {});
    t.second = PredictionOf(WithPooled(s, SecondPooling(s)), second, secondAnova, t.levels, {});
    return t;
}

Study AdjustedStudy(const Study& s)
{
    Study out = s;
    // Changing the kind is enough to switch the pooling as well, since SecondPooling looks it up
    // through EffectiveSecond.
    if (EffectiveSecond(s) == SecondKind::LogSd) out.robust.second = SecondKind::Mean;
    return out;
}

std::vector<QString> AdjustmentFactors(const Study& s, const Anova& etaAnova, const Anova& secondAnova)
{
    std::vector<QString> out;
    for (const Factor& f : s.factors) {
        const AnovaRow* e = etaAnova.row(f.symbol);
        const AnovaRow* m = secondAnova.row(f.symbol);
        // A factor with no row in η's ANOVA counts as having no effect on η, whereas one with no
        // row in the second's cannot qualify. A factor marked in both tables is left out, because
        // moving it would also move η.
        const bool etaQuiet = !e || e->pooled || e->mark.isEmpty();
        const bool moves = m && !m->pooled && !m->mark.isEmpty();
        if (etaQuiet && moves) out.push_back(f.symbol);
    }
    return out;
}

std::vector<AdjustmentRow> AdjustmentOf(const Study& s, const Responses& eta, const Anova& etaAnova,
                                        const Responses& second, const Anova& secondAnova,
                                        const std::map<QString, int>& levels, const QString& symbol)
{
    std::vector<AdjustmentRow> out;
    const Factor* f = FactorOf(s, symbol);
    if (!f) return out;
    const Study secondStudy = WithPooled(s, SecondPooling(s));
    for (int l = 1; l <= f->levels; ++l) {
        // Each pass starts from the given levels and replaces only this factor's, so the rows
        // differ in nothing else. An unknown symbol has already returned an empty list.
        std::map<QString, int> at = levels;
        at[symbol] = l;
        const Prediction sp = PredictionOf(secondStudy, second, secondAnova, at, {});
        const Prediction ep = PredictionOf(s, eta, etaAnova, at, {});
        out.push_back({l, sp.atNew.mean, ep.atNew.mean, sp.atNew.half, ep.atNew.half});
    }
    return out;
}

std::optional<int> NearestLevel(const std::vector<AdjustmentRow>& rows, double target)
{
    std::optional<int> best;
    double distance = 0;
    for (const AdjustmentRow& r : rows) {
        if (!r.second) continue;
        const double d = std::abs(*r.second - target);
        // The strict comparison keeps the earlier row on a tie: for a target of 50 and predictions
        // of 48 and 52 at levels 1 and 2, both distances are 2 and level 1 stays. Rows without a
        // prediction are passed over.
        if (!best || d < distance) {
            best = r.level;
            distance = d;
        }
    }
    return best;
}

RobustConfirmation RobustConfirmationOf(const Study& s, const TwoStep& p, const Anova& etaAnova,
                                        const Anova& secondAnova)
{
    RobustConfirmation c;
    const std::vector<double>& y = s.confirmation.newObservations;
    // No observations yet is not an error: the result has 0 sets and an empty refusal.
    if (y.empty()) return c;
    const ConfirmationSets sets = ConfirmationSetsOf(s, y, true);
    if (!sets.refusal.isEmpty()) {
        c.refusal = sets.refusal;
        return c;
    }
    c.sets = int(sets.sets.size());
    const SecondKind kind = EffectiveSecond(s);
    const snratio::Response q = QuantityOf(kind);
    double etaSum = 0, secondSum = 0;
    for (int set = 0; set < c.sets; ++set) {
        const QString subject = SetSubject(true, set, c.sets);
        const snratio::RatioOrRefusal r = SetRatio(s, sets.sets[size_t(set)], subject);
        // One set that cannot give a ratio refuses the whole confirmation, and the partial sums
        // are dropped.
        if (!r.ratio) return {0, {}, {}, r.refusal};
        etaSum += r.ratio->eta;
        if (kind == SecondKind::LogSd) {
            // ln s is taken set by set and then averaged, which is not the logarithm of the
            // average sd: sds of 1 and e² give (0 + 2) / 2 = 1, while the logarithm of their mean
            // is about 1.43.
            const std::optional<double> ls = analysis::LogSdOf(sets.sets[size_t(set)]);
            if (!ls) return {0, {}, {}, LogSdRefusalText(subject, sets.sets[size_t(set)].size())};
            secondSum += *ls;
        } else {
            secondSum += ValueOf(*r.ratio, q);
        }
    }
    // The mean of the sets' η, S or β; the mean's the mean of every observation (each set's n).
    // Under stages each stage's error of η's and of the second's responses.
    Responses eta, second;
    if (!s.splitStages.empty()) {
        const RunRatios runs = RunRatiosOf(s);
        eta = QuantityResponses(s, runs, snratio::Response::Eta);
        second = SecondResponses(s, runs);
    }
    if (EtaResponse(s.response)) c.eta = ConfirmedOf(s, eta, etaAnova, p.eta, p.eta.atNew, etaSum / c.sets, c.sets);
    // The count decides how wide the limits are. Two sets of 8 observations confirm a mean with 16
    // values but S, β or ln s with only 2. Dividing the sum by the sets still gives the mean of
    // all observations when the sets are of equal size.
    const double count = kind == SecondKind::Mean ? double(y.size()) : double(c.sets);
    c.second = ConfirmedOf(WithPooled(s, SecondPooling(s)), second, secondAnova, p.second, p.second.atNew,
                           secondSum / c.sets, count);
    return c;
}

// ---------------------------------------------------------------- the noise factors

LongData LongDataOf(const Study& s)
{
    LongData d;
    for (int run = 1; run <= int(s.data.size()); ++run) {
        const auto& cell = s.data[size_t(run - 1)];
        for (int k = 1; k <= s.repeats; ++k) {
            // Returns the refusal without the observations gathered so far, so `y`, `run` and
            // `outerRun` are either complete and of equal length or empty.
            if (size_t(k) > cell.size() || !cell[size_t(k - 1)]) return {{}, {}, {}, MissingText(run, k)};
            d.y.push_back(*cell[size_t(k - 1)]);
            d.run.push_back(run);
            d.outerRun.push_back(PlaceOf(s, k).outerRun);
        }
    }
    return d;
}

std::vector<FactorEffect> NoiseTableOf(const Study& s, const LongData& d)
{
    std::vector<FactorEffect> out;
    if (!d.ok()) return out;
    for (const NoiseFactor& n : s.robust.outer.factors) {
        const Groups g = SumsBy(d, [&](size_t i) { return NoiseLevelOf(s, n, d.outerRun[i]); });
        FactorEffect e;
        e.symbol = n.symbol;
        // A level that no observation falls on gets 0 instead of a division by zero.
        for (int l = 1; l <= n.levels; ++l)
            e.levelMeans.push_back(g.count.count(l) ? g.sum.at(l) / g.count.at(l) : 0);
        out.push_back(e);
    }
    RankByWidth(out);
    return out;
}

std::vector<snratio::InteractionPlot> ControlNoiseOf(const Study& s, const LongData& d)
{
    std::vector<snratio::InteractionPlot> out;
    if (!d.ok()) return out;
    for (const Factor& f : s.factors)
        for (const NoiseFactor& n : s.robust.outer.factors) {
            snratio::InteractionPlot plot{f.symbol, n.symbol, {}};
            // Every pair starts out empty, and pairs without observations stay so, which keeps
            // them distinct from a mean of 0.
            plot.means.assign(size_t(n.levels), std::vector<std::optional<double>>(size_t(f.levels)));
            const Groups g = SumsBy(d, [&](size_t i) {
                // Packs the pair into one key that the loop below unpacks: noise level 2 with
                // control level 3 is 1 × 10 + 2 = 12, giving means[1][2]. This works for control
                // factors of up to 10 levels.
                return (NoiseLevelOf(s, n, d.outerRun[i]) - 1) * 10 + LevelOf(s, f, d.run[i]) - 1;
            });
            for (const auto& [k, t] : g.sum) plot.means[size_t(k / 10)][size_t(k % 10)] = t / g.count.at(k);
            out.push_back(plot);
        }
    return out;
}

// The pointer looks into `rows` and is lost when rows are added or the table is destroyed.
const AnovaRow* CrossedAnova::row(const QString& label) const
{
    for (const CrossedRow& r : rows)
        if (r.row.label == label) return &r.row;
    return nullptr;
}

namespace {

// The observations of the crossed ANOVA taken about their mean (so that a common level of
// them, a length of 1000.0012 mm measured to 0.1 µm, cancels nothing) and the sums of
// squares made of them.
struct CrossedSums {
    // Held by reference, so the sums must not outlive the study they were made from.
    const Study& s;
    LongData c;  // each observation less the mean
    double ST = 0, between = 0;

    // Σ T²/N over the observations grouped by a key.
    template <class Key>
    double By(Key key) const
    {
        // Because the observations sum to zero about their mean, Σ T²/N is already the sum of
        // squares between the groups and needs no correction term. Observations 1 and 3 become −1
        // and +1; grouped singly they give 1 + 1 = 2, the whole ST.
        return SquaresOf(SumsBy(c, key));
    }
    double Control(const Factor& f) const
    {
        return By([&](size_t i) { return LevelOf(s, f, c.run[i]); });
    }
    double Noise(const NoiseFactor& n) const
    {
        return By([&](size_t i) { return NoiseLevelOf(s, n, c.outerRun[i]); });
    }
};

CrossedSums CrossedSumsOf(const Study& s, const LongData& d)
{
    CrossedSums sums{s, d};
    const double mean = MeanOf(d.y);
    for (double& v : sums.c.y) {
        v -= mean;
        sums.ST += v * v;
    }
    sums.between = CleanSquares(sums.By([&](size_t i) { return d.run[i]; }), sums.ST);
    return sums;
}

// The pooled rows' sums and degrees of freedom taken by the terms of each stratum.
struct Taken {
    // Index 0 is the stratum between runs and 1 the one within them, so a row's `within` flag
    // serves directly as the index.
    double S[2] = {0, 0};
    int df[2] = {0, 0};
};

void AddTerm(CrossedAnova& a, Taken& taken, const QString& label, double S, int df, bool within, double ST,
             const std::set<QString>& pooled)
{
    AnovaRow row;
    row.label = label;
    row.S = CleanSquares(S, ST);
    row.df = df;
    row.pooled = pooled.count(label) > 0;
    // A pooled row is still listed, but its share is not counted as taken, so it falls into the
    // error that is formed as the remainder. With 10 between the runs, A at 6 kept and B at 1
    // pooled, e becomes 10 − 6 = 4 and contains B.
    if (!row.pooled) {
        taken.S[within] += row.S;
        taken.df[within] += df;
    }
    a.rows.push_back({row, within});
}

void AddInnerTerms(CrossedAnova& a, Taken& taken, const CrossedSums& sums)
{
    const Study& s = sums.s;
    const std::set<QString>& pooled = s.robust.crossedPooled;
    for (const Factor& f : s.factors) AddTerm(a, taken, f.symbol, sums.Control(f), f.levels - 1, false, sums.ST, pooled);
    for (const Interaction& i : s.interactions) {
        const Factor& fa = *FactorOf(s, i.first);
        const Factor& fb = *FactorOf(s, i.second);
        // The cell sum holds both main effects as well as the interaction, so the two are
        // subtracted below. The key keeps level pairs apart as long as levels are single digits;
        // level 2 with level 3 is 23.
        const double cells =
            sums.By([&](size_t k) { return LevelOf(s, fa, sums.c.run[k]) * 10 + LevelOf(s, fb, sums.c.run[k]); });
        AddTerm(a, taken, i.label(), cells - sums.Control(fa) - sums.Control(fb), (fa.levels - 1) * (fb.levels - 1),
                false, sums.ST, pooled);
    }
}

void AddWithinTerms(CrossedAnova& a, Taken& taken, const CrossedSums& sums)
{
    const Study& s = sums.s;
    const std::set<QString>& pooled = s.robust.crossedPooled;
    for (const NoiseFactor& n : s.robust.outer.factors)
        AddTerm(a, taken, n.symbol, sums.Noise(n), n.levels - 1, true, sums.ST, pooled);
    for (const QString& label : ControlNoiseLabels(s)) {
        // A pair that is not ticked gets no row, and its variation stays in e2. Going through
        // ControlNoiseLabels gives the rows the order of the factors rather than that of the set.
        if (!s.robust.crossedTerms.count(label)) continue;
        // The label is split back into its two symbols. It was built from the study's present
        // factors a moment ago, so both lookups find one and can be dereferenced.
        const Factor& f = *FactorOf(s, label.section(QStringLiteral("×"), 0, 0));
        const NoiseFactor& n = *NoiseFactorOf(s, label.section(QStringLiteral("×"), 1, 1));
        const double cells = sums.By(
            [&](size_t k) { return LevelOf(s, f, sums.c.run[k]) * 10 + NoiseLevelOf(s, n, sums.c.outerRun[k]); });
        AddTerm(a, taken, label, cells - sums.Control(f) - sums.Noise(n), (f.levels - 1) * (n.levels - 1), true,
                sums.ST, pooled);
    }
}

// The errors that test the rows (e and e2 apart when e is significant against e2, the
// analysis tab's rule, else as it finds), the tests and ρ.
void TestCrossed(CrossedAnova& a, size_t e, size_t e2, const CrossedSums& sums)
{
    std::vector<AnovaRow> errors = {a.rows[e].row, a.rows[e2].row};
    // Gives the index of the error to use: 2 is a pooled error added to `errors`, 1 is e2 standing
    // in for both, and 0 keeps e for the control terms.
    const int final = FinalError(errors, 0, 1);
    const bool pooledErrors = final == 2;
    // Appending can move the rows in memory. That is why e and e2 are passed as indices, and why
    // references and pointers to rows are taken only after this point.
    if (pooledErrors) a.rows.push_back({errors[2], true});
    size_t innerError = e, withinError = e2;
    if (pooledErrors)
        innerError = withinError = a.rows.size() - 1;
    else if (final == 1)
        innerError = e2;
    else if (!errors[1].V.value_or(0))
        withinError = e;
    const AnovaRow& ie = a.rows[innerError].row;
    const AnovaRow& we = a.rows[withinError].row;
    // A zero variance is left unset, so no F is formed by dividing by it.
    if (ie.V && *ie.V > 0) a.Ve = ie.V;
    if (we.V && *we.V > 0) a.Ve2 = we.V;
    a.errorDf = ie.df;
    a.error2Df = we.df;
    std::vector<Stratum> strata(2);
    strata[0] = {{}, a.Ve, &a.rows[innerError].row, sums.between};
    // The error row of this stratum is the pooled one or e2 itself, even where its terms are
    // tested against e. Its total is what the runs leave of ST.
    strata[1] = {{}, a.Ve2, &a.rows[pooledErrors ? innerError : e2].row, sums.ST - sums.between};
    for (CrossedRow& r : a.rows) {
        if (r.row.kind != RowKind::Term) continue;
        TestRow(r.row, r.within ? a.Ve2 : a.Ve, r.within ? a.error2Df : a.errorDf);
        strata[r.within].terms.push_back(&r.row);
    }
    // The strata hold pointers into `rows`, so no row may be added before this call has finished.
    Contributions(strata, sums.ST);
}

// The run to name when a sum goes beyond a double: that of the observation of the largest size.
int RunOfTheLargest(const LongData& d)
{
    // Needs at least one observation. Once a value that is not finite is reached, no finite one
    // can displace it, since comparisons with NaN or infinity fail.
    size_t at = 0;
    for (size_t i = 0; i < d.y.size(); ++i)
        if (!std::isfinite(d.y[i]) || std::abs(d.y[i]) > std::abs(d.y[at])) at = i;
    return d.run[at];
}

} // namespace

CrossedAnova CrossedAnovaOf(const Study& s, const LongData& d)
{
    CrossedAnova a;
    if (!d.ok()) {
        a.refusal = d.refusal;
        return a;
    }
    if (s.robust.outer.factors.empty() || d.y.empty()) {
        a.refusal = QStringLiteral("誤差因子がないため、内側と外側の分散分析はできません。");
        return a;
    }
    const CrossedSums sums = CrossedSumsOf(s, d);
    const int N = int(d.y.size()), runs = int(s.data.size());
    Taken taken;
    AddInnerTerms(a, taken, sums);
    // The position is remembered because the within terms follow e in the same list.
    const size_t e = a.rows.size();
    a.rows.push_back({ErrorRow(QStringLiteral("e"), RowKind::Error, CleanSquares(sums.between - taken.S[0], sums.ST),
                               runs - 1 - taken.df[0]),
                      false});
    AddWithinTerms(a, taken, sums);
    // For an L8 with an L4 outside and one repeat, N − runs is 32 − 8 = 24; three 2-level noise
    // factors and seven ticked 2-level pairs take 10 and leave 14. A pooled term takes none, so
    // pooling also keeps e2 alive.
    const int e2df = N - runs - taken.df[1];
    if (e2df <= 0) {
        // The rows built so far are cleared, so that a refused result shows no half-finished
        // table.
        a.rows.clear();
        a.refusal = QStringLiteral("制御因子×誤差因子の交互作用を取りすぎて誤差 e2 の自由度がなくなるため、分散分析が"
                                   "できません。交互作用のチェックをいくつか外してください。");
        return a;
    }
    const size_t e2 = a.rows.size();
    a.rows.push_back({ErrorRow(QStringLiteral("e2"), RowKind::WithinError,
                               CleanSquares(sums.ST - sums.between - taken.S[1], sums.ST), e2df),
                      true});
    // Must run before the total is added, so that a pooled error is placed ahead of St.
    TestCrossed(a, e, e2, sums);
    a.rows.push_back({ErrorRow(QStringLiteral("St"), RowKind::Total, sums.ST, N - 1), false});
    a.rows.back().row.V.reset();
    // Checked last, on finished rows, because sums can overflow although each observation is
    // finite. The refusal is a fresh object, so no unusable error variance or degree of freedom
    // remains in it.
    for (const CrossedRow& r : a.rows)
        if (!std::isfinite(r.row.S) || (r.row.F && !std::isfinite(*r.row.F))) {
            CrossedAnova refused;
            refused.refusal = TooLargeText(RunOfTheLargest(d));
            return refused;
        }
    return a;
}

// ---------------------------------------------------------------- interaction plots

snratio::InteractionPlot InteractionPlotOf(const Study& s, const Responses& r, const Interaction& i)
{
    snratio::InteractionPlot plot{i.first, i.second, {}};
    const Factor* fa = FactorOf(s, i.first);
    const Factor* fb = FactorOf(s, i.second);
    // An unknown factor or refused responses give a plot with its symbols but no lines.
    if (!fa || !fb || !r.ok()) return plot;
    // One line for each level of the second factor, with the first factor's levels along it.
    for (int b = 1; b <= fb->levels; ++b) {
        std::vector<std::optional<double>> line;
        for (int a = 1; a <= fa->levels; ++a) line.push_back(CellMean(s, r, *fa, a, *fb, b));
        plot.means.push_back(line);
    }
    return plot;
}

// ---------------------------------------------------------------- percentages

QString NotAPercentText(int run, int k, double y)
{
    return QStringLiteral("実験ＮＯ%1 の %2 番目のデータ %3 は 0〜100 の％ではありません。")
        .arg(run)
        .arg(k)
        .arg(snratio::QuotedValue(y));
}

QString NotAPercentConfirmationText(bool newSide, double y)
{
    return QStringLiteral("確認実験（%1）の %2 は 0〜100 の％ではありません。")
        .arg(snratio::SideSubject(newSide))
        .arg(snratio::QuotedValue(y));
}

QString PercentRefusal(const Study& s)
{
    if (s.response != Response::Percent) return {};
    // Blank observations are skipped, as they are no wrong percentage. The new side of the
    // confirmation is looked at before the old.
    for (size_t run = 0; run < s.data.size(); ++run)
        for (size_t k = 0; k < s.data[run].size(); ++k)
            if (const auto& y = s.data[run][k]; y && !IsPercent(*y)) return NotAPercentText(int(run) + 1, int(k) + 1, *y);
    for (const bool newSide : {true, false})
        for (double y : newSide ? s.confirmation.newObservations : s.confirmation.oldObservations)
            if (!IsPercent(y)) return NotAPercentConfirmationText(newSide, y);
    return {};
}

namespace {

// A half-width of the percentages carried to the omega scale by dΩ/dp at the grand mean
// (none at 0 % or 100 %).
std::optional<double> OnOmega(std::optional<double> half, double grandMean)
{
    const double P = grandMean / 100;
    if (!half || !(P > 0 && P < 1)) return std::nullopt;
    // The slope of Ω = 10 log10(P / (1 − P)) is (10 / ln 10) / (P(1 − P)). A half-width of 5 % at
    // a grand mean of 50 % gives 0.05 × 4.343 / 0.25 ≈ 0.87. At P = 0 or 1 the slope is infinite,
    // hence no value.
    return *half / 100 * (10 / std::log(10.0)) / (P * (1 - P));
}

// The half-width of the percentages for a confirmation of `count` observations against an
// estimate of `ne`: under stages each stage's error takes its share of 1/count.
std::optional<double> ConfirmationHalfOf(const Study& s, const Anova& anova, const Prediction& p, double ne, double count)
{
    // Under stages the error is rebuilt from the study's own responses, and neither `anova` nor
    // `ne` is used.
    if (!s.splitStages.empty()) {
        const analysis::SplitDesign d = SplitDesignOf(s);
        return analysis::SplitHalfWidthOf(d, analysis::SplitAnovaOf(d, ResponsesOf(s)), p.terms, 1 / count);
    }
    return HalfWidthOf(anova, analysis::ConfirmationFactorOf(ne, count));
}

} // namespace

PercentEstimate PercentPredictionOf(const Study& s, const Responses& r, const Anova& anova,
                                    const std::map<QString, int>& levels)
{
    PercentEstimate out;
    if (!anova.ok() || !r.ok()) return out;
    const std::vector<FactorEffect> table = ResponseTableOf(s, r);
    const auto mean = [&](const QString& symbol, int level) {
        for (const FactorEffect& e : table)
            if (e.symbol == symbol) return e.levelMeans[size_t(level - 1)];
        return 0.0;
    };
    // The terms of the estimate, as the prediction of the percentages takes them.
    const Prediction p = PredictionOf(s, r, anova, levels, {});
    if (!p.atNew.mean) {
        out.unchosen = p.atNew.unchosen;
        return out;
    }
    using mdlOmega::OmegaOfPercent;
    const double grand = OmegaOfPercent(anova.grandMean);
    double omega = grand;
    for (const QString& term : p.terms) {
        if (FactorOf(s, term)) {
            // Effects are added on Ω so that the result stays within 0 to 100 %. With a grand mean
            // of 50 % (Ω = 0) and level means of 90 % and 80 %, Ω is 9.54 + 6.02 = 15.56, about
            // 97.3 %, where adding in percent would give 120 %.
            omega += OmegaOfPercent(mean(term, levels.at(term))) - grand;
            continue;
        }
        for (const Interaction& i : s.interactions) {
            if (i.label() != term) continue;
            const Factor& a = *FactorOf(s, i.first);
            const Factor& b = *FactorOf(s, i.second);
            const int la = levels.at(a.symbol), lb = levels.at(b.symbol);
            // The cell's departure from the two main effects. When both factors are terms too,
            // everything cancels except Ω of the cell mean itself.
            omega += OmegaOfPercent(CellMean(s, r, a, la, b, lb).value_or(0)) - OmegaOfPercent(mean(a.symbol, la)) -
                     OmegaOfPercent(mean(b.symbol, lb)) + grand;
        }
    }
    out.omega = omega;
    out.percent = mdlOmega::PercentOfOmega(omega);
    out.halfOmega = OnOmega(p.half, anova.grandMean);
    if (out.halfOmega) {
        // The limits are symmetric on Ω only; turned back to percent they generally lie at unequal
        // distances from the estimate.
        out.lower = mdlOmega::PercentOfOmega(omega - *out.halfOmega);
        out.upper = mdlOmega::PercentOfOmega(omega + *out.halfOmega);
    }
    return out;
}

PercentConfirmation PercentConfirmationOf(const Study& s, const Anova& anova, const Prediction& p,
                                          const PercentEstimate& atNew, const PercentEstimate& atOld)
{
    PercentConfirmation c;
    if (atNew.omega && atOld.omega) c.gain = analysis::GainOf(*atNew.omega, *atOld.omega);
    for (const bool newSide : {true, false}) {
        const std::vector<double>& y = newSide ? s.confirmation.newObservations : s.confirmation.oldObservations;
        if (y.empty()) continue;
        const ConfirmationSets sets = ConfirmationSetsOf(s, y, newSide);
        // The predicted gain does not depend on the confirmation data, so it survives this refusal
        // while both sides are emptied.
        if (!sets.refusal.isEmpty()) return {{}, {}, c.gain, {}, {}, sets.refusal};
        PercentConfirmedSide& side = newSide ? c.atNew : c.atOld;
        // Set before the checks that can skip the limits, so that the confirmed mean is reported
        // even where no interval can be given.
        side.value = analysis::AverageOf(y);
        const PercentEstimate& e = newSide ? atNew : atOld;
        const double ne = (newSide ? p.atNew : p.atOld).ne;
        if (!e.omega || !(ne > 0)) continue;
        side.halfOmega = OnOmega(ConfirmationHalfOf(s, anova, p, ne, double(y.size())), anova.grandMean);
        if (!side.halfOmega) continue;
        // The limits are centred on the estimate, not on the confirmed mean, which is then tested
        // against them with both ends included.
        side.lower = mdlOmega::PercentOfOmega(*e.omega - *side.halfOmega);
        side.upper = mdlOmega::PercentOfOmega(*e.omega + *side.halfOmega);
        side.inside = *side.value >= *side.lower && *side.value <= *side.upper;
    }
    // A confirmed gain needs observations on both sides, and the reproducibility needs a predicted
    // gain as well.
    if (c.atNew.value && c.atOld.value) {
        c.confirmedGain = analysis::GainOf(mdlOmega::OmegaOfPercent(*c.atNew.value), mdlOmega::OmegaOfPercent(*c.atOld.value));
        if (c.gain) c.reproducibility = analysis::ReproducibilityOf(*c.confirmedGain, *c.gain);
    }
    return c;
}

} // namespace arrays
