#pragma once
// The response graph of the 解析 tab: a panel per factor, its levels along x and the mean
// response of each level on y, every panel on one scale, the grand mean as a dashed line
// across. Drawn once, on any print surface: the widget, the printed page and the picture
// a report copies or saves (PNG or SVG) draw the same records.
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "arrays/Analysis.h"

namespace pf {
class PrintTarget;
}

namespace arrays {

// Draws the graph of `effects` around `grandMean` into `area` (twips of the surface).
void DrawResponseGraph(pf::PrintTarget& t, const QRectF& area, const std::vector<FactorEffect>& effects,
                       double grandMean, const QString& unit);

class ResponseGraph : public QWidget {
public:
    explicit ResponseGraph(QWidget* parent = nullptr);
    void setEffects(std::vector<FactorEffect> effects, double grandMean, QString unit);
    const std::vector<FactorEffect>& effects() const { return effects_; }
    // The graph as drawn on a surface of `area`.
    void Draw(pf::PrintTarget& t, const QRectF& area) const;
    // The widget's size in twips.
    QSizeF SizeTwips() const;
    // "画像をコピー(&C)" and "画像として保存(&I)" as the right click on the graph offers them; the
    // save is the report's picture save (reportmenu::SavePicture: titled "画像として保存", SVG
    // for a name ending ".svg", else PNG, a name of another kind given the chosen kind's ending).
    void CopyPicture() const;
    bool SavePicture();

protected:
    void paintEvent(QPaintEvent*) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    std::vector<FactorEffect> effects_;
    double grandMean_ = 0;
    QString unit_;
};

} // namespace arrays
