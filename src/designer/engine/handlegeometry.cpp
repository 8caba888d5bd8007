/*
 * Works out the selection handle's geometry from the arguments alone; nothing here keeps state
 * between calls. The frame built around the selected elements is what a drag starts from, the zone
 * under the pointer decides which edges move, and the drag calculation turns the pointer movement
 * into a new frame. Snapping goes through one helper.
 */
#include "handlegeometry.h"

#include "core/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace HandleGeometry {

QRect frameAround(const QList<QRect> &elements)
{
    if (elements.isEmpty())
        return {};
    // left and top carry the 2 pixel margin from here on, right and bottom none. The 3 added at
    // the end thus makes the frame 5 wider than its content: an element at x 10 and 20 wide gives
    // left 8, right 30 and a width of 25.
    int left = elements.first().left() - 2;
    int top = elements.first().top() - 2;
    int right = elements.first().x() + elements.first().width();
    int bottom = elements.first().y() + elements.first().height();
    for (const QRect &r : elements) {
        left = std::min(left, r.x() - 2);
        top = std::min(top, r.y() - 2);
        right = std::max(right, r.x() + r.width());
        bottom = std::max(bottom, r.y() + r.height());
    }
    return QRect(left, top, right - left + 3, bottom - top + 3);
}

Zone zoneAt(const QSize &clientSize, const QPoint &pos)
{
    const double w = clientSize.width();
    const double h = clientSize.height();
    // Both limits are inclusive. With a width of 25 the middle is 12.5, so x from 8 to 17 matches
    // it.
    auto near = [&](double x, double y) { return std::abs(pos.x() - x) <= 5 && std::abs(pos.y() - y) <= 5; };
    struct Point { Zone zone; double x, y; };
    // A later point wins where the areas overlap (small handles).
    const Point points[] = {
        {TopLeft, 0, 0},          {BottomRight, w, h},      {TopRight, w, 0},      {BottomLeft, 0, h},
        {TopMiddle, w / 2, 0},    {BottomMiddle, w / 2, h}, {LeftMiddle, 0, h / 2}, {RightMiddle, w, h / 2},
    };
    Zone zone = Body;
    for (const Point &p : points)
        if (near(p.x, p.y))
            zone = p.zone;
    return zone;
}

int snap(int value, int grid)
{
    // Returning here also keeps a grid of 0 out of the division. With a grid of 8, 17 becomes 16
    // and -5 becomes 0, not -8.
    if (grid <= 0)
        return value;
    return (value / grid) * grid;
}

QRect frameAfterDrag(const Drag &drag)
{
    const int L = drag.frame.x(), T = drag.frame.y(), W = drag.frame.width(), H = drag.frame.height();
    const int dx = drag.delta.x(), dy = drag.delta.y();
    // A grid of 1 makes snap return its input unchanged.
    const int gx = drag.free ? 1 : drag.gridX;
    const int gy = drag.free ? 1 : drag.gridY;
    // The handle lies 2 pixels outside the elements on the left and top and 3 on the
    // right and bottom: the grid applies to the elements' edges.
    const int snappedLeft = snap(L + dx - 2, gx) + 2;
    const int snappedTop = snap(T + dy - 2, gy) + 2;
    const int snappedWidth = snap(W + dx + 3, gx) - 3;
    const int snappedHeight = snap(H + dy + 3, gy) - 3;

    int l = L, t = T, w = W, h = H;
    const bool proportional = drag.free && drag.zone == BottomRight;
    int a = 0, b = 0;
    if (proportional) {
        const double m = drag.proportion > 0 ? drag.proportion : 1;
        // The larger demand wins on both axes, so the growth keeps the ratio. With a proportion of
        // 2, a movement of (10, 2) gives a = max(4, 10) = 10 and b = max(5, 2) = 5.
        a = int(std::max<qint64>(RoundHalfEven(dy * m), dx));
        b = int(std::max<qint64>(RoundHalfEven(dx / m), dy));
    }

    if (!drag.symmetric) {
        switch (drag.zone) {
        case Body: l = snappedLeft; t = snappedTop; break;
        // The size gives back what the position took, so the opposite edges stay put: moving left
        // from 100 to 92 turns a width of 50 into 58, and the right edge remains at 150.
        case TopLeft: l = snappedLeft; t = snappedTop; w = W - (l - L); h = H - (t - T); break;
        case TopRight: t = snappedTop; w = snappedWidth; h = H - (t - T); break;
        case BottomLeft: l = snappedLeft; w = W - (l - L); h = snappedHeight; break;
        case BottomRight:
            if (proportional) {
                w = W + a;
                h = H + b;
            } else {
                w = snappedWidth;
                h = snappedHeight;
            }
            break;
        case TopMiddle: t = snappedTop; h = H - (t - T); break;
        case LeftMiddle: l = snappedLeft; w = W - (l - L); break;
        case BottomMiddle: h = snappedHeight; break;
        case RightMiddle: w = snappedWidth; break;
        }
    } else {
        switch (drag.zone) {
        case Body: l = snappedLeft; t = snappedTop; break;
        // Twice the movement goes into the size, which keeps the centre in place.
        case TopLeft: l = snappedLeft; t = snappedTop; w = W - 2 * (l - L); h = H - 2 * (t - T); break;
        case TopRight: l = L - dx; w = W + 2 * dx; t = snappedTop; h = H - 2 * (t - T); break;
        case BottomLeft: l = snappedLeft; w = W - 2 * (l - L); t = T - dy; h = H + 2 * dy; break;
        case BottomRight:
            if (proportional) {
                l = L - a; t = T - b; w = W + 2 * a; h = H + 2 * b;
            } else {
                l = L - dx; t = T - dy; w = W + 2 * dx; h = H + 2 * dy;
            }
            break;
        case TopMiddle: t = T + dy; h = H - 2 * dy; break;
        case LeftMiddle: l = L + dx; w = W - 2 * dx; break;
        case BottomMiddle: t = T - dy; h = H + 2 * dy; break;
        case RightMiddle: l = L - dx; w = W + 2 * dx; break;
        }
    }
    return QRect(l, t, std::max(w, drag.minWidth), std::max(h, drag.minHeight));
}

} // namespace HandleGeometry
