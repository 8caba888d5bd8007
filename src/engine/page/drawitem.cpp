/*
 * Builds the DrawItem variants and splits a frame into its lines. Each factory starts from a
 * default item and sets the fields its kind uses, so the others keep the defaults of the struct.
 */
#include "drawitem.h"

DrawItem DrawItem::makeText(const QRectF &box, const QString &lines, const FontSpec &font,
                            QRgb color, TextAlign align, bool clip)
{
    DrawItem d;
    d.kind = DrawKind::Text;
    d.rect = box;
    d.text = lines;
    d.font = font;
    d.color = color;
    d.align = align;
    d.clip = clip;
    return d;
}

DrawItem DrawItem::makeLine(const QLineF &line, const PenSpec &pen)
{
    DrawItem d;
    d.kind = DrawKind::Line;
    d.line = line;
    d.pen = pen;
    return d;
}

DrawItem DrawItem::makeRectangle(const QRectF &rect, const PenSpec &pen, const BrushSpec &brush)
{
    DrawItem d;
    d.kind = DrawKind::Rectangle;
    d.rect = rect;
    d.pen = pen;
    d.brush = brush;
    return d;
}

DrawItem DrawItem::makeEllipse(const QRectF &rect, const PenSpec &pen, const BrushSpec &brush)
{
    // Takes the same fields as a rectangle; only the kind differs.
    DrawItem d = makeRectangle(rect, pen, brush);
    d.kind = DrawKind::Ellipse;
    return d;
}

DrawItem DrawItem::makeImage(const QRectF &target, const QImage &image)
{
    DrawItem d;
    d.kind = DrawKind::Image;
    d.rect = target;
    d.image = image;
    return d;
}

DrawItem DrawItem::makeRichText(const QRectF &box, const QString &html)
{
    DrawItem d;
    d.kind = DrawKind::RichText;
    d.rect = box;
    d.text = html;
    // Set here rather than by the caller, as rich text is cut to its box.
    d.clip = true;
    return d;
}

DrawItem DrawItem::makeFrame(const QRectF &rect, quint8 sides, const PenSpec &pen)
{
    DrawItem d;
    d.kind = DrawKind::Frame;
    d.rect = rect;
    d.sides = sides;
    d.pen = pen;
    return d;
}

DrawItem DrawItem::makePolygon(const QPolygonF &polygon, const PenSpec &pen, const BrushSpec &brush)
{
    DrawItem d;
    d.kind = DrawKind::Polygon;
    d.polygon = polygon;
    // Derived from the corners, so code that looks only at rect still gets the polygon's extent.
    // An empty polygon gives an empty rectangle.
    d.rect = polygon.boundingRect();
    d.pen = pen;
    d.brush = brush;
    return d;
}

// The order is fixed whatever the mask: FrameTop | FrameLeft (5) gives the top line, then the left
// one, and 0 gives an empty list.
QList<QLineF> frameLines(const QRectF &r, quint8 sides)
{
    QList<QLineF> lines;
    if (sides & FrameTop)
        lines << QLineF(r.topLeft(), r.topRight());
    if (sides & FrameBottom)
        lines << QLineF(r.bottomLeft(), r.bottomRight());
    if (sides & FrameLeft)
        lines << QLineF(r.topLeft(), r.bottomLeft());
    if (sides & FrameRight)
        lines << QLineF(r.topRight(), r.bottomRight());
    return lines;
}
