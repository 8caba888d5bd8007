/*
 * Connects four engine band classes to the report loader and to the user's print events. The
 * engine's before-print event enters a band's routeBeforePrint, which lets the loader change the
 * decision and then passes the same variable to the user's handlers; after printing, the result
 * takes the same path. Component notifications go to the engine class and then to the loader link.
 * The wiring is repeated in each class because each one declares its own pair of events.
 */
#include "designbands.h"

TVARazeraBand::TVARazeraBand(Component *owner) : TQRBand(owner)
{
    // Has to come first: it creates the bitmap that designBackground() returns, which is null
    // until then.
    initDesignBand(this, owner);
    watchPersistent(designBackground(), "DesignBackground");
    // The qualified name reaches the engine's event. Plain BeforePrint is the event re-declared in
    // this class, which routeBeforePrint itself fires, so hooking that one would make the routing
    // call itself without end.
    TQRCustomBand::BeforePrint.setHandler([this](TQRCustomBand *, bool &printBand) { routeBeforePrint(printBand); });
    TQRCustomBand::AfterPrint.setHandler([this](TQRCustomBand *, bool printed) { routeAfterPrint(printed); });
    republishEvent("BeforePrint", BeforePrint);
    republishEvent("AfterPrint", AfterPrint);
}

void TVARazeraBand::notification(Component *component, Operation operation)
{
    TQRBand::notification(component, operation);
    followLoader(component, operation);
}

void TVARazeraBand::routeBeforePrint(bool &printBand)
{
    // Without a loader the value set by the engine goes to the user's handlers unchanged.
    if (ReportLoaderLink *l = loader())
        l->doBandBeforePrint(this, printBand);
    // Runs even when the loader has set printBand to false, so a handler can still turn it back to
    // true.
    BeforePrint(this, printBand);
}

void TVARazeraBand::routeAfterPrint(bool printed)
{
    if (ReportLoaderLink *l = loader())
        l->doBandAfterPrint(this, printed);
    AfterPrint(this, printed);
}

TVARazeraChildBand::TVARazeraChildBand(Component *owner) : TQRChildBand(owner)
{
    initDesignBand(this, owner);
    watchPersistent(designBackground(), "DesignBackground");
    TQRCustomBand::BeforePrint.setHandler([this](TQRCustomBand *, bool &printBand) { routeBeforePrint(printBand); });
    TQRCustomBand::AfterPrint.setHandler([this](TQRCustomBand *, bool printed) { routeAfterPrint(printed); });
    republishEvent("BeforePrint", BeforePrint);
    republishEvent("AfterPrint", AfterPrint);
}

// Both calls are needed: the engine class does its own handling, and followLoader keeps the loader
// link of the design state current.
void TVARazeraChildBand::notification(Component *component, Operation operation)
{
    TQRChildBand::notification(component, operation);
    followLoader(component, operation);
}

void TVARazeraChildBand::routeBeforePrint(bool &printBand)
{
    if (ReportLoaderLink *l = loader())
        l->doBandBeforePrint(this, printBand);
    BeforePrint(this, printBand);
}

void TVARazeraChildBand::routeAfterPrint(bool printed)
{
    if (ReportLoaderLink *l = loader())
        l->doBandAfterPrint(this, printed);
    AfterPrint(this, printed);
}

TVARazeraSubdetail::TVARazeraSubdetail(Component *owner) : TQRSubDetail(owner)
{
    initDesignBand(this, owner);
    watchPersistent(designBackground(), "DesignBackground");
    // The lambdas capture this and ignore the sender argument, since the routing passes the band
    // itself on as sender.
    TQRCustomBand::BeforePrint.setHandler([this](TQRCustomBand *, bool &printBand) { routeBeforePrint(printBand); });
    TQRCustomBand::AfterPrint.setHandler([this](TQRCustomBand *, bool printed) { routeAfterPrint(printed); });
    republishEvent("BeforePrint", BeforePrint);
    republishEvent("AfterPrint", AfterPrint);
}

void TVARazeraSubdetail::notification(Component *component, Operation operation)
{
    TQRSubDetail::notification(component, operation);
    followLoader(component, operation);
}

void TVARazeraSubdetail::routeBeforePrint(bool &printBand)
{
    if (ReportLoaderLink *l = loader())
        l->doBandBeforePrint(this, printBand);
    BeforePrint(this, printBand);
}

void TVARazeraSubdetail::routeAfterPrint(bool printed)
{
    if (ReportLoaderLink *l = loader())
        l->doBandAfterPrint(this, printed);
    AfterPrint(this, printed);
}

TVARazeraGroup::TVARazeraGroup(Component *owner) : TQRGroup(owner)
{
    initDesignBand(this, owner);
    watchPersistent(designBackground(), "DesignBackground");
    TQRCustomBand::BeforePrint.setHandler([this](TQRCustomBand *, bool &printBand) { routeBeforePrint(printBand); });
    TQRCustomBand::AfterPrint.setHandler([this](TQRCustomBand *, bool printed) { routeAfterPrint(printed); });
    republishEvent("BeforePrint", BeforePrint);
    republishEvent("AfterPrint", AfterPrint);
}

void TVARazeraGroup::notification(Component *component, Operation operation)
{
    TQRGroup::notification(component, operation);
    followLoader(component, operation);
}

// Differs from the other bands' routing in that it remembers the outcome for lastPrintDecision().
void TVARazeraGroup::routeBeforePrint(bool &printBand)
{
    if (ReportLoaderLink *l = loader())
        l->doBandBeforePrint(this, printBand);
    BeforePrint(this, printBand);
    // Stored last, so that it includes what the user's handlers changed: if the loader leaves true
    // and a handler sets false, false is kept.
    m_lastPrintDecision = printBand;
}

void TVARazeraGroup::routeAfterPrint(bool printed)
{
    if (ReportLoaderLink *l = loader())
        l->doBandAfterPrint(this, printed);
    AfterPrint(this, printed);
}

// Finds the design state by trying each concrete class, because qobject_cast cannot target
// DesignBandState, which is not a QObject. The implicit conversion on return adjusts the pointer
// to that second base. A further design band class needs its own branch here, otherwise it yields
// null like a plain engine band or a null argument.
DesignBandState *designBandState(TQRCustomBand *band)
{
    if (auto *b = qobject_cast<TVARazeraBand *>(band))
        return b;
    if (auto *b = qobject_cast<TVARazeraChildBand *>(band))
        return b;
    if (auto *b = qobject_cast<TVARazeraSubdetail *>(band))
        return b;
    if (auto *b = qobject_cast<TVARazeraGroup *>(band))
        return b;
    return nullptr;
}
