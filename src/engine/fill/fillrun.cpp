/*
 * Drives a whole report run, from the report's BeforePrint to its AfterPrint. run() prepares the
 * geometry and bands, opens the first page, sends the records through printRecords, then prints
 * the summary and closes the last page. printRecords, printRecord and printSubDetail call one
 * another, so sub-details nest to the depth of their masters. Dataset errors caught here become
 * entries in faults, and the shared cancelled flag is tested between steps so that the run winds
 * down through its normal closing code.
 */
#include "fillrun.h"

#include "fillstate.h"

#include "engine/bands.h"
#include "engine/evaluator.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "engine/runcancellation.h"

#include "data/dataset.h"

namespace {
QString reasonOf(const std::exception &e)
{
    const QString reason = QString::fromUtf8(e.what());
    return reason.isEmpty() ? QStringLiteral("an unknown error") : reason;
}
} // namespace

// Also rewinds a dataset that is already open. A sub-detail relies on this, since its records are
// read from the start for each master record. A null dataset gives false without a fault; an
// exception or a dataset left inactive gives false with one.
bool FillRun::Private::openDataSet(TDataSet *dataSet)
{
    if (!dataSet)
        return false;
    try {
        if (!dataSet->active())
            dataSet->open();
        dataSet->first();
        if (dataSet->active())
            return true;
        faults.add(FaultSeverity::Error, QStringLiteral("The dataset did not open; it printed as empty"), QString(),
                   QString(), dataSet->name());
    } catch (const std::exception &e) {
        faults.add(FaultSeverity::Error, QStringLiteral("The dataset did not open; it printed as empty: %1").arg(reasonOf(e)),
                   QString(), QString(), dataSet->name());
    }
    return false;
}

// A read error counts as the end, so callers stop instead of trying the same record again. The
// dataset must not be null.
bool FillRun::Private::atEnd(TDataSet *dataSet)
{
    try {
        return dataSet->eof();
    } catch (const std::exception &e) {
        faults.add(FaultSeverity::Error, QStringLiteral("The records could not be read: %1").arg(reasonOf(e)), QString(),
                   QString(), dataSet->name(), currentRecord());
        return true;
    }
}

FillRun::FillRun(TQuickRep *report) : d(std::make_unique<Private>())
{
    d->report = report;
}

FillRun::~FillRun()
{
    // collectBands creates one evaluator for each group it lists, and the hash holds plain
    // pointers, so they are deleted here.
    qDeleteAll(d->groupEvaluators);
}

void FillRun::setClock(const QDateTime &now)
{
    d->now = now;
}

void FillRun::setProgressHandler(std::function<bool(const FillProgress &)> handler)
{
    d->progressHandler = std::move(handler);
}

// With a handler set, fixedBandHeight declines every band, so each one goes through the measuring
// pass that makes the texts handed on.
void FillRun::setRowHandler(PrintedRowHandler handler)
{
    d->rowHandler = std::move(handler);
}

// The run keeps only the pointer, so the trace has to stay alive until run() returns.
void FillRun::setTrace(FillTrace *trace)
{
    d->trace = trace;
}

// Accepts a null band or no trace and then does nothing, so callers can pass optional bands such
// as the detail without checking.
void FillRun::Private::explain(TQRCustomBand *band, const QString &text, const QRectF &box)
{
    if (trace && band && trace->wants(band->name()))
        trace->note(TraceDecision{band->name(), QString(), pageNumber, report->recordNumber(), text, box});
}

QString FillRun::Private::notPrintedReason(const TQRCustomBand *band)
{
    return band->enabled() ? QStringLiteral("not printed: its BeforePrint said no")
                           : QStringLiteral("not printed: the band is switched off (Enabled)");
}

// Takes effect at the next test of the flag: a band already being emitted is completed, and
// printBand refuses the one after it.
void FillRun::cancel()
{
    d->cancelled = true;
    // A script of this run that loops learns of it too.
    RunCancellation::request();
}

bool FillRun::cancelled() const
{
    return d->cancelled;
}

FillProgress FillRun::progress() const
{
    return d->progress;
}

// Separate from the outcome: run() still returns Finished when records broke off with an error, so
// a caller has to look here to learn that the output is short.
QString FillRun::interruption() const
{
    return d->interruption;
}

const FaultList &FillRun::faults() const
{
    return d->faults;
}

const PageOutline &FillRun::outline() const
{
    return d->outline;
}

FillRun::Outcome FillRun::run(PageModel &pages)
{
    Private &p = *d;
    TQuickRep *report = p.report;
    if (!report)
        return Outcome::NothingToPrint;
    // One instant serves the whole run, so the measuring and printing passes of a band work with
    // the same time.
    if (!p.now.isValid())
        p.now = QDateTime::currentDateTime();
    p.pages = &pages;
    RunCancellation::clear();
    // The print rules and elements note their decisions through the report while it runs.
    report->setRunTrace(p.trace);
    // The destructor takes the trace off the report on each way out, including the early returns
    // below and an exception.
    struct TraceEnd {
        TQuickRep *report;
        ~TraceEnd() { report->setRunTrace(nullptr); }
    } traceEnd{report};

    bool printReport = true;
    report->BeforePrint(report, printReport);
    if (!printReport)
        return Outcome::Refused;

    // Read after BeforePrint, so changes its handler makes to the page or the bands are taken into
    // account.
    p.readPageGeometry();
    p.collectBands();
    p.recordTakers = report->recordTakers();
    report->setRecordCount(0);
    report->setRecordNumber(0);
    report->setPageNumber(0);
    // Drops a request left from before the first page, which would otherwise make the first band
    // in the flow start a new page.
    report->takeNewPageRequest();
    report->resetAggregates();

    TDataSet *data = report->dataSet();
    const bool hasData = p.openDataSet(data);
    if (data) {
        try {
            p.progress.totalRecords = hasData ? data->recordCount() : 0;
        } catch (const std::exception &e) {
            // Only the progress bar misses it.
            p.progress.totalRecords = -1;
            p.faults.add(FaultSeverity::Warning, QStringLiteral("The records could not be counted: %1").arg(reasonOf(e)),
                         QString(), QString(), data->name());
        }
    }
    // A report without a dataset is not empty: it goes on and prints as a form or through
    // OnNeedData. A dataset that failed to open counts as empty, so PrintIfEmpty decides whether
    // its page appears at all.
    const bool empty = data && (!hasData || p.atEnd(data));
    if (empty && !report->printIfEmpty()) {
        p.explain(p.detail, QStringLiteral("not printed: the report's dataset %1 has no records and PrintIfEmpty is off")
                                .arg(data->name()));
        report->AfterPrint(report);
        return Outcome::NothingToPrint;
    }

    p.startPage();
    if (!data || hasData)   // one that did not open has said so once
        p.printRecords(report, data, p.detail);
    if (!p.cancelled)
        p.printBand(p.summary, BandSpan::Page);
    // A cancelled run keeps the pages it finished and closes the one it was on.
    p.endPage(true);
    report->AfterPrint(report);
    return p.cancelled ? Outcome::Cancelled : Outcome::Finished;
}

// Returns false once the run is cancelled. Unforced calls reach the handler on every 50th count,
// so 120 records with no page end between them report after 50 and 100; a forced call restarts the
// count. The stop request is tested before the count, so it is noticed on each call.
bool FillRun::Private::reportProgress(bool force)
{
    if (RunCancellation::requested())   // a script was stopped: the run ends as cancelled
        cancelled = true;
    if (!force && ++recordsSinceProgress < 50)
        return !cancelled;
    recordsSinceProgress = 0;
    if (progressHandler && !progressHandler(progress))
        cancelled = true;
    return !cancelled;
}

// Works from the outer group inwards, starting at `from`. The index doubles as the entry's depth
// in the outline, and a header that did not print gets no entry.
void FillRun::Private::openGroupHeaders(const QList<TQRGroup *> &list, int from)
{
    for (int i = from; i < list.size() && !cancelled; ++i) {
        TQRGroup *g = list[i];
        openGroups << g;
        if (printBand(g, BandSpan::Column))
            outline.append(OutlineEntry{i, groupTitle(g), pageNumber, PageUnits::fromDesignPixels(lastBandTop)});
    }
}

void FillRun::Private::closeGroupFooters(const QList<TQRGroup *> &list, int from)
{
    for (int i = int(list.size()) - 1; i >= from; --i) {
        TQRGroup *g = list[i];
        // Taken off the list before its footer prints: if the footer moves to a new page,
        // startPage does not repeat the header of a group that is ending. This happens in a
        // cancelled run too, so the list is still cleared.
        openGroups.removeAll(g);
        if (!cancelled)
            printBand(g->footerBand(), BandSpan::Column);
    }
}

void FillRun::Private::printRecord(Component *master, TQRCustomBand *detailBand)
{
    // Only the report's own records are counted. Records of sub-details leave the record number
    // and the progress as they are.
    if (master == report) {
        ++progress.records;
        report->setRecordCount(progress.records);
        report->setRecordNumber(progress.records);
    }
    // Aggregates take the record in before anything shows them, so that a running total on
    // the detail band includes its own record.
    report->recordPrinted(master, &faults, recordTakers);
    for (TQRSubDetail *s : subDetailsOf(master, true))
        printSubDetail(s);
    printBand(detailBand, BandSpan::Column);
    for (TQRSubDetail *s : subDetailsOf(master, false))
        printSubDetail(s);
    if (master == report)
        reportProgress(false);
}

// The records of `dataSet` for `master` (the report or a sub-detail band), with the groups
// of that master around them. A group footer prints while the last record of its group is
// still the current one.
void FillRun::Private::printRecords(Component *master, TDataSet *dataSet, TQRCustomBand *detailBand)
{
    const QList<TQRGroup *> masterGroups = groupsOf(master);
    if (!dataSet) {
        // No dataset: the report asks OnNeedData for each record; without a handler the
        // detail prints once, as a form.
        const bool asks = master == report && bool(report->OnNeedData.handler());
        bool more = true;
        if (asks)
            report->OnNeedData(report, more);
        if (!more)
            return;
        openGroupHeaders(masterGroups, 0);
        do {
            printRecord(master, detailBand);
            more = false;
            if (asks && !cancelled)
                report->OnNeedData(report, more);
        } while (more && !cancelled);
        closeGroupFooters(masterGroups, 0);
        return;
    }
    if (!openDataSet(dataSet) || atEnd(dataSet)) {
        explain(detailBand, QStringLiteral("not printed: its dataset %1 has no records").arg(dataSet->name()));
        return;
    }

    // Holds the group values of the record just printed, in the order of masterGroups, for
    // comparison with the next record.
    QStringList values;
    for (TQRGroup *g : masterGroups)
        values << groupValue(g);
    openGroupHeaders(masterGroups, 0);
    try {
        while (!cancelled) {
            printRecord(master, detailBand);
            if (cancelled)
                break;
            dataSet->next();
            if (dataSet->eof())
                break;
            int changed = -1;
            QStringList next;
            for (int i = 0; i < masterGroups.size(); ++i) {
                // Gathered for all groups even after a change is found, because the full list
                // replaces `values` below. Only the outermost change matters: going from (A, X) to
                // (B, X) gives changed = 0, so the inner group closes and reopens although its own
                // value is the same.
                next << groupValue(masterGroups[i]);
                if (changed < 0 && next[i] != values[i])
                    changed = i;
            }
            if (changed >= 0) {
                // Steps back so that the footers see the last record of the ending group, then
                // forward again before the new headers print. The dataset therefore has to be able
                // to move backwards.
                dataSet->prior();
                closeGroupFooters(masterGroups, changed);
                dataSet->next();
                openGroupHeaders(masterGroups, changed);
                values = next;
            }
        }
    } catch (const std::exception &e) {
        // A dataset that fails while moving ends its records here; what printed stays,
        // and the run says why it is short.
        noteInterruption(reasonOf(e));
        faults.add(FaultSeverity::Error, QStringLiteral("The records ended early: %1").arg(reasonOf(e)), QString(),
                   QString(), dataSet->name(), currentRecord());
    }
    // Reached after the last record, a cancellation or a caught error alike, so no group of this
    // master stays in openGroups.
    closeGroupFooters(masterGroups, 0);
}

void FillRun::Private::noteInterruption(const QString &reason)
{
    // A stop the user asked for is not an interruption; the first error is the one to tell.
    if (!cancelled && interruption.isEmpty())
        interruption = reason.isEmpty() ? QStringLiteral("an unknown error") : reason;
}

void FillRun::Private::printSubDetail(TQRSubDetail *sub)
{
    if (cancelled || !sub->enabled())
        return;
    TDataSet *dataSet = sub->dataSet();
    if (!dataSet)
        faults.add(FaultSeverity::Error, QStringLiteral("The sub-detail band has no dataset"), sub->name());
    // The order of the tests matters: openDataSet returns false for null, so atEnd is not called
    // without a dataset.
    const bool empty = !openDataSet(dataSet) || atEnd(dataSet);
    if (empty && !sub->printIfEmpty()) {
        explain(sub, dataSet ? QStringLiteral("not printed: its dataset %1 has no records and PrintIfEmpty is off")
                                   .arg(dataSet->name())
                             : QStringLiteral("not printed: it has no dataset"));
        return;
    }
    printBand(sub->headerBand(), BandSpan::Column);
    // The band is both master and detail here, so groups and sub-details that name it as their
    // master print around its records. The check also keeps a null dataset out of printRecords,
    // which would print the band once as a form.
    if (!empty)
        printRecords(sub, dataSet, sub);
    printBand(sub->footerBand(), BandSpan::Column);
}
