#pragma once

#include <QRawFont>

typedef struct _cairo_font_face cairo_font_face_t;

// The cairo face of the very font file Qt shaped a glyph run with, so that the PDF surface
// draws Qt's glyph indices at Qt's positions (the fill measured with Qt; a face chosen
// again by name could be another file). Faces are found once per family and style and
// kept for the life of the process; any thread may ask.
namespace CairoFontFaces {
// The face of `font`'s file, owned by the table (do not destroy); null when no installed
// file is that font (a font loaded from memory): its glyphs are then drawn as outlines.
cairo_font_face_t *faceOf(const QRawFont &font);
} // namespace CairoFontFaces
