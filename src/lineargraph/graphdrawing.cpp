#include "lineargraph/graphdrawing.h"

#include "assignment/GraphColumnTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace graphdrawing {

namespace {
constexpr double kBoxW = 900, kBoxH = 270;
constexpr double kNumberW = 300, kNumberH = 210;
constexpr double kSymbol = 330;
// Half the width of a drawn line (2 pixels) and a little air.
constexpr double kLineClearance = 20;

Rect rectAt(double l, double t, double w, double h) { return {l, t, l + w, t + h}; }

bool inside(const Rect& r, const Rect& area)
{
    return r.l >= area.l && r.t >= area.t && r.r <= area.r && r.b <= area.b;
}

// The distance from the centre of r to the rectangle o (0 inside it).
double distance(const Rect& r, const Rect& o)
{
    const double x = (r.l + r.r) / 2, y = (r.t + r.b) / 2;
    const double dx = std::max({o.l - x, 0.0, x - o.r}), dy = std::max({o.t - y, 0.0, y - o.b});
    return std::hypot(dx, dy);
}

// How badly a place is taken: a box or something placed before weighs most, then the
// lines through it, then, for a column number of box `own`, a place not clearly nearer
// its own box than any other (it would be read as the other box's); 0 is a free place.
int cost(const Rect& r, int own, const Layout& l, const std::vector<Rect>& placed)
{
    int c = inside(r, DrawingArea()) ? 0 : 1000;
    for (const Rect& b : l.boxes) c += r.meets(b) ? 100 : 0;
    for (const Rect& p : placed) c += r.meets(p) ? 100 : 0;
    for (const Segment& s : l.lines) c += s.crosses(r) ? 10 : 0;
    if (own >= 0)
        for (int b = 0; b < 15; ++b)
            if (b != own && distance(r, l.boxes[b]) <= 2 * distance(r, l.boxes[own])) c += 5;
    return c;
}

// The first free place of the list, else the least taken one; own as for cost().
Rect choose(const std::vector<Rect>& places, int own, const Layout& l, const std::vector<Rect>& placed)
{
    Rect best = places.front();
    int bestCost = -1;
    for (const Rect& r : places) {
        const int c = cost(r, own, l, placed);
        if (c == 0) return r;
        if (bestCost < 0 || c < bestCost) {
            best = r;
            bestCost = c;
        }
    }
    return best;
}

} // namespace

bool Segment::crosses(const Rect& rc) const
{
    // Liang-Barsky: clip the segment to the rectangle widened by the line's half width.
    const double l = rc.l - kLineClearance, r = rc.r + kLineClearance;
    const double t = rc.t - kLineClearance, b = rc.b + kLineClearance;
    const double dx = x2 - x1, dy = y2 - y1;
    double u0 = 0, u1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - l, r - x1, y1 - t, b - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0) u0 = std::max(u0, u);
        else u1 = std::min(u1, u);
        if (u0 > u1) return false;
    }
    return true;
}

Rect DrawingArea() { return {0, 0, 6155, 3700}; }

bool HasPointSymbols(int graph) { return graph == 1 || graph >= 4; }

Layout LayOut(int graph)
{
    namespace gct = GraphColumnTable;
    const gct::Graph& g = gct::Of(graph);
    Layout out;
    for (const gct::Line& line : g.lines) {
        const gct::Place a = gct::PointPlace(graph, line.endA), b = gct::PointPlace(graph, line.endB);
        out.lines.push_back({a.x, a.y, b.x, b.y});
    }
    for (int i = 0; i < 15; ++i) {
        const gct::Place p = gct::BoxPlace(graph, i);
        out.boxes[i] = rectAt(p.x - kBoxW / 2, p.y - kBoxH / 2, kBoxW, kBoxH);
    }
    std::vector<Rect> placed;
    // The point symbols first: their place is right of the point, else beside it.
    if (HasPointSymbols(graph))
        for (int p : g.points) {
            const Rect& b = out.boxes[p];
            const double cy = (b.t + b.b) / 2, s = kSymbol;
            const Rect at = choose({rectAt(b.r + 10, cy - s / 2, s, s), rectAt(b.l - 10 - s, cy - s / 2, s, s),
                                    rectAt(b.r + 10, b.t - s, s, s), rectAt(b.r + 10, b.b, s, s),
                                    rectAt(b.l - 10 - s, b.t - s, s, s), rectAt(b.l - 10 - s, b.b, s, s),
                                    rectAt(b.r - s, b.t - s, s, s), rectAt(b.r - s, b.b, s, s)},
                                   -1, out, placed);
            out.symbols.push_back(at);
            placed.push_back(at);
        }
    // Each column number beside its box: above, to the left, to the right or below.
    for (int i = 0; i < 15; ++i) {
        const Rect& b = out.boxes[i];
        const double cy = (b.t + b.b) / 2, w = kNumberW, h = kNumberH;
        const Rect at = choose({rectAt(b.l, b.t - h, w, h), rectAt(b.l - w, cy - h / 2, w, h), rectAt(b.r, b.t - h, w, h),
                                rectAt(b.l, b.b, w, h), rectAt(b.r - w, b.t - h, w, h), rectAt(b.r, cy - h / 2, w, h),
                                rectAt(b.r - w, b.b, w, h), rectAt(b.l - w, b.t - h, w, h), rectAt(b.l - w, b.b, w, h),
                                rectAt(b.r, b.b, w, h), rectAt(b.l + (kBoxW - w) / 2, b.t - h, w, h),
                                rectAt(b.l + (kBoxW - w) / 2, b.b, w, h)},
                               i, out, placed);
        out.numbers[i] = at;
        placed.push_back(at);
    }
    return out;
}

void Draw(const Controls& c, int graph)
{
    namespace gct = GraphColumnTable;
    const gct::Graph& g = gct::Of(graph);
    const Layout at = LayOut(graph);
    int n = 0;
    for (const Segment& s : at.lines) {
        pf::LineShape& line = c.lines[n++];
        line.setContainer(&c.frame);
        line.BorderWidth = 2;
        line.setLine(s.x1, s.y1, s.x2, s.y2);
    }
    for (int i = 0; i < 15; ++i) {
        const Rect& b = at.boxes[i];
        pf::TextBox& box = c.boxes[i];
        box.setContainer(&c.frame);
        box.Move(b.l, b.t, b.r - b.l, b.b - b.t);
        pf::Label& number = c.numbers[i];
        number.setContainer(&c.frame);
        number.setCaption(QString::number(i + 1));
        number.setBackStyle(0);
        number.setAlignment(0);
        number.setFontSize(9);
        box.setLabel(number);  // the box is named by its column number
        const Rect& r = at.numbers[i];
        number.Move(r.l, r.t, r.r - r.l, r.b - r.t);
    }
    if (!HasPointSymbols(graph)) return;
    int s = 0;
    auto symbol = [&](const Rect& r, const QString& text, double size, bool bold) {
        pf::Label& l = c.symbols[s++];
        l.setContainer(&c.frame);
        l.setCaption(text);
        l.setBackStyle(0);
        l.setAlignment(2);
        pf::FontSpec f = l.Font();
        f.size = size;
        f.bold = bold;
        l.setFont(f);
        l.Move(r.l, r.t, r.r - r.l, r.b - r.t);
    };
    for (size_t k = 0; k < g.points.size(); ++k) {
        const Rect& r = at.symbols[k];
        const int column = g.points[k] + 1;
        if (column == 2) {
            symbol(r, QStringLiteral("◎"), 14.25, true);
        } else if (column >= 4 && column <= 7) {
            symbol(r, QStringLiteral("◯"), 12, false);
            symbol(r, QStringLiteral("●"), 7, false);
        } else {
            symbol(r, QStringLiteral("○"), 9, false);
        }
    }
}

} // namespace graphdrawing

namespace graphdrawing {

void DrawMiniature(pf::Control& frame, pf::ControlArray<pf::LineShape>& lines, int firstLine,
                   pf::ControlArray<pf::Label>& dots, int firstDot, int graph, double left, double top,
                   double width, double height)
{
    namespace gct = GraphColumnTable;
    // The full drawing spans about 300..5700 x 300..3400 twips.
    auto at = [&](int box) {
        const gct::Place p = gct::PointPlace(graph, box);
        return gct::Place{left + (p.x - 300) * width / 5400, top + (p.y - 300) * height / 3100};
    };
    int n = firstLine;
    for (const gct::Line& l : gct::Of(graph).lines) {
        pf::LineShape& line = lines[n++];
        line.setContainer(&frame);
        line.BorderWidth = 2;
        const gct::Place a = at(l.endA), b = at(l.endB);
        line.setLine(a.x, a.y, b.x, b.y);
    }
    int d = firstDot;
    for (int p : gct::Of(graph).points) {
        pf::Label& dot = dots[d++];
        dot.setContainer(&frame);
        dot.setCaption(QStringLiteral("●"));
        dot.setBackStyle(0);
        dot.setAlignment(2);
        dot.setFontSize(7);
        const gct::Place c = at(p);
        dot.Move(c.x - 90, c.y - 110, 180, 220);
    }
}

} // namespace graphdrawing
