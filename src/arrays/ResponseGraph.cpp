#include "arrays/ResponseGraph.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace arrays {

namespace {

struct Scale {
    double low = 0, high = 1;
};

Scale ScaleOf(const std::vector<FactorEffect>& effects, double grandMean)
{
    Scale s{grandMean, grandMean};
    for (const FactorEffect& e : effects)
        for (double m : e.levelMeans) {
            s.low = std::min(s.low, m);
            s.high = std::max(s.high, m);
        }
    const double margin = std::max((s.high - s.low) * 0.1, 1e-9);
    return {s.low - margin, s.high + margin};
}

void PaintPanel(QPainter& p, const QRectF& r, const FactorEffect& e, const Scale& s, double grandMean)
{
    const auto y = [&](double v) { return r.bottom() - (v - s.low) / (s.high - s.low) * r.height(); };
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(QPointF(r.left(), y(grandMean)), QPointF(r.right(), y(grandMean)));
    const int n = int(e.levelMeans.size());
    const auto x = [&](int l) { return r.left() + r.width() * (l + 0.5) / n; };
    p.setPen(QPen(Qt::black, 2));
    QPainterPath path;
    for (int l = 0; l < n; ++l) {
        const QPointF at(x(l), y(e.levelMeans[size_t(l)]));
        if (l == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.drawPath(path);
    for (int l = 0; l < n; ++l) p.drawEllipse(QPointF(x(l), y(e.levelMeans[size_t(l)])), 3, 3);
    p.setPen(Qt::black);
    for (int l = 0; l < n; ++l)
        p.drawText(QRectF(x(l) - 20, r.bottom() + 2, 40, 16), Qt::AlignCenter, e.symbol + QString::number(l + 1));
}

} // namespace

void PaintResponseGraph(QPainter& p, const QRectF& area, const std::vector<FactorEffect>& effects, double grandMean,
                        const QString& unit)
{
    if (effects.empty()) return;
    const Scale s = ScaleOf(effects, grandMean);
    const double axis = 60, gap = 10;
    const QRectF plot(area.left() + axis, area.top() + 20, area.width() - axis - gap, area.height() - 45);
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), axis + 100, 18), Qt::AlignLeft, unit);
    for (int k = 0; k <= 4; ++k) {
        const double v = s.low + (s.high - s.low) * k / 4;
        const double yy = plot.bottom() - plot.height() * k / 4;
        p.drawText(QRectF(area.left(), yy - 8, axis - 6, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', 2));
    }
    const double width = plot.width() / double(effects.size());
    for (size_t i = 0; i < effects.size(); ++i) {
        const QRectF panel(plot.left() + width * double(i) + gap / 2, plot.top(), width - gap, plot.height());
        p.setPen(Qt::lightGray);
        p.drawRect(panel);
        PaintPanel(p, panel, effects[i], s, grandMean);
    }
}

ResponseGraph::ResponseGraph(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(220);
    setAccessibleName(QStringLiteral("要因効果図"));
}

void ResponseGraph::setEffects(std::vector<FactorEffect> effects, double grandMean, QString unit)
{
    effects_ = std::move(effects);
    grandMean_ = grandMean;
    unit_ = std::move(unit);
    update();
}

void ResponseGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    PaintResponseGraph(p, QRectF(rect()).adjusted(4, 4, -4, -4), effects_, grandMean_, unit_);
}

} // namespace arrays
