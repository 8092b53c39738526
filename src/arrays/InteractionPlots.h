#pragma once
// Interaction plots "交互作用図" as the SN window draws them (snratio::DrawInteraction): a
// panel per plot, `perRow` panels a row, the first factor's levels across and a line per level
// of the second. The 解析 tab's interactions (η and the mean side by side) and the control
// factors' means at each noise level are drawn so. Drawn once, on any print surface: the
// widget, and the picture a report copies or saves (PNG or SVG).
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/picturefile.h"

#include "snratio/SnInteraction.h"

namespace pf {
class PrintTarget;
}

namespace arrays {

// The height of a row of plots, in pixels.
inline constexpr int kPlotRowPixels = 230;

class InteractionPlots : public QWidget {
public:
    struct Panel {
        snratio::InteractionPlot plot;
        QString name;  // what is plotted: "ＳＮ比 η", "平均"
    };
    explicit InteractionPlots(QWidget* parent = nullptr);
    void setPanels(std::vector<Panel> panels, int perRow);
    const std::vector<Panel>& panels() const { return panels_; }
    void Draw(pf::PrintTarget& t, const QRectF& area) const;
    QSizeF SizeTwips() const;
    // "画像をコピー(&C)" and "画像として保存(&I)", as the right click offers them.
    void CopyPicture() const;
    bool SavePicture();
    // The picture of every panel (the report's graph).
    pf::picturefile::Picture Picture() const;
    // The picture of `panels`, `perRow` a row, as plots `widthPixels` wide show them: the
    // report's, whether a window shows them or not.
    static pf::picturefile::Picture PanelsPicture(std::vector<Panel> panels, int perRow, int widthPixels = 740);

protected:
    void paintEvent(QPaintEvent*) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    std::vector<Panel> panels_;
    int perRow_ = 2;
};

} // namespace arrays
