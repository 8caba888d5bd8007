/*
 * Puts a prepare step and a finish step round each way of running the report: printToPages
 * (through printRun), preview and print. preparePrint asks the loader first, then changes the
 * report and sets m_prepared; finishPrint puts the handlers back from m_saved, deletes the
 * temporary band and clears the flag, so the two must pair up. During the run the handlers set by
 * installHooks pass events on to the script and the user's handlers. The loader is held weakly and
 * can go at any time, so it is tested before use.
 */
#include "designquickreport.h"

#include "designbands.h"
#include "designtextelements.h"
#include "designbands.h"
#include "reportloaderlink.h"

#include "engine/page/pagemodel.h"

#include "core/propertyaccess.h"
#include "data/dataset.h"
#include "data/field.h"

#include <memory>

namespace {
// The pointer form of any_cast gives null instead of throwing when the method holds no handler of
// exactly this signature. The result is then an empty function, which the hooks test before
// calling.
template <typename Sig>
typename Event<Sig>::Handler handlerOf(const MethodRef &method)
{
    if (const auto *h = std::any_cast<typename Event<Sig>::Handler>(&method.code))
        return *h;
    return {};
}

// The design elements on the report and its bands, back to front.
QList<TQRPrintable *> allPrintables(const TQuickRep *report)
{
    QList<TQRPrintable *> list;
    for (TQRModelObject *child : report->children()) {
        if (auto *p = qobject_cast<TQRPrintable *>(child))
            list << p;
        else if (auto *band = qobject_cast<TQRCustomBand *>(child))
            list << band->printables();
    }
    return list;
}

QList<TVARazeraDBText *> dataFieldsOf(const Component *form)
{
    QList<TVARazeraDBText *> list;
    if (form)
        for (Component *c : form->components())
            if (auto *f = qobject_cast<TVARazeraDBText *>(c))
                list << f;
    return list;
}
} // namespace

TDesignQuickReport::TDesignQuickReport(Component *owner)
    : TQuickRep(owner), m_designBackground(new TDesignBitmap(this))
{
    m_loader = FindDesigner(owner);
    watchPersistent(m_designBackground, "DesignBackground");
}

TDesignQuickReport::~TDesignQuickReport()
{
    // Covers a report destroyed between preparePrint and finishPrint, since the band is created
    // with the form as its owner. The QPointer is null once the band has gone, and deleting null
    // does nothing.
    delete m_temporarySummary.data();
}

// The bitmap made in the constructor stays in use and only takes over the contents, so null leaves
// the present picture as it is.
void TDesignQuickReport::setDesignBackground(TDesignBitmap *bitmap)
{
    if (bitmap)
        m_designBackground->assign(bitmap);
}

void TDesignQuickReport::setDesignBackgroundDX(int v)
{
    if (v == m_designBackgroundDX)
        return;
    m_designBackgroundDX = v;
    announceProperty(QStringLiteral("DesignBackgroundDX"));
}

void TDesignQuickReport::setDesignBackgroundDY(int v)
{
    if (v == m_designBackgroundDY)
        return;
    m_designBackgroundDY = v;
    announceProperty(QStringLiteral("DesignBackgroundDY"));
}

void TDesignQuickReport::loaderInserted(ReportLoaderLink *loader)
{
    // The first loader wins; another is taken only once m_loader is null again.
    if (!m_loader)
        m_loader = loader;
}

void TDesignQuickReport::notification(Component *component, Operation operation)
{
    TQuickRep::notification(component, operation);
    // Compared as components: a loader that is being freed is no longer a loader, and
    // must not be looked at as one.
    const Component *loader = m_loader.data();
    if (operation == Operation::Remove && component == loader)
        m_loader = nullptr;
    else if (operation == Operation::Insert)
        if (auto *loader = qobject_cast<ReportLoaderLink *>(component))
            loaderInserted(loader);
}

TQREvResult TDesignQuickReport::runScript(const QString &event)
{
    if (!m_loader || !m_loader->scriptsEnabled())
        return TQREvResult::error(QStringLiteral("No script"));
    return m_loader->runScriptEvent(name(), event);
}

bool TDesignQuickReport::preparePrint()
{
    // A second call must stop here: installHooks would save its own hooks as the user's handlers,
    // and restoreHooks could not bring the real ones back.
    if (m_prepared)
        return true;
    // Asked before the report is changed, so a refusal leaves nothing for finishPrint to undo.
    if (m_loader && !m_loader->prepareDataSets())
        return false;
    m_prepared = true;
    // The list is a copy, so raising elements cannot disturb the loop. Going back to front keeps
    // the raised ones in order among themselves: of A, B, C with A and C raised, the result is B,
    // A, C.
    for (TQRPrintable *p : allPrintables(this))
        if (GetBoolProperty(p, QStringLiteral("FixBottomPosition"))
            || GetBoolProperty(p, QStringLiteral("StretchHeightWithBand")))
            if (TQRBasePanel *panel = p->parentPanel())
                panel->bringToFront(p);
    addTemporarySummaryBand();
    installHooks();
    return true;
}

void TDesignQuickReport::addTemporarySummaryBand()
{
    bool wantsLastPage = false;
    double bottom = 0;
    for (TQRCustomBand *band : bands()) {
        if (band->bandType() == QR::rbSummary)
            return;
        if (auto *b = qobject_cast<TVARazeraBand *>(band); b && b->notOnLastPage())
            wantsLastPage = true;
        bottom = qMax(bottom, band->designRect().bottom());
    }
    if (!wantsLastPage)
        return;
    auto *summary = new TVARazeraBand(owner());
    summary->setBandType(QR::rbSummary);
    summary->setParentPanel(this);
    // Starts at the lowest band edge: with bands ending at 120 and 300 it reaches from 300 to 302.
    summary->setDesignRect(QRectF(0, bottom, designRect().width(), 2));
    m_temporarySummary = summary;
}

void TDesignQuickReport::collectDataSets()
{
    QList<TDataSet *> list;
    if (const Component *form = owner())
        for (Component *c : form->components())
            if (auto *d = qobject_cast<TDataSet *>(c))
                list << d;
    // The form's datasets come first; an additional one that is also on the form is not listed
    // twice.
    if (m_loader)
        for (TDataSet *d : m_loader->additionalDataSets())
            if (!list.contains(d))
                list << d;
    setDataSets(list);
}

void TDesignQuickReport::installHooks()
{
    // Must precede the setHandler calls, which replace the methods read here.
    m_saved = {BeforePrint.method(), AfterPrint.method(), OnStartPage.method(), OnEndPage.method(),
               AfterPreview.method()};
    using BeforeSig = void(TQuickRep *, bool &);
    using NotifySig = void(TQuickRep *);
    const auto userBefore = handlerOf<BeforeSig>(m_saved.beforePrint);
    // The user's handler is captured by value, so the hook does not depend on m_saved or on locals
    // of this call. Fields, flag and datasets are reset before the script, which thus starts from
    // the new run's state.
    BeforePrint.setHandler([this, userBefore](TQuickRep *sender, bool &printReport) {
        for (TVARazeraDBText *field : dataFieldsOf(owner()))
            field->clearLastPrintedValue();
        m_lastPage = false;
        collectDataSets();
        const TQREvResult script = runScript(QStringLiteral("BeforePrint"));
        // Only a Boolean false refuses. The error result runScript gives without a loader or with
        // scripts off lets the run go on to the user's handler.
        if (script.kind == resBool && !script.booResult) {
            printReport = false;
            return;
        }
        if (userBefore)
            userBefore(sender, printReport);
    }, m_saved.beforePrint.name);
    // The inner handler outlives this call, so it copies user and scriptEvent. The script's result
    // is ignored for these four events.
    const auto hook = [this](Event<NotifySig> &event, const MethodRef &saved, const QString &scriptEvent) {
        const auto user = handlerOf<NotifySig>(saved);
        event.setHandler([this, user, scriptEvent](TQuickRep *sender) {
            runScript(scriptEvent);
            if (user)
                user(sender);
        }, saved.name);
    };
    hook(AfterPrint, m_saved.afterPrint, QStringLiteral("AfterPrint"));
    hook(OnStartPage, m_saved.startPage, QStringLiteral("StartPage"));
    hook(OnEndPage, m_saved.endPage, QStringLiteral("EndPage"));
    hook(AfterPreview, m_saved.afterPreview, QStringLiteral("AfterPreview"));
}

// Needs a preceding installHooks: with m_saved empty the assignments would wipe the user's
// handlers. The m_prepared check in finishPrint keeps a repeated finish from getting here.
void TDesignQuickReport::restoreHooks()
{
    BeforePrint.assign(m_saved.beforePrint);
    AfterPrint.assign(m_saved.afterPrint);
    OnStartPage.assign(m_saved.startPage);
    OnEndPage.assign(m_saved.endPage);
    AfterPreview.assign(m_saved.afterPreview);
    m_saved = {};
}

void TDesignQuickReport::finishPrint(bool afterPreview)
{
    if (!m_prepared)
        return;
    restoreHooks();
    if (m_loader)
        m_loader->cleanUpDataSets();
    delete m_temporarySummary.data();
    m_temporarySummary = nullptr;
    m_prepared = false;
    if (!afterPreview)
        return;
    // Fields without a dataset, or whose DataField is not found in it, keep their caption.
    for (TVARazeraDBText *field : dataFieldsOf(owner())) {
        if (!field->dataSet())
            continue;
        if (const TField *f = field->dataSet()->findField(field->dataField()))
            field->setCaption(f->displayLabel());
    }
}

bool TDesignQuickReport::printToPages(PageModel &pages, FillRun::Outcome *outcome, const QDateTime &now,
                                      QString *interruption, FaultList *faults)
{
    // The lambda may refer to the arguments because printRun calls it before returning. After a
    // refusal it does not run, and the output arguments keep what they held.
    return printRun([&](FillRun &run) {
        const FillRun::Outcome o = run.run(pages);
        if (outcome)
            *outcome = o;
        if (interruption)
            *interruption = run.interruption();
        if (faults)
            faults->append(run.faults());
    }, now);
}

bool TDesignQuickReport::printRun(const std::function<void(FillRun &)> &fill, const QDateTime &now)
{
    if (!preparePrint())
        return false;
    // Finishes both on a normal return and when fill throws, and the exception still reaches the
    // caller. Errors of the finish itself are swallowed, because one leaving a destructor would
    // end the program. Declared before the FillRun, so the run is destroyed first, while the hooks
    // and the temporary band are still in place.
    struct Finish {
        TDesignQuickReport *report;
        ~Finish()
        {
            try {
                report->finishPrint(false);
            } catch (...) {
            }
        }
    } finish{this};
    FillRun run(this);
    if (now.isValid())
        run.setClock(now);
    fill(run);
    return true;
}

bool TDesignQuickReport::preview(const std::function<void()> &show, const std::function<void()> &cancel,
                                 FaultList *faults)
{
    if (!preparePrint())
        return false;
    try {
        if (show)
            show();
    } catch (const std::exception &e) {
        // The job is cancelled and cleaned up and the designer carries on; the error goes
        // to the caller's list rather than nowhere.
        if (faults)
            faults->add(FaultSeverity::Error, QStringLiteral("The preview stopped: %1").arg(QString::fromUtf8(e.what())));
        // Caught separately so that a failing cancel still gets to finishPrint below.
        try {
            if (cancel)
                cancel();
        } catch (const std::exception &again) {
            if (faults)
                faults->add(FaultSeverity::Error,
                            QStringLiteral("The print job could not be cancelled: %1").arg(QString::fromUtf8(again.what())));
        }
    }
    finishPrint(true);
    // Also true after a preview that stopped with an error; that shows only in `faults`.
    return true;
}

bool TDesignQuickReport::print(const std::function<void()> &printJob)
{
    if (!preparePrint())
        return false;
    // Works as the guard in printRun: an error from printJob reaches the caller after the finish.
    struct Finish {
        TDesignQuickReport *report;
        ~Finish()
        {
            try {
                report->finishPrint(false);
            } catch (...) {
            }
        }
    } finish{this};
    if (printJob)
        printJob();
    return true;
}
