/*
 * Opens, lays out and closes the pages of a run. startPage resets the page and the flow position
 * y, then places the header, title, column header and repeated group headers; the flow of bands
 * continues from that y until newColumn or newPage moves it on, and endPage adds the footer,
 * overlay and frame before handing the page to the page model. Bands with a set place go through
 * placeBand, which cuts them at a limit and never starts a page itself, so startPage can call it
 * without recursing.
 */
#include "fillstate.h"

#include "engine/bands.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"
#include "printcontext.h"

#include "core/frame.h"

// Copies the page setup once into the run's fields. The margins, columns and columnSpace must be
// set before columnWidth, which is derived from them through contentWidth().
void FillRun::Private::readPageGeometry()
{
    const TQRPage *p = report->page();
    paper = p->designPaperSize();
    leftMargin = p->designLeftMargin();
    rightMargin = p->designRightMargin();
    topMargin = p->designTopMargin();
    bottomMargin = p->designBottomMargin();
    columns = qMax(1, p->columns());
    columnSpace = qMax(0.0, p->designColumnSpace());
    // A content width of 700 with three columns and a space of 20 gives (700 - 40) / 3 = 220. The
    // lower bound of 1 keeps a width positive when the spaces use up the whole page.
    columnWidth = qMax(1.0, (contentWidth() - (columns - 1) * columnSpace) / columns);
}

double FillRun::Private::contentWidth() const
{
    return qMax(1.0, paper.width() - leftMargin - rightMargin);
}

double FillRun::Private::bandLeft(BandSpan span) const
{
    // The column index counts from 0: with a column width of 220 and a space of 20, the second
    // column starts 240 to the right of the left margin.
    return span == BandSpan::Page ? leftMargin : leftMargin + column * (columnWidth + columnSpace);
}

double FillRun::Private::bandWidth(BandSpan span) const
{
    return span == BandSpan::Page ? contentWidth() : columnWidth;
}

double FillRun::Private::flowLimit() const
{
    // The page footer's space is kept on every page: whether a page is the last one is
    // known only after it is full.
    const double footer = pageFooter && pageFooter->enabled() ? pageFooter->designRect().height() : 0;
    return paper.height() - bottomMargin - footer;
}

void FillRun::Private::ensurePage()
{
    if (!pageOpen)
        startPage();
}

// The page, y and column must be reset before the first placeBand call, because emitBand appends
// to page.items and the bands are stacked from y.
void FillRun::Private::startPage()
{
    ++pageNumber;
    report->setPageNumber(pageNumber);
    page = PrintedPage();
    page.size = QSizeF(PageUnits::fromDesignPixels(paper.width()), PageUnits::fromDesignPixels(paper.height()));
    pageOpen = true;
    column = 0;
    y = topMargin;
    // The headers placed below do not set this flag. printBand moves a band on only when the flag
    // is set, so a band too tall for a fresh page prints there instead of starting pages without
    // end.
    bandsInColumn = false;
    report->setCurrentY(y);
    report->OnStartPage(report);

    const double limit = flowLimit();
    if (pageHeader && (pageNumber > 1 || report->options().testFlag(QR::FirstPageHeader)))
        y += placeBand(pageHeader, leftMargin, y, contentWidth(), limit);
    if (!titlePrinted && title) {
        // Set whether or not the title then decides to print, so a title that declines on the
        // first page is not asked again on the next.
        titlePrinted = true;
        y += placeBand(title, leftMargin, y, contentWidth(), limit);
    }
    // Further columns on this page start here, below the page header and title but above the
    // column header, which newColumn places again for each of them.
    columnTop = y;
    if (columnHeader)
        y += placeBand(columnHeader, bandLeft(BandSpan::Column), y, columnWidth, limit);
    report->setCurrentY(y);

    // Groups running on from the previous page repeat their headers when they ask to.
    for (TQRGroup *g : std::as_const(openGroups))
        if (g->reprintOnNewPage())
            y += placeBand(g, bandLeft(BandSpan::Column), y, columnWidth, limit);
    report->setCurrentY(y);
}

// Does nothing when no page is open. Otherwise it finishes the page in a fixed order: footer,
// overlay, frame, OnEndPage, append.
void FillRun::Private::endPage(bool lastPage)
{
    if (!pageOpen)
        return;
    const double paperBottom = paper.height() - bottomMargin;
    if (pageFooter && lastPage && !report->options().testFlag(QR::LastPageFooter))
        explain(pageFooter, QStringLiteral("not printed on the last page: the report's LastPageFooter option is off"));
    if (pageFooter && (!lastPage || report->options().testFlag(QR::LastPageFooter))) {
        // Measured first so that a stretching footer still ends at the bottom margin.
        QHash<TQRPrintable *, QString> texts;
        const qsizetype noted = trace ? trace->decisions().size() : 0;
        if (pageFooter->decideToPrint()) {
            const double h = bandHeight(pageFooter, contentWidth(), texts);
            // The top is counted back from the bottom margin: with paperBottom at 1000 and a
            // measured height of 60, the footer starts at 940. That is why the height has to be
            // known before the band is emitted.
            emitBand(pageFooter, leftMargin, paperBottom - h, contentWidth(), h, paperBottom, texts);
            if (trace)
                explain(pageFooter, QStringLiteral("printed on page %1").arg(pageNumber),
                        QRectF(PageUnits::fromDesignPixels(leftMargin), PageUnits::fromDesignPixels(paperBottom - h),
                               PageUnits::fromDesignPixels(contentWidth()), PageUnits::fromDesignPixels(h)));
            pageFooter->AfterPrint(pageFooter, true);
        } else {
            if (trace && trace->decisions().size() == noted)
                explain(pageFooter, notPrintedReason(pageFooter));
            pageFooter->AfterPrint(pageFooter, false);
        }
    }
    if (overlay)
        placeBand(overlay, leftMargin, topMargin, contentWidth(), paperBottom);
    // The report's frame runs round the printable area of every page, over the bands.
    if (const TQRFrame *frame = report->frame(); frame && frame->anySide()) {
        const QRectF area(leftMargin, topMargin, contentWidth(), paperBottom - topMargin);
        page.items.append(DrawItem::makeFrame(QRectF(PageUnits::fromDesignPixels(area.left()),
                                                     PageUnits::fromDesignPixels(area.top()),
                                                     PageUnits::fromDesignPixels(area.width()),
                                                     PageUnits::fromDesignPixels(area.height())),
                                              frameSidesOf(frame), framePenOf(frame)));
    }
    report->OnEndPage(report);
    pages->appendPage(page);
    page = PrintedPage();
    pageOpen = false;
    ++progress.pages;
    // Forced, so the progress handler hears of each finished page and can cancel the run here.
    reportProgress(true);
}

void FillRun::Private::newColumn()
{
    if (column + 1 >= columns) {
        newPage();
        return;
    }
    ++column;
    y = columnTop;
    bandsInColumn = false;
    if (columnHeader)
        y += placeBand(columnHeader, bandLeft(BandSpan::Column), y, columnWidth, flowLimit());
    report->setCurrentY(y);
}

void FillRun::Private::newPage()
{
    endPage(false);
    startPage();
}

// Returns the height used, children included, and leaves y alone: the caller adds the result when
// the band belongs to the stack. A band that does not print returns 0, and its child is not tried.
double FillRun::Private::placeBand(TQRCustomBand *band, double x, double top, double width, double clipBottom)
{
    if (!band || cancelled)
        return 0;
    // If the count of decisions is unchanged after decideToPrint, nothing has given a reason yet,
    // and the general one is noted.
    const qsizetype noted = trace ? trace->decisions().size() : 0;
    if (!band->decideToPrint()) {
        if (trace && trace->decisions().size() == noted)
            explain(band, notPrintedReason(band));
        band->AfterPrint(band, false);
        return 0;
    }
    QHash<TQRPrintable *, QString> texts;
    const double h = bandHeight(band, width, texts);
    emitBand(band, x, top, width, h, clipBottom, texts);
    if (trace)
        explain(band, QStringLiteral("printed on page %1").arg(pageNumber),
                QRectF(PageUnits::fromDesignPixels(x), PageUnits::fromDesignPixels(top), PageUnits::fromDesignPixels(width),
                       PageUnits::fromDesignPixels(qMin(h, qMax(0.0, clipBottom - top)))));
    band->AfterPrint(band, true);
    // Only the visible part counts. With top 980, clipBottom 1000 and a height of 50, this is 20,
    // and a child would start at 1000 with no room left.
    double total = qMin(h, qMax(0.0, clipBottom - top));
    // A child of a band outside the flow follows it directly.
    if (TQRCustomBand *child = band->childBand(); child && child != band)
        total += placeBand(child, x, top + total, width, clipBottom);
    return total;
}
