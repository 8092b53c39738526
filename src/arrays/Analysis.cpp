#include "arrays/Analysis.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/worksheet.h"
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
    default: return snratio::Characteristic::Nominal;
    }
}

QString UnevenSignalText(const QString& subject, int levels)
{
    return QStringLiteral("%1 のデータの数が信号因子の水準数 %2 の倍数ではないため、動特性のＳＮ比を求められません。")
        .arg(subject)
        .arg(levels);
}

snratio::RatioOrRefusal RatioOfSet(const Study& s, const std::vector<double>& y, const QString& subject)
{
    if (!IsDynamic(s.response)) return snratio::RatioOf(CharacteristicOf(s.response), y, subject);
    const int k = int(s.signalValues.size());
    const snratio::SignalOrRefusal m =
        snratio::SignalOf(k, QStringList(s.signalValues.begin(), s.signalValues.end()));
    if (!m.values) return {std::nullopt, m.refusal};
    if (y.size() % size_t(k) != 0) return {std::nullopt, UnevenSignalText(subject, k)};
    const size_t perLevel = y.size() / size_t(k);
    snratio::SignalObservations bySignal(static_cast<size_t>(k));
    for (size_t i = 0; i < y.size(); ++i) bySignal[i / perLevel].push_back(y[i]);
    return snratio::DynamicRatioOf(CharacteristicOf(s.response), *m.values, bySignal, subject);
}

namespace {

// The response of one set of observations: the mean, η or S, or the refusal naming `subject`.
struct One {
    double mean = 0, value = 0;
    QString refusal;
};
One ResponseOfSet(const Study& s, const std::vector<double>& y, const QString& subject)
{
    const Response response = s.response;
    One out;
    double sum = 0;
    for (double v : y) sum += v;
    out.mean = y.empty() ? 0 : sum / double(y.size());
    out.value = out.mean;
    if (!IsRatio(response)) return out;
    const snratio::RatioOrRefusal r = RatioOfSet(s, y, subject);
    if (!r.ratio) return {0, 0, r.refusal};
    out.value = response == Response::Sensitivity ? r.ratio->sensitivity.value_or(0) : r.ratio->eta;
    return out;
}

// The sums and counts of the values by a key of the run (each run's total and count taken
// once: a key groups runs, not observations).
struct Groups {
    std::map<int, double> sum;
    std::map<int, int> count;
};
template <class Key>
Groups GroupBy(const Responses& r, Key key)
{
    Groups g;
    for (size_t run = 0; run < r.runs.size(); ++run) {
        const int k = key(int(run) + 1);
        g.sum[k] += r.runTotals[run];
        g.count[k] += r.perRun;
    }
    return g;
}
double SquaresOf(const Groups& g, double cf)
{
    double s = 0;
    for (const auto& [k, t] : g.sum) s += t * t / g.count.at(k);
    return s - cf;
}

double Sum(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// A sum of squares that is zero but for rounding is zero.
double Clean(double S, double total) { return std::abs(S) <= 1e-10 * std::max(1.0, std::abs(total)) ? 0 : S; }

struct Totals {
    double cf = 0, ST = 0, between = 0;
    int runs = 0;
};
Totals TotalsOf(const Responses& r)
{
    Totals t;
    const double sum = Sum(r.values);
    t.cf = sum * sum / double(r.values.size());
    double squares = 0;
    for (double v : r.values) squares += v * v;
    t.ST = Clean(squares - t.cf, squares);
    t.runs = int(r.runs.size());
    t.between = Clean(SquaresOf(GroupBy(r, [](int run) { return run; }), t.cf), squares);
    return t;
}

AnovaRow TermRow(const Study& s, const Responses& r, const QString& label, double cf)
{
    AnovaRow row;
    row.label = label;
    row.pooled = s.pooled.count(label) > 0;
    if (const Factor* f = FactorOf(s, label)) {
        row.S = SquaresOf(GroupBy(r, [&](int run) { return LevelOf(s, *f, run); }), cf);
        row.df = f->levels - 1;
        return row;
    }
    for (const Interaction& i : s.interactions) {
        if (i.label() != label) continue;
        const Factor& a = *FactorOf(s, i.first);
        const Factor& b = *FactorOf(s, i.second);
        const double cells = SquaresOf(GroupBy(r, [&](int run) { return LevelOf(s, a, run) * 10 + LevelOf(s, b, run); }), cf);
        const double sa = SquaresOf(GroupBy(r, [&](int run) { return LevelOf(s, a, run); }), cf);
        const double sb = SquaresOf(GroupBy(r, [&](int run) { return LevelOf(s, b, run); }), cf);
        row.S = cells - sa - sb;
        row.df = (a.levels - 1) * (b.levels - 1);
    }
    return row;
}

AnovaRow ErrorRow(const QString& label, RowKind kind, double S, int df)
{
    AnovaRow row;
    row.label = label;
    row.kind = kind;
    row.S = S;
    row.df = df;
    if (df > 0) row.V = S / df;
    return row;
}

// The error that tests the rows: e, e2, or both pooled; its index in rows (appended when pooled).
int FinalError(std::vector<AnovaRow>& rows, int e, int e2)
{
    if (e2 < 0) return e;
    const AnovaRow a = rows[size_t(e)], b = rows[size_t(e2)];
    const double va = a.V.value_or(0), vb = b.V.value_or(0);
    if (vb == 0) return e;
    if (va == 0 && a.S == 0) return e2;
    const std::optional<double> f5 = pf::Finv(0.05, a.df, b.df);
    if (va != 0 && f5 && va / vb > *f5) return e;
    rows.push_back(ErrorRow(QStringLiteral("(e)"), RowKind::PooledError, a.S + b.S, a.df + b.df));
    return int(rows.size()) - 1;
}

void Test(AnovaRow& row, double Ve, int errorDf)
{
    row.V = row.df > 0 ? std::optional<double>(row.S / row.df) : std::nullopt;
    if (row.pooled || !row.V || Ve <= 0) return;
    row.F = *row.V / Ve;
    row.P = pf::Fdist(*row.F, row.df, errorDf);
    const std::optional<double> f5 = pf::Finv(0.05, row.df, errorDf), f1 = pf::Finv(0.01, row.df, errorDf);
    if (f1 && *row.F > *f1)
        row.mark = QStringLiteral("**");
    else if (f5 && *row.F > *f5)
        row.mark = QStringLiteral("*");
}

void Contributions(Anova& a, int finalError, double ST)
{
    if (ST <= 0 || !a.Ve) return;
    double taken = 0;
    for (size_t i = 0; i < a.rows.size(); ++i) {
        AnovaRow& row = a.rows[i];
        if (row.kind == RowKind::Term && !row.mark.isEmpty()) row.rho = (row.S - row.df * *a.Ve) / ST * 100;
        if (row.kind == RowKind::WithinError && int(i) != finalError && a.rows[size_t(finalError)].kind == RowKind::Error)
            row.rho = row.S / ST * 100;
        if (row.rho) taken += *row.rho;
    }
    a.rows[size_t(finalError)].rho = 100 - taken;
}

} // namespace

QString MissingText(int run, int k)
{
    return QStringLiteral("実験ＮＯ%1 の %2 番目のデータがありません。").arg(run).arg(k);
}

Responses ResponsesOf(const Study& s)
{
    Responses out;
    out.perRun = IsRatio(s.response) ? 1 : s.repeats;
    for (int run = 1; run <= int(s.data.size()); ++run) {
        std::vector<double> y;
        for (int k = 1; k <= s.repeats; ++k) {
            const auto& cell = s.data[size_t(run - 1)];
            if (size_t(k) > cell.size() || !cell[size_t(k - 1)]) return {{}, {}, {}, 1, MissingText(run, k)};
            y.push_back(*cell[size_t(k - 1)]);
        }
        const One one = ResponseOfSet(s, y, snratio::RunSubject(run));
        if (!one.refusal.isEmpty()) return {{}, {}, {}, 1, one.refusal};
        out.runs.push_back({run, one.mean, one.value});
        if (IsRatio(s.response)) {
            out.values.push_back(one.value);
            out.runTotals.push_back(one.value);
        } else {
            out.values.insert(out.values.end(), y.begin(), y.end());
            out.runTotals.push_back(Sum(y));
        }
    }
    return out;
}

const AnovaRow* Anova::row(const QString& label) const
{
    for (const AnovaRow& r : rows)
        if (r.label == label) return &r;
    return nullptr;
}

Anova AnovaOf(const Study& s, const Responses& r)
{
    Anova a;
    if (!r.ok() || r.values.empty()) {
        a.refusal = r.ok() ? QStringLiteral("データがありません。") : r.refusal;
        return a;
    }
    const Totals t = TotalsOf(r);
    a.N = int(r.values.size());
    a.grandMean = Sum(r.values) / a.N;
    double taken = 0;
    int takenDf = 0;
    for (const QString& label : TermLabels(s)) {
        a.rows.push_back(TermRow(s, r, label, t.cf));
        if (!a.rows.back().pooled) {
            taken += a.rows.back().S;
            takenDf += a.rows.back().df;
        }
    }
    const int e = int(a.rows.size());
    a.rows.push_back(ErrorRow(QStringLiteral("e"), RowKind::Error, Clean(t.between - taken, t.ST), t.runs - 1 - takenDf));
    int e2 = -1;
    if (r.perRun >= 2) {
        e2 = int(a.rows.size());
        a.rows.push_back(ErrorRow(QStringLiteral("e2"), RowKind::WithinError, Clean(t.ST - t.between, t.ST),
                                  t.runs * (r.perRun - 1)));
    }
    const int finalError = FinalError(a.rows, e, e2);
    const AnovaRow& fe = a.rows[size_t(finalError)];
    a.errorDf = fe.df;
    if (fe.V && *fe.V > 0) a.Ve = fe.V;
    for (AnovaRow& row : a.rows)
        if (row.kind == RowKind::Term) Test(row, a.Ve.value_or(0), a.errorDf);
    Contributions(a, finalError, t.ST);
    a.rows.push_back(ErrorRow(QStringLiteral("St"), RowKind::Total, t.ST, a.N - 1));
    a.rows.back().V.reset();
    return a;
}

void TogglePooling(Study& s, const QString& label)
{
    const std::vector<QString> terms = TermLabels(s);
    if (std::find(terms.begin(), terms.end(), label) == terms.end()) return;
    if (!s.pooled.erase(label)) s.pooled.insert(label);
}

std::vector<FactorEffect> ResponseTableOf(const Study& s, const Responses& r)
{
    std::vector<FactorEffect> out;
    for (const Factor& f : s.factors) {
        FactorEffect e;
        e.symbol = f.symbol;
        std::vector<double> sum(size_t(f.levels)), count(size_t(f.levels));
        for (const RunResponse& run : r.runs) {
            const int l = LevelOf(s, f, run.run);
            sum[size_t(l - 1)] += run.response;
            count[size_t(l - 1)] += 1;
        }
        for (size_t l = 0; l < sum.size(); ++l) e.levelMeans.push_back(count[l] > 0 ? sum[l] / count[l] : 0);
        const auto [lo, hi] = std::minmax_element(e.levelMeans.begin(), e.levelMeans.end());
        e.width = *hi - *lo;
        out.push_back(e);
    }
    for (FactorEffect& e : out) {
        e.rank = 1;
        for (const FactorEffect& other : out)
            if (other.width > e.width) ++e.rank;
    }
    return out;
}

std::optional<double> CellMean(const Study& s, const Responses& r, const Factor& fa, int a, const Factor& fb, int b)
{
    double sum = 0;
    int count = 0;
    for (const RunResponse& run : r.runs)
        if (LevelOf(s, fa, run.run) == a && LevelOf(s, fb, run.run) == b) {
            sum += run.response;
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / count;
}

} // namespace arrays
