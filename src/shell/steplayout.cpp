#include "shell/steplayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/flexgridview.h"
#include "platform/form.h"
#include "platform/twips.h"

namespace steplayout {

// ---------------------------------------------------------------- the height of a screen

void f6GamenCyousei(pf::Form& frm, pf::MSFlexGrid& g, int RL)
{
    RL = std::clamp(RL, 0, g.Rows());
    // Row RL's place is measured inside the grid: the window loses what the grid shows
    // below it, so the grid ends where row RL begins (rows up to RL - 1 show).
    const double p = g.RowPos(RL);
    const double shown = g.innerArea().height;
    if (p < shown) frm.setHeight(frm.Height() - (shown - p));
    frm.setTop((pf::screenHeight() - frm.Height()) / 2);
    frm.setLeft((pf::screenWidth() - frm.Width()) / 2);
}

void f6GamenBiCyousei(pf::Form& frm, pf::MSFlexGrid& g, int RL)
{
    RL = std::clamp(RL, 0, g.Rows());
    // Row RL's place is measured inside the grid, so it is compared with the grid's own
    // height (the horizontal scroll bar taken off), not with its bottom in the window.
    for (int guard = 0; guard < 400; ++guard) {
        if (!(g.RowPos(RL) >= g.innerArea().height && frm.Height() <= pf::screenHeight() - 567)) break;
        g.setHeight(g.Height() + 300);
        frm.setHeight(frm.Height() + 300);
    }
}

// ---------------------------------------------------------------- columns fitted to their texts

void FitColumnsToTexts(pf::FlexGridModel& g, const std::vector<int>& laidOut,
                       const std::function<double(const QString&, bool)>& textTwips)
{
    for (int c = 0; c < g.Cols() && c < int(laidOut.size()); ++c) {
        // Hidden columns (the order numbers, the precise variation) stay hidden.
        if (laidOut[size_t(c)] <= 0) continue;
        double need = laidOut[size_t(c)];
        for (int r = 0; r < g.Rows(); ++r) {
            const QString t = g.TextMatrix(r, c);
            if (t.isEmpty() || (r > 0 && g.RowHeight(r) == 0)) continue;
            need = std::max(need, textTwips(t, g.cellFontBoldAt(r, c)));
        }
        g.setColWidth(c, int(std::ceil(need)));
    }
}

bool FitColumnsToFont(pf::MSFlexGrid& g, const std::vector<int>& laidOut)
{
    pf::FlexGridView* v = g.view();
    if (!v) return false;
    const QFont plain = v->font();
    QFont bold = plain;
    bold.setBold(true);
    const QFontMetricsF mp(plain, v), mb(bold, v);
    // The cell's text area is the cell less 2 pixels on the left and 3 on the right and
    // its grid line; two pixels more keep the text off the line.
    FitColumnsToTexts(g, laidOut, [&](const QString& t, bool isBold) {
        const double px = (isBold ? mb : mp).horizontalAdvance(t) + 8;
        return px * pf::twipsPerPixelX();
    });
    return true;
}

} // namespace steplayout
