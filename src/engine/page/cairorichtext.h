#pragma once

#include "drawitem.h"

typedef struct _cairo cairo_t;

// Rich text onto a cairo context whose unit is one point: the item's document is laid out
// and drawn by Qt's text layout exactly as PagePainter does, through a paint engine that
// hands every path, picture and text item on to cairo. Text stays text (each item's glyphs
// shaped again from its characters and font, which is how the layout shaped them).
namespace CairoRichText {
void paint(cairo_t *cr, const DrawItem &item);
}
