/*
 * Works out the frame around the selected elements, the handle zone under a point and the frame
 * that results from dragging a zone. The functions keep no state: what a drag needs arrives in one
 * Drag value, and the result is a new rectangle. frameAfterDrag takes a zone of the kind zoneAt
 * returns and sends the grid-bound sides through snap.
 */
#include "handlegeometry.h"

#include "core/rounding.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace HandleGeometry {

// The right and bottom values are exclusive edges, left plus width, unlike QRect::right(). One
// element at 10,10 of size 20 by 30 gives left 8, top 8, width 30 - 8 + 3 = 25 and height 40 - 8 +
// 3 = 35.
QRect frameAround(const QList<QRect> &elements)
{
    if (elements.isEmpty())
        return {};
    int left = elements.first().left();
    int top = elements.first().top();
    int right = left + elements.first().width();
    int bottom = top + elements.first().height();
    for (const QRect &e : elements) {
        left = std::min(left, e.left());
        top = std::min(top, e.top());
        right = std::max(right, e.left() + e.width());
        bottom = std::max(bottom, e.top() + e.height());
    }
    left -= 2;
    top -= 2;
    return QRect(left, top, right - left + 3, bottom - top + 3);
}

// The point is relative to the frame's top left corner. Body is also the answer for a point
// outside the frame, so the result alone does not prove a hit.
Zone zoneAt(const QSize &size, const QPoint &p)
{
    const double w = size.width();
    const double h = size.height();
    // Both axes must be within 5 pixels, 5 included. On a frame 8 wide and 40 high the point 4,0
    // is near TopLeft, TopRight and TopMiddle, and TopMiddle wins because it comes later in the
    // table.
    const auto near = [&p](double x, double y) { return std::abs(p.x() - x) <= 5 && std::abs(p.y() - y) <= 5; };
    struct Point {
        Zone zone;
        double x, y;
    };
    // The order matters on small handles where zones overlap: the last match wins.
    const Point points[] = {
        {TopLeft, 0, 0},          {BottomRight, w, h},      {TopRight, w, 0},
        {BottomLeft, 0, h},       {TopMiddle, w / 2, 0},    {BottomMiddle, w / 2, h},
        {LeftMiddle, 0, h / 2},   {RightMiddle, w, h / 2},
    };
    Zone zone = Body;
    for (const Point &point : points)
        if (near(point.x, point.y))
            zone = point.zone;
    return zone;
}

int snap(int value, int grid)
{
    // A grid below 1 means no snapping, and it also keeps zero out of the division. Otherwise 23
    // on a grid of 8 becomes 16, not the nearer 24.
    if (grid < 1)
        return value;
    return PascalDiv(value, grid) * grid;
}

namespace {
int nearest(double v)
{
    return int(RoundHalfEven(v));
}
} // namespace

// Everything is computed from rules.frame, so delta must be the whole movement since that frame
// was taken, not the step since the last mouse event. The grid applies unless the drag is free.
QRect frameAfterDrag(const Drag &rules)
{
    const QRect &handle = rules.frame;
    const Zone zone = rules.zone;
    const QPoint &delta = rules.delta;
    // With a grid of 1, snap returns its input, so the offsets in the lambdas below cancel out and
    // the frame follows the mouse exactly.
    const int gx = rules.free ? 1 : rules.gridX;
    const int gy = rules.free ? 1 : rules.gridY;
    const int dx = delta.x();
    const int dy = delta.y();
    const int L = handle.left(), T = handle.top(), W = handle.width(), H = handle.height();
    int l = L, t = T, w = W, h = H;

    // The grid anchors the elements' own edges, which lie 2 in from the handle's left and
    // top and 3 in from its right and bottom.
    const auto snapLeft = [&] { return snap(L + dx - 2, gx) + 2; };
    const auto snapTop = [&] { return snap(T + dy - 2, gy) + 2; };
    const auto snapWidth = [&] { return snap(W + dx + 3, gx) - 3; };
    const auto snapHeight = [&] { return snap(H + dy + 3, gy) - 3; };

    // Only a free drag of the bottom right corner keeps the proportion. The checks for a positive,
    // finite value protect the division below.
    const bool proportional = rules.free && zone == BottomRight && rules.proportion > 0
                              && std::isfinite(rules.proportion);
    // The axis that asks for more growth leads. With proportion 2, dx 10 and dy 8, growX is
    // max(16, 10) = 16 and growY is max(5, 8) = 8.
    const int growX = proportional ? std::max(nearest(dy * rules.proportion), dx) : 0;
    const int growY = proportional ? std::max(nearest(dx / rules.proportion), dy) : 0;

    // A plain drag holds the opposite side still. Where the left or top moves, the size is derived
    // from the snapped position, so a left going from 10 to 15 turns width 50 into 45 and the
    // right edge stays at 60.
    if (!rules.symmetric) {
        switch (zone) {
        case Body:
            l = snapLeft();
            t = snapTop();
            break;
        case TopLeft:
            l = snapLeft();
            t = snapTop();
            w = W - (l - L);
            h = H - (t - T);
            break;
        case TopRight:
            t = snapTop();
            w = snapWidth();
            h = H - (t - T);
            break;
        case BottomLeft:
            l = snapLeft();
            w = W - (l - L);
            h = snapHeight();
            break;
        case BottomRight:
            if (proportional) {
                w = W + growX;
                h = H + growY;
            } else {
                w = snapWidth();
                h = snapHeight();
            }
            break;
        case TopMiddle:
            t = snapTop();
            h = H - (t - T);
            break;
        case LeftMiddle:
            l = snapLeft();
            w = W - (l - L);
            break;
        case BottomMiddle:
            h = snapHeight();
            break;
        case RightMiddle:
            w = snapWidth();
            break;
        }
    } else {
        // Resizing here changes both sides about the centre: left 10, width 50 and dx 5 on
        // RightMiddle give left 5 and width 60, centre still 35. Only sides set through snapLeft
        // or snapTop follow the grid.
        switch (zone) {
        case Body:
            l = snapLeft();
            t = snapTop();
            break;
        case TopLeft:
            l = snapLeft();
            t = snapTop();
            w = W - 2 * (l - L);
            h = H - 2 * (t - T);
            break;
        case TopRight:
            l = L - dx;
            w = W + 2 * dx;
            t = snapTop();
            h = H - 2 * (t - T);
            break;
        case BottomLeft:
            l = snapLeft();
            w = W - 2 * (l - L);
            t = T - dy;
            h = H + 2 * dy;
            break;
        case BottomRight:
            if (proportional) {
                l = L - growX;
                t = T - growY;
                w = W + 2 * growX;
                h = H + 2 * growY;
            } else {
                l = L - dx;
                t = T - dy;
                w = W + 2 * dx;
                h = H + 2 * dy;
            }
            break;
        case TopMiddle:
            t = T + dy;
            h = H - 2 * dy;
            break;
        case LeftMiddle:
            l = L + dx;
            w = W - 2 * dx;
            break;
        case BottomMiddle:
            t = T - dy;
            h = H + 2 * dy;
            break;
        case RightMiddle:
            l = L - dx;
            w = W + 2 * dx;
            break;
        }
    }
    // Dragging a side past its opposite makes the size negative, so the minimum is applied last.
    // It changes only the size; l and t stay as computed.
    return QRect(l, t, std::max(w, rules.minWidth), std::max(h, rules.minHeight));
}


} // namespace HandleGeometry
