#include "builtinrenderers.h"

#include "engine/expr.h"
#include "engine/labels.h"
#include "engine/page/referencemetrics.h"

#include "core/colors.h"
#include "core/frame.h"
#include "platform/rtf/rtf.h"

#include <QStringList>

namespace {
TextAlign textAlignOf(Vcl::TAlignment a)
{
    switch (a) {
    case Vcl::taRightJustify: return TextAlign::Right;
    case Vcl::taCenter: return TextAlign::Center;
    case Vcl::taLeftJustify: break;
    }
    return TextAlign::Left;
}

// Lays `text` out as the label's properties say and prints it.
// - AutoSize: the box takes the width of the longest line (lines break only at hard
//   breaks), growing away from the aligned edge.
// - otherwise WordWrap breaks lines at the box width.
// - AutoStretch: the box grows down to show every line (and the band with it); without it
//   lines below the box are clipped.
void renderLabelText(TQRCustomLabel *label, const QString &fullText, PrintContext &ctx)
{
    // Printing a text takes the page writer time that grows faster than its length: one
    // beyond the limit of rich texts prints why instead.
    const QString text = fullText.size() > Rtf::kMaxCharacters
        ? QStringLiteral("Text not printed: the text has more than %1 characters.").arg(Rtf::kMaxCharacters)
        : fullText;
    QRectF box = label->designRect();
    if (!ctx.finalPass && !label->autoStretch()) {
        ctx.needBottom(box.bottom());
        return;
    }
    const FontSpec font = fontSpecOf(label->font());
    const bool autoSize = label->autoSize();
    const QStringList lines = ReferenceMetrics::layoutLines(font, text, PageUnits::fromDesignPixels(box.width()),
                                                            label->wordWrap() && !autoSize);
    double widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, ReferenceMetrics::textWidth(font, line));
    if (autoSize) {
        const double width = PageUnits::toDesignPixels(widest);
        if (label->alignment() == Vcl::taRightJustify)
            box.setLeft(box.right() - width);
        else if (label->alignment() == Vcl::taCenter)
            box = QRectF(box.center().x() - width / 2, box.top(), width, box.height());
        else
            box.setWidth(width);
    }
    const double textHeight = PageUnits::toDesignPixels(ReferenceMetrics::lineHeight(font) * lines.size());
    if (label->autoStretch() && textHeight > box.height())
        box.setHeight(textHeight);
    if (!ctx.finalPass) {
        ctx.needBottom(box.bottom());
        return;
    }
    if (ctx.toPageY(box.top()) >= PageUnits::fromDesignPixels(ctx.clipBottom))
        return;
    // Text that fits its box needs no clipping (which costs every output device).
    const QRectF pageBox = ctx.toPage(box);
    const bool fits = widest <= pageBox.width() + 0.01 && PageUnits::fromDesignPixels(textHeight) <= pageBox.height() + 0.01;
    DrawItem item = DrawItem::makeText(pageBox, lines.join(QLatin1Char('\n')), font, rgbOf(label->font()->color()),
                                       textAlignOf(label->alignment()), !fits);
    item.brush = backgroundOf(label);
    ctx.add(item);
    addPrintableFrame(label, box, ctx);
}

QString sysDataDesignText(const TQRSysData *s)
{
    static const char *const names[] = {"(Time)", "(Date)", "(Date Time)", "(Page #)", "(Report Title)",
                                        "(Detail Count)", "(Detail No)"};
    const int d = int(s->data());
    // The data kind indexes the table directly, so the names must keep the order of that enum; a
    // value outside 0 to 6 adds nothing to the text.
    return s->text() + QLatin1String(d >= 0 && d < 7 ? names[d] : "");
}
} // namespace

BrushSpec backgroundOf(const TQRPrintable *printable)
{
    // White counts as no background, so a white element does not cover what was drawn beneath it.
    if (printable->transparent() || printable->color() == Colors::clWhite || printable->color() == Colors::clNone)
        return BrushSpec();
    return BrushSpec{rgbOf(printable->color()), quint8(Qt::SolidPattern)};
}

void addPrintableFrame(const TQRPrintable *printable, const QRectF &bandRect, const PrintContext &ctx)
{
    const TQRFrame *frame = printable->frame();
    if (!frame || !frame->anySide())
        return;
    ctx.add(DrawItem::makeFrame(ctx.toPage(bandRect), frameSidesOf(frame), framePenOf(frame)));
}

void registerTextRenderers()
{
    registerBuiltInRenderer(TQRLabel::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *label = static_cast<TQRLabel *>(p);
        renderLabelText(label, ctx.printText(p, [label] { return label->caption(); }), ctx);
    });
    registerBuiltInRenderer(TQRDBText::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *field = static_cast<TQRDBText *>(p);
        // At design time a data field shows its caption (the field's label), or its name.
        const QString text = ctx.printText(p, [field, &ctx] {
            if (ctx.designMode)
                return field->caption().isEmpty() ? field->dataField() : field->caption();
            if (QString why = field->missingFieldReason(); !why.isEmpty())
                ctx.fault(field, FaultSeverity::Error, why, field->dataSet() ? field->dataSet()->name() : QString());
            return field->fieldText();
        });
        renderLabelText(field, text, ctx);
    });
    registerBuiltInRenderer(TQRSysData::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *sys = static_cast<TQRSysData *>(p);
        const QString text = ctx.printText(p, [sys, &ctx] {
            return ctx.designMode ? sysDataDesignText(sys) : sys->valueText(ctx.now);
        });
        renderLabelText(sys, text, ctx);
    });
    registerBuiltInRenderer(TQRMemo::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *memo = static_cast<TQRMemo *>(p);
        const QString text = ctx.printText(p, [memo] {
            return memo->lines() ? memo->lines()->lines().join(QLatin1Char('\n')) : QString();
        });
        renderLabelText(memo, text, ctx);
    });
    registerBuiltInRenderer(TQRExpr::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *expr = static_cast<TQRExpr *>(p);
        const QString text = ctx.printText(p, [expr, &ctx] {
            if (ctx.designMode)
                return expr->expression();
            const TQREvResult result = expr->value();
            if (result.isError())
                ctx.fault(expr, FaultSeverity::Error, QStringLiteral("The expression gave an error: %1").arg(result.strResult));
            return expr->textOf(result);
        });
        renderLabelText(expr, text, ctx);
        if (ctx.finalPass && !ctx.designMode && expr->resetAfterPrint())
            expr->reset();
    });
}
