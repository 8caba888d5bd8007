/*
 * Prints a barcode element: it obtains the value, encodes it, lays the symbol out and adds the
 * resulting items to the print context. A value that cannot be read and one that cannot be encoded
 * end the same way, as an error in the symbol that is drawn in the element's place and reported as
 * a fault. The registered renderer goes through printAnchored, which hands printBarcode the
 * context to draw in.
 */
#include "barcodeprint.h"

#include "barcodeelement.h"
#include "barcodelayout.h"
#include "elementmessage.h"
#include "elementprinting.h"

#include "engine/fill/builtinrenderers.h"
#include "engine/fill/printcontext.h"

#include "core/font.h"

#include <QCoreApplication>

namespace {
void printBarcode(TVARazeraBarcode *barcode, PrintContext &ctx)
{
    const QRectF box = barcode->designRect();
    // A pass that is not the final one just reports how far down the element reaches.
    if (!ctx.finalPass) {
        ctx.needBottom(box.bottom());
        return;
    }
    QString valueError;
    QString value = ctx.designMode ? barcode->designValue() : barcode->value(&valueError);
    value = ctx.printText(barcode, [&] { return value; });
    const QRectF page = ctx.toPage(box);
    const BrushSpec background = backgroundOf(barcode);
    // Added before the bars so that it lies beneath them.
    if (background.style != Qt::NoBrush)
        ctx.add(DrawItem::makeRectangle(page, PenSpec{0, 0, quint8(Qt::NoPen)}, background));

    BarcodeSymbol symbol;
    if (!valueError.isEmpty())
        symbol.error = QCoreApplication::translate("Barcode", "The barcode's value cannot be read: %1").arg(valueError);
    else
        symbol = encodeBarcode(barcode->barcodeType(), value, barcode->errorLevel());
    if (!symbol.ok()) {
        for (const DrawItem &item : framedMessageItems(page, symbol.error))
            ctx.add(item);
        ctx.fault(barcode, FaultSeverity::Error, symbol.error);
    } else {
        BarcodeLook look;
        look.rotation = barcode->rotation();
        // The property counts thousandths of an inch: 10 gives 0.72 points.
        look.moduleWidth = barcode->moduleWidth() * PageUnits::kPointsPerInch / 1000.0;
        look.barColor = rgbOf(barcode->barColor());
        look.showText = barcode->showText();
        look.font = fontSpecOf(barcode->font());
        look.textColor = rgbOf(barcode->font()->color());
        for (const DrawItem &item : layoutBarcode(symbol, page, look))
            ctx.add(item);
    }
    addPrintableFrame(barcode, box, ctx);
}
} // namespace

void registerBarcodeRenderer()
{
    registerPrintableRenderer(TVARazeraBarcode::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *barcode = static_cast<TVARazeraBarcode *>(p);
        printAnchored(p, *barcode, ctx, [&](PrintContext &local) { printBarcode(barcode, local); });
    });
}
