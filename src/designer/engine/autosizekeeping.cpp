/*
 * Fits text elements to the size their content needs and raises the band that holds them when it
 * has become too low. A full pass walks the report's children band by band; an incoming batch of
 * changes is first reduced to the distinct text elements it concerns. Both ways end in the same
 * resize step and do their writes inside keepInStep.
 */
#include "autosizekeeping.h"

#include "engine/bands.h"
#include "engine/fill/designautosize.h"
#include "engine/labels.h"
#include "engine/quickrep.h"
#include "engine/richtext.h"

#include <QStringList>

namespace {
// What a text element shows, how it shows it, or a size given to it by a program (the
// user's sizing switches AutoSize off first).
bool changesText(const QString &property)
{
    static const QStringList names{QStringLiteral("Caption"),  QStringLiteral("Font"),       QStringLiteral("AutoSize"),
                                   QStringLiteral("AutoStretch"),
                                   QStringLiteral("Alignment"), QStringLiteral("DataField"), QStringLiteral("Expression"),
                                   QStringLiteral("Data"),      QStringLiteral("Text"),      QStringLiteral("Lines"),
                                   QStringLiteral("WordWrap"),  QStringLiteral("Width"),     QStringLiteral("Height")};
    return names.contains(property, Qt::CaseInsensitive);
}

// The elements whose size follows their text.
TQRPrintable *sizedText(QObject *object)
{
    // The static_cast holds only while both classes derive from TQRPrintable; a class added to
    // this test must do so too.
    if (qobject_cast<TQRCustomLabel *>(object) || qobject_cast<TQRCustomRichText *>(object))
        return static_cast<TQRPrintable *>(object);
    return nullptr;
}

// A stretching element grows its band on the page as it does when it prints.
void resize(TQRPrintable *printable)
{
    const QRectF sized = DesignAutoSize::sizedRect(printable);
    if (sized != printable->designRect())
        printable->setDesignRect(sized);
    // The element gets its new rectangle first, since the band's height is worked out from what it
    // holds. The height is only ever raised: a band of 40 that needs 55 becomes 55, and one that
    // needs 30 stays at 40.
    if (TQRCustomBand *band = printable->parentBand()) {
        const double height = DesignAutoSize::stretchedBandHeight(band);
        if (height > band->designRect().height())
            band->setDesignHeight(height);
    }
}

void resizeOn(const TQRBasePanel *panel)
{
    for (TQRModelObject *c : panel->children()) {
        if (TQRPrintable *printable = sizedText(c))
            resize(printable);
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
    QList<QPointer<TQRPrintable>> texts;
    for (const ModelChange &change : changes) {
        // A null object gives null here, because qobject_cast passes null through.
        TQRPrintable *text = sizedText(change.object.data());
        if (text && change.kind == ModelChange::PropertyChanged && changesText(change.property) && !texts.contains(text))
            texts.append(text);
    }
    if (texts.isEmpty())
        return;
    keepInStep([&texts](TQuickRep *) {
        for (const QPointer<TQRPrintable> &text : std::as_const(texts))
            if (text)
                resize(text);
    });
}
