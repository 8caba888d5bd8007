/*
 * Produces drawing items for a single element or a band through the print renderers, then paints
 * them at a zoom. Each item function makes a design-mode context that collects into its own list,
 * and the paint functions pass that list to one shared painting step. Lists are built afresh on
 * each call, and a null element or band gives an empty one.
 */
#include "designdrawing.h"

#include "printcontext.h"

#include "engine/bands.h"
#include "engine/page/pagepainter.h"
#include "engine/printable.h"

#include "core/frame.h"

#include <QPainter>

namespace DesignDrawing {
namespace {
// The context keeps a pointer to `items`, so the list must outlive it. The fixed date and time
// keep the drawing the same from one day to the next.
PrintContext designContext(QList<DrawItem> &items)
{
    PrintContext ctx;
    ctx.designMode = true;
    ctx.finalPass = true;
    ctx.items = &items;
    ctx.now = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    return ctx;
}

void paintItems(QPainter &painter, const QList<DrawItem> &items, int zoom)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // 150 percent gives a factor of 1.5; zero and negative zooms are raised to 1 percent so that
    // the scale stays positive.
    PagePainter::scaleToPoints(painter, qMax(1, zoom) / 100.0);
    for (const DrawItem &d : items)
        PagePainter::paintItem(painter, d);
    painter.restore();
}
} // namespace

QList<DrawItem> printableItems(TQRPrintable *printable)
{
    QList<DrawItem> items;
    if (!printable)
        return items;
    PrintContext ctx = designContext(items);
    // Cancels the element's place in its band: one at (54, 6) gets the origin (-54, -6) and lands
    // at (0, 0).
    ctx.bandOrigin = -printable->designRect().topLeft();
    renderPrintable(printable, ctx);
    return items;
}

QList<DrawItem> bandItems(TQRCustomBand *band, double bandWidth)
{
    QList<DrawItem> items;
    if (!band)
        return items;
    PrintContext ctx = designContext(items);
    ctx.bandWidth = bandWidth;
    ctx.bandHeight = band->designRect().height();
    const QRectF bandRect(0, 0, bandWidth, ctx.bandHeight);
    // Items paint in list order, so the colour comes first, then the printables, and the frame
    // last on top. White needs no rectangle on white paper.
    if (band->color() != Colors::clWhite && band->color() != Colors::clNone)
        ctx.add(DrawItem::makeRectangle(ctx.toPage(bandRect), PenSpec{0, 0, Qt::NoPen},
                                        BrushSpec{rgbOf(band->color()), quint8(Qt::SolidPattern)}));
    for (TQRPrintable *p : band->printables())
        renderPrintable(p, ctx);
    if (band->frame() && band->frame()->anySide())
        ctx.add(DrawItem::makeFrame(ctx.toPage(bandRect), frameSidesOf(band->frame()), framePenOf(band->frame())));
    return items;
}

QList<DrawItem> printablesItems(TQRCustomBand *band)
{
    QList<DrawItem> items;
    if (!band)
        return items;
    PrintContext ctx = designContext(items);
    ctx.bandHeight = band->designRect().height();
    for (TQRPrintable *p : band->printables())
        renderPrintable(p, ctx);
    return items;
}

void paintPrintables(QPainter &painter, TQRCustomBand *band, int zoom)
{
    paintItems(painter, printablesItems(band), zoom);
}

void paintPrintable(QPainter &painter, TQRPrintable *printable, int zoom)
{
    paintItems(painter, printableItems(printable), zoom);
}

void paintBand(QPainter &painter, TQRCustomBand *band, double bandWidth, int zoom)
{
    paintItems(painter, bandItems(band, bandWidth), zoom);
}
} // namespace DesignDrawing
