#include "arrays/ResponseGraph.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/app.h"
#include "platform/modaldialog.h"
#include "platform/picturefile.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "shell/reportmenu.h"
#include "snratio/SnTables.h"

namespace arrays {

namespace {

// The rows' pictures kept: those in sight (one or two, the graph scrolled a row at a time) and
// those in sight before the last change (a characteristic chosen back, the window's width
// back), each some 0.8 MB at a pixel ratio of 1.
constexpr size_t kKeptRows = 4;

} // namespace

void DrawResponseGraph(pf::PrintTarget& t, const QRectF& area, const std::vector<FactorEffect>& effects,
                       double grandMean, const QString& unit)
{
    if (effects.empty()) return;
    t.setScaleMode(pf::vbTwips);
    // The SN window's own band, of the same level means.
    std::vector<snratio::FactorEffect> drawn;
    for (const FactorEffect& e : effects) {
        snratio::FactorEffect d;
        d.symbol = e.symbol;
        d.levelMeans.assign(e.levelMeans.begin(), e.levelMeans.end());
        d.width = e.width;
        d.rank = e.rank;
        drawn.push_back(std::move(d));
    }
    snratio::DrawResponseBand(t, area, drawn, unit, grandMean);
}

ResponseGraph::ResponseGraph(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(kGraphRowPixels);
    setAccessibleName(QStringLiteral("要因効果図"));
}

void ResponseGraph::setEffects(std::vector<FactorEffect> effects, double grandMean, QString unit)
{
    std::vector<Row> rows;
    if (!effects.empty()) rows.push_back({std::move(effects), grandMean, std::move(unit)});
    setRows(std::move(rows));
}

bool ResponseGraph::Row::operator==(const Row& o) const
{
    const Row& a = *this;
    const Row& b = o;
    const auto same = [](const FactorEffect& x, const FactorEffect& y) {
        return x.symbol == y.symbol && x.levelMeans == y.levelMeans && x.width == y.width && x.rank == y.rank;
    };
    return a.grandMean == b.grandMean && a.unit == b.unit &&
           std::equal(a.effects.begin(), a.effects.end(), b.effects.begin(), b.effects.end(), same);
}

void ResponseGraph::setRows(std::vector<Row> rows)
{
    if (rows == rows_) return;
    rows_ = std::move(rows);
    setMinimumHeight(kGraphRowPixels * int(std::max<size_t>(1, rows_.size())));
    update();
}

const std::vector<FactorEffect>& ResponseGraph::effects() const
{
    static const std::vector<FactorEffect> none;
    return rows_.empty() ? none : rows_.front().effects;
}

void ResponseGraph::Draw(pf::PrintTarget& t, const QRectF& area) const
{
    const double height = area.height() / double(std::max<size_t>(1, rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i)
        DrawRow(t, QRectF(area.left(), area.top() + height * double(i), area.width(), height), i);
}

void ResponseGraph::DrawRow(pf::PrintTarget& t, const QRectF& area, size_t i) const
{
    if (i < rows_.size()) DrawResponseGraph(t, area, rows_[i].effects, rows_[i].grandMean, rows_[i].unit);
}

QSizeF ResponseGraph::SizeTwips() const
{
    const double perPixel = 1440.0 / std::max(1, logicalDpiX());
    return QSizeF(width() * perPixel, height() * perPixel);
}

QRect ResponseGraph::Band(size_t i) const
{
    const qint64 n = qint64(std::max<size_t>(1, rows_.size())), h = height();
    const int top = int(h * qint64(i) / n), bottom = int(h * qint64(i + 1) / n);
    return QRect(0, top, width(), bottom - top);
}

void ResponseGraph::PaintRow(QPainter& p, const QRect& band, size_t i) const
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), band.size()), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double perPixel = 1440.0 / std::max(1, logicalDpiX());
    const QSizeF size(band.width() * perPixel, band.height() * perPixel);
    p.scale(band.width() / size.width(), band.height() / size.height());
    pf::PainterTarget t(p, size);
    DrawRow(t, QRectF(60, 60, size.width() - 120, size.height() - 120), i);
    p.restore();
}

void ResponseGraph::paintEvent(QPaintEvent* e)
{
    QPainter on(this);
    // Each row drawn into a picture of the surface's pixels and copied from it after: the
    // same pixels as drawn straight, where the surface is not scaled.
    if (on.worldTransform().isScaling() || on.worldTransform().isRotating()) return Paint(on);
    if (rows_.empty()) return on.fillRect(rect(), Qt::white);
    const qreal ratio = on.device()->devicePixelRatioF();
    // The widget's resolution, which a painter on the widget draws its texts in.
    const int dotsX = qRound(logicalDpiX() / 0.0254), dotsY = qRound(logicalDpiY() / 0.0254);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QRect band = Band(i);
        if (!e->region().intersects(band)) continue;
        const QSize pixels = (QSizeF(band.size()) * ratio).toSize();
        auto kept = std::find_if(pictures_.begin(), pictures_.end(), [&](const RowPicture& k) {
            return k.image.size() == pixels && k.image.devicePixelRatioF() == ratio && k.image.dotsPerMeterX() == dotsX &&
                   k.image.dotsPerMeterY() == dotsY && k.row == rows_[i];
        });
        if (kept == pictures_.end()) {
            RowPicture drawn{rows_[i], QImage(pixels, QImage::Format_ARGB32_Premultiplied)};
            drawn.image.setDevicePixelRatio(ratio);
            drawn.image.setDotsPerMeterX(dotsX);
            drawn.image.setDotsPerMeterY(dotsY);
            QPainter p(&drawn.image);
            // The font and pens a painter on the widget starts with.
            p.setFont(on.font());
            p.setPen(on.pen());
            p.setBrush(on.brush());
            p.setBackground(on.background());
            PaintRow(p, band, i);
            p.end();
            ++rowsDrawn_;
            if (pictures_.size() >= kKeptRows) pictures_.erase(pictures_.begin());
            pictures_.push_back(std::move(drawn));
            kept = pictures_.end() - 1;
        } else if (kept + 1 != pictures_.end()) {
            // Painted now: the last to be dropped.
            std::rotate(kept, kept + 1, pictures_.end());
            kept = pictures_.end() - 1;
        }
        on.drawImage(band.topLeft(), kept->image);
    }
}

void ResponseGraph::changeEvent(QEvent* e)
{
    // A font, palette or style of its own: the pictures kept were drawn in the one before.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
        pictures_.clear();
    QWidget::changeEvent(e);
}

void ResponseGraph::Paint(QPainter& p) const
{
    if (rows_.empty()) return p.fillRect(rect(), Qt::white);
    // Each row in its own band of the widget, as the scrolling moves a band at a time.
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QRect band = Band(i);
        p.save();
        p.translate(band.topLeft());
        PaintRow(p, band, i);
        p.restore();
    }
}

namespace {

pf::picturefile::Picture PictureOf(const ResponseGraph& g)
{
    const QSizeF size = g.SizeTwips();
    const pf::picturefile::Drawing d{size, QRectF(QPointF(0, 0), size), [&](pf::PrintTarget& t) {
                                         g.Draw(t, QRectF(QPointF(60, 60), size - QSizeF(120, 120)));
                                     }};
    return pf::picturefile::Render(d, QStringLiteral("要因効果図"));
}

} // namespace

pf::picturefile::Picture ResponseGraph::Picture() const { return PictureOf(*this); }

void ResponseGraph::CopyPicture() const { pf::picturefile::Copy(PictureOf(*this)); }

bool ResponseGraph::SavePicture() { return reportmenu::SavePicture(window(), PictureOf(*this)); }

void ResponseGraph::contextMenuEvent(QContextMenuEvent* e)
{
    if (rows_.empty()) return;
    // Held as the program's dialogs are: the window may go while the menu waits.
    pf::ModalDialog<QMenu> menu(this);
    // Under the program's one catch, the save's boxes owned by this window (SavePicture).
    menu->addAction(QStringLiteral("画像をコピー(&C)"), this, [this] { pf::App::dispatch([this] { CopyPicture(); }); });
    menu->addAction(QStringLiteral("画像として保存(&I)"), this, [this] { pf::App::dispatch([this] { SavePicture(); }); });
    menu->exec(e->globalPos());
}

} // namespace arrays
