#include "builtinrenderers.h"

#include "engine/image.h"
#include "engine/page/fontfaces.h"
#include "engine/page/referencemetrics.h"
#include "engine/richtext.h"
#include "engine/shape.h"

#include "data/dataset.h"
#include "data/field.h"
#include "platform/rtf/rtf.h"

#include "core/brush.h"
#include "core/cp1252.h"
#include "core/pen.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QStringList>
#include <QTextDocument>

#include <memory>

namespace {
PenSpec penOf(const TPen *pen)
{
    const QPen q = pen->toQPen();
    // A pen width of 0 or less counts as one design pixel before the conversion to page units.
    return PenSpec{q.color().rgba(), PageUnits::fromDesignPixels(qMax(1, pen->width())), quint8(q.style())};
}

BrushSpec brushOf(const TBrush *brush)
{
    const QBrush q = brush->toQBrush();
    return BrushSpec{q.color().rgba(), quint8(q.style())};
}

void renderShape(TQRPrintable *p, PrintContext &ctx)
{
    // The cast is unchecked and relies on this function being registered for TQRShape alone.
    auto *shape = static_cast<TQRShape *>(p);
    const QRectF box = shape->designRect();
    if (!ctx.finalPass) {
        ctx.needBottom(box.bottom());
        return;
    }
    const QRectF r = ctx.toPage(box);
    const PenSpec pen = penOf(shape->pen());
    switch (shape->shape()) {
    case QR::qrsRectangle:
        // Only the closed shapes take the brush; the line shapes below use just the pen.
        ctx.add(DrawItem::makeRectangle(r, pen, brushOf(shape->brush())));
        break;
    case QR::qrsCircle:
        ctx.add(DrawItem::makeEllipse(r, pen, brushOf(shape->brush())));
        break;
    case QR::qrsVertLine:
        ctx.add(DrawItem::makeLine(QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()), pen));
        break;
    case QR::qrsHorLine:
        ctx.add(DrawItem::makeLine(QLineF(r.left(), r.center().y(), r.right(), r.center().y()), pen));
        break;
    case QR::qrsTopAndBottom:
        ctx.add(DrawItem::makeLine(QLineF(r.topLeft(), r.topRight()), pen));
        ctx.add(DrawItem::makeLine(QLineF(r.bottomLeft(), r.bottomRight()), pen));
        break;
    case QR::qrsRightAndLeft:
        ctx.add(DrawItem::makeLine(QLineF(r.topLeft(), r.bottomLeft()), pen));
        ctx.add(DrawItem::makeLine(QLineF(r.topRight(), r.bottomRight()), pen));
        break;
    }
    addPrintableFrame(shape, box, ctx);
}

// Where a picture that cannot be shown would be: a framed box saying so, with what the
// picture is, so that the user knows it is there and kept.
void placeNotShown(const TPicture &picture, const QRectF &pageBox, PrintContext &ctx)
{
    // pageBox is already in page units, so the padding, line width and font size here are not
    // converted again.
    constexpr QRgb kGrey = 0xff808080;
    ctx.add(DrawItem::makeRectangle(pageBox, PenSpec{kGrey, 0.75, quint8(Qt::SolidLine)}, BrushSpec()));
    const FontSpec font{QStringLiteral("Arial"), 7.0};
    constexpr double kPadding = 2.0;
    const QRectF room = pageBox.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The padding takes 4 units off each dimension, so a box no wider or higher than that shows
    // its frame without text.
    if (room.width() <= 0 || room.height() <= 0)
        return;
    const QString text = TPicture::notShownText() + QLatin1Char('\n') + QLatin1Char('(') + picture.keptDescription()
        + QLatin1Char(')');
    // The text is broken into lines here because their number gives the height; the same breaks
    // are then joined into the drawn text.
    const QStringList lines = ReferenceMetrics::layoutLines(font, text, room.width(), true);
    const double height = ReferenceMetrics::lineHeight(font) * lines.size();
    QRectF textBox = room;
    // Centres the lines vertically: 24 units of text in a room 40 high start 8 below its top. Text
    // at least as high as the room starts at the top instead.
    if (height < room.height())
        textBox = QRectF(room.left(), room.top() + (room.height() - height) / 2, room.width(), height);
    ctx.add(DrawItem::makeText(textBox, lines.join(QLatin1Char('\n')), font, 0xff404040, TextAlign::Center, true));
}

// At design time a picture from a data field has no picture yet: a grey frame with the
// field's name in the middle shows where it will print.
void placeFieldPlaceholder(const TQRPrintable *p, const QString &fieldName, PrintContext &ctx)
{
    const QRectF box = p->designRect();
    const QRectF pageBox = ctx.toPage(box);
    const BrushSpec background = backgroundOf(p);
    if (background.style != Qt::NoBrush)
        ctx.add(DrawItem::makeRectangle(pageBox, PenSpec{0, 0, Qt::NoPen}, background));
    constexpr QRgb kGrey = 0xff808080;
    ctx.add(DrawItem::makeRectangle(pageBox, PenSpec{kGrey, 0.75, quint8(Qt::DashLine)}, BrushSpec()));
    const FontSpec font{QStringLiteral("Arial"), 7.0};
    const QRectF room = pageBox.adjusted(2, 2, -2, -2);
    if (room.width() > 0 && room.height() > 0 && !fieldName.isEmpty()) {
        const QString &text = fieldName;
        const double height = ReferenceMetrics::lineHeight(font);
        const QRectF line(room.left(), room.top() + std::max(0.0, (room.height() - height) / 2), room.width(),
                          std::min(height, room.height()));
        ctx.add(DrawItem::makeText(line, text, font, 0xff404040, TextAlign::Center, true));
    }
    addPrintableFrame(p, box, ctx);
}

// A picture stretched into the element, or at its own size (one image pixel per design
// pixel) from the top left or centred, clipped to the element.
void placePicture(const TQRPrintable *p, const TPicture &picture, bool stretch, bool center, PrintContext &ctx)
{
    const QRectF box = p->designRect();
    if (!ctx.finalPass) {
        // A picture never makes its element grow; the design box is the space it asks for,
        // whatever the image size.
        ctx.needBottom(box.bottom());
        return;
    }
    const BrushSpec background = backgroundOf(p);
    // The fill has no pen, so it adds no outline of its own; the frame comes last, over the
    // picture.
    if (background.style != Qt::NoBrush)
        ctx.add(DrawItem::makeRectangle(ctx.toPage(box), PenSpec{0, 0, Qt::NoPen}, background));
    const QImage &image = picture.image();
    // Tested before the image, so a kept-only picture gets the notice box. A picture that is not
    // kept-only and has a null image leaves just the background and frame.
    if (picture.isKeptOnly()) {
        placeNotShown(picture, ctx.toPage(box), ctx);
    } else if (!image.isNull()) {
        QRectF target = box;
        if (!stretch) {
            target.setSize(image.size());
            // The offset may be negative: an image 160 wide in a box 100 wide starts 30 to the
            // left of it, and the clip takes 30 off each side.
            if (center)
                target.moveTopLeft(QPointF(box.left() + (box.width() - image.width()) / 2,
                                           box.top() + (box.height() - image.height()) / 2));
        }
        DrawItem item = DrawItem::makeImage(ctx.toPage(target), image);
        // A stretched image fills the box exactly and needs no clip; one at its own size can reach
        // past it.
        item.clip = !stretch;
        item.clipRect = ctx.toPage(box);
        ctx.add(item);
    }
    addPrintableFrame(p, box, ctx);
}

QString fieldText(TDataSet *dataSet, const QString &fieldName)
{
    // A missing or closed dataset and an unknown field all give an empty string, so the element
    // prints without text.
    if (!dataSet || !dataSet->active())
        return QString();
    const TField *field = dataSet->findField(fieldName);
    return field ? field->asString() : QString();
}

// Lays the document out on the reference device at the element's width; with AutoStretch
// the element grows to the document's height.
void renderRichText(TQRCustomRichText *rich, const QString &html, PrintContext &ctx)
{
    // A copy, so growth applies to this printing only and the element's own rectangle keeps its
    // design size. The height is worked out before the pass is checked, so that measuring and
    // drawing arrive at the same box.
    QRectF box = rich->designRect();
    if (rich->autoStretch()) {
        constexpr double kDotsPerPoint = ReferenceMetrics::kDotsPerInch / 72.0;
        QTextDocument doc;
        // Layout is in dots of the reference device, so the width goes from design pixels to
        // points to dots, and the height goes back the same way. At 144 dots per inch, for
        // example, a point would be 2 dots, and a text 300 dots high would be 150 points.
        doc.documentLayout()->setPaintDevice(ReferenceMetrics::device());
        doc.setUseDesignMetrics(true);
        // Qt's default document margin would narrow the lines and add to the height.
        doc.setDocumentMargin(0);
        doc.setHtml(html);
        doc.setTextWidth(PageUnits::fromDesignPixels(box.width()) * kDotsPerPoint);
        const double height = PageUnits::toDesignPixels(doc.size().height() / kDotsPerPoint);
        // The box only grows; a shorter text keeps the designed height.
        if (height > box.height())
            box.setHeight(height);
    }
    if (!ctx.finalPass) {
        ctx.needBottom(box.bottom());
        return;
    }
    const BrushSpec background = backgroundOf(rich);
    if (background.style != Qt::NoBrush)
        ctx.add(DrawItem::makeRectangle(ctx.toPage(box), PenSpec{0, 0, Qt::NoPen}, background));
    ctx.add(DrawItem::makeRichText(ctx.toPage(box), html));
    addPrintableFrame(rich, box, ctx);
}

// The element's Font, with its face resolved as every printed text's is.
QFont defaultFontOf(const TQRCustomRichText *rich)
{
    // An element without a font falls back to the default QFont, and its family is resolved in the
    // same way.
    QFont f = rich->font() ? rich->font()->toQFont() : QFont();
    f.setFamily(FontFaces::resolvedFamily(f.family()));
    return f;
}

// Why an HTML text is beyond the limits of rich text (see Rtf::read), counted on the
// text before anything is built; empty when it is within them.
QString htmlBeyondLimits(const QString &html)
{
    if (html.size() > 8 * Rtf::kMaxCharacters)
        return QStringLiteral("the text has more than %1 characters").arg(Rtf::kMaxCharacters);
    qsizetype breaks = 0;
    for (const char *tag : {"<p", "<br", "<div", "<li", "<tr"})
        breaks += html.count(QLatin1String(tag), Qt::CaseInsensitive);
    if (breaks > Rtf::kMaxParagraphs)
        return QStringLiteral("the text has more than %1 paragraphs").arg(Rtf::kMaxParagraphs);
    return QString();
}

QString documentHtml(TQRCustomRichText *rich, const QString &content)
{
    QTextDocument doc;
    doc.setDefaultFont(defaultFontOf(rich));
    // Rich text fields hold Rich Text Format, as the rich-text editor saves it; older
    // contents may be HTML or plain text.
    const QByteArray bytes = Cp1252::fromUnicode(content);
    QString refused;
    if (Rtf::looksLikeRtf(bytes) || !Qt::mightBeRichText(content)) {
        Rtf::read(bytes, doc, &refused);
    } else if (const QString tooLong = htmlBeyondLimits(content); !tooLong.isEmpty()) {
        refused = tooLong;
    } else {
        doc.setHtml(content);
    }
    // A text beyond what may be laid out prints why instead of a part of it.
    if (!refused.isEmpty())
        doc.setPlainText(QStringLiteral("Text not printed: %1.").arg(refused));
    return doc.toHtml();
}
} // namespace

void registerGraphicRenderers()
{
    registerBuiltInRenderer(TQRShape::staticMetaObject, &renderShape);
    registerBuiltInRenderer(TQRImage::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *image = static_cast<TQRImage *>(p);
        placePicture(p, *image->picture(), image->stretch(), image->center(), ctx);
    });
    registerBuiltInRenderer(TQRDBImage::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *image = static_cast<TQRDBImage *>(p);
        if (ctx.designMode) {
            placeFieldPlaceholder(p, image->dataField(), ctx);
            return;
        }
        TPicture picture;
        image->fieldPicture(picture);
        placePicture(p, picture, image->stretch(), image->center(), ctx);
    });
    registerBuiltInRenderer(TQRRichText::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *rich = static_cast<TQRRichText *>(p);
        // The element's Font is the text's default font; formatting inside the text wins.
        std::unique_ptr<QTextDocument> doc(rich->document()->clone());
        doc->setDefaultFont(defaultFontOf(rich));
        renderRichText(rich, doc->toHtml(), ctx);
    });
    registerBuiltInRenderer(TQRDBRichText::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        auto *rich = static_cast<TQRDBRichText *>(p);
        const QString content = ctx.designMode ? rich->dataField() : fieldText(rich->dataSet(), rich->dataField());
        renderRichText(rich, documentHtml(rich, content), ctx);
    });
}
