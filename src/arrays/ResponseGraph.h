#pragma once
// The response graph of the 解析 tab: a row for each quantity shown, each the SN window's own
// band of the graph (snratio::DrawResponseBand: every factor's level means joined over one
// scale, the grand mean across). Drawn once, on any print surface: the widget, the printed
// page and the picture a report copies or saves (PNG or SVG) draw the same records.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "arrays/StudyAnalysis.h"

namespace pf {
class PrintTarget;
}

namespace arrays {

// Draws the graph of `effects` around `grandMean` into `area` (twips of the surface).
void DrawResponseGraph(pf::PrintTarget& t, const QRectF& area, const std::vector<FactorEffect>& effects,
                       double grandMean, const QString& unit);

// The height of a row of panels on the screen, in pixels.
inline constexpr int kGraphRowPixels = 210;

class ResponseGraph : public QWidget {
public:
    // A row of panels: the response table of one quantity, its grand mean, its name.
    struct Row {
        std::vector<FactorEffect> effects;
        double grandMean = 0;
        QString unit;
        bool operator==(const Row& o) const;
    };
    explicit ResponseGraph(QWidget* parent = nullptr);
    // One row (none for no effects), or a row each; the widget as high as its rows.
    void setEffects(std::vector<FactorEffect> effects, double grandMean, QString unit);
    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    // The first row's effects (none without a row).
    const std::vector<FactorEffect>& effects() const;
    // The graph as drawn on a surface of `area`: its rows one under another, equally high.
    void Draw(pf::PrintTarget& t, const QRectF& area) const;
    // Row `i` alone in `area` (the printed page breaks between rows).
    void DrawRow(pf::PrintTarget& t, const QRectF& area, size_t i) const;
    // The widget's size in twips.
    QSizeF SizeTwips() const;
    // "画像をコピー(&C)" and "画像として保存(&I)" as the right click on the graph offers them; the
    // save is the report's picture save (reportmenu::SavePicture: titled "画像として保存", SVG
    // for a name ending ".svg", else PNG, a name of another kind given the chosen kind's ending).
    void CopyPicture() const;
    bool SavePicture();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    // The rows drawn on the widget's surface.
    void Paint(QPainter& p) const;
    void contextMenuEvent(QContextMenuEvent* e) override;

public:
    // How many rows' pictures the widget has drawn since it was made (a row painted again
    // from its picture is not counted).
    int rowsDrawn() const { return rowsDrawn_; }

private:
    // Row `i`'s band of the widget, in pixels: the rows one under another, equally high.
    QRect Band(size_t i) const;
    // Row `i` drawn on `p` in its band `band` moved to the painter's origin.
    void PaintRow(QPainter& p, const QRect& band, size_t i) const;

    std::vector<Row> rows_;
    // The pictures of the rows as painted, each of one row in a band of its size on a surface
    // of its pixel ratio and resolution, painted again only when no picture is kept of that
    // row so: a pooling changes no level mean, a characteristic chosen keeps the rows of the
    // quantities it shares with the one before (平均 first), and the tab is painted again at
    // every action. The last few kept, the one painted longest ago dropped first.
    struct RowPicture {
        Row row;
        QImage image;
    };
    std::vector<RowPicture> pictures_;
    int rowsDrawn_ = 0;
};

} // namespace arrays
