// The places of the graph windows beside their screens: the search over the places the
// edges of the screen, the owner's window and the kept boxes offer.
#include "graphs/graphplace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/control.h"
#include "platform/form.h"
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

Owner MovedTo(const Owner& o, const QPointF& at)
{
    const double dx = at.x() - o.window.left, dy = at.y() - o.window.top;
    Owner m{o.window.moved(dx, dy), {}};
    for (const Box& k : o.kept) m.kept.push_back(k.moved(dx, dy));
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

bool Place::ownerMoved() const
{
    return std::abs(ownerLeft - owner.window.left) > 0.5 || std::abs(ownerTop - owner.window.top) > 0.5;
}

Place PlaceFixed(const Box& screen, const Box& graph, const Owner& owner, const std::vector<QPointF>& ownerPlaces)
{
    const std::vector<QPointF> places = PlacesOr(owner, ownerPlaces);
    Place result{graph, places[0].x(), places[0].y(), owner};
    // Its own place serves when it hides nothing the owner asks for.
    if (!MeetsAny(graph, MovedTo(owner, places[0]).kept)) return result;
    double bestOverlap = std::numeric_limits<double>::infinity();
    for (const QPointF& at : places) {
        const Owner o = MovedTo(owner, at);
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
            result = Place{best, at.x(), at.y(), owner};
        }
        if (overlap == 0) break;
    }
    return result;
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

Box ScreenBox() { return {0, 0, pf::screenWidth(), pf::screenHeight()}; }

} // namespace graphplace

// ---------------------------------------------------------------- the owners

#include "graphs/evaluationhost.h"
#include "platform/msflexgrid.h"
#include "processmean/frm8Kk.h"

namespace graphplace {

namespace {

void Keep(Owner& o, const pf::Form& f, const pf::Control& c)
{
    const Box b = ControlBox(f, c);
    if (b.width > 0 && b.height > 0) o.kept.push_back(b);
}

} // namespace

Owner EvaluationScreen()
{
    Owner o;
    if (!evaluationhost::EvaluationLoaded()) return o;
    const evaluationhost::EvaluationView v = evaluationhost::Evaluation();
    const pf::Form& k = v.screen;
    if (!k.Visible()) return o;
    o.window = WindowBox(k);
    o.kept.push_back(MenuBand(k));
    for (const pf::Control* c : v.keptInSight) Keep(o, k, *c);
    // The level table's label column.
    Box column = ControlBox(k, v.flxGrid);
    if (column.width > 0) {
        column.width = std::min(column.width, double(v.flxGrid.ColWidth(0)) + 60);
        o.kept.push_back(column);
    }
    return o;
}

Owner ConfirmationScreen()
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
    return o;
}

std::vector<QPointF> CornerPlaces(double width, double height)
{
    const double w = pf::screenWidth(), h = pf::screenHeight();
    return {QPointF(w - width, h - (height + 1000)), QPointF(0, 0), QPointF(w - width, 0),
            QPointF(0, h - (height + 1000))};
}

} // namespace graphplace
