#include "snratio/SnTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/fieldtext.h"
#include "platform/printsurface.h"

namespace snratio {

QString ResponseName(Response r)
{
    switch (r) {
    case Response::Mean: return QStringLiteral("平均");
    case Response::Eta: return QStringLiteral("ＳＮ比 η");
    case Response::Sensitivity: return QStringLiteral("感度 S");
    case Response::Beta: return QStringLiteral("β");
    case Response::Sd: return QStringLiteral("標準偏差");
    }
    return {};
}

QString ResponseAxisName(Response r)
{
    if (r == Response::Eta || r == Response::Sensitivity) return ResponseName(r) + QStringLiteral("(db)");
    return ResponseName(r);
}

bool WindowValues::has(Response r) const
{
    if (r == Response::Sensitivity) return hasSensitivity();
    if (r == Response::Beta) return hasSlope();
    return true;
}

const std::vector<FactorEffect>& WindowValues::effectsOf(Response r) const
{
    switch (r) {
    case Response::Mean: return mean;
    case Response::Sensitivity: return sensitivity;
    case Response::Beta: return beta;
    case Response::Sd: return sd;
    case Response::Eta: break;
    }
    return eta;
}

std::array<double, 16> WindowValues::runValues(Response r) const
{
    std::array<double, 16> out{};
    for (size_t i = 0; i < 16; ++i) {
        const Ratio& run = ratios.runs[i];
        switch (r) {
        case Response::Mean: out[i] = run.mean; break;
        case Response::Eta: out[i] = run.eta; break;
        case Response::Sensitivity: out[i] = run.sensitivity.value_or(0); break;
        case Response::Beta: out[i] = run.beta.value_or(0); break;
        case Response::Sd: out[i] = run.sd; break;
        }
    }
    return out;
}

namespace {

WindowValues TablesOf(Characteristic c, const StudyRatios& ratios, const std::vector<Factor>& factors)
{
    WindowValues v;
    v.characteristic = c;
    v.ratios = ratios;
    v.mean = ResponseTable(factors, v.runValues(Response::Mean));
    v.eta = ResponseTable(factors, v.runValues(Response::Eta));
    v.sd = ResponseTable(factors, v.runValues(Response::Sd));
    if (v.hasSensitivity()) v.sensitivity = ResponseTable(factors, v.runValues(Response::Sensitivity));
    if (v.hasSlope()) v.beta = ResponseTable(factors, v.runValues(Response::Beta));
    return v;
}

} // namespace

WindowValuesOrRefusal ValuesOf(Characteristic c, const Observations& runs, const std::vector<Factor>& factors)
{
    StudyRatiosOrRefusal r = RatiosOf(c, runs);
    if (!r.ratios) return {std::nullopt, r.refusal};
    return {TablesOf(c, *r.ratios, factors), {}};
}

WindowValuesOrRefusal DynamicValuesOf(Characteristic c, const std::vector<double>& signal,
                                      const LevelObservations& runs, const std::vector<Factor>& factors)
{
    StudyRatiosOrRefusal r = DynamicRatiosOf(c, signal, runs);
    if (!r.ratios) return {std::nullopt, r.refusal};
    return {TablesOf(c, *r.ratios, factors), {}};
}

QString ShownValue(Response r, double value)
{
    return r == Response::Beta ? pf::FixedText(value, 4) : Shown(value);
}

QStringList RunHeadings(std::optional<Characteristic> c)
{
    QStringList h = {QStringLiteral("実験ＮＯ"), QStringLiteral("ｎ"), QStringLiteral("平均"), QStringLiteral("標準偏差"),
                     QStringLiteral("ＳＮ比 η(db)")};
    if (c && HasSensitivity(*c)) h << QStringLiteral("感度 S(db)");
    if (c && HasSlope(*c)) h << QStringLiteral("β");
    return h;
}

std::vector<QStringList> RunRows(const WindowValues& v)
{
    std::vector<QStringList> rows{RunHeadings(v.characteristic)};
    for (int i = 0; i < 16; ++i) {
        const Ratio& r = v.ratios.runs[size_t(i)];
        QStringList row = {QString::number(i + 1), QString::number(r.n), Shown(r.mean), Shown(r.sd), Shown(r.eta)};
        if (v.hasSensitivity()) row << Shown(r.sensitivity.value_or(0));
        if (v.hasSlope()) row << ShownValue(Response::Beta, r.beta.value_or(0));
        rows.push_back(row);
    }
    return rows;
}

std::vector<Response> ShownResponses(const WindowValues& v, const std::vector<Response>& chosen)
{
    std::vector<Response> out;
    for (Response r : kResponses)
        if (v.has(r) && std::find(chosen.begin(), chosen.end(), r) != chosen.end()) out.push_back(r);
    return out;
}

namespace {

size_t MostLevels(const WindowValues& v)
{
    size_t most = 0;
    for (const FactorEffect& e : v.eta) most = std::max(most, e.levelMeans.size());
    return most;
}

} // namespace

std::vector<QStringList> EffectRows(const WindowValues& v, const std::vector<Response>& shown)
{
    const size_t levels = MostLevels(v);
    QStringList names = {QString()}, heading = {QStringLiteral("因子")};
    for (Response r : shown) {
        names << ResponseName(r);
        for (size_t l = 1; l <= levels; ++l) heading << QStringLiteral("第%1水準").arg(l);
        heading << QStringLiteral("効果の幅") << QStringLiteral("順位");
        while (names.size() < heading.size()) names << QString();
    }
    std::vector<QStringList> rows{names, heading};
    for (size_t f = 0; f < v.eta.size(); ++f) {
        QStringList row = {v.eta[f].symbol};
        for (Response r : shown) {
            const FactorEffect& e = v.effectsOf(r)[f];
            for (size_t l = 0; l < levels; ++l)
                row << (l < e.levelMeans.size() && e.levelMeans[l] ? ShownValue(r, *e.levelMeans[l]) : QString());
            row << ShownValue(r, e.width) << QString::number(e.rank);
        }
        rows.push_back(row);
    }
    return rows;
}

bool FlatRange(double lo, double hi)
{
    const double size = std::max(std::abs(lo), std::abs(hi));
    return !(hi - lo > 16 * std::numeric_limits<double>::epsilon() * size);
}

Scale ScaleOver(double lo, double hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi)) return Scale{0, 1, 1, {0, 0.25, 0.5, 0.75, 1}};
    if (FlatRange(lo, hi)) {
        // One unit about the value, or a millionth of it where a unit is lost in its digits.
        const double middle = lo + (hi - lo) / 2, half = std::max(0.5, std::abs(middle) * 1e-6);
        lo = middle - half;
        hi = middle + half;
    }
    const double raw = (hi - lo) / 4;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    Scale s{std::floor(lo / step) * step, std::ceil(hi / step) * step, step, {}};
    // Each mark from its index, so that no step lost in the marks' digits repeats one.
    const double count = std::round((s.hi - s.lo) / step);
    for (int i = 0; i <= count && i < kMostScaleMarks; ++i) s.marks.push_back(s.lo + step * i);
    return s;
}

void DrawResponseBand(pf::PrintTarget& t, const QRectF& band, const std::vector<FactorEffect>& effects,
                      const QString& name, double grandMean)
{
    constexpr pf::OleColor kBlack = 0, kGrey = pf::RGB(190, 190, 190), kBlue = pf::RGB(0, 0, 192),
                           kRed = pf::RGB(192, 0, 0);
    t.setFontSize(9);
    t.setForeColor(kBlack);
    t.setCurrentX(band.left());
    t.setCurrentY(band.top());
    t.Print(name);
    const double textH = t.TextHeight(QStringLiteral("0"));
    const double scaleW = t.TextWidth(QStringLiteral("-000.00")) + 60;
    const QRectF plot(band.left() + scaleW, band.top() + textH * 1.5, band.width() - scaleW - 60,
                      band.height() - textH * 4);
    if (plot.width() <= 0 || plot.height() <= 0) return;
    double lo = 0, hi = 0;
    bool any = false;
    for (const FactorEffect& e : effects)
        for (const std::optional<double>& m : e.levelMeans)
            if (m) {
                lo = any ? std::min(lo, *m) : *m;
                hi = any ? std::max(hi, *m) : *m;
                any = true;
            }
    const Scale s = ScaleOver(lo, hi);
    const auto yOf = [&](double v) { return plot.bottom() - (v - s.lo) / (s.hi - s.lo) * plot.height(); };
    for (const double m : s.marks) {
        const double y = yOf(m);
        t.Line(plot.left(), y, plot.right(), y, kGrey);
        const QString text = pf::AxisMarkText(m, s.step);
        t.setForeColor(kBlack);
        t.setCurrentX(plot.left() - 60 - t.TextWidth(text));
        t.setCurrentY(y - textH / 2);
        t.Print(text);
    }
    t.Line(plot.left(), plot.top(), plot.left(), plot.bottom(), kBlack);
    t.Line(plot.left(), plot.bottom(), plot.right(), plot.bottom(), kBlack);
    // The grand mean across the plot, named at its right end (it lies among the level
    // means of every factor).
    if (any && grandMean >= s.lo && grandMean <= s.hi) {
        const double grandY = yOf(grandMean);
        t.Line(plot.left(), grandY, plot.right(), grandY, kRed);
        t.setForeColor(kRed);
        t.setCurrentX(plot.right() - t.TextWidth(QStringLiteral("平均")));
        t.setCurrentY(grandY - textH);
        t.Print(QStringLiteral("平均"));
    }
    // Every level a step, a gap of one step between factors, left of the grand mean's name:
    // its strip at the right end of the plot holds no level's point.
    size_t places = 0;
    for (const FactorEffect& e : effects) places += e.levelMeans.size() + 1;
    if (places == 0) return;
    const double nameStrip = t.TextWidth(QStringLiteral("平均")) + 60;
    const double step = std::max(0.0, plot.width() - nameStrip) / double(places);
    double x = plot.left() + step;
    for (const FactorEffect& e : effects) {
        std::optional<QPointF> previous;
        const double first = x;
        for (size_t l = 0; l < e.levelMeans.size(); ++l, x += step) {
            const QString level = QString::number(l + 1);
            t.setForeColor(kBlack);
            t.setCurrentX(x - t.TextWidth(level) / 2);
            t.setCurrentY(plot.bottom() + 30);
            t.Print(level);
            if (!e.levelMeans[l]) {
                previous.reset();
                continue;
            }
            const QPointF p(x, yOf(*e.levelMeans[l]));
            if (previous) t.Line(previous->x(), previous->y(), p.x(), p.y(), kBlue);
            t.Line(p.x() - 35, p.y() - 35, p.x() + 35, p.y() + 35, kBlue, pf::LineBox::BoxFill);
            previous = p;
        }
        const double middle = (first + x - step) / 2;
        t.setForeColor(kBlack);
        t.setFontBold(true);
        t.setCurrentX(middle - t.TextWidth(e.symbol) / 2);
        t.setCurrentY(plot.bottom() + 30 + textH * 1.2);
        t.Print(e.symbol);
        t.setFontBold(false);
        x += step;
    }
}

double GrandMean(const WindowValues& v, Response r)
{
    double sum = 0;
    for (double x : v.runValues(r)) sum += x;
    return sum / 16;
}

void DrawResponseGraph(pf::PrintTarget& target, const QRectF& area, const WindowValues& v,
                       const std::vector<Response>& shown)
{
    if (shown.empty()) return;
    const double band = area.height() / double(shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        DrawResponseBand(target, QRectF(area.left(), area.top() + band * double(i), area.width(), band),
                 v.effectsOf(shown[i]), ResponseAxisName(shown[i]), GrandMean(v, shown[i]));
}

} // namespace snratio
