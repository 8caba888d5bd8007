/*
 * Reparents elements onto another band in three stages: filter the list, check every remaining
 * element for protection, then record the change and move. Nothing is altered before the last
 * stage, so a refusal needs no rollback.
 */
#include "elementbandmove.h"

#include "core/propertyaccess.h"
#include "designer/engine/qrepdesigner.h"
#include "engine/bands.h"
#include "engine/quickrep.h"

#include <algorithm>

namespace {

double fitted(double place, double size, double room)
{
    // The outer max wins when the element is larger than the band. In a room of 100, place 80 with
    // size 40 becomes 60, while size 120 gives -20 and so 0.
    return std::max(0.0, std::min(place, room - size));
}

} // namespace

int ElementBandMove::moveToBand(TQRepDesigner &designer, const QList<TQRModelObject *> &elements, TQRCustomBand *band)
{
    TQuickRep *report = designer.report();
    if (!band || !report || band->parentPanel() != report)
        return 0;
    QList<TQRModelObject *> moving;
    for (TQRModelObject *e : elements) {
        if (!e || qobject_cast<TQRCustomBand *>(e) || moving.contains(e))
            continue;
        auto *from = qobject_cast<TQRCustomBand *>(e->parentPanel());
        if (!from || from == band || from->parentPanel() != report)
            continue;
        moving << e;
    }
    for (TQRModelObject *e : std::as_const(moving))
        if (GetBoolProperty(e, QStringLiteral("BlockMove"))) {
            designer.ReportRefusal(QStringLiteral("Move refused"), e);
            return 0;
        }
    if (moving.isEmpty())
        return 0;

    designer.SetModified(true);
    designer.SelectComponent(true, nullptr);
    {
        ModelUpdateBatch batch(report);
        const QRectF room = band->designRect();
        for (TQRModelObject *e : std::as_const(moving)) {
            // Read before the parent changes, so the place is the one held on the old band.
            QRectF rect = e->designRect();
            e->setParentPanel(band);
            rect.moveTo(fitted(rect.left(), rect.width(), room.width()), fitted(rect.top(), rect.height(), room.height()));
            e->setDesignRect(rect);
        }
    }
    // Selected only after the update batch has ended, with the first call starting the new
    // selection.
    for (int i = 0; i < moving.size(); ++i)
        designer.SelectComponent(i == 0, moving.at(i));
    return int(moving.size());
}
