// 総合評価, the quality loss at two level sets and the levels of least loss.
#include "arrays/Overall.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "analysis/Analysis.h"
#include "arrays/Tuning.h"
#include "platform/fieldtext.h"
#include "snratio/SnGain.h"
#include "snratio/SnRatio.h"

namespace arrays {

namespace {

// An absent value becomes an empty cell, so an estimate that could not be made is never shown as
// 0.
QString Opt(const std::optional<double>& v, int decimals = 2) { return v ? Fixed(*v, decimals) : QString(); }

QString LevelText(int level) { return QStringLiteral("第%1水準").arg(level); }

// The characteristic's study with the pooling of its second quantity (the mean's; β's of a
// dynamic one), whichever second characteristic its 解析 tab shows.
Study SecondStudy(const Study& t, bool beta)
{
    // The pooling is changed in a copy, so the characteristic's own study keeps the pooling of its
    // main quantity. Pass the result wherever the second quantity's ANOVA or prediction is worked
    // out; AnalyseCharacteristics and PredictionAt must both do so or their poolings would
    // disagree.
    Study s = t;
    s.pooled = t.robust.secondPooled.of(beta ? SecondKind::Beta : SecondKind::Mean);
    return s;
}

bool Unpooled(const Anova& a, const QString& label)
{
    // A label with no row counts like a pooled one, so a factor the ANOVA does not list gives no
    // reason to search it.
    const AnovaRow* r = a.row(label);
    return r && !r->pooled;
}

// Why a characteristic has no loss whatever its levels (no loss form, left out, no loss
// data), or empty.
QString NoLossReason(const Study& s, const CharacteristicAnalysis& c)
{
    // This test comes before the one on leftOut, because a classified characteristic is also left
    // out of the analysis and would otherwise report that reason. LossOf is called here for its
    // refusal text alone.
    if (c.kind == analysis::LossKind::Classified)
        return analysis::LossOf(*c.kind, {}, std::nullopt, {}, false).refusal;
    if (!c.kind) return QStringLiteral("%1 には損失の式がありません。").arg(NameOf(c.study.response));
    if (!c.ok()) return c.leftOut;
    const std::optional<analysis::LossData> loss = CharacteristicInfo(s, c.index).loss;
    if (!loss) return QStringLiteral("損失のデータ（Δ0、A0）がありません。");
    // The loss of ％データ is A0·p/100 and needs no Δ0. The other kinds need a positive one, and the
    // negated comparison refuses a NaN as well as zero and negative values.
    if (*c.kind != analysis::LossKind::Percent && !(loss->delta0 > 0)) return QStringLiteral("損失のデータ（Δ0）がありません。");
    return {};
}

bool Adjusted(const CharacteristicAnalysis& c)
{
    // A dynamic characteristic counts as adjusted even with no adjustment factor chosen, while a
    // 望目 one does so only when a factor is named. Code that needs the factor itself must therefore
    // still look it up, as AdjustedBySearch does.
    return c.kind && (*c.kind == analysis::LossKind::Dynamic ||
                      (*c.kind == analysis::LossKind::Nominal && !c.study.robust.adjustment.isEmpty()));
}

// The loss of a characteristic from what it is computed from.
analysis::LossOfUnit LossFrom(const Study& s, const CharacteristicAnalysis& c, const analysis::LossAt& at)
{
    // NoLossReason is the guard for the two dereferences below: once it comes back empty, both the
    // kind and the loss data are known to be present.
    analysis::LossOfUnit out;
    out.refusal = NoLossReason(s, c);
    if (!out.refusal.isEmpty()) return out;
    const Characteristic info = CharacteristicInfo(s, c.index);
    return analysis::LossOf(*c.kind, *info.loss, info.target, at, Adjusted(c));
}

// The loss from a side's confirmation values: η of them all as one set, their mean.
std::optional<double> ConfirmedLoss(const Study& s, const CharacteristicAnalysis& c, bool newSide)
{
    // Every observation of the side goes into one set, whatever its outer run or repeat. An empty
    // side gives no loss rather than a loss of zero.
    const std::vector<double>& y =
        newSide ? c.study.confirmation.newObservations : c.study.confirmation.oldObservations;
    if (y.empty() || !c.ok()) return std::nullopt;
    analysis::LossAt at;
    // The same mean is handed over both as the mean and as the percentage, since the observations
    // of ％データ are themselves percentages; the kind decides which of them counts.
    const double mean = analysis::AverageOf(y);
    at.mean = mean;
    at.percent = mean;
    if (c.byEta) {
        // A refused ratio ends the calculation here, so a kind that needs η is not given a loss
        // worked from the mean alone.
        const snratio::RatioOrRefusal r = RatioOfSet(c.study, y, snratio::SideSubject(newSide));
        if (!r.ratio) return std::nullopt;
        at.eta = r.ratio->eta;
    }
    return LossFrom(s, c, at).perUnit;
}

// True where the loss is a constant times 10^(−η/10), so that the ratio of two losses depends on
// the gain alone: 10 dB more leaves a tenth of the loss. An unadjusted 望目 loss also holds (μ −
// m)², which the gain says nothing about.
bool HasRatio(analysis::LossKind k, bool adjusted)
{
    return k == analysis::LossKind::Smaller || k == analysis::LossKind::Larger ||
           k == analysis::LossKind::NominalVariation || adjusted;
}

// Input data are written in full digits, unlike the estimates, which go through Opt and are
// rounded to fixed decimals.
QString Number(const std::optional<double>& v) { return v ? pf::RoundTripText(*v) : QString(); }

} // namespace

Table CharacteristicsTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("特性");
    t.rows.push_back({QStringLiteral("特性名"), QStringLiteral("単位"), QStringLiteral("種類"), QStringLiteral("目標値"),
                      QStringLiteral("Δ0"), QStringLiteral("A0"), QStringLiteral("Δ0（上側）"), QStringLiteral("A0（上側）")});
    for (int i = 0; i < CharacteristicCount(s); ++i) {
        const Characteristic c = CharacteristicInfo(s, i);
        // A response without a loss form still gets its row, named by its response instead of by a
        // loss kind.
        const std::optional<analysis::LossKind> kind = LossKindOf(c.response);
        QStringList row = {CharacteristicName(s, i), c.unit, kind ? LossKindName(*kind) : NameOf(c.response), Number(c.target)};
        // A Δ0 of zero or less stands for one not given and is left blank, while A0 is still
        // written, as ％データ uses A0 without Δ0. Both branches add four cells, to match the eight
        // headings.
        if (c.loss)
            row << (c.loss->delta0 > 0 ? Number(c.loss->delta0) : QString()) << Number(c.loss->a0)
                << Number(c.loss->upperDelta0) << Number(c.loss->upperA0);
        else
            row << QString() << QString() << QString() << QString();
        t.rows.push_back(row);
    }
    return t;
}

Table LevelsTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("水準");
    t.rows.push_back({QStringLiteral("因子"), QStringLiteral("現行条件"), QStringLiteral("選んだ水準")});
    // A factor without an entry in the map gives a blank cell, so a half-filled choice of levels
    // can be shown as it stands.
    const auto level = [](const std::map<QString, int>& m, const QString& symbol) {
        const auto it = m.find(symbol);
        return it == m.end() ? QString() : QString::number(it->second);
    };
    for (const Factor& f : s.factors)
        t.rows.push_back({f.symbol, level(s.characteristics.current, f.symbol), level(s.characteristics.chosen, f.symbol)});
    return t;
}

bool HasOverall(const Study& s)
{
    // Several characteristics are worth comparing even with no loss data; a single one has
    // something to show here only through its loss.
    if (CharacteristicCount(s) > 1) return true;
    return CharacteristicInfo(s, 0).loss.has_value();
}

std::vector<Table> OverallTables(const Study& s, const std::vector<CharacteristicAnalysis>& all, Money money)
{
    // The chosen levels may be incomplete. PredictionsTable passes them on as they are, whereas
    // LossTable tests them with Complete and writes a message in the cell instead of an amount.
    return {CharacteristicsTable(s), OverallTable(s, all), LevelsTable(s), PredictionsTable(s, all, s.characteristics.chosen),
            LossTable(s, all, money)};
}

std::vector<CharacteristicAnalysis> AnalyseCharacteristics(const Study& s)
{
    // Every characteristic gets an entry, also one that fails on the way, with the reason in
    // leftOut. Position in the vector and c.index therefore agree, and the tables can give each
    // characteristic its row or columns.
    std::vector<CharacteristicAnalysis> out;
    for (int i = 0; i < CharacteristicCount(s); ++i) {
        CharacteristicAnalysis c;
        c.index = i;
        c.name = CharacteristicName(s, i);
        c.study = CharacteristicStudy(s, i);
        c.kind = LossKindOf(c.study.response);
        // Sensitivity is excluded by name because its value is not η: it gets no best level from
        // BestLevel and no η in a loss.
        c.byEta = IsRatio(c.study.response) && c.study.response != Response::Sensitivity;
        // Classified data have no response of one value a run to weigh by its loss.
        if (IsClassified(c.study.response)) {
            c.leftOut = QStringLiteral("分類値の特性は総合評価に入りません。");
            out.push_back(c);
            continue;
        }
        c.main = ResponsesOf(c.study);
        if (!c.main.ok()) {
            c.leftOut = c.main.refusal;
            out.push_back(c);
            continue;
        }
        c.mainAnova = AnovaOf(c.study, c.main);
        c.table = ResponseTableOf(c.study, c.main);
        // The second quantity is fixed by the kind of study, β for a dynamic one and the mean for
        // the rest. It does not follow robust.second, so the loss always has the quantity it
        // needs.
        c.secondIsBeta = IsDynamic(c.study.response);
        c.second = QuantityResponses(c.study, RunRatiosOf(c.study),
                                     c.secondIsBeta ? snratio::Response::Beta : snratio::Response::Mean);
        if (!c.second.ok()) {
            c.leftOut = c.second.refusal;
            out.push_back(c);
            continue;
        }
        // The second ANOVA takes the pooling kept for the mean or β, whereas the main ANOVA above
        // uses the study's own pooling.
        c.secondAnova = AnovaOf(SecondStudy(c.study, c.secondIsBeta), c.second);
        if (!c.mainAnova.ok()) c.leftOut = c.mainAnova.refusal;
        out.push_back(c);
    }
    return out;
}

std::optional<int> BestLevel(const CharacteristicAnalysis& c, const QString& symbol)
{
    if (!c.ok()) return std::nullopt;
    // For ％データ the smallest level mean is the best. Any other response not judged by η has no
    // direction that holds in general, so it gets no best level.
    const bool smallest = c.study.response == Response::Percent;
    if (!c.byEta && !smallest) return std::nullopt;
    for (const FactorEffect& e : c.table) {
        if (e.symbol != symbol || e.levelMeans.empty()) continue;
        // Levels count from 1 and levelMeans from 0, hence the shifts by one. The comparison is
        // strict, so a tie keeps the lower level: η means of 20.1, 23.4 and 23.4 give level 2.
        int best = 1;
        for (size_t l = 1; l < e.levelMeans.size(); ++l) {
            const double v = e.levelMeans[l], b = e.levelMeans[size_t(best - 1)];
            if (smallest ? v < b : v > b) best = int(l) + 1;
        }
        return best;
    }
    // Reached when the response table has no effect for the symbol, or one without level means.
    return std::nullopt;
}

std::map<QString, int> BestLevels(const Study& s, const CharacteristicAnalysis& c)
{
    std::map<QString, int> out;
    // Each factor ends up with a level: the best one, else that of 現行条件, else 1. The map is thus
    // never short of a factor when it is used for a prediction.
    for (const Factor& f : s.factors) {
        if (const std::optional<int> b = BestLevel(c, f.symbol)) out[f.symbol] = *b;
        else if (const auto it = s.characteristics.current.find(f.symbol); it != s.characteristics.current.end())
            out[f.symbol] = it->second;
        else out[f.symbol] = 1;
    }
    return out;
}

std::vector<OverallRow> OverallRowsOf(const Study& s, const std::vector<CharacteristicAnalysis>& all)
{
    std::vector<OverallRow> out;
    // The share ρ, in percent, that a factor must exceed in both characteristics before their
    // disagreement counts as a conflict.
    const double threshold = s.characteristics.conflictPercent;
    for (const Factor& f : s.factors) {
        OverallRow row;
        row.symbol = f.symbol;
        // A characteristic left out still adds an empty cell. OverallTable writes three columns
        // for each characteristic, and a skipped cell would shift all those after it.
        for (const CharacteristicAnalysis& c : all) {
            OverallCell cell;
            if (c.ok()) {
                cell.best = BestLevel(c, f.symbol);
                if (const AnovaRow* r = c.mainAnova.row(f.symbol)) cell.rhoMain = r->rho;
                if (const AnovaRow* r = c.secondAnova.row(f.symbol)) cell.rhoSecond = r->rho;
            }
            row.cells.push_back(cell);
        }
        for (size_t i = 0; i < row.cells.size(); ++i)
            for (size_t j = i + 1; j < row.cells.size(); ++j) {
                // Two characteristics conflict over a factor when their best levels differ and
                // both ρ are above the threshold; a missing ρ counts as 0. With a threshold of 10,
                // best levels 1 and 3 with ρ of 35 and 12 conflict, while 35 and exactly 10 do
                // not. One such pair is enough to mark the row.
                const OverallCell &a = row.cells[i], &b = row.cells[j];
                if (a.best && b.best && *a.best != *b.best && a.rhoMain.value_or(0) > threshold &&
                    b.rhoMain.value_or(0) > threshold)
                    row.conflict = true;
            }
        if (const auto it = s.characteristics.chosen.find(f.symbol); it != s.characteristics.chosen.end())
            row.chosen = it->second;
        out.push_back(row);
    }
    return out;
}

Table OverallTable(const Study& s, const std::vector<CharacteristicAnalysis>& all)
{
    Table t;
    t.title = QStringLiteral("総合評価");
    // The conflict and the level chosen beside the factor, in sight however many
    // characteristics follow.
    QStringList head = {QStringLiteral("因子"), QStringLiteral("競合"), QStringLiteral("選んだ水準")};
    for (const CharacteristicAnalysis& c : all) {
        // Three headings a characteristic, in the order in which the loop below writes its cells:
        // best level, ρ of the main quantity, ρ of the second.
        head << c.name + QStringLiteral(" 最適水準") << c.name + (c.byEta ? QStringLiteral(" ρ η(%)") : QStringLiteral(" ρ(%)"))
             << c.name + (c.secondIsBeta ? QStringLiteral(" ρ β(%)") : QStringLiteral(" ρ 平均(%)"));
    }
    t.rows.push_back(head);
    for (const OverallRow& r : OverallRowsOf(s, all)) {
        QStringList row = {r.symbol, r.conflict ? QStringLiteral("×") : QString(), r.chosen ? LevelText(*r.chosen) : QString()};
        for (const OverallCell& cell : r.cells)
            row << (cell.best ? LevelText(*cell.best) : QString()) << Opt(cell.rhoMain) << Opt(cell.rhoSecond);
        t.rows.push_back(row);
    }
    return t;
}

QString LeftOutText(const std::vector<CharacteristicAnalysis>& all)
{
    QStringList lines;
    // Both texts go in through one arg call, which replaces them in a single pass, so a
    // characteristic whose name holds "%2" is not mistaken for a place marker.
    for (const CharacteristicAnalysis& c : all)
        if (!c.ok()) lines << QStringLiteral("総合評価から外した特性: %1（%2）").arg(c.name, c.leftOut);
    return lines.join(QLatin1Char('\n'));
}

CharacteristicPrediction PredictionAt(const CharacteristicAnalysis& c, const std::map<QString, int>& levels)
{
    CharacteristicPrediction p;
    // A characteristic left out yields a prediction with nothing in it, and callers see missing
    // values rather than an error.
    if (!c.ok()) return p;
    // The level set is given as the new side with an empty set as the old one, so only atNew is
    // read from the result.
    p.main = PredictionOf(c.study, c.main, c.mainAnova, levels, {}).atNew;
    // The study, the responses and the ANOVA must all belong to the second quantity; mixing in the
    // main quantity's pooling would change the estimate and its limits.
    p.second = PredictionOf(SecondStudy(c.study, c.secondIsBeta), c.second, c.secondAnova, levels, {}).atNew;
    if (c.study.response == Response::Percent) {
        // ％データ need both figures: the percentage for display and for the loss, and Ω for the
        // search, which works with sums of effects.
        const PercentEstimate e = PercentPredictionOf(c.study, c.main, c.mainAnova, levels);
        p.percent = e.percent;
        p.omega = e.omega;
    }
    return p;
}

Table PredictionsTable(const Study& s, const std::vector<CharacteristicAnalysis>& all,
                       const std::map<QString, int>& levels)
{
    Table t;
    t.title = QStringLiteral("選んだ水準での推定");
    t.rows.push_back({QStringLiteral("特性"), QStringLiteral("単位"), QStringLiteral("推定するもの"), QStringLiteral("推定値"),
                      QStringLiteral("信頼限界(±)"), QStringLiteral("平均／β"), QStringLiteral("信頼限界(±)")});
    for (const CharacteristicAnalysis& c : all) {
        const QString unit = CharacteristicInfo(s, c.index).unit;
        if (!c.ok()) {
            // The reason takes the place of the quantity's name, and the four blanks keep the row
            // at seven cells.
            t.rows.push_back({c.name, unit, c.leftOut, QString(), QString(), QString(), QString()});
            continue;
        }
        const CharacteristicPrediction p = PredictionAt(c, levels);
        // β is shown to four decimals and a mean to two; the same number serves the estimate and
        // its limits.
        const int d = c.secondIsBeta ? 4 : 2;
        const QString what = c.study.response == Response::Percent ? QStringLiteral("％") : NameOf(c.study.response);
        const std::optional<double> main = c.study.response == Response::Percent ? p.percent : p.main.mean;
        t.rows.push_back({c.name, unit, what, Opt(main), Opt(p.main.half), Opt(p.second.mean, d), Opt(p.second.half, d)});
    }
    return t;
}

analysis::LossOfUnit CharacteristicLoss(const Study& s, const CharacteristicAnalysis& c,
                                        const std::map<QString, int>& levels)
{
    // Nothing can be predicted here, so LossFrom is called with empty inputs to obtain the refusal
    // that explains why.
    if (!c.ok()) return LossFrom(s, c, {});
    const CharacteristicPrediction p = PredictionAt(c, levels);
    analysis::LossAt at;
    // Only quantities the characteristic really has are filled in. A β must not be passed as a
    // mean, so the mean stays empty for a dynamic characteristic.
    if (c.byEta) at.eta = p.main.mean;
    if (!c.secondIsBeta) at.mean = p.second.mean;
    at.percent = p.percent;
    return LossFrom(s, c, at);
}

bool Complete(const Study& s, const std::map<QString, int>& levels)
{
    // Every factor of the study needs a level between 1 and its own number of levels. Entries for
    // symbols the study does not have are ignored.
    for (const Factor& f : s.factors) {
        const auto it = levels.find(f.symbol);
        if (it == levels.end() || it->second < 1 || it->second > f.levels) return false;
    }
    return true;
}

namespace {

// The loss's formula as its kind computes it: σ² is μ²·10^(−η/10) of 望目 and 10^(−η/10) of
// 望目（ばらつきのみ）, the mean square (望小) or of 1/y² (望大) is 10^(−η/10).
QString FormulaText(analysis::LossKind k, bool adjusted, bool twoSided)
{
    using K = analysis::LossKind;
    switch (k) {
    case K::Nominal:
        // With the mean brought to the target, (μ − m)² vanishes and σ² becomes m²·10^(−η/10).
        // When the sides differ, the average coefficient applies: k₋ = 4800 and k₊ = 2400 act as
        // 3600.
        if (adjusted)
            return twoSided ? QStringLiteral("L = (k₋ + k₊)/2·m²·10^(−η/10)") : QStringLiteral("L = k·m²·10^(−η/10)");
        return twoSided ? QStringLiteral("L = k₋ または k₊ ×(y − m)² の期待値（m より下 k₋、上 k₊）")
                        : QStringLiteral("L = k{σ² + (μ − m)²}、σ² = μ²·10^(−η/10)");
    case K::NominalVariation: return QStringLiteral("L = k·σ²、σ² = 10^(−η/10)");
    case K::Smaller:
    case K::Larger: return QStringLiteral("L = k·10^(−η/10)");
    case K::Dynamic: return QStringLiteral("L = k·β0²·10^(−η/10)");
    case K::Percent: return QStringLiteral("L = A0·p/100");
    case K::Classified: break;
    }
    // Only a classified characteristic gets here, and it has no formula to show.
    return {};
}

// Rounding to six significant digits hides the residue of the division, so 4800.0000000001 reads
// 4800. The text is turned back into a number so that RoundTripText, and not the 'g' format,
// decides how it is written.
QString CoefficientText(double k) { return pf::RoundTripText(std::stod(QString::number(k, 'g', 6).toStdString())); }

// "k = A0/Δ0² = 4800" (望大 "k = A0·Δ0² = …"); the two sides of a 望目 whose data differ
// "k₋ = 4800、k₊ = 2400"; none for ％データ.
QString CoefficientsText(analysis::LossKind kind, const analysis::LossData& d)
{
    using K = analysis::LossKind;
    if (kind == K::Percent || kind == K::Classified) return {};
    const double low = analysis::LossCoefficient(kind, d.delta0, d.a0);
    if (kind == K::Nominal) {
        const double high = analysis::LossCoefficient(kind, d.UpperDelta0(), d.UpperA0());
        // The coefficients are compared, not the data behind them: Δ0 = 1 with A0 = 4 and Δ0 = 2
        // with A0 = 16 both give k = 4 and are shown as one. TwoSided must keep the same test, or
        // the formula and the coefficients in a row would contradict each other.
        if (high != low) return QStringLiteral("k₋ = %1、k₊ = %2").arg(CoefficientText(low), CoefficientText(high));
    }
    return (kind == K::Larger ? QStringLiteral("k = A0·Δ0² = ") : QStringLiteral("k = A0/Δ0² = ")) + CoefficientText(low);
}

bool TwoSided(analysis::LossKind kind, const analysis::LossData& d)
{
    return kind == analysis::LossKind::Nominal &&
           analysis::LossCoefficient(kind, d.delta0, d.a0) != analysis::LossCoefficient(kind, d.UpperDelta0(), d.UpperA0());
}

// A 望目 characteristic with an adjustment factor: adjusted to its target at the levels chosen,
// as it is at 現行条件 today.
bool NominalAdjusted(const CharacteristicAnalysis& c)
{
    // Adjusted alone would also accept dynamic characteristics. These have no unadjusted loss to
    // set beside the adjusted one, so the extra column and the note are kept to 望目.
    return c.kind == analysis::LossKind::Nominal && Adjusted(c);
}

// Where the adjustment factor's levels reach no prediction of the mean at the target (the
// other factors at the levels chosen), the words that say so; empty otherwise.
QString TargetBeyondAt(const Study& s, const CharacteristicAnalysis& c, const std::map<QString, int>& levels)
{
    const Factor* f = FactorOf(s, c.study.robust.adjustment);
    const std::optional<double> target = CharacteristicInfo(s, c.index).target;
    if (!f || !target) return {};
    std::vector<AdjustmentRow> rows;
    // Only the adjustment factor is moved through its levels, in a fresh copy of the map each
    // time, so the other factors stay where the caller put them.
    for (int l = 1; l <= f->levels; ++l) {
        std::map<QString, int> at = levels;
        at[f->symbol] = l;
        AdjustmentRow r;
        r.level = l;
        r.second = PredictionAt(c, at).second.mean;
        rows.push_back(r);
    }
    return TargetBeyondText(*f, rows, *target, 2);
}

// Settled by LossTable from all the characteristics before a row is written, since the headings
// and every row must agree on which optional columns exist.
struct LossColumns {
    bool adjusted = false;   // "現行条件 調整後" beside today's loss
    bool confirmed = false;  // the confirmation's four
    bool notes = false;      // "注"
};

// Totals over the characteristics that have a loss on both sides; one with a single side enters
// neither sum, so that the totals compare like with like. The flags tell a total of 0 from no
// total at all.
struct LossSums {
    double before = 0, after = 0, confirmedBefore = 0, confirmedAfter = 0;
    bool any = false, anyConfirmed = false;
};

// A characteristic's row of the loss table (its sums added to `sums`).
QStringList LossRow(const Study& s, const CharacteristicAnalysis& c, const LossColumns& columns, Money money,
                    LossSums& sums)
{
    const Characteristics& m = s.characteristics;
    const auto cash = [money](const std::optional<double>& v) { return v ? MoneyText(*v, money) : QString(); };
    QStringList row = {c.name};
    const QString none = NoLossReason(s, c);
    // The empty default only avoids reading absent data; where the loss is missing, the function
    // returns below before the values are used.
    const analysis::LossData data = CharacteristicInfo(s, c.index).loss.value_or(analysis::LossData{});
    const bool adjusted = none.isEmpty() && Adjusted(c);
    row << (c.kind ? LossKindName(*c.kind) + (adjusted ? QStringLiteral("（調整後）") : QString()) : QString());
    // The row stops after the name, the kind and the reason, and LossTable fills the remaining
    // cells with blanks.
    if (!none.isEmpty()) return row << none;
    row.back() += QStringLiteral("　") + FormulaText(*c.kind, adjusted, TwoSided(*c.kind, data));
    row << CoefficientsText(*c.kind, data);
    // Each side is tested by itself, so an unfinished choice of new levels does not hide today's
    // loss.
    const bool oldComplete = Complete(s, m.current), newComplete = Complete(s, m.chosen);
    const auto shown = [&](bool complete, const analysis::LossOfUnit& l) {
        // Missing levels are reported first, since no loss was worked out for them and its refusal
        // would say nothing; then comes the amount, or else the refusal.
        return !complete ? QStringLiteral("水準が足りません") : l.perUnit ? MoneyText(*l.perUnit, money) : l.refusal;
    };
    // Today's loss as it is: a 望目 one with an adjustment factor unadjusted, its mean where
    // 現行条件 puts it; beside it the same levels adjusted to the target.
    const analysis::LossOfUnit adjustedBefore = oldComplete ? CharacteristicLoss(s, c, m.current) : analysis::LossOfUnit{};
    const analysis::LossOfUnit lossBefore =
        oldComplete && NominalAdjusted(c) ? UnadjustedLoss(s, c, m.current) : adjustedBefore;
    const analysis::LossOfUnit lossAfter = newComplete ? CharacteristicLoss(s, c, m.chosen) : analysis::LossOfUnit{};
    row << shown(oldComplete, lossBefore);
    // Where the column exists because of another characteristic, this one leaves it blank but
    // still takes its place.
    if (columns.adjusted) row << (NominalAdjusted(c) ? shown(oldComplete, adjustedBefore) : QString());
    row << shown(newComplete, lossAfter);
    const std::optional<double> before = lossBefore.perUnit, after = lossAfter.perUnit;
    if (before && after) {
        sums.any = true;
        sums.before += *before;
        sums.after += *after;
        const analysis::Saving saving = analysis::SavingOf(*before, *after, m.unitsPerYear);
        row << MoneyText(saving.perUnit, money) << cash(saving.perYear);
        // The gain is taken from the predicted η at the two level sets, apart from the losses. For
        // an adjusted 望目 characteristic the loss ratio thus compares adjusted with adjusted, while
        // the saving starts from today's unadjusted loss, so the two need not match.
        std::optional<double> gain;
        if (c.byEta) {
            const std::optional<double> a = PredictionAt(c, m.chosen).main.mean, b = PredictionAt(c, m.current).main.mean;
            if (a && b) gain = analysis::GainOf(*a, *b);
        }
        row << Opt(gain) << (gain && HasRatio(*c.kind, adjusted) ? Fixed(analysis::LossRatioOfGain(*gain), 4) : QString());
    } else {
        // Four blanks for the two savings, the gain and the loss ratio, so that the confirmation
        // columns keep their place.
        row << QString() << QString() << QString() << QString();
    }
    if (columns.confirmed) {
        const std::optional<double> co = ConfirmedLoss(s, c, false), cn = ConfirmedLoss(s, c, true);
        const std::optional<analysis::Saving> saving =
            co && cn ? std::optional(analysis::SavingOf(*co, *cn, m.unitsPerYear)) : std::nullopt;
        row << cash(co) << cash(cn) << (saving ? MoneyText(saving->perUnit, money) : QString())
            << (saving ? cash(saving->perYear) : QString());
        // As with the estimates, only a pair of measured losses is added to the totals.
        if (co && cn) {
            sums.anyConfirmed = true;
            sums.confirmedBefore += *co;
            sums.confirmedAfter += *cn;
        }
    }
    // The note is the last column, and all columns before it are filled by now; a row without a
    // note is simply filled up by the caller.
    if (columns.notes && newComplete && NominalAdjusted(c)) row << TargetBeyondAt(s, c, m.chosen);
    return row;
}

} // namespace

QString MoneyText(double v, Money money)
{
    const QString plain = Fixed(v, 2);
    if (money == Money::Plain) return plain;
    // A text with any other character, such as "inf", "nan" or an exponent, is returned as it is,
    // because counting groups of three from the point would make nonsense of it.
    for (const QChar ch : plain)
        if (!ch.isDigit() && ch != QLatin1Char('-') && ch != QLatin1Char('.')) return plain;
    QString out = plain;
    const int first = out.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int point = out.contains(QLatin1Char('.')) ? int(out.indexOf(QLatin1Char('.'))) : int(out.size());
    // Commas go in from right to left, so the positions still to come do not move. "1234567.89"
    // has its point at 7, takes commas at 4 and 1, and becomes "1,234,567.89". For "-123456.00"
    // the loop stops at 1, which keeps a comma from following the sign.
    for (int i = point - 3; i > first; i -= 3) out.insert(i, QLatin1Char(','));
    return out;
}

analysis::LossOfUnit UnadjustedLoss(const Study& s, const CharacteristicAnalysis& c, const std::map<QString, int>& levels)
{
    // For every other characteristic the two losses are the same, so the ordinary one is returned.
    // Past this line the loss data are read directly and must be present; LossRow calls this only
    // after NoLossReason has come back empty.
    if (!c.ok() || !NominalAdjusted(c)) return CharacteristicLoss(s, c, levels);
    const CharacteristicPrediction p = PredictionAt(c, levels);
    analysis::LossAt at;
    at.eta = p.main.mean;
    at.mean = p.second.mean;
    const Characteristic info = CharacteristicInfo(s, c.index);
    // The last argument says "not adjusted", so the distance of the predicted mean from the target
    // counts in the loss.
    return analysis::LossOf(*c.kind, *info.loss, info.target, at, false);
}

Table LossTable(const Study& s, const std::vector<CharacteristicAnalysis>& all, Money money)
{
    const Characteristics& m = s.characteristics;
    const QString unit = QStringLiteral("（") + m.moneyUnit + QStringLiteral("）");
    Table t;
    t.title = QStringLiteral("品質損失");
    LossColumns columns;
    // A first pass that only decides on the optional columns. The note needs complete chosen
    // levels and at least one characteristic whose target is out of reach.
    for (const CharacteristicAnalysis& c : all) {
        columns.confirmed = columns.confirmed || !c.study.confirmation.newObservations.empty() ||
                            !c.study.confirmation.oldObservations.empty();
        const bool adjusted = NoLossReason(s, c).isEmpty() && NominalAdjusted(c);
        columns.adjusted = columns.adjusted || adjusted;
        columns.notes = columns.notes || (adjusted && Complete(s, m.chosen) && !TargetBeyondAt(s, c, m.chosen).isEmpty());
    }
    QStringList head = {QStringLiteral("特性"), QStringLiteral("損失の式"), QStringLiteral("損失係数 k"),
                        QStringLiteral("現行条件 推定") + unit};
    if (columns.adjusted) head << QStringLiteral("現行条件 調整後") + unit;
    head << QStringLiteral("選んだ水準 推定") + unit << QStringLiteral("1個あたりの節約") + unit
         << QStringLiteral("年間の節約") + unit << QStringLiteral("利得(dB)") << QStringLiteral("損失比");
    if (columns.confirmed)
        head << QStringLiteral("確認 現行条件 実測") + unit << QStringLiteral("確認 新水準 実測") + unit
             << QStringLiteral("確認 1個あたりの節約") + unit << QStringLiteral("確認 年間の節約") + unit;
    if (columns.notes) head << QStringLiteral("注");
    t.rows.push_back(head);
    LossSums sums;
    for (const CharacteristicAnalysis& c : all) {
        // LossRow also adds to the sums, so it must be called exactly once for each
        // characteristic.
        QStringList row = LossRow(s, c, columns, money, sums);
        while (row.size() < head.size()) row << QString();
        t.rows.push_back(row);
    }
    // With no characteristic that has both losses there is nothing to add up, and the table ends
    // without a total.
    if (!sums.any) return t;
    const auto cash = [money](const std::optional<double>& v) { return v ? MoneyText(*v, money) : QString(); };
    const analysis::Saving saving = analysis::SavingOf(sums.before, sums.after, m.unitsPerYear);
    QStringList row = {QStringLiteral("合計"), QString(), QString(), MoneyText(sums.before, money)};
    // The adjusted loss of today is not totalled, as it applies only to some of the
    // characteristics.
    if (columns.adjusted) row << QString();
    // Gain and loss ratio stay blank in the total: they belong to one characteristic's η and do
    // not add up.
    row << MoneyText(sums.after, money) << MoneyText(saving.perUnit, money) << cash(saving.perYear) << QString() << QString();
    if (columns.confirmed) {
        // Worked out even when nothing was confirmed, from sums of zero; the flag below keeps
        // those zeros out of the table.
        const analysis::Saving confirmed = analysis::SavingOf(sums.confirmedBefore, sums.confirmedAfter, m.unitsPerYear);
        const bool any = sums.anyConfirmed;
        row << (any ? MoneyText(sums.confirmedBefore, money) : QString()) << (any ? MoneyText(sums.confirmedAfter, money) : QString())
            << (any ? MoneyText(confirmed.perUnit, money) : QString()) << (any ? cash(confirmed.perYear) : QString());
    }
    while (row.size() < head.size()) row << QString();
    t.rows.push_back(row);
    return t;
}

namespace {

// The characteristic whose adjustment factor the search sets: the first with loss data, a
// target and an adjustment factor it is adjusted by (望目, 動特性), or none.
const CharacteristicAnalysis* AdjustedBySearch(const Study& s, const std::vector<const CharacteristicAnalysis*>& losing)
{
    // A dynamic characteristic passes Adjusted without naming a factor, hence the separate
    // look-up. Only the first match gets the factor; any later 望目 characteristic with an
    // adjustment factor is taken as adjusted and judged by its η alone.
    for (const CharacteristicAnalysis* c : losing)
        if (Adjusted(*c) && FactorOf(s, c->study.robust.adjustment) && CharacteristicInfo(s, c->index).target) return c;
    return nullptr;
}

// Whether the search takes the characteristic's loss from its mean as well as its η: 望目 not
// adjusted, or adjusted by the search (which leaves it unadjusted where no level meets the target).
bool ByMean(const CharacteristicAnalysis& c, const CharacteristicAnalysis* adjusted)
{
    // The comparison is by address, so c must be the very element that `adjusted` points to. A
    // copy of it would be taken for a different characteristic.
    return c.kind == analysis::LossKind::Nominal && (!Adjusted(c) || &c == adjusted);
}

// The characteristic's loss as a function of its predictions, its coefficients those of
// LossFrom (the loss at η = 0, or at 100 %).
analysis::LossTerm TermOf(const Study& s, const CharacteristicAnalysis& c, const CharacteristicAnalysis* adjusted)
{
    analysis::LossTerm t;
    const Characteristic info = CharacteristicInfo(s, c.index);
    if (c.kind == analysis::LossKind::Percent) {
        t.form = analysis::LossTerm::Form::Percent;
        // At 100 % the loss A0·p/100 is A0 itself, which is the coefficient wanted.
        t.coefficient = LossFrom(s, c, {std::nullopt, std::nullopt, 100.0}).perUnit.value_or(0);
    } else if (ByMean(c, adjusted)) {
        t.form = analysis::LossTerm::Form::Nominal;
        t.kLow = analysis::LossCoefficient(*c.kind, info.loss->delta0, info.loss->a0);
        t.kHigh = analysis::LossCoefficient(*c.kind, info.loss->UpperDelta0(), info.loss->UpperA0());
        t.target = info.target.value_or(0);
    } else {
        // At η = 0 the factor 10^(−η/10) is 1, so the loss there is the coefficient. Going through
        // LossFrom keeps the search in step with the loss shown in the table.
        t.coefficient = LossFrom(s, c, {0.0, std::nullopt, std::nullopt}).perUnit.value_or(0);
    }
    return t;
}

// Every prediction the search reads at a level set: each characteristic's η (Ω of ％データ),
// its mean where it is taken, then the adjusted characteristic's mean or β; none where one is
// missing.
std::optional<std::vector<double>> PredictionsAt(const std::vector<const CharacteristicAnalysis*>& losing,
                                                 const CharacteristicAnalysis* adjusted, const std::map<QString, int>& at)
{
    // The order of the values is a contract with ModelOf, which reads them back by position. A
    // change here needs the same change in its count and in its reading loop.
    std::vector<double> out;
    std::optional<double> adjustedValue;
    for (const CharacteristicAnalysis* c : losing) {
        const CharacteristicPrediction p = PredictionAt(*c, at);
        // Ω is read instead of the percentage because the search describes each quantity as a sum
        // of factor effects, and Ω is the scale on which those of a percentage are added.
        const std::optional<double> first = c->kind == analysis::LossKind::Percent ? p.omega : p.main.mean;
        if (!first) return std::nullopt;
        out.push_back(*first);
        if (ByMean(*c, adjusted) || c == adjusted) {
            if (!p.second.mean) return std::nullopt;
            if (ByMean(*c, adjusted)) out.push_back(*p.second.mean);
            if (c == adjusted) adjustedValue = p.second.mean;
        }
    }
    // An adjusted 望目 characteristic has its mean in the list twice, once as its own term and once
    // here at the end, where ModelOf expects the value to be adjusted.
    if (adjustedValue) out.push_back(*adjustedValue);
    return out;
}

// The factors searched (unpooled in any characteristic's ANOVA, those of an unpooled
// interaction too) but the adjustment factor; the others at 現行条件 in `out.levels`. False
// with the refusal where one has no 現行条件.
bool SearchedFactors(const Study& s, const std::vector<CharacteristicAnalysis>& all, LeastLoss& out)
{
    for (const Factor& f : s.factors) {
        bool searched = false;
        // Characteristics without loss data count here too, as long as they were analysed, and so
        // does the second quantity's ANOVA.
        for (const CharacteristicAnalysis& c : all) {
            if (!c.ok()) continue;
            for (const Anova* a : {&c.mainAnova, &c.secondAnova}) {
                searched = searched || Unpooled(*a, f.symbol);
                // An unpooled interaction brings in both of its factors even if their main effects
                // are pooled, since the best level of one then depends on the other.
                for (const Interaction& i : s.interactions)
                    if ((i.first == f.symbol || i.second == f.symbol) && Unpooled(*a, i.label())) searched = true;
            }
        }
        // The adjustment factor is neither searched nor held at 現行条件: AdjustmentAt gives it its
        // level once the search is over.
        if (f.symbol == out.adjustment) continue;
        if (searched) {
            out.searched.push_back(f.symbol);
        } else if (const auto it = s.characteristics.current.find(f.symbol); it != s.characteristics.current.end()) {
            out.levels[f.symbol] = it->second;
        } else {
            out.refusal = QStringLiteral("因子 %1 の現行条件の水準がありません。").arg(f.symbol);
            return false;
        }
    }
    return true;
}

// The search's problem: its factors (those searched, then the adjustment factor) and the
// characteristics' losses of their predictions read off at level sets; none where a prediction
// is missing.
struct SearchModel {
    // The order of this list is the order of problem.counts and of every level vector given to
    // `at`.
    std::vector<QString> factors;
    analysis::LeastLossProblem problem;
    std::function<std::map<QString, int>(const std::vector<int>&)> at;
};

std::optional<SearchModel> ModelOf(const Study& s, const std::vector<const CharacteristicAnalysis*>& losing,
                                   const CharacteristicAnalysis* adjusted, const LeastLoss& l)
{
    SearchModel m;
    m.factors = l.searched;
    // The adjustment factor must come last: AdjustmentAt takes its level count from the back of
    // the counts and adds its level at the end of the vector.
    if (adjusted) m.factors.push_back(l.adjustment);
    for (const QString& symbol : m.factors) m.problem.counts.push_back(FactorOf(s, symbol)->levels);
    // A symbol not in the list gives the list's size, which the test below uses to drop
    // interactions with a factor that is held fixed.
    const auto index = [&](const QString& symbol) {
        return size_t(std::find(m.factors.begin(), m.factors.end(), symbol) - m.factors.begin());
    };
    std::vector<std::pair<size_t, size_t>> pairs;
    for (const Interaction& i : s.interactions)
        if (index(i.first) < m.factors.size() && index(i.second) < m.factors.size()) pairs.emplace_back(index(i.first), index(i.second));
    // The function below is returned inside the model and outlives this call, so it captures
    // copies by value and not the local model.
    const std::map<QString, int> fixed = l.levels;
    const std::vector<QString> factors = m.factors;
    m.at = [fixed, factors](const std::vector<int>& levels) {
        std::map<QString, int> at = fixed;
        for (size_t i = 0; i < levels.size(); ++i) at[factors[i]] = levels[i];
        return at;
    };
    // This must equal the length of the list from PredictionsAt. For ％データ, an unadjusted 望目 and a
    // dynamic characteristic adjusted by the search it is 1 + 2 + 1, and 1 more for the adjusted
    // β, so 5.
    size_t count = adjusted ? 1 : 0;
    for (const CharacteristicAnalysis* c : losing) count += ByMean(*c, adjusted) ? 2 : 1;
    const std::optional<std::vector<analysis::AdditiveQuantity>> q = analysis::AdditiveQuantitiesOf(
        m.problem.counts, pairs, count, [&](const std::vector<int>& levels) { return PredictionsAt(losing, adjusted, m.at(levels)); });
    if (!q) return std::nullopt;
    size_t next = 0;
    for (const CharacteristicAnalysis* c : losing) {
        analysis::LossTerm t = TermOf(s, *c, adjusted);
        t.eta = (*q)[next++];
        if (ByMean(*c, adjusted)) t.mean = (*q)[next++];
        if (c == adjusted) {
            analysis::LossAdjustment a;
            // Taken before the term is pushed, so the present size is the index this
            // characteristic's term is about to get.
            a.term = m.problem.terms.size();
            a.target = *CharacteristicInfo(s, c->index).target;
            // Level values that are not numbers leave this list empty; AdjustmentAt then names the
            // nearest level and does not interpolate.
            a.values = LevelNumbers(*FactorOf(s, l.adjustment)).value_or(std::vector<double>{});
            // The coefficient that holds once the target is met, beside the term's own
            // coefficients.
            a.adjustedCoefficient = LossFrom(s, *c, {0.0, std::nullopt, std::nullopt}).perUnit.value_or(0);
            m.problem.adjustment = a;
        }
        m.problem.terms.push_back(t);
    }
    if (adjusted) m.problem.adjustment->adjusted = q->back();
    return m;
}

// Where the adjustment puts its factor for the levels found: the level whose prediction lies
// nearest the target, and between which two it meets it.
void AdjustmentAt(const SearchModel& m, LeastLoss& out)
{
    // To be called only for a model with an adjustment, as LeastLossOf does.
    const analysis::LossAdjustment& a = *m.problem.adjustment;
    std::vector<int> levels = out.search.levels;
    // A place for the adjustment factor's level, which the search result does not include; the
    // loop overwrites it with each level in turn.
    levels.push_back(1);
    std::vector<double> predictions;
    for (int h = 1; h <= m.problem.counts.back(); ++h) {
        levels.back() = h;
        predictions.push_back(a.adjusted.At(levels));
    }
    // Strict comparison again, so of two equally near levels the lower one is kept. With a target
    // of 50 and predictions of 42, 49 and 53, the distances are 8, 1 and 3 and level 2 is chosen.
    int nearest = 1;
    for (size_t h = 1; h < predictions.size(); ++h)
        if (std::abs(predictions[h] - a.target) < std::abs(predictions[size_t(nearest - 1)] - a.target)) nearest = int(h) + 1;
    out.levels[out.adjustment] = nearest;
    if (!a.values.empty()) out.interpolated = analysis::InterpolatedLevelOf(a.values, predictions, a.target);
}

} // namespace

LeastLoss LeastLossOf(const Study& s, const std::vector<CharacteristicAnalysis>& all,
                      const std::function<bool(double)>& progress, const std::atomic<bool>* cancel)
{
    LeastLoss out;
    // Pointers into `all`, which must stay unchanged throughout the search.
    std::vector<const CharacteristicAnalysis*> losing;
    for (const CharacteristicAnalysis& c : all)
        if (c.ok() && c.kind && CharacteristicInfo(s, c.index).loss) losing.push_back(&c);
    if (losing.empty()) {
        out.refusal = QStringLiteral("損失のデータがある特性がありません。");
        return out;
    }
    const CharacteristicAnalysis* adjusted = AdjustedBySearch(s, losing);
    // Has to be set before SearchedFactors runs, which reads it to keep this factor out of the
    // search.
    if (adjusted) out.adjustment = adjusted->study.robust.adjustment;
    if (!SearchedFactors(s, all, out)) return out;
    // A characteristic whose loss no level set has: its reason.
    std::map<QString, int> first = out.levels;
    // A trial at level 1 of every factor still open. It lets a characteristic with no possible
    // loss be refused by name and with its reason, instead of by the general message further down.
    for (const QString& symbol : out.searched) first[symbol] = 1;
    if (adjusted) first[out.adjustment] = 1;
    for (const CharacteristicAnalysis* c : losing)
        if (const analysis::LossOfUnit l = CharacteristicLoss(s, *c, first); !l.perUnit) {
            out.refusal = QStringLiteral("%1 の損失を求められません: %2").arg(c->name, l.refusal);
            return out;
        }
    const std::optional<SearchModel> m = ModelOf(s, losing, adjusted, out);
    if (!m) {
        out.refusal = QStringLiteral("損失を求められる水準の組合せがありません。");
        return out;
    }
    out.search = analysis::LeastLossLevels(m->problem, progress, cancel);
    if (!out.search.loss) {
        // A cancelled search without a result leaves the refusal empty, and LeastLossText
        // recognises the cancellation by exactly that.
        if (!out.search.cancelled) out.refusal = QStringLiteral("損失を求められる水準の組合せがありません。");
        return out;
    }
    // The result lists its levels in the order of `searched`; the factors held at 現行条件 already
    // have theirs in the map.
    for (size_t i = 0; i < out.searched.size(); ++i) out.levels[out.searched[i]] = out.search.levels[i];
    if (adjusted) AdjustmentAt(*m, out);
    return out;
}

QString LeastLossText(const Study& s, const LeastLoss& l)
{
    if (!l.refusal.isEmpty()) return l.refusal;
    // No refusal and no loss means the search was cancelled before it found any level set.
    if (!l.search.loss) return QStringLiteral("損失最小の水準の探索を取り消しました。");
    QStringList levels;
    // The factors appear in the study's order, for example "A1 B3 C2", with the adjustment factor
    // kept for the words that follow.
    for (const Factor& f : s.factors)
        if (const auto it = l.levels.find(f.symbol); it != l.levels.end() && f.symbol != l.adjustment)
            levels << f.symbol + QString::number(it->second);
    QString text = levels.join(QLatin1Char(' '));
    if (const Factor* h = FactorOf(s, l.adjustment)) {
        if (l.interpolated)
            text += QStringLiteral("　調整因子 %1 %2（%3）")
                        .arg(h->symbol, pf::RoundTripText(pf::AsShown(l.interpolated->value, 4)), InterpolatedText(*h, *l.interpolated));
        else
            text += QStringLiteral("　調整因子 %1 第%2水準（目標値に最も近い水準）").arg(h->symbol).arg(l.levels.at(h->symbol));
    }
    const QString money = QStringLiteral("合計損失 %1 %2").arg(MoneyText(*l.search.loss, Money::Grouped), s.characteristics.moneyUnit);
    // The number of combinations is written with format 'f' and no decimals, so a large product of
    // level counts is not shown with an exponent.
    const QString combinations = QString::number(l.search.combinations, 'f', 0);
    // Only a proved result may be called the least loss. An interrupted or cut-off search is
    // worded as the best found so far.
    if (l.search.proved) {
        const QString how = l.search.method == analysis::SearchMethod::Exhaustive
                                ? QStringLiteral("全組合せ、%1 通りを評価").arg(l.search.evaluated)
                                : QStringLiteral("分枝限定法、%1 通りのうち %2 通りを評価").arg(combinations).arg(l.search.evaluated);
        return QStringLiteral("損失最小の水準（%1）: %2　%3").arg(how, text, money);
    }
    const QString why = l.search.cancelled ? QStringLiteral("探索を取り消しました。")
                                           : QStringLiteral("%1 通りの探索を打ち切りました。").arg(combinations);
    // The bound limits how much better an unseen level set could be: a loss of 120 with a lower
    // bound of 115 is within 5 of the least. The maximum with 0 keeps a bound slightly above the
    // loss from giving a negative gap.
    const QString gap = l.search.lowerBound
                            ? QStringLiteral("（損失最小との差は %1 %2以内）")
                                  .arg(MoneyText(std::max(0.0, *l.search.loss - *l.search.lowerBound), Money::Grouped), s.characteristics.moneyUnit)
                            : QString();
    return QStringLiteral("%1見つけた中で最良の水準（%2 通りを評価）: %3　%4%5").arg(why).arg(l.search.evaluated).arg(text, money, gap);
}

} // namespace arrays
