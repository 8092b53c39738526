// The places of the graph windows beside their screens: the search over the places the
// edges of the screen, the owner's window and the kept boxes offer.
#include "graphs/graphplace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include <QWidget>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/modulestate.h"
#include "platform/msflexgrid.h"
#include "platform/twips.h"

namespace graphplace {

namespace {

// Half a pixel: boxes that only touch do not meet.
constexpr double kTouch = 7;

bool MeetsAny(const Box& b, const std::vector<Box>& kept)
{
    for (const Box& k : kept)
        if (b.meets(k)) return true;
    return false;
}



bool Inside(const Box& b, const Box& s)
{
    return b.left >= s.left - kTouch && b.top >= s.top - kTouch && b.right() <= s.right() + kTouch &&
           b.bottom() <= s.bottom() + kTouch;
}

// The owner's window and kept boxes moved with it; `withGrids` moves its grids' cells too.
Owner MovedTo(const Owner& o, const QPointF& at, bool withGrids = true)
{
    const double dx = at.x() - o.window.left, dy = at.y() - o.window.top;
    Owner m{o.window.moved(dx, dy), {}, {}, o.frameWidth, o.frameHeight};
    m.kept.reserve(o.kept.size());
    for (const Box& k : o.kept) m.kept.push_back(k.moved(dx, dy));
    if (!withGrids) return m;
    for (const Columns& g : o.grids) {
        Columns c{g.box.moved(dx, dy), {}, g.firm, {}};
        for (const auto& [l, r] : g.spans) c.spans.emplace_back(l + dx, r + dx);
        for (const auto& [t, b] : g.rows) c.rows.emplace_back(t + dy, b + dy);
        m.grids.push_back(c);
    }
    return m;
}

// The places offered, each moved onto the screen so that the owner's top left corner (its
// title and menu) stays in sight; the owner's own place when none is offered.
std::vector<QPointF> PlacesOr(const Owner& owner, const std::vector<QPointF>& places)
{
    if (places.empty()) return {QPointF(owner.window.left, owner.window.top)};
    const Box s = ScreenBox();
    std::vector<QPointF> on;
    for (const QPointF& at : places)
        on.emplace_back(std::clamp(at.x(), s.left, std::max(s.left, s.right() - owner.window.width)),
                        std::clamp(at.y(), s.top, std::max(s.top, s.bottom() - owner.window.height)));
    return on;
}

} // namespace

bool Box::meets(const Box& o) const
{
    return width > 0 && height > 0 && o.width > 0 && o.height > 0 && left < o.right() - kTouch &&
           o.left < right() - kTouch && top < o.bottom() - kTouch && o.top < bottom() - kTouch;
}

double Box::overlap(const Box& o) const
{
    const double w = std::min(right(), o.right()) - std::max(left, o.left);
    const double h = std::min(bottom(), o.bottom()) - std::max(top, o.top);
    return w > kTouch && h > kTouch ? w * h : 0;
}

bool Columns::cutBy(const Box& b) const
{
    const bool sharesRows = b.top < box.bottom() - kTouch && box.top < b.bottom() - kTouch;
    const bool sharesColumns = b.left < box.right() - kTouch && box.left < b.right() - kTouch;
    if (!sharesRows || !sharesColumns) return false;
    for (const double edge : {b.left, b.right()})
        for (const auto& [l, r] : spans)
            if (edge > l + kTouch && edge < r - kTouch) return true;
    for (const double edge : {b.top, b.bottom()})
        for (const auto& [t, e] : rows)
            if (edge > t + kTouch && edge < e - kTouch) return true;
    return false;
}

bool Place::ownerMoved() const
{
    return std::abs(ownerLeft - owner.window.left) > 0.5 || std::abs(ownerTop - owner.window.top) > 0.5;
}

Place PlaceFixed(const Box& screen, const Box& graph, const Owner& owner, const std::vector<QPointF>& ownerPlaces)
{
    const std::vector<QPointF> places = PlacesOr(owner, ownerPlaces);
    Place result{graph, places[0].x(), places[0].y(), owner};
    // Its own place serves when it hides nothing the owner asks for.
    // Only the window and the kept boxes decide a fixed place: the grids' cells stay behind.
    result.clear = !MeetsAny(graph, MovedTo(owner, places[0], false).kept);
    if (result.clear) return result;
    double bestOverlap = std::numeric_limits<double>::infinity();
    for (const QPointF& at : places) {
        const Owner o = MovedTo(owner, at, false);
        std::set<double> xs{graph.left, screen.left, screen.right() - graph.width, o.window.right(),
                            o.window.left - graph.width};
        std::set<double> ys{graph.top, screen.top, screen.bottom() - graph.height, o.window.bottom(),
                            o.window.top - graph.height};
        for (const Box& k : o.kept) {
            xs.insert(k.right());
            xs.insert(k.left - graph.width);
            ys.insert(k.bottom());
            ys.insert(k.top - graph.height);
        }
        double overlap = std::numeric_limits<double>::infinity(), distance = 0;
        Box best;
        for (double x : xs)
            for (double y : ys) {
                const Box b{x, y, graph.width, graph.height};
                if (!Inside(b, screen) || MeetsAny(b, o.kept)) continue;
                const double ov = b.overlap(o.window);
                const double d = std::hypot(x - graph.left, y - graph.top);
                if (ov < overlap || (ov == overlap && d < distance)) {
                    overlap = ov;
                    distance = d;
                    best = b;
                }
            }
        if (overlap < bestOverlap) {
            bestOverlap = overlap;
            result = Place{best, at.x(), at.y(), owner, true};
        }
        if (overlap == 0) break;
    }
    return result;
}

void SnapToColumns(Place& p, const Box& screen, const Owner& owner, double widest, double narrowest,
                   const std::function<double(double)>& heightFor)
{
    const Owner o = MovedTo(owner, QPointF(p.ownerLeft, p.ownerTop));
    // The graph whose frame runs from left to right, its top at `top`.
    auto graph = [&](double left, double right, double top) {
        const double width = right - left - o.frameWidth;
        return Box{left, top, width, heightFor(width)};
    };
    auto frame = [&](const Box& g) { return Box{g.left, g.top, g.width + o.frameWidth, g.height + o.frameHeight}; };
    // A place, wide enough, and no edge cuts a cell of a firm grid it lies over.
    auto serves = [&](const Box& g) {
        if (g.width < narrowest - 0.5 || g.width > widest + 0.5 || !Inside(g, screen) || MeetsAny(g, o.kept))
            return false;
        for (const Columns& c : o.grids)
            if (c.firm && c.cutBy(frame(g))) return false;
        return true;
    };
    // The grids whose cells an edge cuts.
    auto cuts = [&](const Box& g) {
        int n = 0;
        for (const Columns& c : o.grids) n += c.cutBy(frame(g)) ? 1 : 0;
        return n;
    };
    const double left = p.graph.left, right = p.graph.right() + o.frameWidth, top = p.graph.top;
    p.cutGrids = cuts(p.graph);
    if (serves(p.graph) && p.cutGrids == 0) return;
    // The edges it may take: where they stand and every column border, or the graph as
    // wide moved to a border; the top where it stands or with the top or bottom edge on a
    // row border. Those that cut the fewest grids, then those that keep the graph narrower
    // (uncovering a column), then the nearest.
    std::vector<double> borders;
    std::set<double> tops{top};
    for (const Columns& c : o.grids) {
        for (const auto& [l, r] : c.spans) {
            borders.push_back(l);
            borders.push_back(r);
        }
        for (const auto& [t, b] : c.rows)
            for (const double y : {t, b}) {
                tops.insert(y);
                tops.insert(y - p.graph.height - o.frameHeight);
            }
    }
    std::vector<std::pair<double, double>> edges{{left, right}};
    for (const double b : borders) {
        edges.emplace_back(b, right);
        edges.emplace_back(left, b);
        edges.emplace_back(b, b + (right - left));
        edges.emplace_back(b - (right - left), b);
        for (const double c : borders) edges.emplace_back(b, c);
    }
    auto cost = [&](const Box& g) {
        const double l = g.left, r = g.right() + o.frameWidth;
        const double in = std::max(0.0, l - left) + std::max(0.0, right - r);
        const double out = std::max(0.0, left - l) + std::max(0.0, r - right);
        return std::tuple(cuts(g), out > 0.5 ? 1 : 0, in + out + std::abs(g.top - top));
    };
    std::optional<Box> best;
    std::optional<std::tuple<int, int, double>> bestCost;
    for (const auto& [l, r] : edges) {
        if (r <= l) continue;
        for (const double t : tops) {
            const Box g = graph(l, r, t);
            if (!serves(g)) continue;
            const auto c = cost(g);
            if (!best || c < *bestCost) {
                best = g;
                bestCost = c;
            }
        }
    }
    if (best) p.graph = *best;
    p.cutGrids = cuts(p.graph);
}

std::optional<Place> WidestClear(const Box& screen, const Owner& owner, const std::vector<QPointF>& ownerPlaces,
                                 double widest, double narrowest, const std::function<double(double)>& heightFor,
                                 double& width)
{
    auto at = [&](double w) { return PlaceFixed(screen, {0, 0, w, heightFor(w)}, owner, ownerPlaces); };
    for (width = widest; width >= narrowest - 0.5; width -= 150) {
        Place p = at(width);
        if (!p.clear) continue;
        for (double wider = width + 15; wider < std::min(width + 150, widest + 1); wider += 15) {
            const Place q = at(wider);
            if (!q.clear) break;
            p = q;
            width = wider;
        }
        SnapToColumns(p, screen, owner, widest, narrowest, heightFor);
        width = p.graph.width;
        return p;
    }
    return std::nullopt;
}

Place PlaceArea(const Box& screen, const Owner& owner, const std::vector<QPointF>& ownerPlaces,
                const std::function<bool(const Box&)>& fits, const std::function<bool(const Box&, const Box&)>& better)
{
    const std::vector<QPointF> places = PlacesOr(owner, ownerPlaces);
    Place fallback{screen, places[0].x(), places[0].y(), owner};
    bool haveFallback = false;
    for (const QPointF& at : places) {
        const Owner o = MovedTo(owner, at);
        std::set<double> lefts{screen.left}, rights{screen.right()}, tops{screen.top}, bottoms{screen.bottom()};
        std::vector<Box> edges = o.kept;
        edges.push_back(o.window);
        for (const Box& k : edges) {
            if (k.right() > screen.left && k.right() < screen.right()) lefts.insert(k.right());
            if (k.left > screen.left && k.left < screen.right()) rights.insert(k.left);
            if (k.bottom() > screen.top && k.bottom() < screen.bottom()) tops.insert(k.bottom());
            if (k.top > screen.top && k.top < screen.bottom()) bottoms.insert(k.top);
        }
        bool found = false;
        Box chosen;
        auto rank = [&](const Box& a, const Box& b) {
            // Clear of the owner's window first, then the widest, then the tallest.
            const bool ca = a.overlap(o.window) == 0, cb = b.overlap(o.window) == 0;
            if (ca != cb) return ca;
            if (a.width != b.width) return a.width > b.width;
            return a.height > b.height;
        };
        for (double l : lefts)
            for (double r : rights)
                for (double t : tops)
                    for (double b : bottoms) {
                        if (r - l <= kTouch || b - t <= kTouch) continue;
                        const Box area{l, t, r - l, b - t};
                        if (MeetsAny(area, o.kept)) continue;
                        if (fits(area)) {
                            if (!found || rank(area, chosen)) chosen = area;
                            found = true;
                        } else if (!haveFallback || better(area, fallback.graph)) {
                            fallback = Place{area, at.x(), at.y(), owner};
                            haveFallback = true;
                        }
                    }
        if (found) return Place{chosen, at.x(), at.y(), owner};
    }
    return fallback;
}

// ---------------------------------------------------------------- boxes of a screen

Box WindowBox(const pf::Form& form) { return {form.Left(), form.Top(), form.Width(), form.Height()}; }

Box MenuBand(const pf::Form& form)
{
    return {form.Left(), form.Top(), form.Width(), std::max(0.0, form.Height() - form.ScaleHeight())};
}

Box ControlBox(const pf::Form& form, const pf::Control& control)
{
    double left = control.Left(), top = control.Top();
    for (const pf::Control* c = &control; c; c = c->Container()) {
        if (!c->Visible()) return {};
        if (c != &control) {
            left += c->Left();
            top += c->Top();
        }
    }
    const Box menu = MenuBand(form);
    return {form.Left() + left, form.Top() + menu.height + top, control.Width(), control.Height()};
}

Columns GridColumns(const pf::Form& form, const pf::MSFlexGrid& grid)
{
    Columns c;
    c.box = ControlBox(form, grid);
    if (c.box.width <= 0 || c.box.height <= 0) return c;
    // Where the window's frame puts the grid's widget: its inside starts right of the
    // frame's left border.
    if (const QWidget* w = grid.widget(), *win = form.window(); w && win && w->isVisible() && win->isVisible()) {
        c.box.left = pf::toTwipsX(win->geometry().x() + w->mapTo(win, QPoint(0, 0)).x());
        c.box.top = pf::toTwipsY(win->geometry().y() + w->mapTo(win, QPoint(0, 0)).y());
    }
    // Down to its last row where the rows end above its bottom.
    c.box.height = std::min(c.box.height, 2 * grid.borderTwipsY() + grid.RowPos(grid.Rows()));
    // Past the first scrolling column (row) that starts beyond the inner area none shows: a
    // long grid is walked only as far as it shows.
    const pf::FlexGridModel::Area area = grid.innerArea();
    const double inner = c.box.left + grid.borderTwipsX();
    const double end = inner + area.width;
    for (int col = 0; col < grid.Cols(); ++col) {
        if (col >= grid.LeftCol() && grid.ColPos(col) >= area.width) break;
        if (grid.ColWidth(col) <= 0 || !grid.ColIsVisible(col)) continue;
        const double l = std::max(inner, inner + grid.ColPos(col)), r = std::min(end, inner + grid.ColPos(col + 1));
        if (r > l) c.spans.emplace_back(l, r);
    }
    const double innerTop = c.box.top + grid.borderTwipsY();
    const double bottom = innerTop + area.height;
    for (int row = 0; row < grid.Rows(); ++row) {
        if (row >= grid.TopRow() && grid.RowPos(row) >= area.height) break;
        if (grid.RowHeight(row) <= 0 || !grid.RowIsVisible(row)) continue;
        const double t = std::max(innerTop, innerTop + grid.RowPos(row)), b = std::min(bottom, innerTop + grid.RowPos(row + 1));
        if (b > t) c.rows.emplace_back(t, b);
    }
    return c;
}

Box ScreenBox() { return {0, 0, pf::screenWidth(), pf::screenHeight()}; }

Box ScreenBoxLessFrame(const pf::Form& shown)
{
    Box s = ScreenBox();
    if (const QWidget* w = shown.window(); w && w->isVisible()) {
        s.width -= pf::toTwipsX(std::max(0, w->frameGeometry().width() - w->geometry().width()));
        s.height -= pf::toTwipsY(std::max(0, w->frameGeometry().height() - w->geometry().height()));
    }
    return s;
}

} // namespace graphplace

// ---------------------------------------------------------------- the owners

#include "graphs/evaluationhost.h"
#include "processmean/frm8Kk.h"

namespace graphplace {

namespace {

void Keep(Owner& o, const pf::Form& f, const pf::Control& c)
{
    const Box b = ControlBox(f, c);
    if (b.width > 0 && b.height > 0) o.kept.push_back(b);
}

} // namespace

Owner EvaluationScreen(int keeps)
{
    Owner o;
    if (!evaluationhost::EvaluationLoaded()) return o;
    const evaluationhost::EvaluationView v = evaluationhost::Evaluation();
    const pf::Form& k = v.screen;
    if (!k.Visible()) return o;
    o.window = WindowBox(k);
    if (const QWidget* w = k.window(); w && w->isVisible()) {
        o.frameWidth = pf::toTwipsX(std::max(0, w->frameGeometry().width() - w->geometry().width()));
        o.frameHeight = pf::toTwipsY(std::max(0, w->frameGeometry().height() - w->geometry().height()));
    }
    o.kept.push_back(MenuBand(k));
    for (const pf::Control* c : v.keptInSight) Keep(o, k, *c);
    // The level table's label column.
    Box column = ControlBox(k, v.flxGrid);
    if (column.width > 0) {
        column.width = std::min(column.width, double(v.flxGrid.ColWidth(0)) + 60);
        o.kept.push_back(column);
    }
    // The pick grids' label columns: their fixed columns.
    for (const pf::MSFlexGrid* picks : {&v.flxGridS, &v.flxGridR}) {
        if (!(keeps & kPickLabels)) break;
        Box labels = ControlBox(k, *picks);
        if (labels.width <= 0 || labels.height <= 0) continue;
        double width = 60;
        for (int c = 0; c < picks->FixedCols() && c < picks->Cols(); ++c) width += picks->ColWidth(c);
        labels.width = std::min(labels.width, width);
        o.kept.push_back(labels);
    }
    if (keeps & kProcessMeans)
        for (const pf::Control* c : v.processMeans) Keep(o, k, *c);
    // The level table's columns firmly, the others' where a place spares them.
    std::vector<const pf::MSFlexGrid*> grids{&v.flxGrid, &v.flxGridS, &v.flxGridR};
    for (const pf::Control* c : v.processMeans)
        if (const auto* g = dynamic_cast<const pf::MSFlexGrid*>(c)) grids.push_back(g);
    for (const pf::MSFlexGrid* g : grids) {
        Columns c = GridColumns(k, *g);
        c.firm = g == &v.flxGrid;
        if (!c.spans.empty()) o.grids.push_back(std::move(c));
    }
    if ((keeps & kStatusBar) && v.statusBar) Keep(o, k, *v.statusBar);
    return o;
}

Owner ConfirmationScreen(bool limits)
{
    Owner o;
    if (!frm8Kk.loaded()) return o;
    frm8KkForm& k = frm8Kk.object();
    if (!k.Visible()) return o;
    o.window = WindowBox(k);
    for (const pf::Control* c : std::initializer_list<const pf::Control*>{
             &k.Toolbar2, &k.Command1, &k.Label7[3], &k.Text1, &k.cmdRsentaku, &k.flxGridHonto, &k.Label7[6],
             &k.cmdRsentakuShin})
        Keep(o, k, *c);
    if (limits) Keep(o, k, k.flxGridShinRai);
    return o;
}

std::vector<QPointF> CornerPlaces(double width, double height)
{
    const double w = pf::screenWidth(), h = pf::screenHeight();
    return {QPointF(w - width, h - (height + 1000)), QPointF(0, 0), QPointF(w - width, 0),
            QPointF(0, h - (height + 1000))};
}

// ---------------------------------------------------------------- moved aside

namespace {

// A screen that graphs moved aside: where it stood, where they put it, and the graphs
// open that moved it.
struct Aside {
    pf::Form* owner = nullptr;
    double homeLeft = 0, homeTop = 0, asideLeft = 0, asideTop = 0;
    std::vector<QString> graphs;
    bool operator==(const Aside&) const = default;
};

struct State {
    std::vector<Aside> screens;
    void reset() { *this = State(); }
};
State state;
const pf::RegisteredState registered(state);

// Where a screen's window stands on the display (twips): where the user left it, which
// may differ from where the program last put it.
QPointF StandsAt(const pf::Form& f)
{
    if (const QWidget* w = f.window()) return {pf::toTwipsX(w->pos().x()), pf::toTwipsY(w->pos().y())};
    return {f.Left(), f.Top()};
}

} // namespace

void MoveAside(const QString& graph, pf::Form& owner, double left, double top)
{
    auto it = std::find_if(state.screens.begin(), state.screens.end(), [&](const Aside& a) { return a.owner == &owner; });
    if (it == state.screens.end()) {
        const QPointF home = StandsAt(owner);
        state.screens.push_back(Aside{&owner, home.x(), home.y(), left, top, {}});
        it = std::prev(state.screens.end());
    }
    if (std::find(it->graphs.begin(), it->graphs.end(), graph) == it->graphs.end()) it->graphs.push_back(graph);
    try {
        owner.Move(left, top);
    } catch (const pf::RuntimeError&) {
        // The screen keeps its place; the graph opens all the same.
    }
    const QPointF at = StandsAt(owner);
    it->asideLeft = at.x();
    it->asideTop = at.y();
}

void GraphClosed(const QString& graph)
{
    for (auto it = state.screens.begin(); it != state.screens.end();) {
        std::erase(it->graphs, graph);
        if (!it->graphs.empty()) {
            ++it;
            continue;
        }
        // Within a pixel of where the graphs put it: nobody moved it since.
        pf::Form& owner = *it->owner;
        const QPointF at = StandsAt(owner);
        const bool untouched = std::abs(at.x() - it->asideLeft) <= 15 && std::abs(at.y() - it->asideTop) <= 15;
        if (owner.isLoaded() && untouched) {
            try {
                owner.Move(it->homeLeft, it->homeTop);
            } catch (const pf::RuntimeError&) {
            }
        }
        it = state.screens.erase(it);
    }
}

} // namespace graphplace
