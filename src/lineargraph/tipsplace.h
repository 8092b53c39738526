#pragma once
// Where a window opened over a graph screen goes so that the screen's boxes stay in sight.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace tipsplace {

// The top left corner (in the display's pixels) of a window of frame size `size` within
// `area`: beside `screen` (to its right, else to its left) where the display has room;
// else the place within the area that covers least of `boxes` (none where it can), then
// least of `controls` (the screen's other controls), then least of the screen;
// among equals the one nearest to `screen`'s top right corner.
QPoint ClearOf(const QRect& screen, const std::vector<QRect>& boxes, const QSize& size, const QRect& area,
               const std::vector<QRect>& controls = {});

} // namespace tipsplace
