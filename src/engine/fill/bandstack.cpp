/*
 * Works out where each band of a report belongs and moves the bands there. layout() sorts the
 * bands by their present top, lets Stacker collect them in print order with the width each one
 * spans, and then assigns rectangles downwards from the top margin. apply() writes back the
 * rectangles that differ. The present tops decide the order among bands of one kind, so dragging a
 * band past another of its kind swaps them at the next layout.
 */
#include "bandstack.h"

#include "printcontext.h"

#include "engine/bands.h"
#include "engine/page/referencemetrics.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

enum class Span { Page, Column };

struct Stacker {
    const TQuickRep *report;
    QList<TQRCustomBand *> bands;   // top to bottom as they lie now
    QSet<const TQRCustomBand *> placed;
    QList<std::pair<TQRCustomBand *, Span>> order;

    // Null, already placed and foreign bands are ignored, so callers can pass a missing header or
    // footer and offer a band twice. The band is marked as placed before the recursion, which also
    // ends a ring of child bands.
    void add(TQRCustomBand *band, Span span)
    {
        if (!band || placed.contains(band) || !bands.contains(band))
            return;
        placed.insert(band);
        order.append({band, span});
        // Children follow their parent, each chain in the order it lies.
        for (TQRCustomBand *b : std::as_const(bands))
            if (auto *child = qobject_cast<TQRChildBand *>(b); child && child->parentBand() == band)
                add(child, span);
    }

    template <typename Pred>
    void addAll(Span span, Pred pred)
    {
        // `placed` is tested on each turn because add() may have placed later bands of the list as
        // children.
        for (TQRCustomBand *b : std::as_const(bands))
            if (!placed.contains(b) && pred(b))
                add(b, span);
    }
};

bool isPlain(const TQRCustomBand *b, QR::TQRBandType type)
{
    // Children, groups and sub-details have their own steps in layout(), so they are kept out here
    // even if their band type matches.
    return !qobject_cast<const TQRChildBand *>(b) && !qobject_cast<const TQRGroup *>(b) &&
           !qobject_cast<const TQRSubDetail *>(b) && b->bandType() == type;
}

} // namespace

QList<BandStack::Place> BandStack::layout(const TQuickRep *report)
{
    QList<Place> places;
    if (!report)
        return places;
    Stacker s{report, report->bands(), {}, {}};
    std::stable_sort(s.bands.begin(), s.bands.end(), [](const TQRCustomBand *a, const TQRCustomBand *b) {
        return a->designRect().top() < b->designRect().top();
    });

    QList<TQRGroup *> groups;
    QList<TQRSubDetail *> subDetails;
    QSet<const TQRCustomBand *> attached;
    for (TQRCustomBand *b : std::as_const(s.bands)) {
        if (auto *g = qobject_cast<TQRGroup *>(b)) {
            groups << g;
            // A group without a footer adds a null, which matches no band in the list.
            attached.insert(g->footerBand());
        } else if (auto *sub = qobject_cast<TQRSubDetail *>(b)) {
            subDetails << sub;
            attached.insert(sub->headerBand());
            attached.insert(sub->footerBand());
        }
    }
    // A band that is a group's footer or a sub-detail's header or footer is placed with
    // its owner, whatever its type.
    const auto plain = [&](QR::TQRBandType type) {
        return [&attached, type](const TQRCustomBand *b) { return !attached.contains(b) && isPlain(b, type); };
    };
    const auto addSubDetail = [&s](TQRSubDetail *sub) {
        s.add(sub->headerBand(), Span::Column);
        s.add(sub, Span::Column);
        s.add(sub->footerBand(), Span::Column);
    };

    s.addAll(Span::Page, plain(QR::rbPageHeader));
    s.addAll(Span::Page, plain(QR::rbTitle));
    s.addAll(Span::Column, plain(QR::rbColumnHeader));
    for (TQRGroup *g : std::as_const(groups))
        s.add(g, Span::Column);
    for (TQRSubDetail *sub : std::as_const(subDetails))
        if (sub->printBefore())
            addSubDetail(sub);
    s.addAll(Span::Column, plain(QR::rbDetail));
    // This goes over all the sub-details again; those placed before the detail are skipped by
    // add().
    for (TQRSubDetail *sub : std::as_const(subDetails))
        addSubDetail(sub);
    // Groups A and B from the top have their headers in the order A, B, so the footers go B, A to
    // close the inner group first.
    for (auto it = groups.crbegin(); it != groups.crend(); ++it)
        s.add((*it)->footerBand(), Span::Column);
    s.addAll(Span::Column, plain(QR::rbGroupFooter));
    s.addAll(Span::Page, plain(QR::rbSummary));
    s.addAll(Span::Page, plain(QR::rbPageFooter));
    s.addAll(Span::Page, plain(QR::rbOverlay));
    // Accepts whatever is left, so no band of the report ends up without a place.
    s.addAll(Span::Page, [](const TQRCustomBand *) { return true; });

    const TQRPage *page = report->page();
    const double left = page->designLeftMargin();
    // At least one pixel, so that margins wider than the paper cannot give a band a zero or
    // negative width.
    const double pageWidth = std::max(1.0, page->designContentWidth());
    const double columnWidth = page->columns() > 1 ? std::max(1.0, page->designColumnWidth()) : pageWidth;
    double y = page->designTopMargin();
    // Bands touch without gaps: with a top margin of 40 and heights of 30 and 20, they start at 40
    // and 70, and a third would start at 90.
    for (const auto &[band, span] : std::as_const(s.order)) {
        const double height = band->designRect().height();
        places.append({band, QRectF(left, y, span == Span::Page ? pageWidth : columnWidth, height)});
        y += height;
    }
    return places;
}

bool BandStack::apply(TQuickRep *report)
{
    const QList<Place> places = layout(report);
    bool moved = false;
    // Looks for a difference first, so that no update batch is opened when every band already lies
    // in its place.
    for (const Place &p : places)
        if (p.band->designRect() != p.rect)
            moved = true;
    if (!moved)
        return false;
    ModelUpdateBatch batch(report);
    for (const Place &p : places)
        if (p.band->designRect() != p.rect)
            p.band->setDesignRect(p.rect);
    return true;
}

double BandStack::newBandHeight(const TQuickRep *report)
{
    const FontSpec font = fontSpecOf(report ? report->font() : nullptr);
    // Without a font family the line counts as 16 pixels, which gives a height of 20. A measured
    // line of 14.2 is rounded up to 15 and gives 19.
    const double line = font.family.isEmpty() ? 16.0 : PageUnits::toDesignPixels(ReferenceMetrics::lineHeight(font));
    // Room for the line plus two pixels above and below, as an element placed at Top 2 needs.
    return std::ceil(line) + 4;
}
