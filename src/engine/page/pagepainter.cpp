#include "pagepainter.h"

#include "fontfaces.h"
#include "referencemetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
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

// A font whose pixel size on this device equals the fontSpec's size in points, which the
// point-scaled transform then brings to the right physical size.
QFont deviceFont(const QPainter &painter, const FontSpec &fontSpec)
{
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    return FontFaces::toQFont(fontSpec, fontSpec.pointSize * 72.0 / qMax(1, dpi));
}

// The painter's state is saved only where an item clips or turns it: texts are most of a
// report, and saving, clipping and font switches are what a PDF pays for per item.
void paintText(QPainter &painter, const DrawItem &d)
{
    if (d.text.isEmpty() && d.brush.style == Qt::NoBrush)
        return;
    const bool saved = d.clip || d.angle != 0;
    if (saved)
        painter.save();
    if (d.clip)
        painter.setClipRect(d.rect, Qt::IntersectClip);
    if (d.brush.style != Qt::NoBrush)
        painter.fillRect(d.rect, toBrush(d.brush));
    const QFont font = deviceFont(painter, d.font);
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(QColor::fromRgba(d.color));
    const double ascent = ReferenceMetrics::ascent(d.font);
    if (d.angle != 0) {
        painter.translate(d.origin);
        painter.rotate(-d.angle / 10.0);
        painter.drawText(QPointF(0, ascent), d.text.section(QLatin1Char('\n'), 0, 0));
        painter.restore();
        return;
    }
    const double pitch = ReferenceMetrics::lineHeight(d.font);
    const QStringList lines = d.text.contains(QLatin1Char('\n')) ? d.text.split(QLatin1Char('\n')) : QStringList{d.text};
    double y = d.rect.top() + ascent;
    for (const QString &line : lines) {
        double x = d.rect.left();
        if (d.align != TextAlign::Left) {
            const double free = d.rect.width() - QFontMetricsF(font, painter.device()).horizontalAdvance(line);
            x += d.align == TextAlign::Right ? free : free / 2;
        }
        painter.drawText(QPointF(x, y), line);
        y += pitch;
    }
    if (saved)
        painter.restore();
}

void paintRichText(QPainter &painter, const DrawItem &d)
{
    constexpr double kDotsPerPoint = ReferenceMetrics::kDotsPerInch / 72.0;
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(ReferenceMetrics::device());
    doc.setUseDesignMetrics(true);
    doc.setDocumentMargin(0);
    doc.setHtml(d.text);
    doc.setTextWidth(d.rect.width() * kDotsPerPoint);
    painter.save();
    painter.setClipRect(d.rect, Qt::IntersectClip);
    painter.translate(d.rect.topLeft());
    painter.scale(1 / kDotsPerPoint, 1 / kDotsPerPoint);
    doc.drawContents(&painter, QRectF(0, 0, d.rect.width() * kDotsPerPoint, d.rect.height() * kDotsPerPoint));
    painter.restore();
}

void paintFrame(QPainter &painter, const DrawItem &d)
{
    painter.save();
    painter.setPen(toPen(d.pen));
    const QRectF r = d.rect;
    if (d.sides & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (d.sides & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (d.sides & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (d.sides & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}
} // namespace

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
    case DrawKind::Image:
        if (d.image.isNull())
            break;
        painter.save();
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
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    for (const DrawItem &d : page.items)
        paintItem(painter, d);
    painter.restore();
}

} // namespace PagePainter
