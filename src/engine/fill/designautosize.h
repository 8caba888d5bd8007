#pragma once

#include <QRectF>

class TQRCustomBand;
class TQRPrintable;

// The place of a text element with AutoSize or AutoStretch on the design page, sized from
// its design text (what the designer shows: a caption, a field's label, an expression, a
// memo's lines, a rich text) exactly as the fill sizes it from what it prints. AutoSize: as
// wide as its longest line, growing away from its aligned edge, and at least as high as its
// lines, so that a larger font never cuts them. AutoStretch: as high as its lines at its
// width (never lower than its own height). Design pixels, on its band. An element with
// neither, or one whose design text is empty, keeps its own rectangle (an empty text would
// leave nothing to click).
namespace DesignAutoSize {
QRectF sizedRect(TQRPrintable *printable);
// The height a band needs on the design page so that its stretching elements end in it,
// as the fill grows it when they print; its own height when none reaches past it.
double stretchedBandHeight(TQRCustomBand *band);
}
