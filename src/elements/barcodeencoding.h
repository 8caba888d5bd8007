#pragma once

#include "barcodesymbology.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A value encoded in a symbology: its dark modules as rectangles in module units (one unit
// is one module, the narrowest bar), within `extent`, which includes the quiet zones the
// symbology asks for. 1D codes' bars span the whole extent's height (the printer scales
// them to the room it has); 2D codes keep their proportions. `readableText` is what prints
// under a 1D code (with its check digit); for a 2D code it is the value. On a refused value
// `error` says why in the user's words and nothing else is set.
struct BarcodeSymbol {
    QString error;
    QList<QRectF> modules;
    QSizeF extent;
    QString readableText;
    bool twoDimensional = false;

    bool ok() const { return error.isEmpty(); }
};

// Encodes `value` (any text; UTF-8 for the 2D codes) with zint. The retail codes (EAN-13,
// EAN-8, UPC-A, ITF-14) take their digits without the check digit, or with it, which must
// then be right; anything else is refused with a message that names the rule broken: an
// empty value, characters the symbology cannot hold, a wrong length or check digit, a value
// too long for the symbology. Never throws.
BarcodeSymbol encodeBarcode(Barcodes::TBarcodeType type, const QString &value,
                            Barcodes::TBarcodeErrorLevel level = Barcodes::elDefault);

// The GS1 check digit of `digits` (weights 3 and 1 from the right); -1 when any character
// is not a digit.
int gs1CheckDigit(const QString &digits);
