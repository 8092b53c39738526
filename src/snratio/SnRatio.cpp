#include "snratio/SnRatio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "analysis/Analysis.h"
#include "platform/fieldtext.h"
#include "platform/runtime.h"

namespace snratio {

QString NameOf(Characteristic c)
{
    switch (c) {
    case Characteristic::Smaller: return QStringLiteral("望小特性");
    case Characteristic::Larger: return QStringLiteral("望大特性");
    case Characteristic::Nominal: return QStringLiteral("望目特性");
    case Characteristic::NominalVariation: return QStringLiteral("望目特性（ばらつきのみ）");
    case Characteristic::DynamicZero: return QStringLiteral("動特性（ゼロ点比例）");
    case Characteristic::DynamicReference: return QStringLiteral("動特性（基準点比例）");
    }
    return {};
}

namespace {
QString NotWithoutSignalText() { return QStringLiteral("動特性には外側因子Ｒ（信号因子）が必要です。"); }
} // namespace

QString RunSubject(int run) { return QStringLiteral("実験ＮＯ") + QString::number(run); }

QString QuotedValue(double y) { return QString::number(y, 'g', 15); }

namespace {

QString TooFewText(const QString& subject, int n)
{
    return subject + QStringLiteral(" のデータが ") + QString::number(n) +
           QStringLiteral(" 個しかないため、ＳＮ比を求められません。2 個以上のデータが必要です。");
}

QString NotPositiveText(const QString& subject, double y)
{
    return subject + QStringLiteral(" に 0 以下の値「") + QuotedValue(y) +
           QStringLiteral("」があるため、望大特性のＳＮ比を求められません。");
}

QString AllZeroText(const QString& subject)
{
    return subject + QStringLiteral(" のデータがすべて 0 のため、望小特性のＳＮ比を求められません。");
}

QString NoScatterText(const QString& subject, Characteristic c)
{
    return subject + QStringLiteral(" はデータのばらつきが 0 のため、") + NameOf(c) +
           QStringLiteral("のＳＮ比を求められません。");
}

QString ScatterTooLargeText(const QString& subject)
{
    return subject + QStringLiteral(" はばらつきが平均に比べて大きすぎるため、望目特性のＳＮ比を求められません。");
}

RatioOrRefusal Refused(QString text) { return {std::nullopt, std::move(text)}; }

// The mean and the standard deviation (n − 1) of two or more values.
std::pair<double, double> MeanAndSd(const std::vector<double>& y)
{
    const analysis::Deviations d = analysis::DeviationsOf(y);
    return {d.mean, d.sd()};
}

} // namespace

RatioOrRefusal RatioOf(Characteristic c, const std::vector<double>& y, const QString& subject)
{
    const int n = int(y.size());
    if (n < 2) return Refused(TooFewText(subject, n));
    double sum = 0, squares = 0;
    for (double v : y) {
        sum += v;
        squares += v * v;
    }
    Ratio r;
    r.n = n;
    const analysis::Deviations d = analysis::DeviationsOf(y);
    r.mean = d.mean;
    r.sd = d.sd();
    switch (c) {
    case Characteristic::Smaller:
        if (squares == 0) return Refused(AllZeroText(subject));
        r.eta = -10 * std::log10(squares / n);
        break;
    case Characteristic::Larger: {
        double inverse = 0;
        for (double v : y) {
            if (!(v > 0)) return Refused(NotPositiveText(subject, v));
            inverse += 1 / (v * v);
        }
        r.eta = -10 * std::log10(inverse / n);
        break;
    }
    case Characteristic::Nominal:
    case Characteristic::NominalVariation: {
        // No scatter exactly when every value is the same; otherwise the scatter about the
        // mean (the same Ve, free of the cancellation of Σy² − Sm).
        if (std::all_of(y.begin(), y.end(), [&](double v) { return v == y.front(); }))
            return Refused(NoScatterText(subject, c));
        const double Ve = d.squares / (n - 1);
        if (c == Characteristic::NominalVariation) {
            r.eta = -10 * std::log10(Ve);
            break;
        }
        const double Sm = sum * sum / n;
        if (!(Sm > Ve)) return Refused(ScatterTooLargeText(subject));
        r.eta = 10 * std::log10(((Sm - Ve) / n) / Ve);
        r.sensitivity = 10 * std::log10((Sm - Ve) / n);
        break;
    }
    case Characteristic::DynamicZero:
    case Characteristic::DynamicReference:
        return Refused(NotWithoutSignalText());
    }
    return {r, {}};
}

StudyRatiosOrRefusal RatiosOf(Characteristic c, const Observations& runs)
{
    StudyRatios all;
    for (int i = 0; i < 16; ++i) {
        RatioOrRefusal one = RatioOf(c, runs[size_t(i)], RunSubject(i + 1));
        if (!one.ratio) return {std::nullopt, one.refusal};
        all.runs[size_t(i)] = *one.ratio;
    }
    return {all, {}};
}

// ------------------------------------------------------------------ dynamic characteristics

namespace {

QString DynamicRefusal(const QString& cause) { return cause + QStringLiteral("、動特性のＳＮ比を求められません。"); }

QString TooFewDynamicText(const QString& subject, int n, int least)
{
    return subject + QStringLiteral(" のデータが ") + QString::number(n) +
           QStringLiteral(" 個しかないため、ＳＮ比を求められません。") + QString::number(least) +
           QStringLiteral(" 個以上のデータが必要です。");
}

// The signal and the observations of a run as pairs, taken from the base point (M1, ȳ1) for
// 基準点比例.
struct Pairs {
    std::vector<double> m, y;
};

std::optional<Pairs> PairsOf(Characteristic c, const std::vector<double>& signal, const SignalObservations& y)
{
    Pairs p;
    double m0 = 0, y0 = 0;
    if (c == Characteristic::DynamicReference) {
        if (y.empty() || y.front().empty()) return std::nullopt;
        m0 = signal.front();
        y0 = MeanAndSd(y.front()).first;
    }
    for (size_t k = 0; k < y.size() && k < signal.size(); ++k)
        for (double v : y[k]) {
            p.m.push_back(signal[k] - m0);
            p.y.push_back(v - y0);
        }
    return p;
}

} // namespace

SignalOrRefusal SignalOf(int outerLevels, const QStringList& texts)
{
    if (outerLevels < 2) return {std::nullopt, NotWithoutSignalText()};
    std::vector<double> values;
    for (int k = 0; k < outerLevels; ++k) {
        bool ok = false;
        const double v = k < texts.size() ? texts[k].trimmed().toDouble(&ok) : 0;
        if (!ok || !std::isfinite(v))
            return {std::nullopt, DynamicRefusal(QStringLiteral("信号因子（外側因子Ｒ）の水準値が数値でないため"))};
        values.push_back(v);
    }
    return {values, {}};
}

RatioOrRefusal DynamicRatioOf(Characteristic c, const std::vector<double>& signal, const SignalObservations& y,
                              const QString& subject)
{
    if (!IsDynamic(c)) return Refused(QString());
    std::vector<double> all;
    for (size_t k = 0; k < y.size() && k < signal.size(); ++k) all.insert(all.end(), y[k].begin(), y[k].end());
    const int n = int(all.size());
    const int least = c == Characteristic::DynamicReference ? 3 : 2;
    if (n < least) return Refused(TooFewDynamicText(subject, n, least));
    const std::optional<Pairs> p = PairsOf(c, signal, y);
    if (!p) return Refused(DynamicRefusal(subject + QStringLiteral(" は信号因子の第1水準のデータがないため")));
    double r = 0, L = 0;
    for (size_t i = 0; i < p->m.size(); ++i) {
        r += p->m[i] * p->m[i];
        L += p->m[i] * p->y[i];
    }
    if (!(r > 0)) return Refused(DynamicRefusal(QStringLiteral("信号因子の水準値がすべて同じため")));
    const double beta = L / r;
    // ST − Sβ as the squares about the line, free of the cancellation of the difference; a
    // scatter within rounding of the squares themselves is none.
    double residual = 0, ST = 0;
    for (size_t i = 0; i < p->m.size(); ++i) {
        const double e = p->y[i] - beta * p->m[i];
        residual += e * e;
        ST += p->y[i] * p->y[i];
    }
    if (!(residual > ST * 1e-24))
        return Refused(DynamicRefusal(subject + QStringLiteral(" はデータのばらつきが 0 のため")));
    const double Ve = residual / (n - (least - 1));
    const double Sbeta = L * L / r;
    if (!(Sbeta > Ve)) return Refused(DynamicRefusal(subject + QStringLiteral(" は Sβ が誤差分散以下のため")));
    Ratio out;
    out.n = n;
    std::tie(out.mean, out.sd) = MeanAndSd(all);
    out.eta = 10 * std::log10(((Sbeta - Ve) / r) / Ve);
    out.sensitivity = 10 * std::log10((Sbeta - Ve) / r);
    out.beta = beta;
    return {out, {}};
}

StudyRatiosOrRefusal DynamicRatiosOf(Characteristic c, const std::vector<double>& signal,
                                     const LevelObservations& runs)
{
    StudyRatios all;
    for (int i = 0; i < 16; ++i) {
        RatioOrRefusal one = DynamicRatioOf(c, signal, runs[size_t(i)], RunSubject(i + 1));
        if (!one.ratio) return {std::nullopt, one.refusal};
        all.runs[size_t(i)] = *one.ratio;
    }
    return {all, {}};
}

// The decimal value rounded half away from zero (31.255 is 31.26), as every screen shows it.
QString Shown(double value) { return pf::FixedText(value, 2); }

QString SheetValue(double value) { return pf::FixedText(value, 4); }

double SheetRounded(double value) { return std::isfinite(value) ? pf::AsShown(value, 4) : 0.0; }

// ------------------------------------------------------------------ the response table

namespace {

// The letter of a factor's column, or nothing for a column that carries none.
std::optional<QChar> FactorLetter(const QString& symbol)
{
    if (symbol.isEmpty()) return std::nullopt;
    const QChar letter = symbol.at(0);
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z') || letter == QLatin1Char('R')) return std::nullopt;
    if (symbol.size() == 1) return letter;
    static const QStringList components = {QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"),
                                           QStringLiteral("17")};
    if (symbol.size() == 3 && components.contains(symbol.mid(1))) return letter;
    return std::nullopt;
}

int LevelOf(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok && v >= 1 && v <= 8 ? v : 0;
}

} // namespace

std::vector<Factor> FactorsOfArray(const std::array<QString, 15>& symbols,
                                   const std::array<std::array<QString, 15>, 16>& levels)
{
    std::vector<Factor> out;
    for (int c = 0; c < 15; ++c) {
        const std::optional<QChar> letter = FactorLetter(symbols[size_t(c)].trimmed());
        if (!letter) continue;
        const QString symbol(*letter);
        auto it = std::find_if(out.begin(), out.end(), [&](const Factor& f) { return f.symbol == symbol; });
        if (it == out.end()) {
            out.push_back(Factor{symbol, {}});
            it = out.end() - 1;
        }
        for (int run = 0; run < 16; ++run) {
            const int l = LevelOf(levels[size_t(run)][size_t(c)]);
            if (l > 0) it->levels[size_t(run)] = l;
        }
    }
    // A column without a level in any run gives no factor.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const Factor& f) {
                                 return std::all_of(f.levels.begin(), f.levels.end(), [](int l) { return l == 0; });
                             }),
              out.end());
    return out;
}

std::vector<FactorEffect> ResponseTable(const std::vector<Factor>& factors, const std::array<double, 16>& values)
{
    std::vector<FactorEffect> out;
    for (const Factor& f : factors) {
        const int L = *std::max_element(f.levels.begin(), f.levels.end());
        FactorEffect e;
        e.symbol = f.symbol;
        double lo = 0, hi = 0;
        bool any = false;
        for (int l = 1; l <= L; ++l) {
            double sum = 0;
            int n = 0;
            for (int run = 0; run < 16; ++run)
                if (f.levels[size_t(run)] == l) {
                    sum += values[size_t(run)];
                    ++n;
                }
            if (n == 0) {
                e.levelMeans.push_back(std::nullopt);
                continue;
            }
            const double m = sum / n;
            e.levelMeans.push_back(m);
            lo = any ? std::min(lo, m) : m;
            hi = any ? std::max(hi, m) : m;
            any = true;
        }
        e.width = hi - lo;
        out.push_back(std::move(e));
    }
    for (FactorEffect& e : out)
        e.rank = 1 + int(std::count_if(out.begin(), out.end(), [&](const FactorEffect& o) { return o.width > e.width; }));
    return out;
}

// ------------------------------------------------------------------ SN studies

QString SuffixOf(const StudyKind& kind)
{
    if (kind.sensitivity) return QStringLiteral("（感度）");
    if (kind.characteristic == Characteristic::DynamicZero) return QStringLiteral("（ＳＮ比　動特性ゼロ点比例）");
    if (kind.characteristic == Characteristic::DynamicReference) return QStringLiteral("（ＳＮ比　動特性基準点比例）");
    return QStringLiteral("（ＳＮ比　") + NameOf(kind.characteristic) + QStringLiteral("）");
}

QString SnTitle(const QString& title, const StudyKind& kind) { return title + SuffixOf(kind); }

std::optional<StudyKind> KindOfTitle(const QString& title)
{
    std::vector<StudyKind> kinds = {StudyKind{true, Characteristic::Nominal}};
    for (Characteristic c : kAllCharacteristics) kinds.push_back(StudyKind{false, c});
    for (const StudyKind& k : kinds)
        if (title.endsWith(SuffixOf(k))) return k;
    return std::nullopt;
}

} // namespace snratio
