/*
 * Prints labels and expressions at an angle. Both entry points leave early in the measuring pass
 * or when the element starts below the clip edge; otherwise they fetch the text, keep its first
 * line and share one routine that measures it, lays it out in whole design pixels and adds text
 * and frame to the page.
 */
#include "elementprinters.h"

#include "designtextelements.h"
#include "rotatedtext.h"

#include "engine/fill/builtinrenderers.h"
#include "engine/fill/printcontext.h"
#include "engine/page/referencemetrics.h"

#include "core/rounding.h"

namespace {
void printRotated(TQRCustomLabel *label, int degree, const QString &text, PrintContext &ctx)
{
    QRectF box = label->designRect();
    const FontSpec font = fontSpecOf(label->font());
    // Halves round to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12.
    const int textWidth = int(RoundHalfEven(PageUnits::toDesignPixels(ReferenceMetrics::textWidth(font, text))));
    const int textHeight = int(RoundHalfEven(PageUnits::toDesignPixels(ReferenceMetrics::lineHeight(font))));

    RotatedTextInput in;
    in.degree = degree;
    in.textWidth = textWidth;
    in.textHeight = textHeight;
    in.alignment = label->alignment();
    in.printMode = true;
    in.boxWidth = int(RoundHalfEven(box.width()));
    in.boxHeight = int(RoundHalfEven(box.height()));
    const RotatedTextLayout layout = LayoutRotatedText(in, label->autoSize());
    if (label->autoSize()) {
        box.setSize(QSizeF(layout.width, layout.height));
        // Drawing for the designer never changes the model it draws.
        if (!ctx.designMode) {
            // The size found is written back to the element, so after an auto-sized print its
            // design box is that of the rotated text.
            label->setDesignWidth(layout.width);
            label->setDesignHeight(layout.height);
        }
    }

    // Left alignment on purpose: the label's own alignment already went into the layout, whose
    // origin places the text.
    DrawItem item = DrawItem::makeText(ctx.toPage(box), text, font, rgbOf(label->font()->color()),
                                       TextAlign::Left, true);
    item.brush = backgroundOf(label);
    item.angle = qint16(degree);
    item.origin = QPointF(ctx.toPageX(box.left() + layout.originX), ctx.toPageY(box.top() + layout.originY));
    ctx.add(item);
    addPrintableFrame(label, box, ctx);
}

// Rotated text never grows its band: the measuring pass asks for the element's own box.
bool measuring(TQRPrintable *p, PrintContext &ctx)
{
    if (ctx.finalPass)
        return false;
    ctx.needBottom(p->designRect().bottom());
    return true;
}

// A top exactly on the clip edge counts as below it. An expression skipped this way is neither
// evaluated nor reset.
bool belowClip(TQRPrintable *p, const PrintContext &ctx)
{
    return ctx.toPageY(p->designRect().top()) >= PageUnits::fromDesignPixels(ctx.clipBottom);
}
} // namespace

void printRotatedLabel(TVARazeraLabel *label, PrintContext &ctx)
{
    if (measuring(label, ctx) || belowClip(label, ctx))
        return;
    const QString text = ctx.printText(label, [label] { return label->caption(); });
    // Only the first line prints: "Total" remains of a caption with "Total" and "Page" on two
    // lines.
    printRotated(label, label->degree(), text.section(QLatin1Char('\n'), 0, 0), ctx);
}

void printRotatedExpr(TVARazeraExpr *expr, PrintContext &ctx)
{
    if (measuring(expr, ctx) || belowClip(expr, ctx))
        return;
    const QString text = ctx.printText(expr, [expr, &ctx] {
        if (ctx.designMode)
            return expr->expression();
        // Evaluated only in the final pass, as the measuring pass has returned by now; the
        // designer shows the expression's source instead.
        const QString caption = expr->rotatedCaption();
        expr->setCaption(caption);
        return caption;
    });
    printRotated(expr, expr->degree(), text.section(QLatin1Char('\n'), 0, 0), ctx);
    // The reset must follow the printing, so that the value on paper is the one from before it;
    // drawing in the designer leaves the value alone.
    if (!ctx.designMode && expr->resetAfterPrint())
        expr->reset();
}
