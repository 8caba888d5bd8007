#pragma once

#include "engine/page/drawitem.h"

#include <QList>

class QPainter;
class TQRCustomBand;
class TQRPrintable;

// The designer's view of the model, drawn by the same renderers and painter as a printed
// page, so that what is designed is what prints. No data is read and no event runs: a data
// field shows its caption (or its field name), a calculated field its expression, system
// data its kind, a memo its lines. Text is laid out with the reference metrics at any zoom.
namespace DesignDrawing {
// Items of one printable, with its own top-left corner at (0, 0), in points.
QList<DrawItem> printableItems(TQRPrintable *printable);
// Items of a band at its design height: colour, printables, frame; its top-left at (0, 0).
QList<DrawItem> bandItems(TQRCustomBand *band, double bandWidthDesignPixels);
// Items of a band's printables alone (no colour, no frame), its top-left at (0, 0).
QList<DrawItem> printablesItems(TQRCustomBand *band);

// Paints with the element's or band's top-left at the painter's origin at `zoom` percent
// (100: one design pixel per device pixel on a 96-dpi device).
void paintPrintable(QPainter &painter, TQRPrintable *printable, int zoom);
void paintBand(QPainter &painter, TQRCustomBand *band, double bandWidthDesignPixels, int zoom);
// A band's printables in one pass, for a designer that draws the band itself.
void paintPrintables(QPainter &painter, TQRCustomBand *band, int zoom);
} // namespace DesignDrawing
