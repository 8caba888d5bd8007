/*
 * Draws an item's rich text in two passes over one QTextDocument. First a QPainter on Device sends
 * the layout's shapes and pictures to Engine, which replays them on the cairo context and drops
 * text items. Then paint() walks the blocks and fragments itself and shows their glyph runs
 * through showGlyphs(), so text ends up above all backgrounds. Both passes work in layout dots, so
 * the context must be scaled before the painter begins, as Engine takes its base matrix at that
 * moment.
 */
#include "cairorichtext.h"

#include "cairofontfaces.h"
#include "pagepainter.h"
#include "referencemetrics.h"

#include <cairo.h>

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace CairoRichText {
namespace {
void setColor(cairo_t *cr, const QColor &c)
{
    cairo_set_source_rgba(cr, c.redF(), c.greenF(), c.blueF(), c.alphaF());
}

// Applies t first and base second, so a point goes from painter coordinates to layout dots and
// then through the matrix the context had at begin().
void setMatrix(cairo_t *cr, const cairo_matrix_t &base, const QTransform &t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
    cairo_matrix_multiply(&m, &m, &base);
    cairo_set_matrix(cr, &m);
}

void addPath(cairo_t *cr, const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            cairo_move_to(cr, e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            cairo_line_to(cr, e.x, e.y);
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic curve as three elements: the first control point here, then the
            // second control point and the end point as data elements. The loop skips those two.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

// The painter's state as Qt's text layout leaves it; the clip in device units (the
// layout's 1200 dots per inch), as the painter hands it over.
class Engine : public QPaintEngine
{
public:
    // With AllFeatures QPainter leaves transforms and clips to the engine, so shapes arrive in
    // untransformed coordinates and enter() has to apply the state.
    explicit Engine(cairo_t *cr) : QPaintEngine(AllFeatures), m_cr(cr) { cairo_matrix_init_identity(&m_base); }

    bool begin(QPaintDevice *) override
    {
        cairo_get_matrix(m_cr, &m_base);
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        // The transform is taken before the clips because clipTo() maps them with m_transform; the
        // enabled flag also comes first, as clipTo() uses it to choose between replacing and
        // intersecting.
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyClipEnabled)
            m_clipEnabled = state.isClipEnabled();
        if (flags & DirtyClipPath)
            clipTo(state.clipPath(), state.clipOperation());
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(state.clipRegion());
            clipTo(path, state.clipOperation());
        }
    }

    void drawPath(const QPainterPath &path) override
    {
        enter();
        addPath(m_cr, path);
        cairo_set_fill_rule(m_cr, path.fillRule() == Qt::OddEvenFill ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        fillAndStroke();
        leave();
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        enter();
        for (int i = 0; i < count; ++i)
            (i ? cairo_line_to : cairo_move_to)(m_cr, points[i].x(), points[i].y());
        if (mode != PolylineMode)
            cairo_close_path(m_cr);
        cairo_set_fill_rule(m_cr, mode == OddEvenMode ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        // An open polyline is only stroked. The path is cleared by hand, since stroke() keeps it
        // and cairo_restore() does not bring back an earlier path; left over, it would join the
        // next shape.
        if (mode == PolylineMode) {
            stroke();
            cairo_new_path(m_cr);
        } else {
            fillAndStroke();
        }
        leave();
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        // Goes through drawImage(), so both kinds of picture get the same cropping and scaling.
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF &r, const QImage &source, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        // The source rectangle is widened to whole pixels. The premultiplied format has the same
        // pixel layout as cairo's ARGB32, so rows can be copied as they are.
        const QImage image = source.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || r.isEmpty())
            return;
        cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
        cairo_surface_flush(surface);
        unsigned char *pixels = cairo_image_surface_get_data(surface);
        // Copied row by row because cairo chooses its own stride, which need not match the
        // QImage's.
        for (int y = 0; y < image.height(); ++y)
            memcpy(pixels + qsizetype(y) * cairo_image_surface_get_stride(surface), image.constScanLine(y),
                   size_t(image.width()) * 4);
        cairo_surface_mark_dirty(surface);
        enter();
        cairo_translate(m_cr, r.x(), r.y());
        // One unit becomes one image pixel: 50 pixels across a target 200 wide give a scale of 4.
        cairo_scale(m_cr, r.width() / image.width(), r.height() / image.height());
        cairo_set_source_surface(m_cr, surface, 0, 0);
        cairo_rectangle(m_cr, 0, 0, image.width(), image.height());
        cairo_fill(m_cr);
        leave();
        cairo_surface_destroy(surface);
    }

    // Texts are drawn from the layout's own glyph runs afterwards (see paint()).
    void drawTextItem(const QPointF &, const QTextItem &) override {}

private:
    // Stores the clip already mapped to base coordinates, so that later changes of the painter's
    // transform do not move it. Without an active clip, an intersection simply becomes the new
    // clip.
    void clipTo(const QPainterPath &path, Qt::ClipOperation op)
    {
        const QPainterPath mapped = m_transform.map(path);
        if (op == Qt::NoClip) {
            m_clip = QPainterPath();
            m_clipEnabled = false;
        } else if (op == Qt::ReplaceClip || !m_clipEnabled) {
            m_clip = mapped;
            m_clipEnabled = true;
        } else {
            m_clip = m_clip.intersected(mapped);
        }
    }

    // Opens a drawing step that leave() must close. The clip is laid down under the base matrix,
    // since it is already mapped; only then is the painter's transform added for the shape itself.
    void enter()
    {
        cairo_save(m_cr);
        cairo_set_matrix(m_cr, &m_base);
        if (m_clipEnabled) {
            addPath(m_cr, m_clip);
            cairo_clip(m_cr);
        }
        setMatrix(m_cr, m_base, m_transform);
    }

    void leave() { cairo_restore(m_cr); }

    void stroke()
    {
        if (m_pen.style() == Qt::NoPen)
            return;
        setColor(m_cr, m_pen.color());
        // A pen of width 0 is drawn one unit wide in the current coordinates.
        cairo_set_line_width(m_cr, m_pen.widthF() > 0 ? m_pen.widthF() : 1.0);
        cairo_set_line_cap(m_cr, m_pen.capStyle() == Qt::FlatCap    ? CAIRO_LINE_CAP_BUTT
                                 : m_pen.capStyle() == Qt::RoundCap ? CAIRO_LINE_CAP_ROUND
                                                                    : CAIRO_LINE_CAP_SQUARE);
        cairo_stroke_preserve(m_cr);
    }

    // Fills before stroking so the outline lies on top. Both calls preserve the path, which is why
    // it is cleared at the end, even when neither pen nor brush draws.
    void fillAndStroke()
    {
        if (m_brush.style() != Qt::NoBrush) {
            setColor(m_cr, m_brush.color());
            cairo_fill_preserve(m_cr);
        }
        stroke();
        cairo_new_path(m_cr);
    }

    cairo_t *m_cr;
    // The context's matrix at begin(); m_clip is held in its coordinates.
    cairo_matrix_t m_base;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QPainterPath m_clip;
    bool m_clipEnabled = false;
};

// A page of the layout's resolution whose painting goes to the engine above.
class Device : public QPaintDevice
{
public:
    explicit Device(cairo_t *cr) : m_engine(cr) {}
    // QPaintDevice declares this const yet expects an engine it can change, hence the cast.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        constexpr int dpi = ReferenceMetrics::kDotsPerInch;
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            // A square page of 20 inches; the millimetre size below agrees with it, 20 * 25.4 =
            // 508.
            return 20 * dpi;
        case PdmWidthMM:
        case PdmHeightMM:
            return 508;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    Engine m_engine;
};


// Expects a context in layout dots, as the run's positions and pixel size are in that unit. Each
// glyph lands at its own position plus the offset, so cairo does no spacing of its own.
void showGlyphs(cairo_t *cr, const QGlyphRun &run, const QPointF &offset)
{
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = qMin(indexes.size(), positions.size());
    cairo_font_face_t *face = CairoFontFaces::faceOf(raw);
    // Without a cairo face the outlines are gathered into one path and filled together; they look
    // like the glyphs but are no longer text in the output.
    if (!face) {
        for (qsizetype i = 0; i < count; ++i)
            addPath(cr, raw.pathForGlyph(indexes[i]).translated(offset + positions[i]));
        cairo_fill(cr);
        return;
    }
    std::vector<cairo_glyph_t> glyphs;
    for (qsizetype i = 0; i < count; ++i)
        glyphs.push_back({indexes[i], offset.x() + positions[i].x(), offset.y() + positions[i].y()});
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, raw.pixelSize());
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
}
} // namespace

// Backgrounds, lines, pictures and decorations as the layout draws them; then each
// fragment's glyphs exactly where the layout placed them, in the fragment's colour.
void paint(cairo_t *cr, const DrawItem &item)
{
    constexpr double kDotsPerPoint = PagePainter::kRichTextDotsPerPoint;
    const std::unique_ptr<QTextDocument> doc = PagePainter::richTextDocument(item);
    Device device(cr);
    cairo_save(cr);
    cairo_scale(cr, 1 / kDotsPerPoint, 1 / kDotsPerPoint);
    {
        // The scope ends the painter before the glyph pass starts, and before Device goes away.
        QPainter painter(&device);
        // Set before the translation, so the rectangle still includes the item's offset on the
        // page.
        painter.setClipRect(QRectF(item.rect.topLeft() * kDotsPerPoint, item.rect.size() * kDotsPerPoint));
        painter.translate(item.rect.topLeft() * kDotsPerPoint);
        doc->drawContents(&painter, QRectF(0, 0, item.rect.width() * kDotsPerPoint, item.rect.height() * kDotsPerPoint));
    }
    // Engine's clips were undone with each leave(), so the glyphs need the item's clip again. The
    // translation after it lets positions count from the document's top-left corner.
    cairo_rectangle(cr, item.rect.x() * kDotsPerPoint, item.rect.y() * kDotsPerPoint, item.rect.width() * kDotsPerPoint,
                    item.rect.height() * kDotsPerPoint);
    cairo_clip(cr);
    cairo_translate(cr, item.rect.x() * kDotsPerPoint, item.rect.y() * kDotsPerPoint);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QBrush foreground = fragment.charFormat().foreground();
            // A fragment without a foreground brush is drawn in black.
            setColor(cr, foreground.style() == Qt::NoBrush ? QColor(Qt::black) : foreground.color());
            for (const QGlyphRun &run : fragment.glyphRuns())
                showGlyphs(cr, run, layout->position());
        }
    }
    cairo_restore(cr);
}
} // namespace CairoRichText
