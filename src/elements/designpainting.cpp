/*
 * Supplies the flags and rectangles the designer's views paint with and draws nothing itself.
 * engineFrameRect takes its shrink flag from framePaintingOf, so a class's frame rules stand in
 * one place, while designBackgroundRect works alone.
 */
#include "designpainting.h"

#include "designgraphicelements.h"
#include "designtextelements.h"

#include "core/rounding.h"

namespace {
int scaled(int v, int zoom)
{
    return int(RoundHalfEven(v * zoom / 100.0));
}
} // namespace

ElementFramePainting framePaintingOf(const QObject *e)
{
    if (qobject_cast<const TVARazeraLabel *>(e) || qobject_cast<const TVARazeraExpr *>(e)
        || qobject_cast<const TVARazeraSysdata *>(e) || qobject_cast<const TVARazeraMemo *>(e))
        return {true, true, true};
    if (qobject_cast<const TVARazeraDBImage *>(e))
        return {true, false, true};
    if (qobject_cast<const TVARazeraDBText *>(e) || qobject_cast<const TVARazeraShape *>(e)
        || qobject_cast<const TVARazeraRichtext *>(e))
        return {true, true, false};
    if (qobject_cast<const TVARazeraDBRichtext *>(e))
        return {false, true, false};
    // A null element ends here too, because qobject_cast of null yields null.
    return {};
}

QRect engineFrameRect(const QObject *element, const QRect &clientRect)
{
    if (framePaintingOf(element).frameRectShrunk)
        return clientRect.adjusted(0, 0, -1, -1);
    return clientRect;
}

QRect designBackgroundRect(const QSize &picture, int dx, int dy, int zoom)
{
    const int left = scaled(dx, zoom);
    const int top = scaled(dy, zoom);
    // The size comes from two scaled corners, not a scaled width: dx 1 and width 1 at 150 percent
    // give left 2 (1.5 to even) and right 3, so width 1.
    const int right = scaled(dx + picture.width(), zoom);
    const int bottom = scaled(dy + picture.height(), zoom);
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}
