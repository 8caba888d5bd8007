#pragma once

#include "core/component.h"
#include "core/event.h"
#include "engine/evresult.h"

#include <QList>
#include <QString>

class TDataSet;
class TQRCustomBand;

// What the design-time report, its bands and its elements ask of the loader that serves
// them (the report loader and the designer derive from this). It is the one way up from
// this layer: band print decisions, report scripts and the datasets of a print run.
//
// The band hooks implement the print rules in full; a loader only supplies the script
// runner, the scripts switch and the dataset preparation. Without scripts every script
// event yields the error result, which decides nothing.
class ReportLoaderLink : public Component
{
    Q_OBJECT
    // The report and its elements take a loader that arrives (see Component::notification).
    Q_CLASSINFO("AnnouncedOnInsert", "True")

public:
    explicit ReportLoaderLink(Component *owner = nullptr);

    // Called by the band hook after the print condition and the page rule; the handler
    // may change the decision.
    Event<void(TQRCustomBand *band, bool &printBand)> BandBeforePrint;

    virtual bool scriptsEnabled() const { return false; }
    // Runs the script section "[component.event]"; the error result when nothing ran.
    virtual TQREvResult runScriptEvent(const QString &component, const QString &event);

    // A band is about to print: script, switch and condition, page footer on the last page,
    // group reprint reset, page rule, then BandBeforePrint.
    virtual void doBandBeforePrint(TQRCustomBand *band, bool &printBand);
    // A band has printed (or decided not to): its "AfterPrint" script.
    virtual void doBandAfterPrint(TQRCustomBand *band, bool printed);

    // Before a print run: datasets opened and query parameters asked for; false cancels
    // the run. After it: parameters put back.
    virtual bool prepareDataSets() { return true; }
    virtual void cleanUpDataSets() {}
    // Datasets beyond the report form's own that expressions and the print run may use
    // (a data owner, the application's data modules).
    virtual QList<TDataSet *> additionalDataSets() const { return {}; }

    // The mouse on an element or band, passed on by the designer's views (positions in
    // the element's own pixels). Nothing happens here; the designer takes them.
    virtual void elementMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Component *element,
                                  int x, int y);
    virtual void elementMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Component *element,
                                int x, int y);
    virtual void elementMouseMove(Qt::KeyboardModifiers modifiers, Component *element, int x, int y);
};

// The first component `owner` owns that is a loader; null when none (or no owner).
ReportLoaderLink *FindDesigner(const Component *owner);
