/*
 * Turns the results of a robust design into tables of ready text, one heading row first, and lists
 * the choices for its outer side. Estimates, ANOVA marks and confirmation results come in as
 * arguments or from shared helpers, and are only formatted here. A value that is absent becomes an
 * empty cell, so it cannot be mistaken for zero. The two-step and adjustment tables both take the
 * name and decimals of the second characteristic from EffectiveSecond, the adjustment table after
 * passing the study through AdjustedStudy.
 */
#include "arrays/RobustTables.h"

#include <algorithm>

#include "arrays/ClassifiedTables.h"
#include "arrays/Tuning.h"
#include "platform/fieldtext.h"

namespace arrays {

Table OuterAssignmentTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("誤差因子（外側）");
    t.rows.push_back({QStringLiteral("列"), QStringLiteral("水準数"), QStringLiteral("因子記号"), QStringLiteral("因子名"),
                      QStringLiteral("第1水準"), QStringLiteral("第2水準"), QStringLiteral("第3水準")});
    const OuterSide& o = s.robust.outer;
    // The heading is already in place, so without an outer side the table is that one row.
    if (o.kind == OuterKind::None) return t;
    // A compound factor counts as one column, so its NoiseFactor must carry column 1 to appear.
    const int columns = o.kind == OuterKind::Array ? ArrayOf(o.array).columns : 1;
    for (int c = 1; c <= columns; ++c) {
        const int levels = o.kind == OuterKind::Array ? ArrayOf(o.array).levelsOf(c) : o.compoundLevels;
        QStringList row = {QString::number(c), QString::number(levels), QString(), QString()};
        // Each column looks for its own factor, so the order of o.factors does not matter. A
        // column no factor names keeps its number and level count, with the rest blank. A
        // two-level factor fills six cells and the padding below adds the seventh.
        for (const NoiseFactor& n : o.factors) {
            if (n.column != c) continue;
            row[2] = n.symbol;
            row[3] = n.name;
            for (const QString& v : n.levelValues) row << v;
        }
        while (row.size() < 7) row << QString();
        t.rows.push_back(row);
    }
    return t;
}

QStringList OuterChoices()
{
    QStringList out = {QStringLiteral("なし"), QStringLiteral("1因子（2水準）"), QStringLiteral("1因子（3水準）")};
    // The arrays follow the three fixed entries in the order of kOuterArrays; OuterChoiceOf counts
    // on that order.
    for (ArrayId id : kOuterArrays) out << ArrayOf(id).name;
    return out;
}

int SecondDecimals(const Study& s)
{
    const SecondKind k = EffectiveSecond(s);
    return k == SecondKind::Beta || k == SecondKind::LogSd ? 4 : 2;
}

int OuterChoiceOf(const Study& s)
{
    const OuterSide& o = s.robust.outer;
    if (o.kind == OuterKind::None) return 0;
    // Two levels give index 1 and three give 2, the places of the two one-factor entries.
    if (o.kind == OuterKind::Compound) return o.compoundLevels - 1;
    // The first outer array has index 3. An array not in kOuterArrays gives an index one past the
    // last choice.
    return 3 + int(std::find(kOuterArrays.begin(), kOuterArrays.end(), o.array) - kOuterArrays.begin());
}

namespace {

QString Opt(const std::optional<double>& v, int decimals = 2) { return v ? Fixed(*v, decimals) : QString(); }

QString MarkOf(const Anova& a, const QString& symbol)
{
    // A symbol without a row in the ANOVA gives an empty cell. Pooling is tested first, so a
    // pooled row never shows its mark.
    const AnovaRow* row = a.row(symbol);
    if (!row) return {};
    return row->pooled ? QStringLiteral("（プール）") : row->mark;
}

QString Verdict(const ConfirmedSide& side)
{
    // Three outcomes: no judgement leaves the cell empty, otherwise the flag picks inside or
    // outside.
    if (!side.inside) return {};
    return *side.inside ? QStringLiteral("範囲内") : QStringLiteral("範囲外");
}

} // namespace

Table TwoStepTable(const Study& s, const TwoStep& t, const Anova& eta, const Anova& second,
                   const RobustConfirmation& c, const Anova* adjusted)
{
    Table out;
    const QString secondName = SecondName(EffectiveSecond(s));
    out.title = QStringLiteral("二段階設計");
    out.rows.push_back({QStringLiteral("因子"), QStringLiteral("水準"), QStringLiteral("ＳＮ比 η"), secondName,
                        QStringLiteral("調整因子")});
    // With `adjusted` given, the circles follow that ANOVA while the fourth column still shows the
    // marks of `second`, so the two need not agree.
    const std::vector<QString> adjusting = AdjustmentFactors(s, eta, adjusted ? *adjusted : second);
    const int d = SecondDecimals(s);
    for (const Factor& f : s.factors) {
        const auto level = t.levels.find(f.symbol);
        out.rows.push_back({f.symbol, level == t.levels.end() ? QString() : QStringLiteral("第%1水準").arg(level->second),
                            MarkOf(eta, f.symbol), MarkOf(second, f.symbol),
                            std::count(adjusting.begin(), adjusting.end(), f.symbol) ? QStringLiteral("○") : QString()});
    }
    out.rows.push_back({QStringLiteral("推定値"), QString(), Opt(t.eta.atNew.mean), Opt(t.second.atNew.mean, d), QString()});
    out.rows.push_back({QStringLiteral("信頼限界(±)"), QString(), Opt(t.eta.half), Opt(t.second.half, d), QString()});
    // Without a mean estimate there is nothing to turn back, so both rows on s are left out.
    if (EffectiveSecond(s) == SecondKind::LogSd && t.second.atNew.mean) {
        // ln s turned back to s, each end of its limits too.
        const analysis::BackToSd sd = SdOfPrediction(t.second);
        out.rows.push_back({QStringLiteral("s（ln s を戻した値）"), QString(), QString(), Fixed(sd.s, d), QString()});
        if (sd.lower && sd.upper)
            out.rows.push_back({QStringLiteral("s の信頼限界"), QString(), QString(),
                                Fixed(*sd.lower, d) + QStringLiteral("〜") + Fixed(*sd.upper, d), QString()});
    }
    // A refusal does not end the table: the confirmation rows below depend on the number of sets
    // alone.
    if (!c.refusal.isEmpty()) out.rows.push_back({QStringLiteral("確認実験"), c.refusal, QString(), QString(), QString()});
    if (c.sets > 0) {
        out.rows.push_back({QStringLiteral("確認実験"), QStringLiteral("%1組").arg(c.sets), Opt(c.eta.value),
                            Opt(c.second.value, d), QString()});
        out.rows.push_back({QStringLiteral("確認の限界(±)"), QString(), Opt(c.eta.half), Opt(c.second.half, d), QString()});
        out.rows.push_back({QStringLiteral("判定"), QString(), Verdict(c.eta), Verdict(c.second), QString()});
    }
    return out;
}

Table AdjustmentTable(const Study& s, const std::vector<AdjustmentRow>& rows)
{
    Table out;
    out.title = QStringLiteral("調整");
    // The name and decimals must come from the adjusted study, because the rows hold the adjusted
    // quantity. The target, the factor and the closing note still use `s`.
    const Study adjusted = AdjustedStudy(s);
    const QString secondName = SecondName(EffectiveSecond(adjusted));
    out.rows.push_back({QStringLiteral("水準"), secondName + QStringLiteral("の推定値"), QStringLiteral("信頼限界(±)"),
                        QStringLiteral("目標値との差"), QStringLiteral("ＳＮ比 η の推定値"), QStringLiteral("信頼限界(±)"),
                        QStringLiteral("目標に最も近い")});
    const int d = SecondDecimals(adjusted);
    // Without a target this stays empty, and an empty optional equals no level, so no row gets the
    // double circle.
    const std::optional<int> nearest =
        s.robust.target ? NearestLevel(rows, *s.robust.target) : std::optional<int>();
    for (const AdjustmentRow& r : rows) {
        // Signed as estimate less target: 98 against a target of 100 gives minus 2. Blank when
        // either is absent.
        const QString gap = s.robust.target && r.second ? Fixed(*r.second - *s.robust.target, d) : QString();
        out.rows.push_back({QStringLiteral("第%1水準").arg(r.level), Opt(r.second, d), Opt(r.secondHalf, d), gap,
                            Opt(r.eta), Opt(r.etaHalf), nearest == r.level ? QStringLiteral("◎") : QString()});
    }
    // Lines said under the table (NoteRow).
    const auto note = [&out](const QString& text) { out.rows.push_back(NoteRow(text, out.rows.front().size())); };
    // A continuous adjustment factor: its level for the target between the two that bracket it.
    const Factor* f = FactorOf(s, s.robust.adjustment);
    // The factor is tested as well because InterpolatedText dereferences it.
    if (const std::optional<analysis::InterpolatedLevel> l = InterpolatedAdjustmentOf(s, rows); l && f)
        out.rows.push_back({QStringLiteral("補間した水準"), pf::RoundTripText(pf::AsShown(l->value, 4)), QString(),
                            QString(), QString(), QString(), InterpolatedText(*f, *l)});
    if (f && s.robust.target)
        if (const QString beyond = TargetBeyondText(*f, rows, *s.robust.target, d); !beyond.isEmpty())
            note(beyond);
    // Tests the original study, since the adjusted one no longer tells that ln s was being shown.
    if (EffectiveSecond(s) == SecondKind::LogSd)
        note(QStringLiteral("ln s はばらつきの量で目標値に合わせるものではないため、平均の推定値を目標値と比べます。"));
    return out;
}

Table CrossedAnovaTable(const CrossedAnova& a)
{
    // Only the ANOVA row of each crossed row is copied, in order, so that AnovaTable can format
    // them; its title is then replaced.
    Anova shown;
    for (const CrossedRow& r : a.rows) shown.rows.push_back(r.row);
    Table t = AnovaTable(shown);
    t.title = QStringLiteral("内側と外側の分散分析表");
    return t;
}

Table ControlNoiseTable(const std::vector<snratio::InteractionPlot>& plots)
{
    Table t;
    t.title = QStringLiteral("制御因子×誤差因子");
    // The plots may differ in their number of levels, so the widest line sets the column count and
    // shorter lines are padded with blanks.
    size_t levels = 0;
    for (const snratio::InteractionPlot& p : plots)
        for (const auto& line : p.means) levels = std::max(levels, line.size());
    QStringList head = {QStringLiteral("制御因子"), QStringLiteral("誤差因子"), QStringLiteral("誤差因子の水準")};
    for (size_t l = 1; l <= levels; ++l) head << QStringLiteral("第%1水準").arg(l);
    t.rows.push_back(head);
    // means is indexed by noise level, then control level: two noise levels and three control
    // levels give two rows of three means. The third cell joins the noise factor's text and the
    // level number, as N1 and N2 for N.
    for (const snratio::InteractionPlot& p : plots)
        for (size_t n = 0; n < p.means.size(); ++n) {
            QStringList row = {p.first, p.second, p.second + QString::number(n + 1)};
            for (size_t l = 0; l < levels; ++l) row << (l < p.means[n].size() ? Opt(p.means[n][l]) : QString());
            t.rows.push_back(row);
        }
    return t;
}

} // namespace arrays
