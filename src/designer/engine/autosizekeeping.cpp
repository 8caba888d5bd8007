#include "autosizekeeping.h"

#include "engine/bands.h"
#include "engine/fill/designautosize.h"
#include "engine/labels.h"
#include "engine/quickrep.h"

#include <QStringList>

namespace {
// What a text element shows, how it shows it, or a size given to it by a program (the
// user's sizing switches AutoSize off first).
bool changesText(const QString &property)
{
    static const QStringList names{QStringLiteral("Caption"),  QStringLiteral("Font"),       QStringLiteral("AutoSize"),
                                   QStringLiteral("Alignment"), QStringLiteral("DataField"), QStringLiteral("Expression"),
                                   QStringLiteral("Data"),      QStringLiteral("Text"),      QStringLiteral("Lines"),
                                   QStringLiteral("WordWrap"),  QStringLiteral("Width"),     QStringLiteral("Height")};
    return names.contains(property, Qt::CaseInsensitive);
}

void resize(TQRCustomLabel *label)
{
    const QRectF sized = DesignAutoSize::sizedRect(label);
    if (sized != label->designRect())
        label->setDesignRect(sized);
}

void resizeOn(const TQRBasePanel *panel)
{
    for (TQRModelObject *c : panel->children()) {
        if (auto *label = qobject_cast<TQRCustomLabel *>(c))
            resize(label);
        else if (auto *band = qobject_cast<TQRCustomBand *>(c))
            resizeOn(band);
    }
}
} // namespace

void AutoSizeKeeping::resizeAll()
{
    keepInStep([](TQuickRep *report) { resizeOn(report); });
}

void AutoSizeKeeping::changed(const ModelChanges &changes)
{
    QList<QPointer<TQRCustomLabel>> labels;
    for (const ModelChange &change : changes) {
        auto *label = qobject_cast<TQRCustomLabel *>(change.object.data());
        if (label && change.kind == ModelChange::PropertyChanged && changesText(change.property) &&
            !labels.contains(label))
            labels.append(label);
    }
    if (labels.isEmpty())
        return;
    keepInStep([&labels](TQuickRep *) {
        for (const QPointer<TQRCustomLabel> &label : std::as_const(labels))
            if (label)
                resize(label);
    });
}
