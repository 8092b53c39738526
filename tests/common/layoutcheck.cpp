#include "layoutcheck.h"

#include <QFontMetrics>
#include <QRectF>
#include <algorithm>
#include <QWidget>
#include <set>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/msflexgrid.h"
#include "platform/printsurface.h"
#include "platform/twips.h"

namespace layoutcheck {

namespace {

QString NameOf(const pf::Control& c)
{
    return c.Index() >= 0 ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

QWidget* ClientOf(const pf::Control& c)
{
    QWidget* w = c.widget();
    return w ? w->window() : nullptr;
}

// A window's frame on the screen, in twips.
QRectF FrameOnScreen(const pf::Form& f)
{
    const QRect r = f.window()->frameGeometry();
    return {pf::toTwipsX(r.x()), pf::toTwipsY(r.y()), pf::toTwipsX(r.width()), pf::toTwipsY(r.height())};
}

// A widget's box on the screen: its window's place and its place in the window (twips).
QRectF WidgetOnScreen(const pf::Form& f, const QWidget* w)
{
    const QRect win = f.window()->geometry();
    const QPoint at = w->mapTo(f.window(), QPoint(0, 0));
    return {pf::toTwipsX(win.x() + at.x()), pf::toTwipsY(win.y() + at.y()), pf::toTwipsX(w->width()),
            pf::toTwipsY(w->height())};
}

QString Span(const char* what, int i, const char* axis, double edge, double from, double to)
{
    return QStringLiteral("%1 %2 at %3 %4 (%5..%6)").arg(QLatin1String(what)).arg(i).arg(QLatin1String(axis))
        .arg(int(edge)).arg(int(from)).arg(int(to));
}

} // namespace

QString EdgeThroughAColumn(const pf::Form& over, const pf::Form& owner, const pf::MSFlexGrid& grid)
{
    if (!grid.widget() || !grid.widget()->isVisible()) return {};
    const QRectF g = FrameOnScreen(over), box = WidgetOnScreen(owner, grid.widget());
    const double rowsEnd = box.top() + grid.borderTwipsY() + grid.RowPos(grid.Rows());
    if (g.bottom() <= box.top() + 15 || g.top() >= std::min(box.bottom(), rowsEnd) - 15) return {};
    const double inner = box.left() + grid.borderTwipsX(), end = inner + grid.innerArea().width;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (!grid.ColIsVisible(c)) continue;
        const double l = std::max(inner, inner + grid.ColPos(c)), r = std::min(end, inner + grid.ColPos(c + 1));
        for (double edge : {g.left(), g.right()})
            if (edge > l + 15 && edge < r - 15) return Span("column", c, "x", edge, l, r);
    }
    return {};
}

QString EdgeThroughARow(const pf::Form& over, const pf::Form& owner, const pf::MSFlexGrid& grid)
{
    if (!grid.widget() || !grid.widget()->isVisible()) return {};
    const QRectF g = FrameOnScreen(over), box = WidgetOnScreen(owner, grid.widget());
    if (g.right() <= box.left() + 15 || g.left() >= box.right() - 15) return {};
    const double inner = box.top() + grid.borderTwipsY(), end = inner + grid.innerArea().height;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (!grid.RowIsVisible(r)) continue;
        const double t = std::max(inner, inner + grid.RowPos(r)), b = std::min(end, inner + grid.RowPos(r + 1));
        for (double edge : {g.top(), g.bottom()})
            if (edge > t + 15 && edge < b - 15) return Span("row", r, "y", edge, t, b);
    }
    return {};
}

QRect ShownRect(const pf::Control& c)
{
    QWidget* w = c.widget();
    QWidget* top = ClientOf(c);
    if (!w || !top || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0) return {};
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

QStringList LabelsOverOthers(const pf::Form& form)
{
    std::set<const pf::Control*> holders;
    for (const pf::Control* c : form.controls())
        if (c->Container()) holders.insert(c->Container());
    QStringList faults;
    const auto& all = form.controls();
    for (const pf::Control* label : all) {
        if (!dynamic_cast<const pf::Label*>(label)) continue;
        const QRect lr = ShownRect(*label);
        if (lr.isEmpty()) continue;
        for (const pf::Control* other : all) {
            if (other == label || holders.count(other) || dynamic_cast<const pf::LineShape*>(other)) continue;
            // Each pair of labels once.
            if (dynamic_cast<const pf::Label*>(other) && other < label) continue;
            // Side by side, twips rounded to pixels may overlap by one pixel.
            const QRect r = ShownRect(*other);
            if (!r.isEmpty() && lr.adjusted(0, 0, -1, -1).intersects(r.adjusted(0, 0, -1, -1))) faults << NameOf(*label) + QStringLiteral(" / ") + NameOf(*other);
        }
    }
    return faults;
}

QString GridShowsAll(const pf::MSFlexGrid& g, int lastRow)
{
    if (lastRow < 0 || lastRow >= g.Rows()) lastRow = g.Rows() - 1;
    const pf::FlexGridModel::Area a = g.innerArea();
    QStringList faults;
    int height = 0;
    for (int r = 0; r <= lastRow; ++r) height += g.RowHeight(r);
    if (height > a.height) faults << QStringLiteral("row %1 ends at %2 of %3 twips").arg(lastRow).arg(height).arg(a.height);
    if (g.totalWidth() > a.width)
        faults << QStringLiteral("column %1 ends at %2 of %3 twips").arg(g.Cols() - 1).arg(g.totalWidth()).arg(a.width);
    if (g.TopRow() > g.FixedRows() || g.LeftCol() > g.FixedCols()) faults << QStringLiteral("scrolled");
    return faults.isEmpty() ? QString() : NameOf(g) + QStringLiteral(": ") + faults.join(QStringLiteral(", "));
}

bool RowsShow(const pf::MSFlexGrid& g, int lastRow)
{
    int height = 0;
    for (int r = 0; r <= lastRow && r < g.Rows(); ++r) height += g.RowHeight(r);
    return height <= g.innerArea().height && g.TopRow() <= g.FixedRows();
}

bool CaptionFits(const pf::Control& c)
{
    const auto* label = dynamic_cast<const pf::Label*>(&c);
    QWidget* w = c.widget();
    if (!label || !w) return false;
    return QFontMetrics(w->font()).horizontalAdvance(label->Caption()) <= w->width();
}

QString PrintedPictureOffPage(pf::Form& form, int orientation)
{
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    pf::Printer().setOrientation(orientation);
    form.Smartprint();
    const auto pictures = pf::Printer().opsOfKind(pf::PrintOp::Picture);
    // The page it printed on (the printer may turn it): its printable area.
    const QSizeF page = pictures.size() == 1 ? pf::Printer().PrintableArea(pictures[0].orientation).size() : QSizeF();
    pf::PrinterTest::reset();
    if (pictures.size() != 1) return QStringLiteral("%1 pictures").arg(pictures.size());
    const double pageW = page.width(), pageH = page.height();
    if (pictures[0].tx2 > pageW + 1e-6 || pictures[0].ty2 > pageH + 1e-6)
        return QStringLiteral("picture to (%1, %2) on a page of %3 x %4")
            .arg(pictures[0].tx2).arg(pictures[0].ty2).arg(pageW).arg(pageH);
    return {};
}

} // namespace layoutcheck
