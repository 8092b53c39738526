#pragma once
// The response graph of the 解析 tab: a panel per factor, its levels along x and the mean
// response of each level on y, every panel on one scale, the grand mean as a line across.
#include <QString>
#include <QWidget>
#include <vector>

#include "arrays/Analysis.h"

class QPainter;

namespace arrays {

// Draws the graph of `effects` around `grandMean` into the rectangle.
void PaintResponseGraph(QPainter& p, const QRectF& area, const std::vector<FactorEffect>& effects, double grandMean,
                        const QString& unit);

class ResponseGraph : public QWidget {
public:
    explicit ResponseGraph(QWidget* parent = nullptr);
    void setEffects(std::vector<FactorEffect> effects, double grandMean, QString unit);
    const std::vector<FactorEffect>& effects() const { return effects_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<FactorEffect> effects_;
    double grandMean_ = 0;
    QString unit_;
};

} // namespace arrays
