#include "anova/HalfNormal.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "platform/fieldtext.h"
#include "platform/printsurface.h"

namespace halfnormal {

QString NotTwoLevelText()
{
    return QStringLiteral("効果の半正規プロットは、２水準の列だけの計画で描けます。");
}

double Quantile(int i, int m)
{
    const double p = 0.5 + 0.5 * (double(i) - 0.5) / double(m);
    return boost::math::quantile(boost::math::normal_distribution<double>(), p);
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<Lenth> LenthOf(const std::vector<double>& effects)
{
    std::vector<double> a;
    for (double c : effects) a.push_back(std::abs(c));
    Lenth l;
    l.s0 = 1.5 * Median(a);
    std::vector<double> small;
    for (double c : a)
        if (c < 2.5 * l.s0) small.push_back(c);
    if (small.empty() || a.size() < 3) return std::nullopt;
    l.pse = 1.5 * Median(small);
    const double df = double(a.size()) / 3;
    l.me = boost::math::quantile(boost::math::students_t_distribution<double>(df), 0.975) * l.pse;
    return l;
}

PlotOrRefusal PlotOf(const std::vector<Column>& columns, const std::array<double, 16>& responses)
{
    Plot plot;
    for (const Column& c : columns) {
        double sum[2] = {0, 0};
        int n[2] = {0, 0};
        for (size_t run = 0; run < 16; ++run) {
            const int l = c.levels[run];
            if (l != 1 && l != 2) return {std::nullopt, NotTwoLevelText()};
            sum[l - 1] += responses[run];
            ++n[l - 1];
        }
        if (n[0] == 0 || n[1] == 0) return {std::nullopt, NotTwoLevelText()};
        plot.points.push_back({c.label, std::abs(sum[1] / n[1] - sum[0] / n[0]), 0, false});
    }
    return {PlotOfEffects(std::move(plot.points)), {}};
}

Plot PlotOfEffects(std::vector<Point> points)
{
    Plot plot;
    plot.points = std::move(points);
    for (Point& p : plot.points) p.effect = std::abs(p.effect);
    std::stable_sort(plot.points.begin(), plot.points.end(),
                     [](const Point& a, const Point& b) { return a.effect < b.effect; });
    const int m = int(plot.points.size());
    std::vector<double> effects;
    for (int i = 0; i < m; ++i) {
        plot.points[size_t(i)].quantile = Quantile(i + 1, m);
        effects.push_back(plot.points[size_t(i)].effect);
    }
    plot.lenth = LenthOf(effects);
    if (plot.lenth)
        for (Point& p : plot.points) p.beyond = p.effect > plot.lenth->me;
    return plot;
}

std::vector<Column> ColumnsOfArray(const std::array<QString, 15>& symbols,
                                   const std::array<std::array<QString, 15>, 16>& levels,
                                   const std::array<std::array<int, 15>, 16>& standard)
{
    std::vector<Column> out;
    for (size_t c = 0; c < 15; ++c) {
        Column col;
        col.label = symbols[c].trimmed().isEmpty() ? QStringLiteral("e") : symbols[c].trimmed();
        for (size_t run = 0; run < 16; ++run) {
            bool ok = false;
            const int l = levels[run][c].trimmed().toInt(&ok);
            col.levels[run] = ok ? l : 0;
        }
        if (std::all_of(col.levels.begin(), col.levels.end(), [](int l) { return l == 0; }))
            for (size_t run = 0; run < 16; ++run) col.levels[run] = standard[run][c];
        out.push_back(col);
    }
    return out;
}

Cell CellOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? Cell(v) : std::nullopt;
}

namespace {

// How many of a block's first columns a run's response reads; none for a sampling number
// below 1 (measured data of varying counts).
std::optional<int> ColumnsRead(int dataKind, int repetitions, bool varying, const std::vector<Cell>& block)
{
    if (dataKind == 2) return 2;
    if (dataKind >= 3) return dataKind;
    if (dataKind != 1) return 0;
    if (!varying) return repetitions;
    const size_t at = size_t(std::max(0, repetitions));  // the sampling number after the values
    const Cell typed = at < block.size() ? block[at] : std::nullopt;
    if (!typed || !(*typed >= 1)) return std::nullopt;
    return int(std::min(std::floor(*typed), double(repetitions)));
}

QString CellRefusal(int run, int k)
{
    return QStringLiteral("実験ＮＯ") + QString::number(run) + QStringLiteral(" の ") + QString::number(k) +
           QStringLiteral(" 番目のデータが空欄か数値でないため、効果の半正規プロットを描けません。");
}

} // namespace

ResponseOrRefusal RunResponse(int dataKind, int repetitions, bool varying, const std::vector<std::vector<Cell>>& blocks,
                              int run)
{
    double sum = 0, count = 0;
    int k = 0;
    for (const std::vector<Cell>& b : blocks) {
        const std::optional<int> columns = ColumnsRead(dataKind, repetitions, varying, b);
        if (!columns) return {std::nullopt, QStringLiteral("サンプリング数の入力が必要です（１以上）")};
        for (int c = 1; c <= *columns; ++c) {
            ++k;
            const Cell v = c <= int(b.size()) ? b[size_t(c - 1)] : std::nullopt;
            if (!v) return {std::nullopt, CellRefusal(run, k)};
            if (dataKind == 1) {
                sum += *v;
                count += 1;
            } else if (dataKind == 2) {
                (c == 1 ? sum : count) += *v;
            } else {
                sum += c * *v;
                count += *v;
            }
        }
    }
    if (!(count > 0))
        return {std::nullopt, QStringLiteral("実験ＮＯ") + QString::number(run) +
                                  QStringLiteral(" にデータがないため、効果の半正規プロットを描けません。")};
    return {sum / count, {}};
}

namespace {

constexpr pf::OleColor kBlack = 0, kGrey = pf::RGB(190, 190, 190), kBlue = pf::RGB(0, 0, 192),
                       kRed = pf::RGB(192, 0, 0);

double NiceStep(double range)
{
    const double raw = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

void Text(pf::PrintTarget& t, double x, double y, const QString& s)
{
    t.setCurrentX(x);
    t.setCurrentY(y);
    t.Print(s);
}

} // namespace

void Draw(pf::PrintTarget& t, const QRectF& area, const Plot& plot, const QString& response)
{
    t.setFontSize(9);
    t.setFontBold(false);
    t.setForeColor(kBlack);
    const double h = t.TextHeight(QStringLiteral("0"));
    Text(t, area.left(), area.top(), QStringLiteral("効果の半正規プロット（") + response + QStringLiteral("）"));
    const double left = area.left() + t.TextWidth(QStringLiteral("0.000")) + 200;
    const QRectF box(left, area.top() + h * 3.4, area.right() - left - 400, area.height() - h * 6.9);
    if (box.width() <= 0 || box.height() <= 0 || plot.points.empty()) return;
    double xmax = plot.points.back().effect;
    if (plot.lenth) xmax = std::max(xmax, plot.lenth->me);
    if (!(xmax > 0)) xmax = 1;
    const double xs = NiceStep(xmax * 1.1);
    xmax = std::ceil(xmax * 1.1 / xs) * xs;
    const double ymax = std::ceil(plot.points.back().quantile * 2 + 0.5) / 2;
    const auto X = [&](double v) { return box.left() + v / xmax * box.width(); };
    const auto Y = [&](double q) { return box.bottom() - q / ymax * box.height(); };
    // Each mark from its index: no mark repeats however small the step.
    const int xmarks = std::isfinite(xmax / xs) ? int(std::min(20.0, std::round(xmax / xs))) : 0;
    for (int i = 0; i <= xmarks; ++i) {
        const double v = xs * i;
        t.Line(X(v), box.top(), X(v), box.bottom(), kGrey);
        const QString s = pf::AxisMarkText(v, xs);
        t.setForeColor(kBlack);
        Text(t, X(v) - t.TextWidth(s) / 2, box.bottom() + 40, s);
    }
    const int ymarks = std::isfinite(ymax) ? int(std::min(40.0, std::round(ymax * 2))) : 0;
    for (int i = 0; i <= ymarks; ++i) {
        const double q = 0.5 * i;
        t.Line(box.left(), Y(q), box.right(), Y(q), kGrey);
        const QString s = pf::FixedText(q, 1);
        t.setForeColor(kBlack);
        Text(t, box.left() - 60 - t.TextWidth(s), Y(q) - h / 2, s);
    }
    t.Line(box.left(), box.top(), box.left(), box.bottom(), kBlack);
    t.Line(box.left(), box.bottom(), box.right(), box.bottom(), kBlack);
    Text(t, box.left() + box.width() / 2 - t.TextWidth(QStringLiteral("|効果|")) / 2, box.bottom() + h * 1.4,
         QStringLiteral("|効果|"));
    Text(t, area.left(), box.top() - h * 1.4, QStringLiteral("半正規分位点"));
    if (plot.lenth) {
        const double x = X(plot.lenth->me);
        t.Line(x, box.top(), x, box.bottom(), kRed);
        const QString s = QStringLiteral("ME = ") + pf::FixedText(plot.lenth->me, std::max(3, pf::StepDecimals(xs) + 1));
        t.setForeColor(kRed);
        Text(t, std::min(x + 60, box.right() - t.TextWidth(s)), box.top() + 30, s);
    }
    for (const Point& p : plot.points) {
        const double x = X(p.effect), y = Y(p.quantile);
        t.Line(x - 45, y - 45, x + 45, y + 45, kBlue, p.beyond ? pf::LineBox::BoxFill : pf::LineBox::Box);
        t.setForeColor(kBlack);
        Text(t, x + 80, y - h / 2, p.label);
    }
}

} // namespace halfnormal
