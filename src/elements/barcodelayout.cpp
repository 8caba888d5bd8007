/*
 * Turns an encoded symbol into page rectangles and an optional line of text. Everything is first
 * measured in an unturned frame whose origin is its top-left corner, then carried to the page by
 * one transform. The order of the sums matters: the text height is taken off the frame, the rest
 * gives the scale, and the scale gives the code's place.
 */
#include "barcodelayout.h"

#include "engine/page/referencemetrics.h"

#include <QTransform>

namespace {
// From the unturned layout frame (origin top-left) to the page.
QTransform frameToPage(const QRectF &box, Barcodes::TBarcodeRotation rotation)
{
    switch (rotation) {
    case Barcodes::br90:   // the frame's top runs up the box's left side
        return QTransform(0, -1, 1, 0, box.left(), box.bottom());
    case Barcodes::br180:
        return QTransform(-1, 0, 0, -1, box.right(), box.bottom());
    case Barcodes::br270:
        // Here (x, y) lands at (right - y, top + x), so the frame's top runs down the box's right
        // side.
        return QTransform(0, 1, -1, 0, box.right(), box.top());
    case Barcodes::br0:
        break;
    }
    return QTransform(1, 0, 0, 1, box.left(), box.top());
}
} // namespace

QList<DrawItem> layoutBarcode(const BarcodeSymbol &symbol, const QRectF &box, const BarcodeLook &look)
{
    QList<DrawItem> items;
    // An empty extent must stop here, as the scales below divide by its width and height.
    if (!symbol.ok() || symbol.extent.isEmpty())
        return items;
    const bool quarter = look.rotation == Barcodes::br90 || look.rotation == Barcodes::br270;
    const QSizeF frame = quarter ? box.size().transposed() : box.size();
    const QTransform toPage = frameToPage(box, look.rotation);

    const bool withText = look.showText && !symbol.readableText.isEmpty();
    const double textHeight = withText ? ReferenceMetrics::lineHeight(look.font) : 0.0;
    const double room = frame.height() - textHeight;
    double sx = look.moduleWidth > 0 ? look.moduleWidth : frame.width() / symbol.extent.width();
    double sy = room / symbol.extent.height();
    if (symbol.twoDimensional) {
        // A fixed module width is kept even where the code outgrows the room; when fitted, the
        // tighter direction decides, so scales of 2 and 3 both become 2.
        if (look.moduleWidth <= 0)
            sx = qMin(sx, sy);
        sy = sx;
    }
    if (sx <= 0 || sy <= 0 || room <= 0)
        return items;
    const double codeWidth = symbol.extent.width() * sx;
    const double codeHeight = symbol.extent.height() * sy;
    // Negative when a fixed module width makes the code wider than the frame; it then sticks out
    // equally on both sides.
    const double left = (frame.width() - codeWidth) / 2;
    const double top = symbol.twoDimensional ? qMax(0.0, (room - codeHeight) / 2) : 0.0;

    const PenSpec noPen{0, 0, quint8(Qt::NoPen)};
    const BrushSpec bars{look.barColor, quint8(Qt::SolidPattern)};
    items.reserve(symbol.modules.size() + 1);
    for (const QRectF &m : symbol.modules) {
        const QRectF inFrame(left + m.x() * sx, top + m.y() * sy, m.width() * sx, m.height() * sy);
        items.append(DrawItem::makeRectangle(toPage.mapRect(inFrame), noPen, bars));
    }
    if (withText) {
        const double textTop = top + codeHeight;
        const double width = ReferenceMetrics::textWidth(look.font, symbol.readableText);
        const QRectF cell(qMax(0.0, (frame.width() - width) / 2), textTop, qMin(width, frame.width()), textHeight);
        if (look.rotation == Barcodes::br0) {
            const QRectF line(0, textTop, frame.width(), textHeight);
            items.append(DrawItem::makeText(toPage.mapRect(line), symbol.readableText, look.font, look.textColor,
                                            TextAlign::Center, true));
        } else {
            // Turned text is placed by its starting point and angle, so it is centred by hand in
            // `cell`. The angle counts tenths of a degree: br270 gives 3 * 900 = 2700.
            DrawItem text = DrawItem::makeText(toPage.mapRect(cell), symbol.readableText, look.font, look.textColor,
                                               TextAlign::Left, false);
            text.origin = toPage.map(cell.topLeft());
            text.angle = qint16(int(look.rotation) * 900);
            items.append(text);
        }
    }
    return items;
}
