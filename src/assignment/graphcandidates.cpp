/*
 * Builds the tooltip that lists which factor symbols may be entered in the hovered column box of a
 * linear graph. SetCandidateTip is the entry: it refreshes the line data in the shared state,
 * computes the next free letter, and then hands line boxes to lineRule and points to the rule of
 * their graph. The point rules look for an idle column among the other boxes, and check neighbours
 * as (line box, point box) pairs. Some paths set no tip, in which case the box keeps the one it
 * had.
 */
#include "assignment/graphcandidates.h"

#include <vector>

#include "assignment/basStzInputCyui.h"
#include "assignment/basf2MouseMove.h"
#include "assignment/graphboxview.h"
#include "assignment/graphshapes.h"
#include "platform/modulestate.h"

namespace graphcandidates {

// The entries are indexed by graph number and survive between calls. SetCandidateTip has to update
// them before a rule reads them, or the rule would work with the lines of an earlier box.
State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

namespace {

using Pair = std::pair<int, int>;  // (line box, point box)
using Pairs = std::vector<Pair>;

// One call of a builder: the screen, the hovered box and the next free letter.
struct Tip {
    GraphBoxView& f;
    int index;
    QString X;

    bool empty(int b) const { return f.Text(b).isEmpty(); }
    bool capital(int b) const { return basStzInputCyui::CharClassAt(f, b, 1) == 1; }
    // The range check lets callers pass 99 for "no box" and get the same blank as for a box that
    // does not hold a single capital.
    QString low(int b) const { return b >= 0 && b <= 14 ? basf2MouseMove::LowerCaseOfBoxLetter(f, b) : QStringLiteral(" "); }
    QString text(int b) const { return f.Text(b); }
    void set(const QString& t) const { f.SetToolTip(index, t); }
    bool isIdleMark(int b) const { return text(b) == QLatin1String("0") || text(b) == QStringLiteral("ア"); }
};

// Last pair whose line is empty and whose point begins with a capital; 99 when none.
int factorNeighbour(const Tip& t, const Pairs& pairs)
{
    // There is no early exit, so the order of the pairs sets the priority: if points 1 and 3 both
    // qualify in the list 1, 3, 7, 14, the result is 3.
    int found = 99;
    for (const auto& [l, p] : pairs)
        if (t.empty(l) && t.capital(p)) found = p;
    return found;
}

// Last pair whose line and point are both empty; 99 when none.
int freeNeighbour(const Tip& t, const Pairs& pairs)
{
    int found = 99;
    for (const auto& [l, p] : pairs)
        if (t.empty(l) && t.empty(p)) found = p;
    return found;
}

bool anyFreePair(const Tip& t, const Pairs& pairs)
{
    return freeNeighbour(t, pairs) != 99;
}

// Pads a list of pairs to n places by repeating its last pair.
Pairs padded(Pairs pairs, size_t n)
{
    while (!pairs.empty() && pairs.size() < n) pairs.push_back(pairs.back());
    // The repeats cannot alter factorNeighbour or freeNeighbour, which keep the last match anyway.
    // An empty list stays empty, since it has no last pair to copy.
    return pairs;
}

// The candidate line ends: the graph's line table, with line box 2 read from column 2
// to column 1 on every graph but 4.
void setLineEnds(int graph, int box)
{
    int a = 0, b = 0;
    // A box that is not a line leaves the stored ends untouched.
    if (!graphshapes::LineEnds(graph, box, a, b)) return;
    // The order of the ends matters because lineRule joins their texts in that order to form the
    // interaction symbol.
    if (box == 2 && graph != 4) std::swap(a, b);
    state.LineEndA[size_t(graph)] = int16_t(a);
    state.LineEndB[size_t(graph)] = int16_t(b);
}

// The cases run from the freest to the most restricted. A wholly empty column group allows 8
// levels, two visible empty ends allow 4 levels, and two factor ends allow their interaction: with
// A and B at the ends and C as the next letter, the tip offers C or AB. Anything else leaves just
// the new letter.
void lineRule(const Tip& t, int graph)
{
    const int a = state.LineEndA[size_t(graph)], b = state.LineEndB[size_t(graph)];
    if (graph <= 3 && t.index == 2 && ArukaBlank8(t.f, graph == 3 ? 2 : 1) == -1)
        t.set(t.X + kOr + QStringLiteral("8") + t.X + kOr + QStringLiteral("4") + t.X);
    else if (t.f.Visible(a) && t.f.Visible(b) && t.empty(a) && t.empty(b))
        t.set(t.X + kOr + QStringLiteral("4") + t.X);
    else if (t.capital(a) && t.capital(b))
        t.set(t.X + kOr + t.text(a) + t.text(b));
    else
        t.set(t.X);
}

// Extends a nested entry by one more factor: with next letter B, "a" yields "aB2"; with next
// letter C, "aB2" yields "aB2C2". Five characters are the full length, so the tip is cleared;
// lengths 2 and 4 keep the old tip.
void setNestingTip(const Tip& t)
{
    if (basf2MouseMove::StartsWithLowerCase(t.f, t.index) != -1) return;
    const QString s = t.text(t.index);
    if (s.size() == 1 || s.size() == 3)
        t.set(s + t.X + QStringLiteral("2"));
    else if (s.size() == 5)
        t.set(QString());
}

// The idle column and the nesting start at an empty point with no idle column.
void setPointTipNoIdle(const Tip& t, const Pairs& pairs)
{
    if (!t.empty(t.index)) return;
    // Example on graph 1: box 1 holds A, all else is empty and box 0 is hovered. Then f is 1 and m
    // is 14, so the tip offers B, the idle mark and the nested "a".
    const int f = factorNeighbour(t, pairs), m = freeNeighbour(t, pairs);
    QString tip = t.X;
    if (m != 99) tip += kOr + kIdle;
    if (f != 99) tip += kOr + t.low(f);
    t.set(tip);
}

// The 3-level rule of graphs 3 and 6.
void setThreeLevelTip(const Tip& t, int L0, int H, const Pairs& other, const Pairs& parents, bool ownLine,
                      bool noParent)
{
    // L0 is the line joining the hovered point to the idle point, and H is the box tested for "ア".
    // The pairs in other show whether the idle column could still be used elsewhere, and parents
    // lists the possible nesting parents.
    const bool free = anyFreePair(t, other);
    int parent = parents.empty() ? 99 : factorNeighbour(t, parents);
    if (noParent) parent = 99;
    const bool occupied = ownLine || !t.empty(L0);
    const QString parentPiece = parent == 99 ? QString() : kOr + t.low(parent);
    // A taken joining line rules out the 3-level entry, so only the plain letter and a nesting
    // parent remain.
    if (occupied) {
        t.set(t.X + parentPiece);
        return;
    }
    const bool marked = t.text(H) == QStringLiteral("ア") || free;
    // With no free pair elsewhere and no "ア" on H, the 3-level entry is the sole offer. A list
    // that starts with L0 itself forces the same outcome, whatever the other boxes hold.
    if (!marked || (!other.empty() && other.front().first == L0))
        t.set(QStringLiteral("3") + t.X);
    else
        t.set(t.X + kOr + QStringLiteral("3") + t.X + parentPiece);
}

// ---- Graph 1 ----

void graph1Point(const Tip& t)
{
    // The five points of this graph are all joined to one another. Each row lists the other four
    // in the order that decides which parent factorNeighbour reports; rows of line boxes stay zero
    // and are not used.
    static const std::array<std::array<int, 4>, 15> kNone = [] {
        std::array<std::array<int, 4>, 15> a{};
        a[0] = {1, 3, 7, 14};
        a[1] = {3, 7, 14, 0};
        a[3] = {7, 14, 0, 1};
        a[7] = {14, 0, 1, 3};
        a[14] = {0, 1, 3, 7};
        return a;
    }();
    // kIdle[hovered][idle point] = the three other neighbours in their order.
    struct Order {
        int hovered, idle, n[3];
    };
    // The order of the three neighbours is significant, because factorNeighbour returns the last
    // one that qualifies.
    static const Order kWithIdle[] = {
        {0, 1, {3, 7, 14}},  {0, 3, {7, 14, 1}},  {0, 7, {1, 3, 14}},  {0, 14, {1, 3, 7}},
        {1, 0, {3, 7, 14}},  {1, 3, {7, 14, 0}},  {1, 7, {14, 0, 3}},  {1, 14, {3, 7, 0}},
        {3, 0, {1, 7, 14}},  {3, 1, {7, 14, 0}},  {3, 7, {14, 0, 1}},  {3, 14, {0, 1, 7}},
        {7, 0, {3, 1, 14}},  {7, 1, {14, 0, 3}},  {7, 3, {14, 0, 1}},  {7, 14, {0, 1, 3}},
        {14, 0, {7, 3, 1}},  {14, 1, {3, 7, 0}},  {14, 3, {0, 1, 7}},  {14, 7, {0, 1, 3}},
    };
    auto line = [&](int p) { return graphshapes::LineBetween(1, t.index, p); };
    const int k = basf2MouseMove::IdleColumnBox(t.f, t.index);
    if (k == 99) {
        Pairs pairs;
        for (int p : kNone[size_t(t.index)]) pairs.push_back({line(p), p});
        setPointTipNoIdle(t, pairs);
        return;
    }
    for (const Order& o : kWithIdle) {
        if (o.hovered != t.index || o.idle != k) continue;
        const int L0 = line(k);
        const Pairs pairs{{line(o.n[0]), o.n[0]}, {line(o.n[1]), o.n[1]}, {line(o.n[2]), o.n[2]}};
        // Example with box 0 hovered, "0" in box 1 and empty lines: A in box 3 alone gives f = 3
        // and the offers B, 3B and "a". With A, B and C in boxes 3, 7 and 14 no point is left, so
        // only 3D is offered.
        const int f = factorNeighbour(t, pairs);
        if (!t.empty(L0))
            t.set(t.X);
        else if (f == 99)
            t.set(t.X + kOr + QStringLiteral("3") + t.X);
        else if (!t.empty(o.n[0]) && !t.empty(o.n[1]) && !t.empty(o.n[2]))
            t.set(t.text(k) == QStringLiteral("ア") ? t.X + kOr + QStringLiteral("3") + t.X + kOr + t.low(f)
                                                     : QStringLiteral("3") + t.X);
        else
            t.set(t.X + kOr + QStringLiteral("3") + t.X + kOr + t.low(f));
        return;
    }
    // The idle column on a line box (or the hovered box itself): unchanged.
}

// ---- Graph 2 ----

const Pairs kHubPairs2{{2, 1}, {4, 3}, {8, 7}, {10, 9}, {12, 11}, {13, 14}};

void setPointTipNoIdle6(const Tip& t, Pairs pairs, int mode)
{
    if (!t.empty(t.index)) return;
    // The mode must fit the list: mode 1 needs one pair, mode 2 needs two, and mode 0 takes the
    // list as it is.
    if (mode == 1) pairs = {pairs[0]};
    // Repeating the first pair at the end gives it priority over the second, since the last match
    // wins.
    if (mode == 2) pairs = {pairs[0], pairs[1], pairs[0]};
    setPointTipNoIdle(t, pairs);
}

// Here spare says that the idle column need not be used up at this point. Without it only the
// 3-level entry is offered; with it the plain letter joins, and a nesting parent too if factor is
// a box.
void spareRule(const Tip& t, bool spare, int factor)
{
    if (!spare)
        t.set(QStringLiteral("3") + t.X);
    else if (factor == 99)
        t.set(t.X + kOr + QStringLiteral("3") + t.X);
    else
        t.set(t.X + kOr + QStringLiteral("3") + t.X + kOr + t.low(factor));
}

void graph2Point(const Tip& t)
{
    const int k = basf2MouseMove::IdleColumnBox(t.f, t.index);
    // An idle mark on a line box belongs to no point, so the tip stays as it was.
    if (k != 99 && !graphshapes::IsPoint(2, k)) return;
    if (t.index == 0) {
        if (k == 99) {
            setPointTipNoIdle6(t, kHubPairs2, 0);
            return;
        }
        struct HubIdle {
            int s, r, a, b;
        };
        // Each row holds the idle point, its line to the hub, and then the line and point of the
        // other corner of the same triangle.
        static const HubIdle kHub[] = {{1, 2, 4, 3}, {3, 4, 2, 1}, {7, 8, 13, 14}, {14, 13, 8, 7}};
        for (const HubIdle& h : kHub)
            if (h.s == k) {
                if (!t.empty(h.r)) {
                    t.set(t.X);
                    return;
                }
                const bool free = t.empty(h.a) && t.empty(h.b);
                const int factor = t.empty(h.a) && t.capital(h.b) ? h.b : 99;
                spareRule(t, free || t.text(h.s) == QStringLiteral("ア"), factor);
                return;
            }
        // Points 9 and 11 have just their line to the hub, so there is no other corner to examine.
        if (k == 9 || k == 11) {
            if (t.empty(k == 9 ? 10 : 12)) t.set(QStringLiteral("3") + t.X);
        }
        return;  // k = 0: two or more other idle marks
    }
    struct Row {
        int box, mode;
        Pairs none;
        int hubLine;
        Pair hubFactor;
        int otherIdle, otherLine;
        Pair otherPair;
    };
    // Boxes 9 and 11 carry -1 as otherIdle, which no lookup returns, so their zero pair is not
    // reached.
    static const std::vector<Row> kRows{
        {1, 2, {{2, 0}, {5, 3}}, 2, {5, 3}, 3, 5, {2, 0}},
        {3, 2, {{4, 0}, {5, 1}}, 4, {5, 1}, 1, 5, {4, 0}},
        {7, 2, {{6, 14}, {8, 0}}, 8, {6, 14}, 14, 6, {8, 0}},
        {9, 1, {{10, 0}}, 10, {10, 0}, -1, -1, {0, 0}},
        {11, 1, {{12, 0}}, 12, {12, 0}, -1, -1, {0, 0}},
        {14, 2, {{6, 7}, {13, 0}}, 13, {6, 7}, 7, 6, {13, 0}},
    };
    for (const Row& row : kRows) {
        if (row.box != t.index) continue;
        if (k == 99) {
            setPointTipNoIdle6(t, row.none, row.mode);
        } else if (k == 0) {
            // The idle column on the hub.
            if (!t.empty(row.hubLine)) {
                t.set(t.X);
                return;
            }
            Pairs others;
            for (const Pair& p : kHubPairs2)
                if (p.first != row.hubLine) others.push_back(p);
            // The hovered point's own hub line is left out of others, so spare tells whether a
            // different point could still take the idle column.
            const bool spare = anyFreePair(t, others) || t.text(0) == QStringLiteral("ア");
            const int factor = t.empty(row.hubFactor.first) && t.capital(row.hubFactor.second) ? row.hubFactor.second : 99;
            spareRule(t, spare, factor);
        } else if (k == row.otherIdle) {
            if (!t.empty(row.otherLine)) {
                t.set(t.X);
                return;
            }
            const Pairs pairs{row.otherPair, row.otherPair, row.otherPair};
            const int factor = (row.otherPair.first == 0 && row.otherPair.second == 0) ? 99 : factorNeighbour(t, pairs);
            t.set(t.X + kOr + QStringLiteral("3") + t.X + (factor == 99 ? QString() : kOr + t.low(factor)));
        } else {
            // The idle column sits at a point that is not joined to this one, so a 3-level entry
            // is not possible here.
            t.set(t.X);
        }
        return;
    }
}

// ---- Graph 3 ----

Pairs graph3Pairs(int box)
{
    switch (box) {
        case 0: return {{2, 1}, {8, 7}, {12, 11}, {6, 5}};
        case 1: return {{2, 0}, {9, 7}};
        case 3: return {{14, 10}};
        case 4: return {{13, 10}};
        case 5: return {{6, 0}};
        case 7: return {{8, 0}, {9, 1}};
        case 10: return {{13, 4}, {14, 3}};
        case 11: return {{12, 0}};
        default: return {};
    }
}

// Holds the same neighbours as graph3Pairs; just the order for box 0 differs. The last match wins,
// so box 11 has priority here, whereas box 5 has it when there is no idle column.
Pairs graph3OtherParents(int box)
{
    switch (box) {
        case 0: return {{6, 5}, {2, 1}, {8, 7}, {12, 11}};
        case 1: return {{2, 0}, {9, 7}};
        case 3: return {{14, 10}};
        case 4: return {{13, 10}};
        case 5: return {{6, 0}};
        case 7: return {{8, 0}, {9, 1}};
        case 10: return {{13, 4}, {14, 3}};
        case 11: return {{12, 0}};
        default: return {};
    }
}

void graph3Point(const Tip& t)
{
    int b = basf2MouseMove::IdleColumnBox(t.f, t.index);
    if (b == 99) {
        setPointTipNoIdle(t, padded(graph3Pairs(t.index), 4));
        return;
    }
    if (!graphshapes::IsPoint(3, b) || b == t.index) return;
    struct Joined {
        int hovered, idle, L0, H;
        Pairs other, parents;
        bool noParent;
    };
    // A row applies to one hovered point and one idle point joined by line L0. Rows whose other
    // list repeats L0 make setThreeLevelTip offer the 3-level entry alone while that line is
    // empty.
    static const std::vector<Joined> kJoined{
        {0, 1, 2, 1, {{9, 7}}, {{6, 5}, {2, 1}, {8, 7}, {12, 11}}, false},
        {0, 7, 8, 7, {{9, 1}}, {{6, 5}, {2, 1}, {8, 7}, {12, 11}}, false},
        {0, 5, 6, 0, {{6, 0}}, {{6, 5}, {12, 11}}, false},
        {0, 11, 12, 0, {{12, 0}}, {{6, 5}, {12, 11}}, false},
        {1, 0, 2, 0, {{8, 7}, {12, 11}, {6, 5}}, {{9, 7}}, false},
        {1, 7, 9, 7, {{8, 0}}, {{8, 0}, {9, 7}, {2, 0}}, false},
        {3, 10, 14, 3, {{13, 4}}, {}, true},
        {4, 10, 13, 4, {{14, 3}}, {}, true},
        {5, 0, 6, 0, {{2, 1}, {8, 7}, {12, 11}}, {}, true},
        {7, 0, 8, 0, {{12, 11}, {6, 5}, {2, 1}}, {{9, 1}}, false},
        {7, 1, 9, 1, {{2, 0}}, {{8, 0}, {9, 1}}, false},
        {10, 3, 14, 10, {{14, 10}}, {{14, 3}, {13, 4}}, false},
        {10, 4, 13, 10, {{13, 10}}, {{14, 3}, {13, 4}}, false},
        {11, 0, 12, 0, {{6, 5}, {2, 1}, {8, 7}}, {}, true},
    };
    // Points without a row are not joined. They fall through to the call with ownLine true, which
    // makes the zeros passed for L0 and H irrelevant.
    for (const Joined& j : kJoined)
        if (j.hovered == t.index && j.idle == b) {
            setThreeLevelTip(t, j.L0, j.H, padded(j.other, 5), padded(j.parents, 5), false, j.noParent);
            return;
        }
    // The idle mark at a point not joined to the hovered one.
    setThreeLevelTip(t, 0, 0, {}, padded(graph3OtherParents(t.index), 5), true, false);
}

// ---- Graph 4 ----

void graph4Point(const Tip& t)
{
    // The centre gets no candidates once another box is filled.
    if (t.index == 0) return;
    const int b = basf2MouseMove::IdleColumnBox(t.f, t.index);
    const int hubLine = state.HubLine[4];
    if (b == 0) {
        if (!t.empty(t.index + 1)) {
            t.set(t.X);
            return;
        }
        int count = 0;
        // The lookup also returns 0 for several idle marks, so the text of box 0 is checked before
        // free arms are counted.
        if (t.isIdleMark(0))
            for (int k = 1; k <= 7; ++k)
                if (t.empty(2 * k - 1) && t.empty(2 * k)) ++count;
        // The hovered arm is itself in the count while empty. A count of 1 therefore means no
        // second free arm, and only the 3-level entry is offered.
        t.set(count <= 1 ? QStringLiteral("3") + t.X : t.X + kOr + QStringLiteral("3") + t.X);
    } else if (b == 99) {
        if (!t.empty(t.index)) return;
        // SetCandidateTip has set hubLine to the line of this point. With A at the centre and that
        // line empty the tip offers B or the nested "a"; with the line taken, only B.
        t.set(t.empty(hubLine) ? t.X + kOr + t.low(0) : t.X);
    }
}

// ---- Graph 5 ----

void graph5Point(const Tip& t)
{
    if (basf2MouseMove::IdleColumnBox(t.f, t.index) != 99) return;
    // Each point is paired with the other end of its line (the nesting parent it accepts).
    int partner = -1, line = -1;
    for (int l : {2, 11, 12, 13, 14}) {
        int a = 0, b = 0;
        graphshapes::LineEnds(5, l, a, b);
        if (a == t.index) partner = b, line = l;
        if (b == t.index) partner = a, line = l;
    }
    // Without a factor at the other end, or for a point on none of the five lines, the tip is left
    // alone.
    if (partner < 0 || !t.capital(partner)) return;
    t.set(t.empty(line) ? t.X + kOr + t.low(partner) : t.X);
}

// ---- Graph 6 ----

void graph6Point(const Tip& t)
{
    const int i = t.index;
    // Boxes 7, 9, 11 and 13 hang on hub 0, and boxes 3 and 4 on hub 1.
    const bool outer0 = i == 7 || i == 9 || i == 11 || i == 13;
    const bool outer1 = i == 3 || i == 4;
    const int b = basf2MouseMove::IdleColumnBox(t.f, i);
    if (b == 0 || b == 1) {
        if ((b == 0 && outer0) || (b == 1 && outer1)) {
            // The line box follows the point by one on hub 0 (7 to 8) and by two on hub 1 (3 to
            // 5).
            const int L0 = i + (b == 0 ? 1 : 2);
            Pairs other;
            if (b == 0) {
                // The hovered arm is excluded, so that setThreeLevelTip learns whether another arm
                // could use the idle column.
                for (const Pair& p : Pairs{{8, 7}, {10, 9}, {12, 11}, {14, 13}})
                    if (p.second != i) other.push_back(p);
            } else {
                other = {i == 3 ? Pair{6, 4} : Pair{5, 3}};
            }
            setThreeLevelTip(t, L0, b, padded(other, 5), padded({{L0, b}}, 5), false, false);
        } else {
            t.set(t.X);
        }
        return;
    }
    if (b != 99) return;
    // Hub 0 takes precedence when both hubs hold a factor, and also serves as the default when
    // neither does.
    const int hub = t.capital(0) ? 0 : (t.capital(1) ? 1 : 0);
    if ((hub == 0 && i == 1) || (hub == 1 && i == 0)) {
        t.set(t.X + kOr + QStringLiteral(" 0 "));
        return;
    }
    if ((hub == 0 && outer0) || (hub == 1 && outer1)) {
        if (!t.empty(i)) return;
        const Pairs pairs = hub == 0 ? Pairs{{8, 7}, {10, 9}, {12, 11}, {14, 13}}
                                     : Pairs{{5, 3}, {6, 4}, {6, 4}, {6, 4}};
        int code = 99;
        // On hub 0 with factor A, two or more free arms offer both B and "a", while a single free
        // arm offers just "a". If the line is taken, code stays 99 and only the new letter is
        // shown.
        if (t.empty(state.HubLine[6])) {
            int available = 0;
            for (const auto& [l, p] : pairs)
                if (t.empty(l) && t.empty(p)) ++available;
            code = available >= 2 ? 2 : (available == 1 ? 1 : 99);
        }
        if (code == 2)
            t.set(t.X + kOr + t.low(hub));
        else if (code == 1)
            t.set(t.low(hub));
        else
            t.set(t.X);
        return;
    }
    t.set(t.X);
}

} // namespace

int16_t ArukaBlank8(const GraphBoxView& form, int group)
{
    // The boxes stand for columns 1 to 7, and in the second group 1, 2, 3, 8, 9, 10 and 11. Both
    // sets are closed under XOR (8 with 3 gives 11), which is what lets one 8-level factor occupy
    // seven two-level columns.
    static const int kGroup1[7] = {0, 1, 2, 3, 4, 5, 6};
    static const int kGroup2[7] = {0, 1, 2, 7, 8, 9, 10};
    // Any group other than 2 selects the first set.
    const int* boxes = group == 2 ? kGroup2 : kGroup1;
    for (int k = 0; k < 7; ++k)
        if (!form.Text(boxes[k]).isEmpty()) return 0;
    return -1;
}

void SetCandidateTip(GraphBoxView& form, int box)
{
    const int graph = form.GraphNumber();
    // The graph number and box index are used as array indexes from here on, so the range check
    // has to come first.
    if (graph < 1 || graph > 6 || box < 0 || box > 14) return;
    setLineEnds(graph, box);
    if (graph == 4 && (box % 2) == 1) state.HubLine[4] = int16_t(box + 1);
    if (graph == 6) {
        // Gives the line box that ties each outer point to its hub; -1 marks boxes without one and
        // leaves the stored line unchanged.
        static const int kHub6[15] = {-1, -1, -1, 5, 6, -1, -1, 8, -1, 10, -1, 12, -1, 14, -1};
        if (kHub6[box] >= 0) state.HubLine[6] = int16_t(kHub6[box]);
    }
    // The letter is computed once, so every alternative in the tip uses the same one. It is empty
    // when no letter is left.
    const Tip t{form, box, basf2MouseMove::NextFreeLetter(form)};
    int a = 0, b = 0;
    // Lines are handled before the tests below, which apply to points only.
    if (graphshapes::LineEnds(graph, box, a, b)) {
        lineRule(t, graph);
        return;
    }
    if (!graphshapes::IsPoint(graph, box)) return;
    // On an otherwise empty graph there are no neighbours to examine. The idle mark is offered at
    // every point of graphs 1 to 3, only at hub boxes on graphs 4 and 6, and not at all on graph
    // 5.
    if (basf2MouseMove::OtherBoxesEmpty(form, box) == -1) {
        switch (graph) {
            case 4: t.set(box == 0 ? t.X + kOr + kIdle : t.X); break;
            case 5: t.set(t.X); break;
            case 6: t.set(box <= 1 ? t.X + kOr + kIdle : t.X); break;
            default: t.set(t.X + kOr + kIdle); break;
        }
        return;
    }
    // A nested entry already in the box is extended by its own rule, so it has to be caught before
    // the graph rules, which would offer fresh symbols.
    if (basf2MouseMove::StartsWithLowerCase(form, box) == -1) {
        setNestingTip(t);
        return;
    }
    switch (graph) {
        case 1: graph1Point(t); break;
        case 2: graph2Point(t); break;
        case 3: graph3Point(t); break;
        case 4: graph4Point(t); break;
        case 5: graph5Point(t); break;
        case 6: graph6Point(t); break;
        default: break;
    }
}

} // namespace graphcandidates
