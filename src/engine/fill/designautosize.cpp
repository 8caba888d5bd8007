/*
 * Works out, in design pixels, the rectangle a text element takes on the design page and the
 * height its band needs. sizedRect picks the label or the rich text routine by type; both look up
 * the laid-out text box through DesignDrawing::printableItems, convert it from points and keep at
 * least the element's own height. stretchedBandHeight lays out no text and works from the
 * elements' design rectangles alone.
 */
#include "designautosize.h"

#include "designdrawing.h"

#include "engine/bands.h"
#include "engine/labels.h"
#include "engine/page/referencemetrics.h"
#include "engine/richtext.h"

#include <algorithm>

namespace {
bool stretches(const TQRPrintable *printable)
{
    if (auto *label = qobject_cast<const TQRCustomLabel *>(printable))
        return label->autoStretch();
    if (auto *rich = qobject_cast<const TQRCustomRichText *>(printable))
        return rich->autoStretch();
    return false;
}

QRectF sizedLabelRect(TQRCustomLabel *label)
{
    const QRectF own = label->designRect();
    if (!label->autoSize() && !label->autoStretch())
        return own;
    for (const DrawItem &item : DesignDrawing::printableItems(label)) {
        if (item.kind != DrawKind::Text)
            continue;
        if (item.text.isEmpty())
            return own;
        QRectF sized = own;
        // The item's box is relative to the element's corner, so its left edge is added to the
        // element's own. With a line height of 12 pt, three lines need 36 pt, or 48 design pixels:
        // an element 20 high becomes 48 high, one 60 high stays at 60.
        if (label->autoSize()) {
            const int lines = int(item.text.count(QLatin1Char('\n'))) + 1;
            const double height = PageUnits::toDesignPixels(ReferenceMetrics::lineHeight(item.font) * lines);
            sized = QRectF(own.left() + PageUnits::toDesignPixels(item.rect.left()), own.top(),
                           PageUnits::toDesignPixels(item.rect.width()), std::max(own.height(), height));
        }
        // The renderer's box already holds every line at the element's width.
        if (label->autoStretch())
            sized.setHeight(std::max(sized.height(), PageUnits::toDesignPixels(item.rect.height())));
        return sized;
    }
    return own;
}

QRectF sizedRichTextRect(TQRCustomRichText *rich)
{
    const QRectF own = rich->designRect();
    if (!rich->autoStretch())
        return own;
    for (const DrawItem &item : DesignDrawing::printableItems(rich))
        if (item.kind == DrawKind::RichText)
            return QRectF(own.topLeft(), QSizeF(own.width(), std::max(own.height(), PageUnits::toDesignPixels(item.rect.height()))));
    return own;
}
} // namespace

QRectF DesignAutoSize::sizedRect(TQRPrintable *printable)
{
    if (auto *label = qobject_cast<TQRCustomLabel *>(printable))
        return sizedLabelRect(label);
    if (auto *rich = qobject_cast<TQRCustomRichText *>(printable))
        return sizedRichTextRect(rich);
    return printable ? printable->designRect() : QRectF();
}

// A band 40 high with a stretching element from 30 to 55 gives 55. Disabled and non-stretching
// elements are passed over, even when they reach below the band; a null band gives 0.
double DesignAutoSize::stretchedBandHeight(TQRCustomBand *band)
{
    double height = band ? band->designRect().height() : 0;
    if (!band)
        return height;
    for (TQRPrintable *p : band->printables())
        if (p->enabled() && stretches(p))
            height = std::max(height, p->designRect().bottom());
    return height;
}
