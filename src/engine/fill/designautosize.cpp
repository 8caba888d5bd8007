#include "designautosize.h"

#include "designdrawing.h"

#include "engine/labels.h"
#include "engine/page/referencemetrics.h"

#include <algorithm>

QRectF DesignAutoSize::sizedRect(TQRPrintable *printable)
{
    const QRectF own = printable ? printable->designRect() : QRectF();
    auto *label = qobject_cast<TQRCustomLabel *>(printable);
    if (!label || !label->autoSize())
        return own;
    for (const DrawItem &item : DesignDrawing::printableItems(printable)) {
        if (item.kind != DrawKind::Text)
            continue;
        if (item.text.isEmpty())
            return own;
        const int lines = int(item.text.count(QLatin1Char('\n'))) + 1;
        const double height = PageUnits::toDesignPixels(ReferenceMetrics::lineHeight(item.font) * lines);
        return QRectF(own.left() + PageUnits::toDesignPixels(item.rect.left()), own.top(),
                      PageUnits::toDesignPixels(item.rect.width()), std::max(own.height(), height));
    }
    return own;
}
