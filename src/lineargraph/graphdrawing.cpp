#include "lineargraph/graphdrawing.h"

#include "lineargraph/GraphColumnTable.h"

#include <vector>

namespace graphdrawing {

namespace {
constexpr double kBoxW = 900, kBoxH = 270;
} // namespace

bool HasPointSymbols(int graph) { return graph == 1 || graph >= 4; }

void Draw(const Controls& c, int graph)
{
    namespace gct = GraphColumnTable;
    const gct::Graph& g = gct::Of(graph);
    int n = 0;
    for (const gct::Line& l : g.lines) {
        pf::LineShape& line = c.lines[n++];
        line.setContainer(&c.frame);
        const gct::Place a = gct::PointPlace(graph, l.endA), b = gct::PointPlace(graph, l.endB);
        line.BorderWidth = 2;
        line.setLine(a.x, a.y, b.x, b.y);
    }
    // Each column number goes beside its box where it meets no box and no other number:
    // above, to the left, to the right or below.
    struct Rect {
        double l, t, r, b;
        bool meets(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    };
    std::vector<Rect> taken;
    for (int i = 0; i < 15; ++i) {
        const gct::Place p = gct::BoxPlace(graph, i);
        taken.push_back({p.x - kBoxW / 2, p.y - kBoxH / 2, p.x + kBoxW / 2, p.y + kBoxH / 2});
    }
    for (int i = 0; i < 15; ++i) {
        const gct::Place p = gct::BoxPlace(graph, i);
        pf::TextBox& box = c.boxes[i];
        box.setContainer(&c.frame);
        box.Move(p.x - kBoxW / 2, p.y - kBoxH / 2, kBoxW, kBoxH);
        pf::Label& number = c.numbers[i];
        number.setContainer(&c.frame);
        number.setCaption(QString::number(i + 1));
        number.setBackStyle(0);
        number.setAlignment(0);
        number.setFontSize(9);
        box.setLabel(number);  // the box is named by its column number
        const double w = 300, h = 210;
        const Rect places[] = {
            {p.x - kBoxW / 2, p.y - kBoxH / 2 - h, p.x - kBoxW / 2 + w, p.y - kBoxH / 2},
            {p.x - kBoxW / 2 - w, p.y - h / 2, p.x - kBoxW / 2, p.y + h / 2},
            {p.x + kBoxW / 2, p.y - kBoxH / 2 - h, p.x + kBoxW / 2 + w, p.y - kBoxH / 2},
            {p.x - kBoxW / 2, p.y + kBoxH / 2, p.x - kBoxW / 2 + w, p.y + kBoxH / 2 + h},
        };
        Rect at = places[0];
        for (const Rect& r : places) {
            bool free = true;
            for (const Rect& o : taken) free = free && !r.meets(o);
            if (free) {
                at = r;
                break;
            }
        }
        taken.push_back(at);
        number.Move(at.l, at.t, w, h);
    }
    if (!HasPointSymbols(graph)) return;
    int s = 0;
    auto symbol = [&](double x, double y, const QString& text, double size, bool bold) {
        pf::Label& l = c.symbols[s++];
        l.setContainer(&c.frame);
        l.setCaption(text);
        l.setBackStyle(0);
        l.setAlignment(2);
        pf::FontSpec f = l.Font();
        f.size = size;
        f.bold = bold;
        l.setFont(f);
        l.Move(x, y, 330, 330);
    };
    for (int p : g.points) {
        const gct::Place at = gct::PointPlace(graph, p);
        const double x = at.x + kBoxW / 2 + 10, y = at.y - 165;
        const int column = p + 1;
        if (column == 2) {
            symbol(x, y, QStringLiteral("◎"), 14.25, true);
        } else if (column >= 4 && column <= 7) {
            symbol(x, y, QStringLiteral("◯"), 12, false);
            symbol(x, y, QStringLiteral("●"), 7, false);
        } else {
            symbol(x, y, QStringLiteral("○"), 9, false);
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
