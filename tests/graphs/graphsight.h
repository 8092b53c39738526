#pragma once
// What a graph window opened over the evaluation screen leaves in sight, measured on the
// widgets (pixels on the screen): the screen's buttons (its title and menu bars with them)
// and its columns of values (the level table's columns after its label column, the pick
// grids' after their fixed columns, the process-mean grids' whole, each as far as it shows
// cells with a text, and the process-mean grids' boxes whole with their edges and scroll
// bars). The rule: the graph covers none of them (the screen under it makes room
// where no place leaves them clear); only where the screen cannot keep its buttons so does it
// cover a value, at its smallest (the band graph's 50 %, the line graph's 70 %) in a corner of the display's area that covers no
// more values than any other corner does with the screen where it stands. The display's
// area and the frames a window manager adds are those pretended by the platform's hooks.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "estimates/frm7KandS.h"
#include "platform/form.h"
#include "platform/msflexgrid.h"
#include "platform/twips.h"

namespace graphsight {

using Parts = std::vector<std::pair<QString, QRect>>;

// A shown widget on the screen.
inline QRect OnScreen(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

// A window with its frame: the one it has, or the taller one the platform pretends a
// manager adds (its title bar over the inside).
inline QRect Framed(const pf::Form& f)
{
    const QRect frame = f.window()->frameGeometry(), inside = f.window()->geometry();
    const int added = std::max(frame.height() - inside.height(), pf::toPixelsY(pf::frameHeightTwips()));
    return {frame.x(), frame.y(), frame.width(), inside.height() + added};
}

// The evaluation screen's title and menu bars and buttons.
inline Parts Buttons(frm7KandSForm& k)
{
    Parts parts;
    const QRect inside = OnScreen(k.client());
    const QMenuBar* menu = k.window()->findChild<QMenuBar*>();
    const int menuHeight = menu && menu->isVisible() ? menu->height() : 0;
    const QRect frame = Framed(k);
    parts.push_back({QStringLiteral("title and menu"), QRect(frame.x(), frame.y(), frame.width(),
                                                             inside.y() - frame.y() + menuHeight)});
    for (const pf::Control* c : std::initializer_list<const pf::Control*>{
             &k.Toolbar2, &k.cmdBack, &k.Command1, &k.Command5, &k.Command3, &k.Check1, &k.cmdRsentaku, &k.Command4,
             &k.Command2})
        if (c->widget() && c->widget()->isVisible()) parts.push_back({c->Name(), OnScreen(c->widget())});
    return parts;
}

// The columns of a grid from `first` on as far as they show cells with a text.
inline void AddColumns(Parts& parts, const pf::MSFlexGrid& g, int first)
{
    const QWidget* w = g.widget();
    if (!w || !w->isVisible()) return;
    const QRect grid = OnScreen(w);
    const pf::FlexGridModel::Area area = g.innerArea();
    const int x0 = grid.x() + pf::toPixelsX(g.borderTwipsX()), y0 = grid.y() + pf::toPixelsY(g.borderTwipsY());
    const QRect inner(x0, y0, pf::toPixelsX(area.width), pf::toPixelsY(area.height));
    for (int c = first; c < g.Cols(); ++c) {
        if (g.ColWidth(c) <= 0 || !g.ColIsVisible(c)) continue;
        QRect cells;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            if (g.RowHeight(r) <= 0 || !g.RowIsVisible(r) || g.TextMatrix(r, c).isEmpty()) continue;
            const QRect cell(x0 + pf::toPixelsX(g.ColPos(c)), y0 + pf::toPixelsY(g.RowPos(r)),
                             pf::toPixelsX(g.ColWidth(c)), pf::toPixelsY(g.RowHeight(r)));
            cells |= cell.intersected(inner).intersected(OnScreen(g.widget()->window()));
        }
        if (!cells.isEmpty()) parts.push_back({QStringLiteral("%1 column %2").arg(g.Name()).arg(c), cells});
    }
}

inline Parts Values(frm7KandSForm& k)
{
    Parts parts;
    AddColumns(parts, k.flxGrid, 1);
    for (const pf::MSFlexGrid* picks : {&k.flxGridS, &k.flxGridR}) AddColumns(parts, *picks, std::max(1, picks->FixedCols()));
    for (const pf::MSFlexGrid* means : {&k.flxGridKs, &k.flxGridKr}) {
        AddColumns(parts, *means, 0);
        // A process-mean grid whole, its edges and scroll bar with its cells.
        if (const QWidget* w = means->widget(); w && w->isVisible())
            parts.push_back({means->Name() + QStringLiteral(" whole"), OnScreen(w).intersected(OnScreen(k.client()))});
    }
    return parts;
}

// Two rectangles share more than a pixel's edge.
inline bool Meet(const QRect& a, const QRect& b) { return a.adjusted(1, 1, -1, -1).intersects(b); }

inline QStringList Covered(const QRect& graph, const Parts& parts)
{
    QStringList names;
    for (const auto& [name, r] : parts)
        if (Meet(graph, r)) names << name;
    return names;
}

// The rule, for the graph window `graph` (designed `designWidth` twips wide) over the
// evaluation screen `k`.
inline ::testing::AssertionResult PlacedByTheRule(const pf::Form& graph, double designWidth, frm7KandSForm& k)
{
    const QRect area = pf::availableArea();
    const QRect g = Framed(graph);
    const Parts buttons = Buttons(k), values = Values(k);
    const double scale = graph.window()->width() / double(pf::toPixelsX(designWidth));
    QString why;
    if (!area.contains(g)) why += QStringLiteral("it leaves the area; ");
    if (const QStringList hidden = Covered(g, buttons); !hidden.isEmpty())
        why += QStringLiteral("it covers %1; ").arg(hidden.join(QStringLiteral(", ")));
    const QStringList covered = Covered(g, values);
    if (!covered.isEmpty()) {
        // Only at its smallest: 50 % (the band graph), 70 % (the line graph).
        if (std::abs(scale - 0.5) > 0.01 && std::abs(scale - 0.7) > 0.01)
            why += QStringLiteral("it covers values at the scale %1; ").arg(scale);
        const bool left = std::abs(g.left() - area.left()) <= 1, right = std::abs(g.right() - area.right()) <= 1;
        const bool top = std::abs(g.top() - area.top()) <= 1, bottom = std::abs(g.bottom() - area.bottom()) <= 1;
        if (!(left || right) || !(top || bottom)) why += QStringLiteral("it covers values off a corner; ");
        for (const QPoint& corner : {area.topLeft(), QPoint(area.right() + 1 - g.width(), area.top()),
                                     QPoint(area.left(), area.bottom() + 1 - g.height()),
                                     QPoint(area.right() + 1 - g.width(), area.bottom() + 1 - g.height())}) {
            const QRect there(corner, g.size());
            if (Covered(there, buttons).isEmpty() && Covered(there, values).size() < covered.size())
                why += QStringLiteral("the corner at %1,%2 covers fewer values; ").arg(corner.x()).arg(corner.y());
        }
    }
    if (why.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << graph.Name().toStdString() << " at " << g.x() << "," << g.y() << " "
                                         << g.width() << "x" << g.height() << " in the area " << area.x() << ","
                                         << area.y() << " " << area.width() << "x" << area.height() << ": "
                                         << why.toStdString() << " values covered: "
                                         << covered.join(QStringLiteral(", ")).toStdString();
}

} // namespace graphsight
