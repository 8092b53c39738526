// Classified data on any array: the refusals of its amounts, the runs for the engine's
// accumulation analysis and the prediction of each side with its confirmation.
#include "arrays/ClassifiedData.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "arrays/Robust.h"
#include "arrays/StudyAnalysis.h"
#include "platform/fieldtext.h"
#include "snratio/SnGain.h"
#include "snratio/SnRatio.h"

namespace arrays {

// Carries a classified study from its typed cells to the accumulation analysis and on to the check
// of a confirmation run. Throughout, the study's repeats are the number of classes K, and cell k −
// 1 of a run is its amount in class k. The refusal functions return an empty text when they
// accept; ClassifiedRefusal chains them and the first objection wins. AccumulationAnovaOf asks it
// before it builds the runs, and ClassifiedPredictionOf then takes that analysis back, together
// with the levels of each side.
QString ClassCountText(int classes)
{
    return QStringLiteral("分類数は %1〜%2 です（%3 にはできません）。").arg(kLeastClasses).arg(kMostClasses).arg(classes);
}

QString NotACountText(int run, int k, double y)
{
    return QStringLiteral("実験ＮＯ%1 の %2 番目の度数 %3 は 0 以上の整数ではありません。")
        .arg(run)
        .arg(k)
        .arg(snratio::QuotedValue(y));
}

namespace {

// Rounded to six decimals so that the binary residue of a product such as 1.5 × 0.1 does not reach
// the message.
QString ToleranceText(double tolerance) { return pf::RoundTripText(std::round(tolerance * 1e6) / 1e6); }

// The decimals a value is typed to: those of its shortest text.
int DecimalsOf(double v)
{
    const QString t = pf::RoundTripText(v);
    // A text with an exponent counts as 15 decimals, which makes the rounding allowance negligible
    // and leaves kPercentSumTolerance to decide.
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return 15;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // "12.5" has size 4 and its point at 2, which gives 1; "33" has no point and gives 0.
    return point < 0 ? 0 : int(t.size() - point - 1);
}

} // namespace

QString PercentSumText(int run, double sum, double tolerance)
{
    return QStringLiteral("実験ＮＯ%1 の％の合計 %2 が 100 になりません（入力した桁の丸めによる差は ±%3 までです）。")
        .arg(run)
        .arg(pf::RoundTripText(sum), ToleranceText(tolerance));
}

double PercentSumTolerance(const std::vector<double>& typed, int classes)
{
    int decimals = 0;
    for (double v : typed) decimals = std::max(decimals, DecimalsOf(v));
    // The most finely typed value sets the allowance for the whole run. Five classes typed to two
    // decimals allow 5 × 0.5 × 0.01 = 0.025; typed to four decimals they would allow 0.00025,
    // which is raised to 0.01.
    return std::max(kPercentSumTolerance, classes * 0.5 * std::pow(10.0, -decimals));
}

QString DefaultClassName(int k) { return QStringLiteral("分類%1").arg(k); }

std::vector<QString> ClassNames(const Study& s)
{
    std::vector<QString> out;
    for (int k = 1; k <= s.repeats; ++k) {
        // The list of names may be shorter than the classes, so a name beyond its end is treated
        // like a blank one.
        const QString name = size_t(k) <= s.observationNames.size() ? s.observationNames[size_t(k - 1)] : QString();
        out.push_back(name.isEmpty() ? DefaultClassName(k) : name);
    }
    return out;
}

namespace {

// NaN fails the first comparison; 2.0 passes and 2.5 does not.
bool IsCount(double y) { return y >= 0 && y == std::floor(y); }

QString AmountRefusal(Response r, int run, int k, double y)
{
    if (r == Response::ClassCounts && !IsCount(y)) return NotACountText(run, k, y);
    if (r == Response::ClassPercent && !IsPercent(y)) return NotAPercentText(run, k, y);
    return {};
}

// The extra 1e-9 absorbs the binary error of the sum: two classes typed to one decimal may miss by
// 0.1, and a sum of 100.1 has to pass.
bool SumsTo100(double sum, double tolerance) { return std::abs(sum - 100) <= tolerance + 1e-9; }

} // namespace

// Accepts a run that is still being typed: an empty cell is skipped, and the first bad amount in
// class order is reported before any objection to the sum.
QString ClassRunRefusal(const Study& s, int run, const std::vector<std::optional<double>>& amounts)
{
    if (!IsClassified(s.response)) return {};
    double sum = 0;
    bool whole = true;
    std::vector<double> typed;
    for (size_t k = 0; k < amounts.size(); ++k) {
        if (!amounts[k]) {
            whole = false;
            continue;
        }
        if (const QString refusal = AmountRefusal(s.response, run, int(k) + 1, *amounts[k]); !refusal.isEmpty()) return refusal;
        sum += *amounts[k];
        typed.push_back(*amounts[k]);
    }
    // Percentages typed one by one: a run is checked whole, or as soon as it passes 100.
    const double tolerance = PercentSumTolerance(typed, s.repeats);
    // With 60 and 45 typed of three classes the sum of 105 is past 101.5 and is refused although a
    // cell is still empty; 60 and 30 are accepted until the third value is there.
    if (s.response == Response::ClassPercent && ((whole && !SumsTo100(sum, tolerance)) || sum > 100 + tolerance + 1e-9))
        return PercentSumText(run, sum, tolerance);
    return {};
}

// No values at all means no confirmation run and is accepted. Otherwise all K values are required
// at once, unlike a run of the array, which may be incomplete.
QString ClassConfirmationRefusal(const Study& s, const std::vector<double>& y, bool newSide)
{
    if (!IsClassified(s.response) || y.empty()) return {};
    const QString side = snratio::SideSubject(newSide);
    if (y.size() != size_t(s.repeats))
        return QStringLiteral("確認実験（%1）には分類ごとの値を %2 個入力してください。").arg(side).arg(s.repeats);
    double sum = 0;
    for (double v : y) {
        if (s.response == Response::ClassCounts && !IsCount(v))
            return QStringLiteral("確認実験（%1）の度数 %2 は 0 以上の整数ではありません。").arg(side, snratio::QuotedValue(v));
        if (s.response == Response::ClassPercent && !IsPercent(v)) return NotAPercentConfirmationText(newSide, v);
        sum += v;
    }
    const double tolerance = PercentSumTolerance(y, s.repeats);
    if (s.response == Response::ClassPercent && !SumsTo100(sum, tolerance))
        return QStringLiteral("確認実験（%1）の％の合計 %2 が 100 になりません（入力した桁の丸めによる差は ±%3 までです）。")
            .arg(side, pf::RoundTripText(sum), ToleranceText(tolerance));
    // Percentages have already been held near 100 here, so this catches counts that are all 0,
    // from which no cumulative share can be formed.
    if (!(sum > 0)) return QStringLiteral("確認実験（%1）の度数の合計が 0 です。").arg(side);
    return {};
}

// The class count is checked first because the later checks use it as K, for the tolerance and for
// the length of a confirmation side. Missing cells are not refused here; ClassifiedRunsOf reports
// those.
QString ClassifiedRefusal(const Study& s)
{
    if (!IsClassified(s.response)) return {};
    if (s.repeats < kLeastClasses || s.repeats > kMostClasses) return ClassCountText(s.repeats);
    if (!s.signalValues.empty()) return QStringLiteral("信号因子のある計画では分類値を扱えません。");
    if (const QString refusal = ClassifiedLayoutRefusal(s); !refusal.isEmpty()) return refusal;
    for (size_t run = 0; run < s.data.size(); ++run)
        if (const QString refusal = ClassRunRefusal(s, int(run) + 1, s.data[run]); !refusal.isEmpty()) return refusal;
    for (const bool newSide : {true, false})
        if (const QString refusal =
                ClassConfirmationRefusal(s, newSide ? s.confirmation.newObservations : s.confirmation.oldObservations, newSide);
            !refusal.isEmpty())
            return refusal;
    return {};
}

// Does not depend on the characteristic shown: one classified entry in the list is enough to
// refuse an outer side or split stages, while ClassifiedRefusal passes such a study if its own
// response is not classified.
QString ClassifiedLayoutRefusal(const Study& s)
{
    if (s.robust.outer.kind == OuterKind::None && s.splitStages.empty()) return {};
    bool classified = IsClassified(s.response);
    for (const Characteristic& c : s.characteristics.list) classified = classified || IsClassified(c.response);
    if (!classified) return {};
    return QStringLiteral("分類値の特性は誤差因子（外側）や分割法と組み合わせられません。");
}

// Checks for missing cells only, so callers pair it with ClassifiedRefusal. When the refusal is
// set the runs are incomplete and must not be used.
ClassifiedRunsOrRefusal ClassifiedRunsOf(const Study& s)
{
    ClassifiedRunsOrRefusal out;
    out.runs.classes = s.repeats;
    out.runs.percent = s.response == Response::ClassPercent;
    for (size_t run = 0; run < s.data.size(); ++run) {
        std::vector<double> amounts;
        for (int k = 1; k <= s.repeats; ++k) {
            const auto& cells = s.data[run];
            if (size_t(k) > cells.size() || !cells[size_t(k - 1)]) {
                out.refusal = MissingText(int(run) + 1, k);
                out.runs.amounts.clear();
                return out;
            }
            amounts.push_back(*cells[size_t(k - 1)]);
        }
        // Percentages are measured on the run as one sample: the accumulation analysis takes
        // the samples as its units, each one's cumulative percentages its values, a run's
        // typed with their rounding taken as its shares of their sum.
        if (out.runs.percent) {
            const double sum = std::accumulate(amounts.begin(), amounts.end(), 0.0);
            // 33, 33 and 33 add to 99 and become 33.33… each. A sum of 0 is left alone because it
            // cannot be divided by, and an exact 100 keeps the typed values untouched.
            if (sum > 0 && sum != 100)
                for (double& v : amounts) v *= 100 / sum;
            // Has to come before amounts is moved away below.
            out.runs.samples.push_back({amounts});
        }
        out.runs.amounts.push_back(std::move(amounts));
    }
    return out;
}

analysis::AccumulationAnova AccumulationAnovaOf(const Study& s)
{
    if (const QString refusal = ClassifiedRefusal(s); !refusal.isEmpty()) {
        analysis::AccumulationAnova a;
        a.anova.refusal = refusal;
        return a;
    }
    // A study can pass ClassifiedRefusal with cells still empty, hence this second check.
    const ClassifiedRunsOrRefusal runs = ClassifiedRunsOf(s);
    if (!runs.refusal.isEmpty()) {
        analysis::AccumulationAnova a;
        a.anova.refusal = runs.refusal;
        return a;
    }
    return analysis::AccumulationAnovaOf(DesignOf(s), runs.runs);
}

std::vector<analysis::ClassLevels> CumulativeByLevelOf(const Study& s)
{
    const ClassifiedRunsOrRefusal runs = ClassifiedRunsOf(s);
    if (!runs.refusal.isEmpty() || !ClassifiedRefusal(s).isEmpty()) return {};
    return analysis::CumulativeByLevel(DesignOf(s), runs.runs);
}

namespace {

QString Roman(int j)
{
    static const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    return j >= 1 && j <= 10 ? QString::fromLatin1(kRoman[j - 1]) : QString::number(j);
}

// A side's cumulative shares of its confirmation run.
std::vector<double> CumulativeShares(const std::vector<double>& y)
{
    // K amounts give K − 1 shares, as the last would always be the whole: 20, 50 and 30 give 0.2
    // and 0.7.
    double n = 0;
    for (double v : y) n += v;
    std::vector<double> out;
    double cum = 0;
    for (size_t k = 0; k + 1 < y.size(); ++k) {
        cum += y[k];
        out.push_back(n > 0 ? cum / n : 0);
    }
    return out;
}

ClassifiedSide SideOf(const Study& s, const analysis::AccumulationAnova& a, const std::map<QString, int>& levels,
                      const std::vector<double>& y, bool newSide)
{
    ClassifiedSide side;
    const ClassifiedRunsOrRefusal runs = ClassifiedRunsOf(s);
    if (!runs.refusal.isEmpty()) return side;
    side.estimate = analysis::ClassEstimateOf(DesignOf(s), runs.runs, a, levels);
    // The estimate is kept when the confirmation is absent or refused; only the three confirmation
    // lists then stay empty.
    if (!side.estimate.ok() || y.empty() || !ClassConfirmationRefusal(s, y, newSide).isEmpty()) return side;
    side.confirmed = CumulativeShares(y);
    // The confirmation's units: its items, or the one sample its percentages measure.
    double units = 1;
    if (s.response == Response::ClassCounts) units = std::accumulate(y.begin(), y.end(), 0.0);
    for (size_t j = 0; j < side.confirmed.size() && j < side.estimate.cumulative.size(); ++j) {
        const std::optional<double> half = analysis::ClassConfirmationHalfWidth(side.estimate, j, units);
        side.half.push_back(half);
        // Without a half-width there is no verdict, which is kept apart from "outside". A share of
        // 0.62 against an estimate of 0.70 with half-width 0.10 differs by 0.08 and is inside.
        side.inside.push_back(half ? std::optional<bool>(std::abs(side.confirmed[j] - side.estimate.cumulative[j]) <= *half)
                                   : std::nullopt);
    }
    return side;
}

} // namespace

// The last class gets no heading, since its cumulative share is the whole. The tables cut the
// numeral off at the first "（", so that bracket must directly follow it.
std::vector<QString> CumulativeNames(const Study& s)
{
    const std::vector<QString> names = ClassNames(s);
    std::vector<QString> out;
    QStringList upTo;
    for (int j = 1; j < int(names.size()); ++j) {
        upTo << names[size_t(j - 1)];
        out.push_back(Roman(j) + QStringLiteral("（") + upTo.join(QStringLiteral("・")) + QStringLiteral("）"));
    }
    return out;
}

ClassifiedPrediction ClassifiedPredictionOf(const Study& s, const analysis::AccumulationAnova& a,
                                            const std::map<QString, int>& newLevels,
                                            const std::map<QString, int>& oldLevels)
{
    ClassifiedPrediction p;
    if (!a.ok()) return p;
    p.atNew = SideOf(s, a, newLevels, s.confirmation.newObservations, true);
    p.atOld = SideOf(s, a, oldLevels, s.confirmation.oldObservations, false);
    return p;
}

std::map<QString, int> ClassLevelsToPredict(const Study& s, const std::vector<analysis::ClassLevels>& byLevel)
{
    std::map<QString, int> out = s.newLevels;
    for (const analysis::ClassLevels& f : byLevel) {
        if (out.count(f.symbol)) continue;
        int best = 0;
        // The strict comparison keeps the lowest level on a tie: first shares of 0.2, 0.5 and 0.5
        // give level 2. Levels without shares are passed over, and a factor with none at all gets
        // no entry.
        for (size_t l = 0; l < f.cumulative.size(); ++l)
            if (!f.cumulative[l].empty() && (best == 0 || f.cumulative[l][0] > f.cumulative[size_t(best - 1)][0]))
                best = int(l) + 1;
        if (best > 0) out[f.symbol] = best;
    }
    return out;
}

} // namespace arrays
