#pragma once

#include "shapedtext.h"

#include <QList>
#include <QPointF>

class QPaintDevice;

// Where the lines of a text item go, worked out once for every painter (Qt's and the PDF
// surface's), so that their glyphs land on the same spots: line tops from the reference
// metrics, each line's start from its alignment within the box.
namespace TextPlacement {
struct Placed {
    QList<ShapedText::Line> lines;
    QList<QPointF> origins;   // start of each line's baseline, in points
    bool clipped = false;     // the item clips and some ink would fall outside its box
};

// The lines of an unrotated text item, shaped as `device` shapes them.
Placed place(const DrawItem &item, const QPaintDevice *device);
} // namespace TextPlacement
