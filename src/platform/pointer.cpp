#include "platform/pointer.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/flexgridview.h"
#include "platform/msflexgrid.h"
#include "platform/twips.h"

namespace pf {

namespace {
std::vector<Pointer::Action> g_log;

QString nameOf(const Control& c)
{
    QString n = c.Name();
    if (c.Index() >= 0) n += QStringLiteral("(%1)").arg(c.Index());
    if (c.Parent()) n = c.Parent()->Name() + '.' + n;
    return n;
}

void record(Pointer::Action::Kind kind, const QString& target, QPoint global, bool shown)
{
    if (App::testMode()) g_log.push_back(Pointer::Action{kind, target, global, shown});
}

// A left press and release at the point of the widget, delivered to the deepest child
// under it, as the window system delivers a click.
void clickWidget(QWidget* w, QPoint local)
{
    QWidget* target = w->childAt(local);
    if (!target) target = w;
    const QPoint global = w->mapToGlobal(local);
    QPointer<QWidget> guard(target);
    const QPointF at = target->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, at, QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (!guard) return;
    QMouseEvent release(QEvent::MouseButtonRelease, at, QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(guard.data(), &release);
}

// A modal window that is up and keeps input from w's window.
bool blockedByModal(const QWidget* w)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    const QWidget* own = w->window();
    if (own == modal || modal->isAncestorOf(w)) return false;
    if (modal->windowModality() == Qt::ApplicationModal) return true;
    // Window-modal: it blocks the windows it belongs to.
    for (const QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
        if (p->window() == own) return true;
    return false;
}

// The point shows w: the widget the window system finds there is w or lies inside it
// (no other window of the program covers it, and the point is on the screen).
bool showsAt(const QWidget* w, QPoint global)
{
    const QWidget* at = QApplication::widgetAt(global);
    return at && (at == w || w->isAncestorOf(at));
}

bool act(Pointer::Action::Kind kind, const QString& target, QWidget* w, QRect local)
{
    const QPoint centre = local.center();
    bool shown = w && w->isVisible() && !local.isEmpty();
    const QPoint global = shown ? w->mapToGlobal(centre) : QPoint();
    // A target under a modal window or another window is not clicked: the click would
    // reach what covers it on the screen, not the target.
    if (shown) shown = !blockedByModal(w) && showsAt(w, global);
    record(kind, target, global, shown);
    if (!shown) return false;
    QCursor::setPos(global);
    if (kind == Pointer::Action::Click) clickWidget(w, centre);
    return true;
}

bool onControl(Pointer::Action::Kind kind, const Control& c)
{
    QWidget* w = c.widget();
    return act(kind, nameOf(c), w, w ? w->rect() : QRect());
}

bool onCell(Pointer::Action::Kind kind, MSFlexGrid& grid, int row, int col)
{
    const QString target = nameOf(grid) + QStringLiteral("[%1,%2]").arg(row).arg(col);
    FlexGridView* v = grid.view();
    QRect r;
    if (v && row >= 0 && row < grid.Rows() && col >= 0 && col < grid.Cols()) {
        grid.ensureVisible(row, col);
        r = v->cellRect(row, col);
    }
    return act(kind, target, v, r);
}
bool onButton(Pointer::Action::Kind kind, Toolbar& bar, int i)
{
    const QString target = nameOf(bar) + QStringLiteral(".Buttons(%1)").arg(i);
    QWidget* w = bar.widget();
    QRect r;
    if (w && i >= 1 && i <= bar.count()) {
        const ToolbarButton& b = bar.Buttons(i);
        // The button's place as the toolbar lays its buttons out.
        if (b.Visible && b.Style != 3 && b.Style != 4)
            r = QRect(toPixelsX(b.Left), toPixelsY(b.Top), toPixelsX(b.WidthOut), toPixelsY(b.Height));
    }
    return act(kind, target, w, r);
}
} // namespace

bool pointAt(const Control& control) { return onControl(Pointer::Action::Point, control); }
bool clickAt(const Control& control) { return onControl(Pointer::Action::Click, control); }
bool pointAt(MSFlexGrid& grid, int row, int col) { return onCell(Pointer::Action::Point, grid, row, col); }
bool clickAt(MSFlexGrid& grid, int row, int col) { return onCell(Pointer::Action::Click, grid, row, col); }
bool pointAt(Toolbar& toolbar, int button) { return onButton(Pointer::Action::Point, toolbar, button); }
bool clickAt(Toolbar& toolbar, int button) { return onButton(Pointer::Action::Click, toolbar, button); }

namespace Pointer {
const std::vector<Action>& log() { return g_log; }
std::vector<QString> trail()
{
    std::vector<QString> t;
    for (const Action& a : g_log)
        t.push_back((a.kind == Action::Click ? QStringLiteral("click ") : QStringLiteral("point ")) + a.target);
    return t;
}
void clearLog() { g_log.clear(); }
} // namespace Pointer

} // namespace pf
