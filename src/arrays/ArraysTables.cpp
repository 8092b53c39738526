#include "arrays/ArraysTables.h"

#include <algorithm>
#include <cmath>

#include "arrays/ClassifiedData.h"
#include "arrays/ClassifiedTables.h"
#include "arrays/Robust.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

QString Opt(const std::optional<double>& v, int decimals) { return v ? Fixed(*v, decimals) : QString(); }

QString LevelHeading(int l) { return QStringLiteral("第%1水準").arg(l); }

int MostLevels(const std::vector<FactorEffect>& effects)
{
    size_t most = 2;
    for (const FactorEffect& e : effects) most = std::max(most, e.levelMeans.size());
    return int(most);
}

} // namespace

QString Fixed(double v, int decimals) { return pf::FixedText(v, decimals); }

QString AnovaNumberText(double v, double total)
{
    const double size = std::fabs(v);
    // Below 0.001 four significant figures, unless it is rounding beside the table's total.
    if (size > 0 && size < 0.001 && std::isfinite(size) && size > 1e-10 * std::fabs(total)) {
        const int decimals = 3 - int(std::floor(std::log10(size)));
        if (decimals <= kMostAnovaNumberDecimals) return Fixed(v, decimals);
        return QString::number(v, 'E', 3);
    }
    return Fixed(v, 3);
}

Table ArrayTable(ArrayId id)
{
    const OrthogonalArray& a = ArrayOf(id);
    Table t;
    t.title = a.name;
    QStringList head = {QStringLiteral("実験ＮＯ")};
    for (int c = 1; c <= a.columns; ++c) head << QString::number(c);
    t.rows.push_back(head);
    for (int r = 1; r <= a.runs; ++r) {
        QStringList row = {QString::number(r)};
        for (int c = 1; c <= a.columns; ++c) row << QString::number(a.level(r, c));
        t.rows.push_back(row);
    }
    return t;
}

Table AssignmentTable(const Study& s)
{
    const OrthogonalArray& a = ArrayOf(s.array);
    Table t;
    t.title = QStringLiteral("割り付け");
    // Four level columns, or as many as the array's or a factor's most levels.
    int most = 4;
    for (int c = 1; c <= a.columns; ++c) most = std::max(most, a.levelsOf(c));
    QStringList head = {QStringLiteral("列"), QStringLiteral("水準数"), QStringLiteral("因子記号"), QStringLiteral("因子名")};
    for (int l = 1; l <= most; ++l) head << LevelHeading(l);
    t.rows.push_back(head);
    for (int c = 1; c <= a.columns; ++c) {
        QStringList row = {QString::number(c), QString::number(a.levelsOf(c)), ColumnOwner(s, c), QString()};
        const Factor* f = FactorOf(s, row[2]);
        if (f) {
            QStringList dummies;
            for (const auto& [level, as] : DummyLevels(s, *f)) dummies << QStringLiteral("%1→%2").arg(level).arg(as);
            row[1] = dummies.isEmpty() ? QString::number(f->levels)
                                       : QStringLiteral("%1（擬水準：%2）").arg(f->levels).arg(dummies.join(QStringLiteral("、")));
            row[3] = f->name;
            for (const QString& v : f->levelValues) row << v;
        }
        if (row[2].isEmpty()) row[2] = QStringLiteral("e");
        while (row.size() < head.size()) row << QString();
        t.rows.push_back(row);
    }
    return t;
}

QString DataTableSource() { return QStringLiteral("arrays.data"); }

Table DataTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("データ");
    t.headingCols = 1;
    t.source = DataTableSource();
    QStringList head = {QStringLiteral("実験ＮＯ")};
    for (int k = 1; k <= s.repeats; ++k) {
        const QString name = s.observationNames.size() >= size_t(k) ? s.observationNames[size_t(k - 1)] : QString();
        head << (!name.isEmpty() ? name : IsClassified(s.response) ? DefaultClassName(k) : ObservationHeading(s, k));
    }
    t.rows.push_back(head);
    for (size_t r = 0; r < s.data.size(); ++r) {
        QStringList row = {QString::number(r + 1)};
        for (const auto& y : s.data[r]) row << (y ? pf::RoundTripText(*y) : QString());
        t.rows.push_back(row);
    }
    return t;
}

Table RunTable(const Study& s, const Responses& r)
{
    Table t;
    t.title = QStringLiteral("応答");
    t.rows.push_back({QStringLiteral("実験ＮＯ"), QStringLiteral("平均"), NameOf(s.response)});
    for (const RunResponse& run : r.runs)
        t.rows.push_back({QString::number(run.run), Fixed(run.mean, 4), Fixed(run.response, 4)});
    return t;
}

Table AnovaTable(const Anova& a)
{
    Table t;
    t.title = QStringLiteral("分散分析表");
    t.rows.push_back({QStringLiteral("要因"), QStringLiteral("S"), QStringLiteral("φ"), QStringLiteral("V"),
                      QStringLiteral("F"), QStringLiteral("P値"), QStringLiteral("ρ(%)")});
    // The total the small sums are measured against: the largest S of the table (St's).
    double total = 0;
    for (const AnovaRow& row : a.rows) total = std::max(total, std::fabs(row.S));
    for (const AnovaRow& row : a.rows) {
        const QString label = row.pooled ? QStringLiteral("(%1)").arg(row.label) : row.label;
        const QString F = row.F ? Fixed(*row.F, 2) + row.mark : QString();
        t.rows.push_back({label, AnovaNumberText(row.S, total), QString::number(row.df), row.V ? AnovaNumberText(*row.V, total) : QString(), F,
                          Opt(row.P, 4), Opt(row.rho, 2)});
    }
    // What the table says of itself, a line each under its rows.
    for (const QString& note : a.notes) t.rows.push_back(NoteRow(note, t.rows.front().size()));
    return t;
}

Table EffectTable(const std::vector<FactorEffect>& effects, int decimals)
{
    Table t;
    t.title = QStringLiteral("要因効果表");
    const int levels = MostLevels(effects);
    QStringList head = {QStringLiteral("因子")};
    for (int l = 1; l <= levels; ++l) head << LevelHeading(l);
    head << QStringLiteral("効果の幅") << QStringLiteral("順位");
    t.rows.push_back(head);
    for (const FactorEffect& e : effects) {
        QStringList row = {e.symbol};
        for (int l = 0; l < levels; ++l) row << (size_t(l) < e.levelMeans.size() ? Fixed(e.levelMeans[size_t(l)], decimals) : QString());
        row << Fixed(e.width, decimals) << QString::number(e.rank);
        t.rows.push_back(row);
    }
    return t;
}

Table PredictionTable(const Study& s, const std::map<QString, int>& newLevels, const Prediction& p,
                      const ConfirmationResult& c)
{
    Table t;
    t.title = QStringLiteral("推定と確認");
    t.rows.push_back({QString(), QStringLiteral("新水準"), QStringLiteral("旧水準"), QStringLiteral("利得")});
    for (const Factor& f : s.factors) {
        const auto at = [&](const std::map<QString, int>& m) {
            const auto it = m.find(f.symbol);
            return it == m.end() ? QString() : LevelHeading(it->second);
        };
        t.rows.push_back({f.symbol, at(newLevels), at(s.oldLevels), QString()});
    }
    const auto gainText = [](std::optional<double> v) { return v ? Fixed(*v, 2) : QString(); };
    // An estimate, or the factors whose levels it waits for.
    const auto estimate = [](const Estimate& e) {
        if (e.mean || e.unchosen.empty()) return Opt(e.mean, 2);
        return QStringLiteral("水準を選んでいない因子：") +
               QStringList(e.unchosen.begin(), e.unchosen.end()).join(QStringLiteral(", "));
    };
    t.rows.push_back({QStringLiteral("推定値"), estimate(p.atNew), estimate(p.atOld), gainText(p.gain())});
    t.rows.push_back({QStringLiteral("信頼限界(±)"), p.atNew.mean ? Opt(p.atNew.half, 2) : QString(),
                      p.atOld.mean ? Opt(p.atOld.half, 2) : QString(), QString()});
    // A confirmation that cannot be formed says why in place of its values.
    if (!c.refusal.isEmpty())
        t.rows.push_back({QStringLiteral("確認実験"), c.refusal, QString(), QString()});
    else
        t.rows.push_back({QStringLiteral("確認実験"), Opt(c.atNew.value, 2), Opt(c.atOld.value, 2), QString()});
    t.rows.push_back({QStringLiteral("確認の限界(±)"), Opt(c.atNew.half, 2), Opt(c.atOld.half, 2), QString()});
    const auto inside = [](const ConfirmedSide& side) {
        return side.inside ? (*side.inside ? QStringLiteral("範囲内") : QStringLiteral("範囲外")) : QString();
    };
    t.rows.push_back({QStringLiteral("判定"), inside(c.atNew), inside(c.atOld), QString()});
    t.rows.push_back({QStringLiteral("利得（確認）"), QString(), QString(), gainText(c.gain)});
    t.rows.push_back({QStringLiteral("再現性"), QString(), QString(),
                      c.reproducibility ? Fixed(*c.reproducibility, 1) + QStringLiteral("%") : QString()});
    return t;
}

Table PercentPredictionTable(const Study& s, const std::map<QString, int>& newLevels, const PercentEstimate& atNew,
                             const PercentEstimate& atOld, const PercentConfirmation& c)
{
    Table t;
    t.title = QStringLiteral("推定と確認");
    t.rows.push_back({QString(), QStringLiteral("新水準"), QStringLiteral("旧水準"), QStringLiteral("利得(db)")});
    for (const Factor& f : s.factors) {
        const auto at = [&](const std::map<QString, int>& m) {
            const auto it = m.find(f.symbol);
            return it == m.end() ? QString() : LevelHeading(it->second);
        };
        t.rows.push_back({f.symbol, at(newLevels), at(s.oldLevels), QString()});
    }
    const auto estimate = [](const PercentEstimate& e) {
        if (e.percent || e.unchosen.empty()) return Opt(e.percent, 2);
        return QStringLiteral("水準を選んでいない因子：") +
               QStringList(e.unchosen.begin(), e.unchosen.end()).join(QStringLiteral(", "));
    };
    const auto range = [](const std::optional<double>& lower, const std::optional<double>& upper) {
        return lower && upper ? Fixed(*lower, 2) + QStringLiteral("〜") + Fixed(*upper, 2) : QString();
    };
    t.rows.push_back({QStringLiteral("推定値"), estimate(atNew), estimate(atOld), QString()});
    t.rows.push_back({QStringLiteral("推定値 Ω(db)"), Opt(atNew.omega, 2), Opt(atOld.omega, 2), Opt(c.gain, 2)});
    t.rows.push_back({QStringLiteral("信頼限界"), range(atNew.lower, atNew.upper), range(atOld.lower, atOld.upper), QString()});
    if (!c.refusal.isEmpty())
        t.rows.push_back({QStringLiteral("確認実験"), c.refusal, QString(), QString()});
    else
        t.rows.push_back({QStringLiteral("確認実験"), Opt(c.atNew.value, 2), Opt(c.atOld.value, 2), QString()});
    t.rows.push_back({QStringLiteral("確認の限界"), range(c.atNew.lower, c.atNew.upper), range(c.atOld.lower, c.atOld.upper),
                      QString()});
    const auto inside = [](const PercentConfirmedSide& side) {
        return side.inside ? (*side.inside ? QStringLiteral("範囲内") : QStringLiteral("範囲外")) : QString();
    };
    t.rows.push_back({QStringLiteral("判定"), inside(c.atNew), inside(c.atOld), QString()});
    t.rows.push_back({QStringLiteral("利得（確認）"), QString(), QString(), Opt(c.confirmedGain, 2)});
    t.rows.push_back({QStringLiteral("再現性"), QString(), QString(),
                      c.reproducibility ? Fixed(*c.reproducibility, 1) + QStringLiteral("%") : QString()});
    return t;
}

} // namespace arrays
