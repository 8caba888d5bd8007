#pragma once

#include "printedpage.h"

#include <memory>

class QPainter;
class QTextDocument;

// Draws the page model onto any QPainter: a preview widget, a printer, a QPdfWriter, an image.
// The caller's transform must map one unit to one point (see `scaleToPoints`); fonts are
// sized from the device's logical resolution so that text is as tall as the model says on
// every device. Line positions and breaks come from the reference metrics; only the
// horizontal placement within a right- or centre-aligned line uses the device's own widths,
// so that alignment edges stay exact on every device.
namespace PagePainter {
// Scales `painter` so that one unit is one point at `zoom` (1.0 = actual size) on its device.
void scaleToPoints(QPainter &painter, double zoom = 1.0);
// Fills the paper white and draws every item, starting at the painter's current origin.
void paintPage(QPainter &painter, const PrintedPage &page);
void paintItem(QPainter &painter, const DrawItem &item);

// Dots per point of the layout rich text is set in (the reference metrics' resolution).
constexpr double kRichTextDotsPerPoint = 1200 / 72.0;
// The document of a rich-text item, laid out `item.rect.width()` wide in dots of
// kRichTextDotsPerPoint as every painter draws it.
std::unique_ptr<QTextDocument> richTextDocument(const DrawItem &item);
} // namespace PagePainter
