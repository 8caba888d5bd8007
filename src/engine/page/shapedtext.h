#pragma once

#include "drawitem.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>

class QPaintDevice;

// Texts shaped once and painted many times. Reports print the same short texts over and
// over (headers on every page, rooms, dates, times); shaping a text is a large part of what
// painting it costs, so the glyph runs of each text are kept per device resolution and
// font, up to a bound. Each thread keeps its own texts: no lock per item.
namespace ShapedText {
struct Line {
    QList<QGlyphRun> runs;   // positioned from the start of the baseline
    double advance = 0;      // the line's width as the device spaces it
    QRectF ink;              // the glyphs' outlines, from the start of the baseline
};

// The font that is `fontSpec.pointSize` units tall on a painter whose unit is one point on a
// device of `dotsPerInch` (see PagePainter::scaleToPoints).
QFont deviceFont(const FontSpec &fontSpec, int dotsPerInch);

// One line of text (no line breaks) in `fontSpec` as `device` shapes it.
Line shape(const FontSpec &fontSpec, const QString &text, const QPaintDevice *device);
} // namespace ShapedText
