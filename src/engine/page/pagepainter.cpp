/*
 * Paints the draw items of a page with QPainter, in points. The caller scales the painter with
 * scaleToPoints first; paintPage then fills the paper white and passes the items in list order to
 * paintItem, which chooses by kind. Later items therefore cover earlier ones. Painting an item
 * puts the painter's state back, except that unclipped text leaves its pen set, so each kind must
 * set the pen it needs.
 */
#include "pagepainter.h"

#include "referencemetrics.h"
#include "shapedtext.h"
#include "textplacement.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace PagePainter {
namespace {
QPen toPen(const PenSpec &p)
{
    if (p.style == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen pen(QColor::fromRgba(p.color));
    pen.setStyle(Qt::PenStyle(p.style));
    pen.setWidthF(p.width);
    // A width of 0 gives a hairline one device pixel wide at any zoom, while a width of 0.5 scales
    // with the page.
    pen.setCosmetic(p.width <= 0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush toBrush(const BrushSpec &b)
{
    if (b.style == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(QColor::fromRgba(b.color), Qt::BrushStyle(b.style));
}

int deviceDpi(const QPainter &painter)
{
    // Without a device one dot equals one point, which matches the factor 1.0 in scaleToPoints.
    return painter.device() ? painter.device()->logicalDpiY() : 72;
}

// The clip and the background are set in page coordinates before the painter turns, so the box
// stays upright and only the text is rotated.
void paintRotatedText(QPainter &painter, const DrawItem &d)
{
    painter.save();
    if (d.clip)
        painter.setClipRect(d.rect, Qt::IntersectClip);
    if (d.brush.style != Qt::NoBrush)
        painter.fillRect(d.rect, toBrush(d.brush));
    painter.setFont(ShapedText::deviceFont(d.font, deviceDpi(painter)));
    painter.setPen(QColor::fromRgba(d.color));
    painter.translate(d.origin);
    // The angle is in tenths of a degree, counterclockwise, while QPainter turns clockwise: 900
    // becomes -90 and the text runs upwards.
    painter.rotate(-d.angle / 10.0);
    // drawText takes a baseline, so the text starts one ascent below the origin. Only the first
    // line is drawn: "A\nB" paints "A".
    painter.drawText(QPointF(0, ReferenceMetrics::ascent(d.font)), d.text.section(QLatin1Char('\n'), 0, 0));
    painter.restore();
}

// Texts are most of a report: each line is shaped once (see ShapedText) and drawn as glyph
// runs; the painter's state is saved only where a clip really cuts.
void paintText(QPainter &painter, const DrawItem &d)
{
    // Empty text with a brush still goes on, because its background has to be painted.
    if (d.text.isEmpty() && d.brush.style == Qt::NoBrush)
        return;
    if (d.angle != 0) {
        paintRotatedText(painter, d);
        return;
    }
    const TextPlacement::Placed placed = TextPlacement::place(d, painter.device());
    const bool clipped = placed.clipped;
    if (clipped) {
        painter.save();
        painter.setClipRect(d.rect, Qt::IntersectClip);
    }
    if (d.brush.style != Qt::NoBrush)
        painter.fillRect(d.rect, toBrush(d.brush));
    painter.setPen(QColor::fromRgba(d.color));
    // Lines and origins run in parallel: origins[i] belongs to lines[i], and the runs of a line
    // share it.
    for (int i = 0; i < placed.lines.size(); ++i)
        for (const QGlyphRun &run : std::as_const(placed.lines[i].runs))
            painter.drawGlyphRun(placed.origins[i], run);
    if (clipped)
        painter.restore();
}

void paintRichText(QPainter &painter, const DrawItem &d)
{
    constexpr double kDotsPerPoint = kRichTextDotsPerPoint;
    const std::unique_ptr<QTextDocument> doc = richTextDocument(d);
    painter.save();
    // Set before the scaling below, while d.rect is still in the painter's units.
    painter.setClipRect(d.rect, Qt::IntersectClip);
    painter.translate(d.rect.topLeft());
    // The document is laid out in reference dots. A box 100 points wide is 100 * kDotsPerPoint
    // dots there, and this scale brings it back to 100 points.
    painter.scale(1 / kDotsPerPoint, 1 / kDotsPerPoint);
    doc->drawContents(&painter, QRectF(0, 0, d.rect.width() * kDotsPerPoint, d.rect.height() * kDotsPerPoint));
    painter.restore();
}

void paintFrame(QPainter &painter, const DrawItem &d)
{
    painter.save();
    painter.setPen(toPen(d.pen));
    for (const QLineF &side : frameLines(d.rect, d.sides))
        painter.drawLine(side);
    painter.restore();
}
} // namespace

// The document is laid out on the reference device, so both constants must describe the same
// resolution or rich text would change size.
static_assert(kRichTextDotsPerPoint == ReferenceMetrics::kDotsPerInch / 72.0);

// Layout uses the reference device and design metrics, so lines break alike whatever the output
// device. The margin is cleared because Qt's default would shift the text inside its box.
std::unique_ptr<QTextDocument> richTextDocument(const DrawItem &d)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(ReferenceMetrics::device());
    doc->setUseDesignMetrics(true);
    doc->setDocumentMargin(0);
    doc->setHtml(d.text);
    doc->setTextWidth(d.rect.width() * kRichTextDotsPerPoint);
    return doc;
}

// Multiplies the transform the painter already has, so call it once per painter state. At 96 dpi
// the factor is 1.333, and with zoom 2 it is 2.667.
void scaleToPoints(QPainter &painter, double zoom)
{
    const QPaintDevice *device = painter.device();
    const double sx = device ? device->logicalDpiX() / 72.0 : 1.0;
    const double sy = device ? device->logicalDpiY() / 72.0 : 1.0;
    painter.scale(sx * zoom, sy * zoom);
}

void paintItem(QPainter &painter, const DrawItem &d)
{
    switch (d.kind) {
    case DrawKind::Text:
        paintText(painter, d);
        break;
    case DrawKind::Line:
        painter.save();
        painter.setPen(toPen(d.pen));
        painter.drawLine(d.line);
        painter.restore();
        break;
    case DrawKind::Rectangle:
    case DrawKind::Ellipse:
        painter.save();
        painter.setPen(toPen(d.pen));
        painter.setBrush(toBrush(d.brush));
        if (d.kind == DrawKind::Rectangle)
            painter.drawRect(d.rect);
        else
            painter.drawEllipse(d.rect);
        painter.restore();
        break;
    case DrawKind::Polygon:
        painter.save();
        painter.setPen(toPen(d.pen));
        painter.setBrush(toBrush(d.brush));
        painter.drawPolygon(d.polygon);
        painter.restore();
        break;
    case DrawKind::Image:
        if (d.image.isNull())
            break;
        painter.save();
        // The clip has its own rectangle because the image may be drawn larger than the part that
        // should show.
        if (d.clip)
            painter.setClipRect(d.clipRect, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(d.rect, d.image);
        painter.restore();
        break;
    case DrawKind::RichText:
        paintRichText(painter, d);
        break;
    case DrawKind::Frame:
        paintFrame(painter, d);
        break;
    }
}

void paintPage(QPainter &painter, const PrintedPage &page)
{
    painter.save();
    // The hints are set inside the save, so the caller's painter gets its own back.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    for (const DrawItem &d : page.items)
        paintItem(painter, d);
    painter.restore();
}

} // namespace PagePainter
