/*
 * Gives renderers what they share while printing: mapping to page units, texts kept between calls,
 * fault notes, and font and frame conversion. It also picks the renderer: renderPrintable takes
 * the object's class, walks up its base classes to the nearest entry in one table and calls what
 * it finds. The built-in renderers enter that table before the first lookup or outside
 * registration, so later ones can replace them.
 */
#include "printcontext.h"

#include "builtinrenderers.h"

#include "engine/bands.h"
#include "engine/printable.h"
#include "engine/quickrep.h"

#include "core/colors.h"
#include "core/font.h"
#include "core/frame.h"
#include "core/pen.h"

#include <QMetaObject>

void PrintContext::add(const DrawItem &item) const
{
    if (items)
        items->append(item);
}

QRectF PrintContext::toPage(const QRectF &r) const
{
    return QRectF(toPageX(r.left()), toPageY(r.top()), PageUnits::fromDesignPixels(r.width()),
                  PageUnits::fromDesignPixels(r.height()));
}

QString PrintContext::printText(TQRPrintable *printable, const std::function<QString()> &raw) const
{
    if (designMode || !printedTexts)
        return raw();
    const auto it = printedTexts->constFind(printable);
    if (it != printedTexts->constEnd())
        return *it;
    // Reached only the first time a printable asks. The result is stored even when empty, and
    // later calls with the same printedTexts return it without running raw or textToPrint again,
    // so measuring and drawing agree on the text.
    const QString unchanged = raw();
    if (rawTexts)
        rawTexts->insert(printable, unchanged);
    const QString text = printable->textToPrint(unchanged);
    printedTexts->insert(printable, text);
    return text;
}

void PrintContext::fault(const TQRPrintable *printable, FaultSeverity severity, const QString &message,
                         const QString &dataSet) const
{
    if (!faults || designMode)
        return;
    const TQRCustomBand *band = printable->parentBand();
    faults->add(severity, message, band ? band->name() : QString(), printable->name(), dataSet,
                report ? report->recordNumber() : 0);
}

FontSpec fontSpecOf(const TFont *font)
{
    FontSpec f;
    if (!font)
        return f;
    f.family = font->name();
    // Heights of -16 and 16 both give 16 pixels; the sign makes no difference to the size.
    const int px = font->height() < 0 ? -font->height() : font->height();
    f.pointSize = px * PageUnits::kPointsPerInch / PageUnits::kDesignPixelsPerInch;
    f.bold = font->style().testFlag(Vcl::fsBold);
    f.italic = font->style().testFlag(Vcl::fsItalic);
    f.underline = font->style().testFlag(Vcl::fsUnderline);
    f.strikeOut = font->style().testFlag(Vcl::fsStrikeOut);
    return f;
}

QRgb rgbOf(qint32 color)
{
    return Colors::toQColor(color).rgba();
}

PenSpec framePenOf(const TQRFrame *frame)
{
    PenSpec pen;
    pen.color = rgbOf(frame->color());
    // A width of 0 still gives a line one design pixel wide.
    pen.width = PageUnits::fromDesignPixels(qMax(1, frame->width()));
    pen.style = quint8(toQtPenStyle(frame->style()));
    return pen;
}

quint8 frameSidesOf(const TQRFrame *frame)
{
    return (frame->drawTop() ? FrameTop : 0) | (frame->drawBottom() ? FrameBottom : 0)
        | (frame->drawLeft() ? FrameLeft : 0) | (frame->drawRight() ? FrameRight : 0);
}

namespace {
QHash<const QMetaObject *, PrintableRenderer> &renderers()
{
    static QHash<const QMetaObject *, PrintableRenderer> table;
    return table;
}

void registerBuiltInRenderers();
} // namespace

void registerPrintableRenderer(const QMetaObject &printableClass, PrintableRenderer renderer)
{
    registerBuiltInRenderers();
    renderers().insert(&printableClass, std::move(renderer));
}

void registerBuiltInRenderer(const QMetaObject &printableClass, PrintableRenderer renderer)
{
    // An entry already there stays, whereas registerPrintableRenderer overwrites it. Calling
    // registerBuiltInRenderers from here would re-enter its static initialiser, which is what runs
    // this function for the built-in classes.
    if (!renderers().contains(&printableClass))
        renderers().insert(&printableClass, std::move(renderer));
}

PrintableRenderer rendererFor(const QMetaObject *printableClass)
{
    registerBuiltInRenderers();
    // A derived class without an entry of its own prints as its nearest registered base does.
    for (const QMetaObject *m = printableClass; m; m = m->superClass()) {
        const auto it = renderers().constFind(m);
        if (it != renderers().constEnd())
            return *it;
    }
    return {};
}

void renderPrintable(TQRPrintable *printable, PrintContext &context)
{
    // A class with no renderer anywhere up its chain draws nothing and notes no fault.
    if (const PrintableRenderer r = rendererFor(printable->metaObject()))
        r(printable, context);
}

// The built-in renderers register on first use so that a static library never drops them.
namespace {
void registerBuiltInRenderers()
{
    static const bool done = [] {
        registerTextRenderers();
        registerGraphicRenderers();
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace
