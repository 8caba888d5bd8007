#pragma once

#include <QRectF>

class TQRPrintable;

// The place of a text element with AutoSize on the design page, sized from its design text
// (what the designer shows: a caption, a field's label, an expression) exactly as the fill
// sizes it from what it prints: as wide as its longest line, growing away from its aligned
// edge, and at least as high as its lines, so that a larger font never cuts them. Design
// pixels, on its band. An element without AutoSize, or one whose design text is empty,
// keeps its own rectangle (an empty text would leave nothing to click).
namespace DesignAutoSize {
QRectF sizedRect(TQRPrintable *printable);
}
