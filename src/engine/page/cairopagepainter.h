#pragma once

#include "printedpage.h"

#include <QRgb>

#include <QHash>
#include <QPair>

#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
class QGlyphRun;

// Draws the page model onto a cairo context whose unit is one point, from the paper's
// top-left corner: the same items at the same positions as PagePainter draws them with Qt
// (texts as the glyph runs Qt shaped, lines with Qt's caps, joins and dashes), so a PDF
// written through cairo reads and looks like one written through Qt's painter.
class CairoPagePainter
{
public:
    explicit CairoPagePainter(cairo_t *cr);
    ~CairoPagePainter();
    CairoPagePainter(const CairoPagePainter &) = delete;
    CairoPagePainter &operator=(const CairoPagePainter &) = delete;

    // Fills the paper white and draws every item.
    void paintPage(const PrintedPage &page);

private:
    void paintItem(const DrawItem &item);
    void paintText(const DrawItem &d);
    void paintRotatedText(const DrawItem &d);
    void showRun(const QPointF &origin, const QGlyphRun &run, QRgb color, bool batched);
    void paintImage(const DrawItem &d);
    void fillAndStroke(const BrushSpec &brush, const PenSpec &pen, bool evenOdd = false);
    bool setPen(const PenSpec &pen);
    cairo_scaled_font_t *scaledFont(cairo_font_face_t *face, double size);
    void flushGlyphs();

    cairo_t *m_cr;
    cairo_font_options_t *m_options;
    QHash<QPair<cairo_font_face_t *, double>, cairo_scaled_font_t *> m_scaledFonts;

    // Glyphs of consecutive texts in one font and colour go to cairo in one call: each
    // call costs the PDF surface a recorded command, its analysis and a text object, more
    // than the glyphs themselves. Anything else drawn flushes them first, so the painting
    // order stays the items' order.
    struct GlyphBatch;
    std::unique_ptr<GlyphBatch> m_batch;
};
