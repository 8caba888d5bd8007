/*
 * Builds two draw items at most, a frame and a block of wrapped text, with the reference metrics
 * supplying both the line breaks and the block's height.
 */
#include "elementmessage.h"

#include "engine/page/referencemetrics.h"

#include <QStringList>

QList<DrawItem> framedMessageItems(const QRectF &pageBox, const QString &message)
{
    constexpr QRgb kGrey = 0xff808080;
    QList<DrawItem> items;
    items.append(DrawItem::makeRectangle(pageBox, PenSpec{kGrey, 0.75, quint8(Qt::SolidLine)}, BrushSpec()));
    const FontSpec font{QStringLiteral("Arial"), 7.0};
    constexpr double kPadding = 2.0;
    const QRectF room = pageBox.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // A box 4 points or less wide or high gets the frame alone.
    if (room.width() <= 0 || room.height() <= 0)
        return items;
    const QStringList lines = ReferenceMetrics::layoutLines(font, message, room.width(), true);
    const double height = ReferenceMetrics::lineHeight(font) * lines.size();
    QRectF textBox = room;
    // Text too tall for the room starts at its top. With 40 points of room and 16 of text, the box
    // starts 12 points down.
    if (height < room.height())
        textBox = QRectF(room.left(), room.top() + (room.height() - height) / 2, room.width(), height);
    items.append(DrawItem::makeText(textBox, lines.join(QLatin1Char('\n')), font, 0xff404040, TextAlign::Center, true));
    return items;
}
