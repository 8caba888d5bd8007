/*
 * Writes pages of the page model into one HTML file, each page a box of fixed size with its draw
 * items placed inside it by absolute position. pageHtml() walks the items in drawing order,
 * gathers neighbouring lines and shapes into a shared SVG layer and hands texts, pictures and rich
 * texts to their own builders. writeHtml() writes the style sheet whose short class names those
 * builders rely on, then the pages one after the other. Lengths are points throughout, in the
 * styles as in the SVG coordinates.
 */
#include "pageexports.h"

#include "engine/page/fontfaces.h"
#include "engine/page/pagemodel.h"
#include "engine/page/referencemetrics.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

namespace {
// Lengths in points with two decimals, as the page model's dump has them.
QString pt(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("pt");
}

QString num(double v)
{
    return QString::number(v, 'f', 2);
}

QString colour(QRgb rgb)
{
    // The mask drops the alpha byte and the padding keeps six digits: 0xff0000ff becomes #0000ff.
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString fontCss(const FontSpec &f)
{
    // The family the report names first, for a reader who has it; then the face it prints
    // with here.
    const QString resolved = FontFaces::resolvedFamily(f.family);
    // Family names stand in single quotes because the style attribute around them uses double
    // quotes.
    QString css = resolved == f.family
                      ? QStringLiteral("font-family:'%1',sans-serif;font-size:%2;").arg(resolved.toHtmlEscaped(), pt(f.pointSize))
                      : QStringLiteral("font-family:'%1','%2',sans-serif;font-size:%3;")
                            .arg(f.family.toHtmlEscaped(), resolved.toHtmlEscaped(), pt(f.pointSize));
    if (f.bold)
        css += QStringLiteral("font-weight:bold;");
    if (f.italic)
        css += QStringLiteral("font-style:italic;");
    // Both lines go into one text-decoration, since a second declaration would replace the first.
    if (f.underline || f.strikeOut)
        css += QStringLiteral("text-decoration:%1;")
                   .arg(f.underline && f.strikeOut ? QStringLiteral("underline line-through")
                                                   : (f.underline ? QStringLiteral("underline") : QStringLiteral("line-through")));
    return css;
}

QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()));
}

QString dashOf(const PenSpec &pen)
{
    // The dash lengths are fixed numbers and do not grow with the pen's width. A solid line needs
    // no attribute.
    switch (Qt::PenStyle(pen.style)) {
    case Qt::DashLine: return QStringLiteral(" stroke-dasharray=\"3 1\"");
    case Qt::DotLine: return QStringLiteral(" stroke-dasharray=\"1 1\"");
    case Qt::DashDotLine: return QStringLiteral(" stroke-dasharray=\"3 1 1 1\"");
    default: return QString();
    }
}

QString stroke(const PenSpec &pen)
{
    if (pen.style == Qt::NoPen)
        return QStringLiteral(" stroke=\"none\"");
    // Width 0 is the thinnest line the device has: one pixel however the page is zoomed.
    const QString width = pen.width <= 0 ? QStringLiteral("1\" vector-effect=\"non-scaling-stroke")
                                         : num(pen.width);
    // For the thinnest line the width text carries a quote of its own: it closes stroke-width
    // early and opens vector-effect, which the quote in this template then closes. The result is
    // stroke-width="1" vector-effect="non-scaling-stroke".
    return QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"%3").arg(colour(pen.color), width, dashOf(pen));
}

QString fill(const BrushSpec &brush)
{
    return brush.style == Qt::NoBrush ? QStringLiteral(" fill=\"none\"") : QStringLiteral(" fill=\"%1\"").arg(colour(brush.color));
}

QString vectorShape(const DrawItem &d)
{
    switch (d.kind) {
    case DrawKind::Line:
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>")
            .arg(num(d.line.x1()), num(d.line.y1()), num(d.line.x2()), num(d.line.y2()), stroke(d.pen));
    case DrawKind::Rectangle:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5%6/>")
            .arg(num(d.rect.x()), num(d.rect.y()), num(d.rect.width()), num(d.rect.height()), fill(d.brush), stroke(d.pen));
    case DrawKind::Ellipse:
        // SVG wants a centre and radii: a rectangle at 10,20 of 40 by 30 gives cx 30, cy 35, rx 20
        // and ry 15.
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5%6/>")
            .arg(num(d.rect.center().x()), num(d.rect.center().y()), num(d.rect.width() / 2), num(d.rect.height() / 2),
                 fill(d.brush), stroke(d.pen));
    // A frame becomes up to four separate lines, one for each bit set in the item's sides; with
    // none of them set the result is empty.
    case DrawKind::Frame: {
        QString s;
        const QRectF r = d.rect;
        auto line = [&](QPointF a, QPointF b) {
            s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>")
                     .arg(num(a.x()), num(a.y()), num(b.x()), num(b.y()), stroke(d.pen));
        };
        if (d.sides & FrameTop)
            line(r.topLeft(), r.topRight());
        if (d.sides & FrameBottom)
            line(r.bottomLeft(), r.bottomRight());
        if (d.sides & FrameLeft)
            line(r.topLeft(), r.bottomLeft());
        if (d.sides & FrameRight)
            line(r.topRight(), r.bottomRight());
        return s;
    }
    default:
        return QString();
    }
}

// Has to name the same kinds that vectorShape() draws. pageHtml() sends an item there only when
// this is true, and a shape missing here would end in the default case of its switch and not be
// written.
bool isVector(const DrawItem &d)
{
    return d.kind == DrawKind::Line || d.kind == DrawKind::Rectangle || d.kind == DrawKind::Ellipse
           || d.kind == DrawKind::Frame;
}

QString textItem(const DrawItem &d)
{
    const double pitch = ReferenceMetrics::lineHeight(d.font);
    // The line height is fixed to the reference pitch, so that a browser's own font metrics do not
    // move the lines of a longer text.
    QString style = fontCss(d.font) + QStringLiteral("color:%1;line-height:%2;").arg(colour(d.color), pt(pitch));
    if (d.brush.style != Qt::NoBrush)
        style += QStringLiteral("background:%1;").arg(colour(d.brush.color));
    // The angle counts tenths of a degree and CSS turns the opposite way, hence the sign: 900
    // becomes rotate(-90.00deg). This branch returns before clipping and alignment are looked at,
    // so they have no effect on turned text, and only the text up to the first line break is
    // written.
    if (d.angle != 0) {
        // One line turned around the top-left of its cell, as the painter does.
        return QStringLiteral("<div class=\"t\" style=\"left:%1;top:%2;%3transform-origin:0 0;"
                              "transform:rotate(%4deg);white-space:pre\">%5</div>\n")
            .arg(pt(d.origin.x()), pt(d.origin.y()), style, num(-d.angle / 10.0),
                 d.text.section(QLatin1Char('\n'), 0, 0).toHtmlEscaped());
    }
    if (d.clip)
        style += QStringLiteral("overflow:hidden;");
    if (d.align == TextAlign::Right)
        style += QStringLiteral("text-align:right;");
    else if (d.align == TextAlign::Center)
        style += QStringLiteral("text-align:center;");
    QString lines;
    // Each line gets a block of its own. An empty block would have no height and pull the
    // following lines up, so a blank line holds a zero-width space.
    for (const QString &line : d.text.split(QLatin1Char('\n')))
        lines += QStringLiteral("<div>%1</div>").arg(line.isEmpty() ? QStringLiteral("&#8203;") : line.toHtmlEscaped());
    return QStringLiteral("<div class=\"t\" style=\"%1%2\">%3</div>\n").arg(box(d.rect), style, lines);
}

QString imageItem(const DrawItem &d)
{
    // The picture is encoded in memory and embedded as a data URL, so it needs no image file
    // beside the page.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    d.image.save(&buffer, "PNG");
    const QString img = QStringLiteral("<img alt=\"\" style=\"position:absolute;%1\" src=\"data:image/png;base64,%2\">")
                            .arg(box(d.rect), QString::fromLatin1(png.toBase64()));
    if (!d.clip)
        return img + u'\n';
    // The picture is placed in page coordinates inside a clip of its own.
    QRectF shifted = d.rect.translated(-d.clipRect.topLeft());
    // Positions inside the clip box count from its corner. With the clip at 100,50 and the picture
    // at 90,50, the picture lands at -10,0 and its left 10 points are cut off.
    return QStringLiteral("<div class=\"c\" style=\"%1\"><img alt=\"\" style=\"position:absolute;%2\" "
                          "src=\"data:image/png;base64,%3\"></div>\n")
        .arg(box(d.clipRect), box(shifted), QString::fromLatin1(png.toBase64()));
}

// Rich text goes through a text document first: it keeps what the page shows and drops
// anything a browser would run.
QString richTextItem(const DrawItem &d)
{
    QTextDocument doc;
    doc.setHtml(d.text);
    QString html = doc.toHtml();
    // The body's own style (the document's font) goes on the box that stands for it.
    static const QRegularExpression body(QStringLiteral("<body(?: style=\"([^\"]*)\")?[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // toHtml() returns a whole document, which cannot stand inside a div, so only what lies within
    // the body is kept. The content runs over several lines, which is why the dot has to match
    // line breaks. Without a match the text is used as it is and the style stays empty.
    const QRegularExpressionMatch m = body.match(html);
    QString style;
    if (m.hasMatch()) {
        style = m.captured(1);
        html = m.captured(2);
    }
    return QStringLiteral("<div class=\"r\" style=\"%1%2\">%3</div>\n").arg(box(d.rect), style, html);
}

QString pageHtml(const PrintedPage &page, int number, bool continuous)
{
    QString out = QStringLiteral("<div class=\"page%1\" id=\"page-%2\" style=\"width:%3;height:%4\">\n")
                      .arg(continuous ? QStringLiteral(" continuous") : QString())
                      .arg(number)
                      .arg(pt(page.size.width()), pt(page.size.height()));
    QString vectors;
    // Later elements cover earlier ones, so waiting shapes must be written before the next text or
    // picture is added. A line, a rectangle, a text and another line give one SVG layer with two
    // shapes, the text, then a second layer.
    const auto flushVectors = [&] {
        if (vectors.isEmpty())
            return;
        // The view box has the same numbers as the size in points, so one SVG unit is one point
        // and item coordinates go in unchanged.
        out += QStringLiteral("<svg class=\"v\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">%5</svg>\n")
                   .arg(pt(page.size.width()), pt(page.size.height()), num(page.size.width()), num(page.size.height()),
                        vectors);
        vectors.clear();
    };
    for (const DrawItem &d : page.items) {
        if (isVector(d)) {
            vectors += vectorShape(d);
            continue;
        }
        flushVectors();
        switch (d.kind) {
        case DrawKind::Text: out += textItem(d); break;
        case DrawKind::Image: out += imageItem(d); break;
        case DrawKind::RichText: out += richTextItem(d); break;
        default: break;
        }
    }
    // Shapes that follow the last text or picture are still waiting here.
    flushVectors();
    out += QStringLiteral("</div>\n");
    return out;
}
} // namespace

bool PageExports::writeHtml(const PageModel &pages, const PageRange &range, const DocumentInfo &info, bool continuous,
                            const QString &path, const ExportProgress &progress, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write the HTML file: %1").arg(file.errorString());
        return false;
    }
    const QString gap = continuous ? QStringLiteral("0") : QStringLiteral("12pt");
    QString head = QStringLiteral(
                       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>%1</title>\n")
                       .arg(info.title.toHtmlEscaped());
    if (!info.author.isEmpty())
        head += QStringLiteral("<meta name=\"author\" content=\"%1\">\n").arg(info.author.toHtmlEscaped());
    if (!info.subject.isEmpty())
        head += QStringLiteral("<meta name=\"description\" content=\"%1\">\n").arg(info.subject.toHtmlEscaped());
    // The first value serves twice, as the body's padding and as the space under each page, so a
    // gap of 0 makes the pages touch. The print rules drop background, padding and shadow and put
    // each page on a sheet of its own, in continuous mode too.
    head += QStringLiteral(
                "<style>\nbody{margin:0;padding:%1;background:%2}\n"
                ".page{position:relative;overflow:hidden;background:#fff;margin:0 auto %1 auto;%3}\n"
                ".t,.r,.c,.v{position:absolute;margin:0}\n.t{white-space:pre}\n.c{overflow:hidden}\n"
                ".r{overflow:hidden}\n.v{left:0;top:0;overflow:visible}\n"
                "@media print{body{padding:0;background:#fff}.page{margin:0;box-shadow:none;page-break-after:always}}\n"
                "</style>\n</head><body>\n")
                .arg(gap, continuous ? QStringLiteral("#fff") : QStringLiteral("#888"),
                     continuous ? QString() : QStringLiteral("box-shadow:0 0 4pt #444;"));
    // write() returns -1 on failure; the loop is then skipped and the error reported at the end.
    bool ok = file.write(head.toUtf8()) >= 0;
    const auto [from, to] = range.within(pages.pageCount());
    // Range pages count from 1 and the model's from 0, hence p - 1. Progress counts within the
    // range: for pages 3 to 5 the first call reports 1 of 3. An empty range writes a document
    // without pages.
    for (int p = from; ok && p <= to; ++p) {
        ok = file.write(pageHtml(pages.page(p - 1), p, continuous).toUtf8()) >= 0;
        // On a cancel the partly written file stays at `path`; nothing here removes it.
        if (ok && progress && !progress(p - from + 1, to - from + 1)) {
            error->clear();
            return false;
        }
    }
    ok = ok && file.write("</body></html>\n") >= 0;
    file.close();
    // QFile buffers its output, so a full disk may show only when close() flushes. The error state
    // is therefore read after closing, even if all writes seemed to succeed.
    if (!ok || file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot write the HTML file: %1").arg(file.errorString());
        return false;
    }
    return true;
}
