/*
 * Prints chart elements through a registered renderer: passes before the final one only claim
 * height, and the final pass turns the chart's data into draw items.
 */
#include "chartprint.h"

#include "chartelement.h"
#include "elementprinting.h"

#include "engine/fill/builtinrenderers.h"
#include "engine/fill/printcontext.h"

namespace {
void printChart(TVARazeraChart *chart, PrintContext &ctx)
{
    const QRectF box = chart->designRect();
    // Returning here keeps earlier passes from reading chart data, reporting faults or calling
    // printed().
    if (!ctx.finalPass) {
        ctx.needBottom(box.bottom());
        return;
    }
    const QRectF page = ctx.toPage(box);
    const BrushSpec background = backgroundOf(chart);
    if (background.style != Qt::NoBrush)
        ctx.add(DrawItem::makeRectangle(page, PenSpec{0, 0, quint8(Qt::NoPen)}, background));
    QString error;
    // Design mode leaves error empty, so only real data can raise a fault; layout still runs after
    // one.
    const Charts::ChartData data = ctx.designMode ? chart->designData() : chart->chartData(&error);
    if (!error.isEmpty())
        ctx.fault(chart, FaultSeverity::Error, error);
    Charts::ChartLook look = chart->look();
    look.font = fontSpecOf(chart->font());
    for (const DrawItem &item : Charts::layoutChart(chart->chartKind(), data, page, look))
        ctx.add(item);
    addPrintableFrame(chart, box, ctx);
    if (!ctx.designMode)
        chart->printed();
}
} // namespace

void registerChartRenderer()
{
    registerPrintableRenderer(TVARazeraChart::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        // The cast relies on this renderer being registered under TVARazeraChart's meta-object.
        auto *chart = static_cast<TVARazeraChart *>(p);
        printAnchored(p, *chart, ctx, [&](PrintContext &local) { printChart(chart, local); });
    });
}
