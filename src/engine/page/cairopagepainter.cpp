/*
 * Turns a page's list of draw items into cairo calls, in page order and in points from the
 * top-left of the paper. paintPage whitens the paper and hands the items one by one to paintItem,
 * which draws shapes directly and sends texts through Qt's shaping to showRun. Glyphs of unrotated
 * texts wait in a batch shared by the methods, so whatever else is to be drawn, clipped or
 * transformed has to call flushGlyphs first. Pen, dash and fill rule stay set on the context
 * between items, which is why setPen and fillAndStroke set them afresh.
 */
#include "cairopagepainter.h"

#include "cairofontfaces.h"
#include "cairorichtext.h"
#include "referencemetrics.h"
#include "shapedtext.h"
#include "textplacement.h"

#include <cairo.h>

#include <QGlyphRun>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {
void setColor(cairo_t *cr, QRgb c)
{
    // Both QRgb here and cairo's rgba source hold colour that is not premultiplied, so the
    // channels are only scaled: 0x80FF0000 becomes (1, 0, 0, 0.50).
    cairo_set_source_rgba(cr, qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0, qAlpha(c) / 255.0);
}

// Qt's pattern brushes as cover: the dense ones as their share of ink, the hatches as lines
// 6 pt apart (their look on the screen, where a pattern cell is 8 pixels).
double denseCover(int style)
{
    // Indexed by distance from SolidPattern, so the order must follow Qt's enum: Dense4Pattern is
    // 5, index 4, cover 0.5. A style outside that range counts as full cover.
    static const double cover[] = {1.0, 0.94, 0.88, 0.63, 0.5, 0.37, 0.12, 0.06};
    return style >= Qt::SolidPattern && style <= Qt::Dense7Pattern ? cover[style - Qt::SolidPattern] : 1.0;
}

// Expects the caller to have set the colour and a clip: the lines are laid over the whole box and
// beyond it, and only the clip gives them the shape's outline.
void hatch(cairo_t *cr, int style, double x1, double y1, double x2, double y2)
{
    constexpr double kStep = 6.0;
    const bool horizontal = style == Qt::HorPattern || style == Qt::CrossPattern;
    const bool vertical = style == Qt::VerPattern || style == Qt::CrossPattern;
    const bool back = style == Qt::BDiagPattern || style == Qt::DiagCrossPattern;
    const bool forward = style == Qt::FDiagPattern || style == Qt::DiagCrossPattern;
    // Lines sit on multiples of the step counted from the page origin, not from the shape, so
    // hatches of neighbouring shapes meet. With y1 = 20 the first line is at 18, then 24, 30.
    if (horizontal)
        for (double y = std::floor(y1 / kStep) * kStep; y <= y2; y += kStep) {
            cairo_move_to(cr, x1, y);
            cairo_line_to(cr, x2, y);
        }
    if (vertical)
        for (double x = std::floor(x1 / kStep) * kStep; x <= x2; x += kStep) {
            cairo_move_to(cr, x, y1);
            cairo_line_to(cr, x, y2);
        }
    // c runs over the sums found at the box's corners. For a box from (10, 20) to (40, 50) it goes
    // from 30 to 90, and c = 36 draws from (16, 20) to (-14, 50).
    if (back)   // lines rising to the right: x + y = c
        for (double c = std::floor((x1 + y1) / kStep) * kStep; c <= x2 + y2; c += kStep) {
            cairo_move_to(cr, c - y1, y1);
            cairo_line_to(cr, c - y2, y2);
        }
    // The smallest x - y is at the bottom-left corner, the largest at the top-right. The same box
    // gives -40 to 20, so c starts at -42 and ends at 18; floor rounds the negative start
    // outwards.
    if (forward)   // lines falling to the right: x - y = c
        for (double c = std::floor((x1 - y2) / kStep) * kStep; c <= x2 - y1; c += kStep) {
            cairo_move_to(cr, c + y1, y1);
            cairo_line_to(cr, c + y2, y2);
        }
    cairo_set_line_width(cr, 0.5);
    // One stroke for all lines, so a translucent colour is not doubled where the lines of a cross
    // pattern meet.
    cairo_stroke(cr);
}
} // namespace

// Glyph positions are page coordinates with the text's origin already added. The font is borrowed
// from m_scaledFonts; font and colour hold for all waiting glyphs and survive a flush, so a
// following run in the same style just appends.
struct CairoPagePainter::GlyphBatch {
    std::vector<cairo_glyph_t> glyphs;
    cairo_scaled_font_t *font = nullptr;
    QRgb color = 0;
};

CairoPagePainter::CairoPagePainter(cairo_t *cr)
    : m_cr(cr), m_options(cairo_font_options_create()), m_batch(std::make_unique<GlyphBatch>())
{
    // Outlines go into the file: no hinting, and glyph advances as the font designs them.
    cairo_font_options_set_hint_style(m_options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(m_options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cr, m_options);
}

// The map holds one reference to each scaled font. The context stays the caller's, and the font
// faces stay with the table in CairoFontFaces.
CairoPagePainter::~CairoPagePainter()
{
    for (cairo_scaled_font_t *f : std::as_const(m_scaledFonts))
        cairo_scaled_font_destroy(f);
    cairo_font_options_destroy(m_options);
}

// Must run before a clip or transform is set for a later item, because the waiting glyphs belong
// to the state before it. An empty batch returns early, so the initial null font never reaches
// cairo. Afterwards the context's colour is the batch's: callers set their own after this call.
void CairoPagePainter::flushGlyphs()
{
    if (m_batch->glyphs.empty())
        return;
    cairo_set_scaled_font(m_cr, m_batch->font);
    setColor(m_cr, m_batch->color);
    cairo_show_glyphs(m_cr, m_batch->glyphs.data(), int(m_batch->glyphs.size()));
    m_batch->glyphs.clear();
}

// The scaled font is made for an identity matrix, so it suits upright text on the untransformed
// page; rotated text goes by face and size instead. Sizes are matched exactly as doubles.
cairo_scaled_font_t *CairoPagePainter::scaledFont(cairo_font_face_t *face, double size)
{
    const QPair<cairo_font_face_t *, double> key(face, size);
    auto it = m_scaledFonts.constFind(key);
    if (it != m_scaledFonts.constEnd())
        return *it;
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t *font = cairo_scaled_font_create(face, &fontMatrix, &identity, m_options);
    m_scaledFonts.insert(key, font);
    return font;
}

// Returns false for NoPen, leaving the context as it was; callers then must not stroke, or the
// previous pen would be used.
bool CairoPagePainter::setPen(const PenSpec &p)
{
    if (p.style == Qt::NoPen)
        return false;
    setColor(m_cr, p.color);
    // A zero width is the device's thinnest line: one dot of the 1200 dpi Qt's PDFs use.
    const double width = p.width > 0 ? p.width : 72.0 / ReferenceMetrics::kDotsPerInch;
    cairo_set_line_width(m_cr, width);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(m_cr, 2.0);
    // Qt's dash patterns, in pen widths.
    static const std::vector<double> dashes[] = {{}, {}, {4, 2}, {1, 2}, {4, 2, 1, 2}, {4, 2, 1, 2, 1, 2}};
    // The two empty entries stand for NoPen and SolidLine, so the style is the index. A DashLine
    // of width 2 gives 8 on, 4 off. A hairline takes 1 as its unit: dashes that are all zero would
    // put the context into an error state.
    if (p.style >= Qt::DashLine && p.style <= Qt::DashDotDotLine) {
        const double unit = p.width > 0.001 ? p.width : 1.0;
        std::vector<double> scaled = dashes[p.style];
        for (double &d : scaled)
            d *= unit;
        cairo_set_dash(m_cr, scaled.data(), int(scaled.size()), 0);
    } else {
        // The dash of an earlier item is still set on the context and would break up this solid
        // line.
        cairo_set_dash(m_cr, nullptr, 0, 0);
    }
    return true;
}

// Fills the current path with the brush and strokes it with the pen, then clears it.
void CairoPagePainter::fillAndStroke(const BrushSpec &brush, const PenSpec &pen, bool evenOdd)
{
    cairo_set_fill_rule(m_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    if (brush.style != Qt::NoBrush) {
        if (brush.style >= Qt::HorPattern && brush.style <= Qt::DiagCrossPattern) {
            double x1, y1, x2, y2;
            cairo_path_extents(m_cr, &x1, &y1, &x2, &y2);
            cairo_save(m_cr);
            // The hatch lines overshoot the shape, so the shape becomes their clip. The restore
            // drops the clip together with the line width set in hatch.
            cairo_clip_preserve(m_cr);
            setColor(m_cr, brush.color);
            cairo_new_path(m_cr);
            hatch(m_cr, brush.style, x1, y1, x2, y2);
            cairo_restore(m_cr);
        } else {
            // A dense pattern becomes a flat tint: an opaque colour with Dense4Pattern is filled
            // at alpha 0.5.
            const QRgb c = brush.color;
            cairo_set_source_rgba(m_cr, qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0,
                                  qAlpha(c) / 255.0 * denseCover(brush.style));
            cairo_fill_preserve(m_cr);
        }
    }
    if (setPen(pen))
        cairo_stroke(m_cr);
    // Without a pen the preserved path is still there and would be added to the next item's shape.
    cairo_new_path(m_cr);
}

// With `batched`, the context must be untransformed, as the glyphs may be drawn later together
// with others. Without it they are drawn at once under the current matrix, and the batch must
// already be empty.
void CairoPagePainter::showRun(const QPointF &origin, const QGlyphRun &run, QRgb color, bool batched)
{
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = qMin(indexes.size(), positions.size());
    if (count == 0)
        return;
    cairo_font_face_t *face = CairoFontFaces::faceOf(raw);
    if (!face) {
        flushGlyphs();
        setColor(m_cr, color);
        for (qsizetype i = 0; i < count; ++i) {
            const QPainterPath outline = raw.pathForGlyph(indexes[i]).translated(origin + positions[i]);
            for (const QPolygonF &polygon : outline.toFillPolygons()) {
                for (int k = 0; k < polygon.size(); ++k)
                    (k ? cairo_line_to : cairo_move_to)(m_cr, polygon[k].x(), polygon[k].y());
                cairo_close_path(m_cr);
            }
        }
        cairo_fill(m_cr);
        return;
    }
    const bool decorated = run.underline() || run.strikeOut() || run.overline();
    if (batched) {
        cairo_scaled_font_t *font = scaledFont(face, raw.pixelSize());
        // A change of font or colour ends the batch. The first run of all also comes here, since
        // the batch starts with a null font; its flush does nothing.
        if (font != m_batch->font || color != m_batch->color) {
            flushGlyphs();
            m_batch->font = font;
            m_batch->color = color;
        }
        for (qsizetype i = 0; i < count; ++i)
            m_batch->glyphs.push_back({indexes[i], origin.x() + positions[i].x(), origin.y() + positions[i].y()});
        if (!decorated)
            return;
        // The glyphs must be on the page before their lines, so that a strike-out lies over the
        // text.
        flushGlyphs();
    } else {
        std::vector<cairo_glyph_t> glyphs(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            glyphs[size_t(i)] = {indexes[i], origin.x() + positions[i].x(), origin.y() + positions[i].y()};
        cairo_set_font_face(m_cr, face);
        cairo_set_font_size(m_cr, raw.pixelSize());
        setColor(m_cr, color);
        cairo_show_glyphs(m_cr, glyphs.data(), int(count));
    }

    if (decorated) {
        // Decorations as Qt's painter draws them beside a glyph run: from the first glyph
        // to the end of the last, the font's line thickness, flat ends.
        double left = positions[0].x(), right = left;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
        // Glyphs need not run from left to right, so the extent is searched. Positions 0, 6, 12
        // with advances 6, 6, 5 give a line from 0 to 17.
        for (qsizetype i = 0; i < count; ++i) {
            left = qMin(left, positions[i].x());
            right = qMax(right, positions[i].x() + (i < advances.size() ? advances[i].x() : 0.0));
        }
        const double baseline = origin.y() + positions[0].y();
        cairo_save(m_cr);
        setColor(m_cr, color);
        cairo_set_line_width(m_cr, raw.lineThickness());
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(m_cr, nullptr, 0, 0);
        // y grows downwards: the underline's offset is added to the baseline, the others are
        // subtracted. An ascent of 12 puts the strike-out 4 above the baseline.
        const auto rule = [&](double y) {
            cairo_move_to(m_cr, origin.x() + left, y);
            cairo_line_to(m_cr, origin.x() + right, y);
            cairo_stroke(m_cr);
        };
        if (run.underline())
            rule(baseline + raw.underlinePosition());
        if (run.strikeOut())
            rule(baseline - raw.ascent() / 3.0);
        if (run.overline())
            rule(baseline - raw.ascent());
        cairo_restore(m_cr);
    }
}

void CairoPagePainter::paintText(const DrawItem &d)
{
    if (d.text.isEmpty() && d.brush.style == Qt::NoBrush)
        return;
    if (d.angle != 0) {
        paintRotatedText(d);
        return;
    }
    const TextPlacement::Placed placed = TextPlacement::place(d, ReferenceMetrics::device());
    // Waiting glyphs belong to earlier items: a clip would cut them, and a background filled now
    // would end up beneath them instead of above.
    if (placed.clipped || d.brush.style != Qt::NoBrush)
        flushGlyphs();
    if (placed.clipped) {
        cairo_save(m_cr);
        cairo_rectangle(m_cr, d.rect.x(), d.rect.y(), d.rect.width(), d.rect.height());
        cairo_clip(m_cr);
    }
    if (d.brush.style != Qt::NoBrush) {
        cairo_rectangle(m_cr, d.rect.x(), d.rect.y(), d.rect.width(), d.rect.height());
        fillAndStroke(d.brush, PenSpec{0, 0, Qt::NoPen});
    }
    for (int i = 0; i < placed.lines.size(); ++i)
        for (const QGlyphRun &run : std::as_const(placed.lines[i].runs))
            showRun(placed.origins[i], run, d.color, true);
    // This text's glyphs have to be drawn while its clip is in force. Unclipped ones stay in the
    // batch for the next text to join.
    if (placed.clipped) {
        flushGlyphs();
        cairo_restore(m_cr);
    }
}

// A rotated text is one line turned around the top-left of its unrotated cell.
void CairoPagePainter::paintRotatedText(const DrawItem &d)
{
    // Clip and background are set before the turn, so both are the upright rectangle in page
    // coordinates.
    cairo_save(m_cr);
    if (d.clip) {
        cairo_rectangle(m_cr, d.rect.x(), d.rect.y(), d.rect.width(), d.rect.height());
        cairo_clip(m_cr);
    }
    if (d.brush.style != Qt::NoBrush) {
        cairo_rectangle(m_cr, d.rect.x(), d.rect.y(), d.rect.width(), d.rect.height());
        fillAndStroke(d.brush, PenSpec{0, 0, Qt::NoPen});
    }
    cairo_translate(m_cr, d.origin.x(), d.origin.y());
    // The angle is in tenths of a degree, counterclockwise, while cairo turns clockwise with y
    // downwards, hence the minus: 900 becomes -90 degrees and the text reads up the page.
    cairo_rotate(m_cr, -d.angle / 10.0 * M_PI / 180.0);
    const ShapedText::Line line =
        ShapedText::shape(d.font, d.text.section(QLatin1Char('\n'), 0, 0), ReferenceMetrics::device());
    // The ascent as y moves the glyphs down from the cell's top, so the turn is around the
    // top-left corner and not around the baseline.
    for (const QGlyphRun &run : line.runs)
        showRun(QPointF(0, ReferenceMetrics::ascent(d.font)), run, d.color, false);
    cairo_restore(m_cr);
}

void CairoPagePainter::paintImage(const DrawItem &d)
{
    // An empty rectangle would also give a scale of zero, which puts the context into an error
    // state.
    if (d.image.isNull() || d.rect.isEmpty())
        return;
    const bool alpha = d.image.hasAlphaChannel();
    // These two formats have the pixel layout of cairo's ARGB32 (premultiplied) and RGB24, four
    // bytes a pixel, so rows can be copied as they are.
    const QImage image = d.image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // cairo keeps the surface until the page is written: it gets its own copy of the pixels.
    cairo_surface_t *surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, image.width(), image.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_flush(surface);
    unsigned char *pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const qsizetype row = qsizetype(image.width()) * 4;
    // Copied row by row because the two images may pad their rows differently.
    for (int y = 0; y < image.height(); ++y)
        memcpy(pixels + qsizetype(y) * stride, image.constScanLine(y), size_t(row));
    cairo_surface_mark_dirty(surface);
    // The same picture on every page (a logo in the page header) is written into the file
    // once: cairo shares surfaces of one identifier.
    const QByteArray id = QByteArray::number(qHashBits(image.constBits(), size_t(image.sizeInBytes())), 16) + '-'
                          + QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height());
    // The identifier must outlive this call, so it lives on the heap and cairo deletes it through
    // the callback. It includes width and height because equal bytes can be pictures of different
    // shape.
    auto *idCopy = new QByteArray(id);
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_UNIQUE_ID, reinterpret_cast<const unsigned char *>(idCopy->constData()),
                                (unsigned long)idCopy->size(), [](void *p) { delete static_cast<QByteArray *>(p); }, idCopy);

    cairo_save(m_cr);
    if (d.clip) {
        cairo_rectangle(m_cr, d.clipRect.x(), d.clipRect.y(), d.clipRect.width(), d.clipRect.height());
        cairo_clip(m_cr);
    }
    // After this one unit is one image pixel: 200 pixels across a 100 pt rectangle scale by 0.5.
    // It must precede setting the source, which is fixed to the matrix in force at that moment.
    cairo_translate(m_cr, d.rect.x(), d.rect.y());
    cairo_scale(m_cr, d.rect.width() / image.width(), d.rect.height() / image.height());
    cairo_set_source_surface(m_cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(m_cr, 0, 0, image.width(), image.height());
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    cairo_surface_destroy(surface);
}

void CairoPagePainter::paintItem(const DrawItem &d)
{
    // Upright text is left out so that it can join the batch; paintText flushes by itself where it
    // needs to.
    if (d.kind != DrawKind::Text || d.angle != 0)
        flushGlyphs();
    switch (d.kind) {
    case DrawKind::Text:
        paintText(d);
        break;
    case DrawKind::Line:
        if (setPen(d.pen)) {
            cairo_move_to(m_cr, d.line.x1(), d.line.y1());
            cairo_line_to(m_cr, d.line.x2(), d.line.y2());
            cairo_stroke(m_cr);
        }
        break;
    case DrawKind::Rectangle:
        cairo_rectangle(m_cr, d.rect.x(), d.rect.y(), d.rect.width(), d.rect.height());
        fillAndStroke(d.brush, d.pen);
        break;
    case DrawKind::Ellipse:
        // A zero side would make the scale invalid. The unit circle is stretched to the rectangle,
        // 20 by 10 for one of 40 x 20, and the matrix is restored before stroking so that the pen
        // keeps an even width.
        if (d.rect.width() > 0 && d.rect.height() > 0) {
            cairo_save(m_cr);
            cairo_translate(m_cr, d.rect.center().x(), d.rect.center().y());
            cairo_scale(m_cr, d.rect.width() / 2, d.rect.height() / 2);
            cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(m_cr);
            fillAndStroke(d.brush, d.pen);
        }
        break;
    case DrawKind::Polygon:
        if (d.polygon.size() > 1) {
            for (int i = 0; i < d.polygon.size(); ++i)
                (i ? cairo_line_to : cairo_move_to)(m_cr, d.polygon[i].x(), d.polygon[i].y());
            cairo_close_path(m_cr);
            // Qt fills polygons by the odd-even rule.
            fillAndStroke(d.brush, d.pen, true);
        }
        break;
    case DrawKind::Image:
        paintImage(d);
        break;
    case DrawKind::RichText:
        CairoRichText::paint(m_cr, d);
        break;
    case DrawKind::Frame: {
        if (!setPen(d.pen))
            break;
        for (const QLineF &side : frameLines(d.rect, d.sides)) {
            cairo_move_to(m_cr, side.x1(), side.y1());
            cairo_line_to(m_cr, side.x2(), side.y2());
            cairo_stroke(m_cr);
        }
        break;
    }
    }
}

void CairoPagePainter::paintPage(const PrintedPage &page)
{
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_rectangle(m_cr, 0, 0, page.size.width(), page.size.height());
    cairo_fill(m_cr);
    for (const DrawItem &d : page.items)
        paintItem(d);
    // Texts at the end of the page are still waiting; left there, they would be drawn with the
    // next page or not at all.
    flushGlyphs();
}
