#include "lineargraph/tipsplace.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tipsplace {

namespace {

long long Covered(const QRect& window, const std::vector<QRect>& boxes)
{
    long long covered = 0;
    for (const QRect& b : boxes) {
        const QRect i = window.intersected(b);
        if (!i.isEmpty()) covered += (long long)i.width() * i.height();
    }
    return covered;
}

} // namespace

QPoint ClearOf(const QRect& screen, const std::vector<QRect>& boxes, const QSize& size, const QRect& area,
               const std::vector<QRect>& controls)
{
    const int w = size.width(), h = size.height();
    const int maxX = std::max(area.left(), area.right() + 1 - w);
    const int maxY = std::max(area.top(), area.bottom() + 1 - h);
    const int y = std::clamp(screen.top(), area.top(), maxY);
    // Beside the screen: to its right, else to its left.
    if (screen.right() + 1 + w <= area.right() + 1) return {screen.right() + 1, y};
    if (screen.left() - w >= area.left()) return {screen.left() - w, y};
    // Over the screen or the display: the place that covers least of the boxes; among
    // equals, the one nearest the screen's top right corner (away from the graph's start).
    QPoint best(maxX, y);
    long long bestCovered = std::numeric_limits<long long>::max();
    long long bestDistance = std::numeric_limits<long long>::max();
    std::vector<int> xs, ys;
    for (int left = area.left(); left < maxX; left += 8) xs.push_back(left);
    xs.push_back(maxX);
    for (int top = area.top(); top < maxY; top += 8) ys.push_back(top);
    ys.push_back(maxY);
    for (const int top : ys)
        for (const int left : xs) {
            const QPoint p(left, top);
            const QRect at(p, size);
            const long long covered = Covered(at, boxes) * 1000000000LL + Covered(at, controls) * 1000LL
                                      + Covered(at, {screen});
            const long long dx = p.x() + w - (screen.right() + 1), dy = p.y() - screen.top();
            const long long distance = dx * dx + dy * dy;
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = p;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace tipsplace
