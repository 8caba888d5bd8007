#pragma once

#include "engine/qrenums.h"

#include <QList>
#include <QString>

// The marks of the ruler above the design surface, as pure arithmetic so that the rules
// can be checked without painting. Lengths are logical pixels; a mark covers the pixel
// rows from `top` up to, not including, `bottom`, and the pixel column `x`.
struct RulerMark {
    enum Kind { Major, Minor, Character };
    Kind kind;
    int x;
    int top;
    int bottom;
    QString label;   // drawn with its top left corner at (x + 2, labelTop); empty: none
    int labelTop = 0;

    bool operator==(const RulerMark &) const = default;
};

// The ruler's scale for a width and height in pixels, at a zoom in percent, on a screen
// of `pixelsPerInch`:
// - Inches: quarter-inch steps of p / 4 × z / 100 pixels; every fourth is a major mark
//   from row 2 down, labelled with the inch; the others are minor marks of the lower
//   half, drawn only at zoom 50 and above.
// - MM: millimetre steps of p / 25.4 × z / 100 pixels; every tenth a major mark from row
//   2 labelled with the centimetre (label at row 1); every fifth a minor mark of the
//   lower half (only its last 4 rows below zoom 31); the others 4-row minor marks
//   above zoom 49.
// - Characters: a dotted mark from row 2 every ten characters (10 / 2.54 inch ÷ 2.54),
//   labelled 10, 20 ..., whatever the zoom.
// - Pixels and Native: no marks.
// Positions are rounded to the nearest pixel (halves away from zero).
QList<RulerMark> rulerMarks(QR::TQRUnit units, int zoom, int width, int height, double pixelsPerInch = 96.0);
