#pragma once

#include "printedrow.h"
#include "engine/page/pageoutline.h"
#include "engine/reportfault.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

class FillTrace;
class PageModel;
class TQuickRep;

// How far a fill has come; handed to the progress handler after every page and every few
// records.
struct FillProgress {
    int pages = 0;           // pages finished
    int records = 0;         // detail records printed
    int totalRecords = -1;   // of the report's dataset; -1 when unknown
};

// One fill of a report: walks its dataset and bands and appends the printed pages to a page
// model. Bands print as banded reports do:
// - the title once, at the top of the first page (below the page header);
// - the page header at the top of every page (not the first without Options' first-page
//   header), the page footer at the bottom of every page (not the last without the
//   last-page footer option), the column header below them on every page;
// - the detail band once per record of the report's dataset (once when the report has no
//   dataset and no OnNeedData handler; with a handler, as long as it says more data
//   follows), groups around it on every change of their expression with their footers,
//   sub-details over their own datasets per record of their master, each with its header
//   and footer (also for an empty dataset with PrintIfEmpty);
// - child bands right after their parent band whenever it prints; the summary at the end;
//   the overlay on every page, over the other bands;
// - detail, group and sub-detail bands flow down the page's columns;
// - a band moves whole to the next column or page when it does not fit (together with the
//   chain of its LinkBand); one taller than a whole page prints cut at the page footer,
//   so a fill always ends;
// - ForceNewPage and ForceNewColumn start a new page or column first (unless the band would
//   already be the first on it); AlignToBottom puts the band at the bottom of the space
//   above the page footer; NewPage from an event starts a new page before the next band;
// - printables that stretch grow their band; the band's expansion is set while it prints.
class FillRun
{
public:
    enum class Outcome {
        Finished,
        Cancelled,     // by cancel() or the progress handler; the pages so far remain
        Refused,       // the report's BeforePrint said no; no pages
        NothingToPrint // no records and the report's PrintIfEmpty is off; no pages
    };

    explicit FillRun(TQuickRep *report);
    ~FillRun();
    FillRun(const FillRun &) = delete;
    FillRun &operator=(const FillRun &) = delete;

    // The time that time and date printables show; the current time when not set.
    void setClock(const QDateTime &now);
    // Called after every page and every 50 records; returning false cancels the run.
    void setProgressHandler(std::function<bool(const FillProgress &)> handler);
    // Receives one row per printed band, with its elements' typed values, beside the pages.
    void setRowHandler(PrintedRowHandler handler);
    // Stops a running fill at the next band (safe to call from a progress handler or from an
    // event the handler lets through).
    void cancel();
    bool cancelled() const;

    // Keeps the decisions of the next run in `trace` (owned by the caller, which keeps it
    // alive until run returns); no trace (null) is the default and costs nothing.
    void setTrace(FillTrace *trace);

    Outcome run(PageModel &pages);
    FillProgress progress() const;
    // Why the records of a detail or sub-detail list ended early (a dataset that failed
    // while moving, or an event that raised), in the error's own words; empty when none
    // did. The pages printed so far remain, so the run is not complete though it finished.
    QString interruption() const;
    // Every fault the run met, with its place: a dataset that did not open (it printed as
    // an empty one), records that broke off, an aggregate that could not take a record in,
    // an expression or data field that printed an error or nothing. Filled as the run goes.
    const FaultList &faults() const;
    // The group headers as they printed, outermost level 0: the preview's outline and a
    // PDF's bookmarks. Grows as the run goes (readable from another thread).
    const PageOutline &outline() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
