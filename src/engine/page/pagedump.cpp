/*
 * Turns pages into plain text with one line per draw item, in a form that stays stable enough to
 * compare. dumpPage() writes a header and then the items in painting order, each through
 * dumpItem(), which picks the fields that matter for the kind and formats them with the small
 * helpers above it. Numbers are rounded to two decimals, and pictures are reduced to their size
 * and a short hash.
 */
#include "pagedump.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTextDocument>

namespace {
QString num(double v)
{
    QString s = QString::number(v, 'f', 2);
    // A tiny negative such as -0.004 rounds to "-0.00"; dropping the sign keeps it equal to a true
    // zero in the dump.
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s;
}

QString rect(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(num(r.x()), num(r.y()), num(r.width()), num(r.height()));
}

// Opaque colours get six digits and others eight with alpha first: 0xff0000ff gives "#0000ff",
// 0x80ff0000 gives "#80ff0000".
QString color(QRgb c)
{
    if (qAlpha(c) == 255)
        return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
    return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0'));
}

QString quoted(const QString &text)
{
    QString s = text;
    // The backslash has to go first; otherwise the ones added by the later replacements would be
    // doubled.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('"'), QLatin1String("\\\""));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString font(const FontSpec &f)
{
    // Four significant digits without trailing zeros: 10.0 prints as "10" and 8.25 as "8.25".
    QString s = QStringLiteral("\"%1\" %2pt").arg(f.family, QString::number(f.pointSize, 'g', 4));
    if (f.bold)
        s += QLatin1String(" bold");
    if (f.italic)
        s += QLatin1String(" italic");
    if (f.underline)
        s += QLatin1String(" underline");
    if (f.strikeOut)
        s += QLatin1String(" strikeout");
    return s;
}

QString penStyleName(quint8 style)
{
    static const char *const names[] = {"none", "solid", "dash", "dot", "dashdot", "dashdotdot"};
    // The bound matches the table's six names; a higher style is printed as its number instead of
    // reading past the end.
    return style < 6 ? QLatin1String(names[style]) : QString::number(style);
}

QString pen(const PenSpec &p)
{
    if (p.style == 0)
        return QStringLiteral("pen none");
    return QStringLiteral("pen %1 %2 %3").arg(color(p.color), num(p.width), penStyleName(p.style));
}

QString brush(const BrushSpec &b)
{
    if (b.style == 0)
        return QStringLiteral("brush none");
    // Style 1 is Qt::SolidPattern and needs no pattern number; other styles name theirs.
    if (b.style == 1)
        return QStringLiteral("brush %1").arg(color(b.color));
    return QStringLiteral("brush %1 pattern %2").arg(color(b.color)).arg(b.style);
}

QString alignName(TextAlign a)
{
    switch (a) {
    case TextAlign::Right: return QStringLiteral("right");
    case TextAlign::Center: return QStringLiteral("center");
    case TextAlign::Left: break;
    }
    return QStringLiteral("left");
}

// Joins the set bits in a fixed order, so 5 gives "top+left" and 0 gives "none".
QString sides(quint8 s)
{
    QStringList parts;
    if (s & FrameTop)
        parts << QStringLiteral("top");
    if (s & FrameBottom)
        parts << QStringLiteral("bottom");
    if (s & FrameLeft)
        parts << QStringLiteral("left");
    if (s & FrameRight)
        parts << QStringLiteral("right");
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char('+'));
}

QString imageDigest(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("null");
    // Converting first lets the same pixels give the same hash whether they were held as RGB32 or
    // ARGB32.
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < img.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(img.constScanLine(y)), img.width() * 4));
    // Twelve hex digits keep 48 bits of the SHA-1, enough to notice a changed picture while the
    // line stays short.
    return QStringLiteral("%1x%2 px %3").arg(img.width()).arg(img.height())
        .arg(QString::fromLatin1(hash.result().toHex().left(12)));
}
} // namespace

QString dumpItem(const DrawItem &d)
{
    switch (d.kind) {
    case DrawKind::Text: {
        // All five values go into a single arg() call, which replaces the markers in one pass.
        // With chained calls, a "%3" inside the report's text would be taken for a marker.
        QString s = QStringLiteral("text %1 %2 %3 %4 %5").arg(rect(d.rect), quoted(d.text), font(d.font),
                                                              color(d.color), alignName(d.align));
        if (d.brush.style != 0)
            s += QLatin1Char(' ') + brush(d.brush);
        // The angle is stored in tenths of a degree, so 900 prints as "90.0". Background, angle
        // and clip appear only when set.
        if (d.angle != 0)
            s += QStringLiteral(" angle %1 origin (%2, %3)").arg(QString::number(d.angle / 10.0, 'f', 1),
                                                                 num(d.origin.x()), num(d.origin.y()));
        if (d.clip)
            s += QLatin1String(" clip");
        return s;
    }
    case DrawKind::Line:
        return QStringLiteral("line (%1, %2) -> (%3, %4) %5").arg(num(d.line.x1()), num(d.line.y1()),
                                                                 num(d.line.x2()), num(d.line.y2()), pen(d.pen));
    case DrawKind::Rectangle:
        return QStringLiteral("rectangle %1 %2 %3").arg(rect(d.rect), pen(d.pen), brush(d.brush));
    case DrawKind::Ellipse:
        return QStringLiteral("ellipse %1 %2 %3").arg(rect(d.rect), pen(d.pen), brush(d.brush));
    case DrawKind::Image: {
        QString s = QStringLiteral("image %1 %2").arg(rect(d.rect), imageDigest(d.image));
        if (d.clip)
            s += QStringLiteral(" clip %1").arg(rect(d.clipRect));
        return s;
    }
    case DrawKind::RichText: {
        // Only the plain text is dumped, so a change in the HTML's formatting alone leaves this
        // line the same.
        QTextDocument doc;
        doc.setHtml(d.text);
        return QStringLiteral("richtext %1 %2").arg(rect(d.rect), quoted(doc.toPlainText()));
    }
    case DrawKind::Frame:
        return QStringLiteral("frame %1 %2 %3").arg(rect(d.rect), sides(d.sides), pen(d.pen));
    case DrawKind::Polygon: {
        QStringList corners;
        for (const QPointF &p : d.polygon)
            corners << QStringLiteral("(%1, %2)").arg(num(p.x()), num(p.y()));
        return QStringLiteral("polygon [%1] %2 %3").arg(corners.join(QLatin1Char(' ')), pen(d.pen), brush(d.brush));
    }
    }
    // Reached only when kind holds a value outside the enum; the cases above all return.
    return QString();
}

// Line breaks within texts are escaped by quoted(), so they do not split an item's line. A page
// without items gives the header alone, such as "page 1 595.28 x 841.89".
QString dumpPage(const PrintedPage &page, int pageNumber)
{
    QString out = QStringLiteral("page %1 %2 x %3\n").arg(pageNumber).arg(num(page.size.width()), num(page.size.height()));
    for (const DrawItem &d : page.items)
        out += QLatin1String("  ") + dumpItem(d) + QLatin1Char('\n');
    return out;
}
