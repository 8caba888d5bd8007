#pragma once

#include "barcodeencoding.h"

#include "engine/page/drawitem.h"

#include <QList>

// How an encoded symbol is put into its element.
struct BarcodeLook {
    Barcodes::TBarcodeRotation rotation = Barcodes::br0;
    double moduleWidth = 0;   // points; 0 fits the code to the room
    QRgb barColor = 0xff000000;
    bool showText = true;
    FontSpec font;
    QRgb textColor = 0xff000000;
};

// The draw items of `symbol` in `box` (page points): one filled rectangle per run of dark
// modules, never a picture, so that the code is sharp at any zoom and in any PDF. The code
// is laid out in the box as it is before turning (width and height swapped for a quarter
// turn) and then turned about the box. A 1D code's bars fill the height above its readable
// text and, fitted, the whole width; a 2D code keeps square modules, as large as fit,
// centred. With a module width the code is that wide and centred (it may be wider than
// the element). Nothing is drawn in a box too small for one module.
QList<DrawItem> layoutBarcode(const BarcodeSymbol &symbol, const QRectF &box, const BarcodeLook &look);
