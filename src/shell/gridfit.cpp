#include "shell/gridfit.h"

#include <algorithm>
#include <cmath>

#include "platform/control.h"
#include "platform/msflexgrid.h"
#include "platform/twips.h"

namespace gridfit {

namespace {

// A pixel to spare against the rounding of twips to screen pixels.
double SparePixelY() { return pf::twipsPerPixelY(); }
double SparePixelX() { return pf::twipsPerPixelX(); }

int RowsHeight(const pf::FlexGridModel& g, int lastRow)
{
    int h = 0;
    for (int r = 0; r <= lastRow && r < g.Rows(); ++r) h += g.RowHeight(r);
    return h;
}

} // namespace

double HeightShowingRows(const pf::FlexGridModel& g, int lastRow)
{
    if (lastRow < 0 || lastRow >= g.Rows()) lastRow = g.Rows() - 1;
    const bool vBar = lastRow < g.Rows() - 1 && (g.ScrollBars() & pf::flexScrollBarVertical);
    const double inner = g.extentWidth() - 2 * g.borderTwipsX() - (vBar ? g.scrollBarTwipsX() : 0);
    const bool hBar = (g.ScrollBars() & pf::flexScrollBarHorizontal) && g.totalWidth() > inner;
    return RowsHeight(g, lastRow) + 2 * g.borderTwipsY() + (hBar ? g.scrollBarTwipsY() : 0) + SparePixelY();
}

double WidthShowingColumns(const pf::FlexGridModel& g)
{
    const double innerH = g.extentHeight() - 2 * g.borderTwipsY();
    const bool vBar = (g.ScrollBars() & pf::flexScrollBarVertical) && g.totalHeight() > innerH;
    return g.totalWidth() + 2 * g.borderTwipsX() + (vBar ? g.scrollBarTwipsX() : 0) + SparePixelX();
}

double GrowToRows(pf::MSFlexGrid& g, int lastRow)
{
    const double need = std::ceil(HeightShowingRows(g, lastRow));
    if (need <= g.Height()) return 0;
    const double by = need - g.Height();
    g.setHeight(need);
    return by;
}

double GrowToColumns(pf::MSFlexGrid& g)
{
    const double need = std::ceil(WidthShowingColumns(g));
    if (need <= g.Width()) return 0;
    const double by = need - g.Width();
    g.setWidth(need);
    return by;
}

void MoveDownFrom(const std::vector<pf::Control*>& controls, double from, double by)
{
    if (by == 0) return;
    for (pf::Control* c : controls)
        if (c->Top() >= from) c->setTop(c->Top() + by);
}

void MoveRightFrom(const std::vector<pf::Control*>& controls, double from, double by)
{
    if (by == 0) return;
    for (pf::Control* c : controls)
        if (c->Left() >= from) c->setLeft(c->Left() + by);
}

double RightEdge(const std::vector<pf::Control*>& controls)
{
    double r = 0;
    for (const pf::Control* c : controls) r = std::max(r, c->Left() + c->Width());
    return r;
}

double BottomEdge(const std::vector<pf::Control*>& controls)
{
    double b = 0;
    for (const pf::Control* c : controls) b = std::max(b, c->Top() + c->Height());
    return b;
}

} // namespace gridfit
