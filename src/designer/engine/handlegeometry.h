#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The arithmetic of the selection handle, apart from any window: its frame around the
// selected elements, the grab zone under the pointer and the frame a drag asks for.
// All values are whole pixels at the report's current zoom, relative to the selected
// elements' parent (a band or the report).
namespace HandleGeometry {

// Where the pointer grabs the handle: 0 moves, 1 to 8 size from a corner or an edge.
enum Zone {
    Body = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
    TopMiddle = 5,
    LeftMiddle = 6,
    BottomMiddle = 7,
    RightMiddle = 8,
};

// The frame of a selection: the union of the elements' rectangles widened by 2 to the
// left and top and by 3 to the right and bottom. An empty list gives an empty rectangle.
QRect frameAround(const QList<QRect> &elements);

// The zone under `pos` in a handle of `clientSize` (handle coordinates): within 5
// pixels in both directions of a corner or an edge middle (the middle as an exact
// fraction); when several match the later of 1, 4, 2, 3, 5, 7, 6, 8 wins. Body
// elsewhere. Only meaningful with exactly one element selected in the normal state.
Zone zoneAt(const QSize &clientSize, const QPoint &pos);

// (v div grid) × grid with the division truncated toward zero. A grid of 0 or less
// does not snap (the options dialog lets a user enter 0).
int snap(int value, int grid);

// A drag of the handle.
struct Drag
{
    QRect frame;              // the handle's bounds when the drag started
    QPoint delta;             // pointer movement since the drag start
    Zone zone = Body;
    bool symmetric = false;   // Ctrl: the opposite side mirrors the change, no snapping
    bool free = false;        // Shift: grid taken as 1 × 1; bottom right keeps the proportion
    int gridX = 1;
    int gridY = 1;
    int minWidth = 5;         // the designer's MinElementWidth / MinElementHeight
    int minHeight = 5;
    double proportion = 1;    // width ÷ height of the first selected element
};

// The frame the drag asks for, before the locks of the bounds operation: see the
// designer's drag table; width and height end at least the minimum sizes.
QRect frameAfterDrag(const Drag &drag);

} // namespace HandleGeometry
