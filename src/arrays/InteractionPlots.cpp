/*
 * Lays interaction plots out in a grid and draws them through one routine working in twips, which
 * serves both the screen and the copied or saved picture. setPanels stores the panels and the row
 * length, from which the minimum height and each cell follow. A picture takes its size from the
 * widget's current width and height, so panels and size must be set before one is made.
 */
#include "arrays/InteractionPlots.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "platform/app.h"
#include "platform/modaldialog.h"
#include "platform/picturefile.h"
#include "platform/printsurface.h"
#include "shell/reportmenu.h"

namespace arrays {

namespace {

pf::picturefile::Picture PictureOf(const InteractionPlots& g)
{
    const QSizeF size = g.SizeTwips();
    const pf::picturefile::Drawing d{size, QRectF(QPointF(0, 0), size),
                                     [&](pf::PrintTarget& t) { g.Draw(t, QRectF(QPointF(0, 0), size)); }};
    return pf::picturefile::Render(d, QStringLiteral("交互作用図"));
}

} // namespace

InteractionPlots::InteractionPlots(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("交互作用図"));
}

void InteractionPlots::setPanels(std::vector<Panel> panels, int perRow)
{
    panels_ = std::move(panels);
    // At least 1, since the row counts and the cell width divide by it.
    perRow_ = std::max(1, perRow);
    // Rounds up so that a part-filled last row counts: 5 panels at 2 a row give (5 + 2 − 1) / 2 =
    // 3 rows, 690 pixels.
    const int rows = int((panels_.size() + size_t(perRow_) - 1) / size_t(perRow_));
    setMinimumHeight(std::max(1, rows) * kPlotRowPixels);
    update();
}

void InteractionPlots::Draw(pf::PrintTarget& t, const QRectF& area) const
{
    // Without panels there would be 0 rows, and the cell height would divide by zero.
    if (panels_.empty()) return;
    const int rows = int((panels_.size() + size_t(perRow_) - 1) / size_t(perRow_));
    const double w = area.width() / perRow_, h = area.height() / rows;
    for (size_t i = 0; i < panels_.size(); ++i) {
        // Rows fill from the left: index 3 at 2 a row lands in column 1 of row 1, both counted
        // from 0.
        const double x = area.left() + w * double(i % size_t(perRow_)), y = area.top() + h * double(i / size_t(perRow_));
        snratio::DrawInteraction(t, QRectF(x + 120, y + 120, w - 240, h - 240), panels_[i].plot, panels_[i].name);
    }
}

QSizeF InteractionPlots::SizeTwips() const
{
    // A twip is 1/1440 inch, so at 96 dots an inch a pixel is 15 twips.
    const double perPixel = 1440.0 / std::max(1, logicalDpiX());
    return QSizeF(width() * perPixel, height() * perPixel);
}

void InteractionPlots::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QSizeF size = SizeTwips();
    p.scale(width() / size.width(), height() / size.height());
    pf::PainterTarget t(p, size);
    Draw(t, QRectF(QPointF(0, 0), size));
}

pf::picturefile::Picture InteractionPlots::Picture() const { return PictureOf(*this); }

pf::picturefile::Picture InteractionPlots::PanelsPicture(std::vector<Panel> panels, int perRow, int widthPixels)
{
    InteractionPlots plots;
    plots.setPanels(std::move(panels), perRow);
    // The height is the minimum that setPanels has just set, so the panels must go in first.
    plots.resize(widthPixels, plots.minimumHeight());
    return PictureOf(plots);
}

void InteractionPlots::CopyPicture() const { pf::picturefile::Copy(PictureOf(*this)); }

bool InteractionPlots::SavePicture() { return reportmenu::SavePicture(window(), PictureOf(*this)); }

void InteractionPlots::contextMenuEvent(QContextMenuEvent* e)
{
    if (panels_.empty()) return;
    // Held as the program's dialogs are: the window may go while the menu waits.
    pf::ModalDialog<QMenu> menu(this);
    // Under the program's one catch, the save's boxes owned by this window (SavePicture).
    menu->addAction(QStringLiteral("画像をコピー(&C)"), this, [this] { pf::App::dispatch([this] { CopyPicture(); }); });
    menu->addAction(QStringLiteral("画像として保存(&I)"), this, [this] { pf::App::dispatch([this] { SavePicture(); }); });
    menu->exec(e->globalPos());
}

} // namespace arrays
