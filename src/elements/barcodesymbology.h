#pragma once

#include <QObject>
#include <QString>

// The symbologies a barcode element prints, the error-correction levels of the 2D ones and
// the quarter turns, named as report files store them ("bcQRCode"). Files store the
// ordinal: new entries go at the end.
namespace Barcodes {
Q_NAMESPACE

enum TBarcodeType {
    bcCode128, bcCode39, bcEAN13, bcEAN8, bcUPCA, bcITF14, bcQRCode, bcDataMatrix, bcPDF417, bcAztec
};
Q_ENUM_NS(TBarcodeType)

// For QR Code, PDF417 and Aztec; Data Matrix has one fixed level, the 1D codes none.
enum TBarcodeErrorLevel { elDefault, elLow, elMedium, elQuartile, elHigh };
Q_ENUM_NS(TBarcodeErrorLevel)

// Counter-clockwise, as printed texts turn.
enum TBarcodeRotation { br0, br90, br180, br270 };
Q_ENUM_NS(TBarcodeRotation)

// One row per symbology: what the user reads, what zint calls it, whether it is a 2D code
// (square modules scaled alike both ways), whether it takes an error-correction level, and
// a value it accepts, shown on the design surface where no value is known yet.
struct Symbology {
    TBarcodeType type;
    const char *name;
    int zintSymbology;
    bool twoDimensional;
    bool takesErrorLevel;
    const char *sample;
};

const Symbology &symbology(TBarcodeType type);
// All rows, in the enumeration's order.
const Symbology *symbologies(int *count);
} // namespace Barcodes
