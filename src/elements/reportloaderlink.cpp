/*
 * Connects a loader with the components of its form and supplies the default behaviour that
 * derived loaders override. On construction it announces itself to its siblings; later the band
 * hooks pass print decisions to the shared rules and to the script runner, which here runs
 * nothing.
 */
#include "reportloaderlink.h"

#include "bandprintrules.h"
#include "designquickreport.h"

#include "engine/bands.h"

#include "core/propertyaccess.h"

ReportLoaderLink::ReportLoaderLink(Component *owner) : Component(owner)
{
    publishEvent("BandBeforePrint", BandBeforePrint);
    // The owner announced this component while it was still being constructed, too early
    // for the others to recognise a loader: they are told here instead.
    if (!owner)
        return;
    for (Component *c : owner->components()) {
        if (c == this)
            continue;
        // Reports are told of each new loader, while other components take it only if their link
        // is still empty, so an earlier loader stays in place there.
        if (auto *report = qobject_cast<TDesignQuickReport *>(c))
            report->loaderInserted(this);
        else if (HasProperty(c, QStringLiteral("VARazeraer")) && !GetObjectProperty(c, QStringLiteral("VARazeraer")))
            SetObjectProperty(c, QStringLiteral("VARazeraer"), this);
    }
}

TQREvResult ReportLoaderLink::runScriptEvent(const QString &component, const QString &event)
{
    Q_UNUSED(component);
    Q_UNUSED(event);
    return TQREvResult::error(QStringLiteral("No script"));
}

void ReportLoaderLink::doBandBeforePrint(TQRCustomBand *band, bool &printBand)
{
    BandPrintRules::beforePrint(*this, band, printBand);
}

void ReportLoaderLink::doBandAfterPrint(TQRCustomBand *band, bool printed)
{
    Q_UNUSED(printed);
    // Runs whether or not the band printed, and the script's result is dropped.
    if (band)
        runScriptEvent(band->name(), QStringLiteral("AfterPrint"));
}

void ReportLoaderLink::elementMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, Component *, int, int) {}

void ReportLoaderLink::elementMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, Component *, int, int) {}

void ReportLoaderLink::elementMouseMove(Qt::KeyboardModifiers, Component *, int, int) {}

// Looks only at direct components, in list order; with two loaders on a form the earlier one in
// the list wins.
ReportLoaderLink *FindDesigner(const Component *owner)
{
    if (!owner)
        return nullptr;
    for (Component *c : owner->components())
        if (auto *loader = qobject_cast<ReportLoaderLink *>(c))
            return loader;
    return nullptr;
}
