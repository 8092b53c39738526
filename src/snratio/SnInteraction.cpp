/*
 * Finds the two-factor interactions among the array's column symbols, averages the runs at each
 * pair of levels and draws the averages as one line per level of the second factor. The pairs are
 * indexes into the factor list they were found in, so that same list must supply the two factors
 * for the averaging. A pair of levels that no run has is carried as an empty value and becomes a
 * gap in its line.
 */
#include "snratio/SnInteraction.h"

#include <algorithm>
#include <cmath>

#include "platform/fieldtext.h"
#include "platform/printsurface.h"
#include "snratio/SnTables.h"

namespace snratio {

namespace {

// The highest level number among the runs, not the count of different ones: levels 1 and 3 alone
// give 3. The list must not be empty, as the result of max_element is read unchecked.
int MostLevel(const Factor& f) { return *std::max_element(f.levels.begin(), f.levels.end()); }

std::optional<size_t> FactorIndex(const std::vector<Factor>& factors, QChar letter)
{
    for (size_t i = 0; i < factors.size(); ++i)
        if (factors[i].symbol == QString(letter)) return i;
    return std::nullopt;
}

} // namespace

std::vector<InteractionPair> InteractionsOfArray(const std::array<QString, 15>& symbols,
                                                 const std::vector<Factor>& factors)
{
    std::vector<InteractionPair> out;
    for (const QString& raw : symbols) {
        const QString s = raw.trimmed();
        if (s.size() != 2 || s[0] == s[1]) continue;
        const std::optional<size_t> a = FactorIndex(factors, s[0]), b = FactorIndex(factors, s[1]);
        if (!a || !b) continue;
        const int la = MostLevel(factors[*a]), lb = MostLevel(factors[*b]);
        if (la < 2 || la > 3 || lb < 2 || lb > 3) continue;
        // "BA" is the interaction "AB" is: drawn once, as its first column names it.
        if (std::find(out.begin(), out.end(), InteractionPair{*a, *b}) == out.end() &&
            std::find(out.begin(), out.end(), InteractionPair{*b, *a}) == out.end())
            out.push_back({*a, *b});
    }
    return out;
}

InteractionPlot InteractionOf(const Factor& first, const Factor& second, const std::array<double, 16>& values)
{
    InteractionPlot p;
    p.first = first.symbol;
    p.second = second.symbol;
    const int la = MostLevel(first), lb = MostLevel(second);
    // Levels count from 1 and indexes from 0, so level b fills means[b - 1]; with the second
    // factor in the outer loop, each inner list is one line of the plot.
    for (int b = 1; b <= lb; ++b) {
        std::vector<std::optional<double>> line;
        for (int a = 1; a <= la; ++a) {
            double sum = 0;
            int n = 0;
            for (size_t run = 0; run < 16; ++run)
                if (first.levels[run] == a && second.levels[run] == b) {
                    sum += values[run];
                    ++n;
                }
            line.push_back(n > 0 ? std::optional<double>(sum / n) : std::nullopt);
        }
        p.means.push_back(line);
    }
    return p;
}

namespace {

constexpr pf::OleColor kBlack = 0, kGrey = pf::RGB(190, 190, 190);
constexpr pf::OleColor kLineColours[3] = {pf::RGB(0, 0, 192), pf::RGB(192, 0, 0), pf::RGB(0, 128, 0)};

void Text(pf::PrintTarget& t, double x, double y, const QString& s)
{
    t.setCurrentX(x);
    t.setCurrentY(y);
    t.Print(s);
}

} // namespace

void DrawInteraction(pf::PrintTarget& t, const QRectF& area, const InteractionPlot& plot, const QString& name)
{
    // Set before anything is measured: the heights and widths below depend on the font.
    t.setFontSize(9);
    t.setFontBold(false);
    t.setForeColor(kBlack);
    const double h = t.TextHeight(QStringLiteral("0"));
    Text(t, area.left(), area.top(),
         QStringLiteral("交互作用図 ") + plot.first + QStringLiteral("×") + plot.second + QStringLiteral("（") + name +
             QStringLiteral("）"));
    const double left = area.left() + t.TextWidth(QStringLiteral("-000.00")) + 120;
    const double legend = t.TextWidth(QStringLiteral("WW3")) + 400;
    const QRectF box(left, area.top() + h * 2, area.right() - left - legend, area.height() - h * 4.5);
    // The title is already printed here, so an area too small for the box still gets it. The check
    // also keeps means.front() below from an empty list.
    if (box.width() <= 0 || box.height() <= 0 || plot.means.empty()) return;
    double lo = 0, hi = 0;
    // Lets the first mean set both ends of the range; starting from 0 would stretch means of 20
    // and 24 down to 0.
    bool any = false;
    for (const auto& line : plot.means)
        for (const std::optional<double>& m : line)
            if (m) {
                lo = any ? std::min(lo, *m) : *m;
                hi = any ? std::max(hi, *m) : *m;
                any = true;
            }
    // Means equal but for their rounding: a unit about them, as the response graph's flat scale.
    if (FlatRange(lo, hi)) {
        // Keeps hi - lo, the divisor in Y, above 0. Means all at 20 give 19.5 to 20.5; at
        // 2,000,000 the relative part wins and gives 2 either side.
        const double middle = lo + (hi - lo) / 2, half = std::max(0.5, std::abs(middle) * 1e-6);
        lo = middle - half;
        hi = middle + half;
    }
    const double pad = (hi - lo) * 0.1;
    lo -= pad;
    hi += pad;
    const auto Y = [&](double v) { return box.bottom() - (v - lo) / (hi - lo) * box.height(); };
    const size_t levels = plot.means.front().size();
    // Each level sits in the middle of an equal share of the width: two levels at a quarter and
    // three quarters.
    const auto X = [&](size_t a) { return box.left() + box.width() * (double(a) + 0.5) / double(levels); };
    for (int k = 0; k <= 4; ++k) {
        const double v = lo + (hi - lo) * k / 4;
        t.Line(box.left(), Y(v), box.right(), Y(v), kGrey);
        const QString s = pf::FixedText(v, 2);
        t.setForeColor(kBlack);
        Text(t, box.left() - 60 - t.TextWidth(s), Y(v) - h / 2, s);
    }
    t.Line(box.left(), box.top(), box.left(), box.bottom(), kBlack);
    t.Line(box.left(), box.bottom(), box.right(), box.bottom(), kBlack);
    for (size_t a = 0; a < levels; ++a) {
        const QString s = plot.first + QString::number(a + 1);
        t.setForeColor(kBlack);
        Text(t, X(a) - t.TextWidth(s) / 2, box.bottom() + 40, s);
    }
    for (size_t b = 0; b < plot.means.size(); ++b) {
        const pf::OleColor colour = kLineColours[b % 3];
        std::optional<QPointF> previous;
        for (size_t a = 0; a < plot.means[b].size(); ++a) {
            if (!plot.means[b][a]) {
                // A missing mean breaks the line, so levels 1 and 3 are not joined across an empty
                // level 2.
                previous.reset();
                continue;
            }
            const QPointF p(X(a), Y(*plot.means[b][a]));
            if (previous) t.Line(previous->x(), previous->y(), p.x(), p.y(), colour);
            t.Line(p.x() - 35, p.y() - 35, p.x() + 35, p.y() + 35, colour, pf::LineBox::BoxFill);
            previous = p;
        }
        const double ly = box.top() + h * 1.4 * double(b);
        t.Line(box.right() + 120, ly + h / 2, box.right() + 320, ly + h / 2, colour);
        t.setForeColor(colour);
        Text(t, box.right() + 360, ly, plot.second + QString::number(b + 1));
    }
    // The last legend text left its line's colour set on the target.
    t.setForeColor(kBlack);
}

} // namespace snratio
