/*
 * Holds one constant table that describes the barcode kinds, looked up singly by enumeration value
 * or handed out whole. The row order must follow the enumeration, since the lookup uses the value
 * as an index and does not compare the `type` field.
 */
#include "barcodesymbology.h"

#include <zint.h>

#include <iterator>

namespace Barcodes {
namespace {
// In the enumeration's order; symbology() indexes by the enumeration.
const Symbology kSymbologies[] = {
    {bcCode128,    "Code 128",    BARCODE_CODE128,    false, false, "QUILLON-128"},
    {bcCode39,     "Code 39",     BARCODE_CODE39,     false, false, "CODE39"},
    {bcEAN13,      "EAN-13",      BARCODE_EANX,       false, false, "4006381333931"},
    {bcEAN8,       "EAN-8",       BARCODE_EANX,       false, false, "96385074"},
    {bcUPCA,       "UPC-A",       BARCODE_UPCA,       false, false, "036000291452"},
    {bcITF14,      "ITF-14",      BARCODE_ITF14,      false, false, "15400141288763"},
    {bcQRCode,     "QR Code",     BARCODE_QRCODE,     true,  true,  "Quillon"},
    {bcDataMatrix, "Data Matrix", BARCODE_DATAMATRIX, true,  false, "Quillon"},
    {bcPDF417,     "PDF417",      BARCODE_PDF417,     true,  true,  "Quillon"},
    {bcAztec,      "Aztec",       BARCODE_AZTEC,      true,  true,  "Quillon"},
};
// Catches a missing or surplus row when compiling, but not two rows swapped.
static_assert(std::size(kSymbologies) == bcAztec + 1);
} // namespace

const Symbology &symbology(TBarcodeType type)
{
    const int index = int(type);
    // An ordinal outside the enumeration, such as 10 or -1, gets the Code 128 row.
    return kSymbologies[index >= 0 && index <= bcAztec ? index : 0];
}

const Symbology *symbologies(int *count)
{
    *count = int(std::size(kSymbologies));
    return kSymbologies;
}
} // namespace Barcodes
