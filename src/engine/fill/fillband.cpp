#include "fillstate.h"

#include "bandrow.h"
#include "fixedheight.h"
#include "printcontext.h"

#include "engine/bands.h"
#include "engine/printable.h"
#include "engine/quickrep.h"

#include "core/frame.h"

namespace {
QList<TQRPrintable *> enabledPrintables(const TQRCustomBand *band)
{
    QList<TQRPrintable *> list;
    for (TQRPrintable *p : band->printables())
        if (p->enabled())
            list << p;
    return list;
}
} // namespace

double FillRun::Private::measureBand(TQRCustomBand *band, double width, QHash<TQRPrintable *, QString> &texts)
{
    const double designHeight = band->designRect().height();
    PrintContext ctx;
    ctx.report = report;
    ctx.bandWidth = width;
    ctx.bandHeight = designHeight;
    ctx.now = now;
    ctx.printedTexts = &texts;
    if (rowHandler) {
        if (texts.isEmpty())
            rawTexts.clear();
        ctx.rawTexts = &rawTexts;
    }
    ctx.faults = &faults;
    band->setExpansion(0);
    for (TQRPrintable *p : enabledPrintables(band))
        renderPrintable(p, ctx);
    const double expansion = qMax(0.0, ctx.neededBottom - designHeight);
    band->setExpansion(expansion);
    return designHeight + expansion;
}

bool FillRun::Private::fixedBandHeight(TQRCustomBand *band, double &height)
{
    // The printed rows take the band's texts as the measuring pass made them, before the
    // band prints (a footer's sum is reset by its printing): a run that hands on rows
    // measures every band.
    if (rowHandler)
        return false;
    const QList<TQRPrintable *> printables = enabledPrintables(band);
    for (const TQRPrintable *p : printables)
        if (!hasFixedHeight(p))
            return false;
    // What each would ask for in the measuring pass: its own box.
    const double designHeight = band->designRect().height();
    double neededBottom = 0;
    for (const TQRPrintable *p : printables)
        neededBottom = qMax(neededBottom, p->designRect().bottom());
    const double expansion = qMax(0.0, neededBottom - designHeight);
    band->setExpansion(expansion);
    height = designHeight + expansion;
    return true;
}

double FillRun::Private::bandHeight(TQRCustomBand *band, double width, QHash<TQRPrintable *, QString> &texts)
{
    double h = 0;
    return fixedBandHeight(band, h) ? h : measureBand(band, width, texts);
}

void FillRun::Private::emitBand(TQRCustomBand *band, double x, double top, double width, double height,
                                double clipBottom, QHash<TQRPrintable *, QString> &texts)
{
    PrintContext ctx;
    ctx.report = report;
    ctx.bandOrigin = QPointF(x, top);
    ctx.bandWidth = width;
    ctx.bandHeight = height;
    ctx.expansion = band->expansion();
    ctx.clipBottom = clipBottom;
    ctx.finalPass = true;
    ctx.now = now;
    ctx.items = &page.items;
    ctx.printedTexts = &texts;
    ctx.faults = &faults;
    report->setFinalPass(true);
    if (rowHandler)
        rowHandler(bandRow(band, pageNumber, texts, rawTexts));

    const QRectF bandRect(0, 0, width, qMin(height, qMax(0.0, clipBottom - top)));
    if (band->color() != Colors::clWhite && band->color() != Colors::clNone)
        ctx.add(DrawItem::makeRectangle(ctx.toPage(bandRect), PenSpec{0, 0, Qt::NoPen},
                                        BrushSpec{rgbOf(band->color()), quint8(Qt::SolidPattern)}));
    for (TQRPrintable *p : enabledPrintables(band))
        renderPrintable(p, ctx);
    if (band->frame() && band->frame()->anySide())
        ctx.add(DrawItem::makeFrame(ctx.toPage(bandRect), frameSidesOf(band->frame()), framePenOf(band->frame())));
    band->setExpansion(0);
}

// Space to keep free for the chain of linked bands, at their design heights since they are not
// measured yet. The list of bands seen ends the walk when links form a loop.
double FillRun::Private::linkedHeight(TQRCustomBand *band) const
{
    double h = 0;
    QList<const TQRCustomBand *> seen{band};
    for (TQRCustomBand *b = band->linkBand(); b && !seen.contains(b); b = b->linkBand()) {
        seen << b;
        h += b->designRect().height();
    }
    return h;
}

bool FillRun::Private::printBand(TQRCustomBand *band, BandSpan span)
{
    if (!band || cancelled)
        return false;
    ensurePage();
    const qsizetype noted = trace ? trace->decisions().size() : 0;
    if (!band->decideToPrint()) {
        // The print rules say why when they know; a plain handler's no is told here.
        if (trace && trace->decisions().size() == noted)
            explain(band, notPrintedReason(band));
        band->AfterPrint(band, false);
        return false;
    }
    if (report->takeNewPageRequest()) {
        explain(band, QStringLiteral("starts a new page: an event asked for one"));
        newPage();
    }
    if (band->forceNewPage() && bandsInColumn) {
        explain(band, QStringLiteral("starts a new page: ForceNewPage is on"));
        newPage();
    } else if (band->forceNewColumn() && bandsInColumn) {
        explain(band, QStringLiteral("starts a new column: ForceNewColumn is on"));
        newColumn();
    }

    QHash<TQRPrintable *, QString> texts;
    double h = 0;
    const bool fixed = fixedBandHeight(band, h);
    if (!fixed)
        h = measureBand(band, bandWidth(span), texts);
    if (y + h + linkedHeight(band) > flowLimit() && bandsInColumn) {
        // Moves whole to the next column or page; measured again there, since what it shows
        // (a page number) may have changed. A band measured from its boxes still makes its
        // texts here first, as the measuring pass does, so that the page it leaves sees
        // the same.
        if (fixed)
            measureBand(band, bandWidth(span), texts);
        explain(band, QStringLiteral("did not fit on page %1 (needs %2 pt, %3 pt left): moved to the next %4")
                          .arg(pageNumber)
                          .arg(PageUnits::fromDesignPixels(h + linkedHeight(band)), 0, 'f', 1)
                          .arg(PageUnits::fromDesignPixels(qMax(0.0, flowLimit() - y)), 0, 'f', 1)
                          .arg(span == BandSpan::Page || column + 1 >= columns ? QStringLiteral("page")
                                                                               : QStringLiteral("column")));
        if (span == BandSpan::Page)
            newPage();
        else
            newColumn();
        texts.clear();
        h = bandHeight(band, bandWidth(span), texts);
    }
    const double limit = flowLimit();
    double top = y;
    if (band->alignToBottom())
        top = qMax(y, limit - h);
    // A band taller than the space of a whole page prints cut at the page footer: moving it
    // on would never end.
    lastBandTop = top;
    emitBand(band, bandLeft(span), top, bandWidth(span), h, limit, texts);
    if (trace)
        explain(band, QStringLiteral("printed on page %1").arg(pageNumber),
                QRectF(PageUnits::fromDesignPixels(bandLeft(span)), PageUnits::fromDesignPixels(top),
                       PageUnits::fromDesignPixels(bandWidth(span)), PageUnits::fromDesignPixels(qMin(h, limit - top))));
    y = qMin(top + h, limit);
    bandsInColumn = true;
    report->setCurrentY(y);
    band->AfterPrint(band, true);

    if (TQRCustomBand *child = band->childBand(); child && child != band)
        printBand(child, span);
    return true;
}
