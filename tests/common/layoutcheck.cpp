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

} // namespace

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
