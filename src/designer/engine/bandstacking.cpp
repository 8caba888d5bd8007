/*
 * Decides from a batch of model changes whether bands may have moved and, if so, places all of
 * them again. One relevant change is enough, and a batch leads to at most one restack, done inside
 * keepInStep.
 */
#include "bandstacking.h"

#include "engine/bands.h"
#include "engine/fill/bandstack.h"
#include "engine/quickrep.h"

#include <QStringList>

namespace {
// Band properties that decide where bands lie.
bool movesBands(const QString &property)
{
    static const QStringList names{QStringLiteral("Height"),     QStringLiteral("Top"),
                                   QStringLiteral("Left"),       QStringLiteral("Width"),
                                   QStringLiteral("BandType"),   QStringLiteral("ParentBand"),
                                   QStringLiteral("FooterBand"), QStringLiteral("HeaderBand"),
                                   QStringLiteral("PrintBefore"), QStringLiteral("Master")};
    return names.contains(property, Qt::CaseInsensitive);
}
} // namespace

void BandStacking::restack()
{
    keepInStep([](TQuickRep *report) { BandStack::apply(report); });
}

void BandStacking::changed(const ModelChanges &changes)
{
    bool needed = false;
    for (const ModelChange &change : changes) {
        const QObject *object = change.object;
        // On the report itself every kind of change counts except a mere reordering of children.
        // On a band only the listed properties count, so a label's new Height leaves the bands
        // alone.
        if (object == report())
            needed = needed || change.kind != ModelChange::ChildrenReordered;
        else if (qobject_cast<const TQRCustomBand *>(object))
            needed = needed || (change.kind == ModelChange::PropertyChanged && movesBands(change.property));
    }
    if (needed)
        restack();
}
