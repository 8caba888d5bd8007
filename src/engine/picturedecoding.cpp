/*
 * Turns picture bytes into images, choosing the decoder from the content and not from a file name
 * or declared type. decode sends plain SVG through selfContainedSvg, which rewrites the document
 * without elements whose href leads outside it, and passes other formats to Qt under the detected
 * name. readFile puts a bounded file read in front of decode and reports why no image came out. A
 * null image is the common sign of failure.
 */
#include "picturedecoding.h"

#include "platform/boundedfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace PictureDecoding {

namespace {

// The image format the bytes are in, by their content alone.
QByteArray formatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).toLower();
}

bool isSvgFormat(const QByteArray &format)
{
    // The prefix matches both "svg" and "svgz".
    return format.startsWith("svg");
}

// A link inside the document ("#gradient") is kept; everything else leaves it.
bool isInternalLink(QStringView value)
{
    return value.trimmed().startsWith(u'#');
}

// An embedded "data:" picture in a bitmap format; never SVG, which could hold references
// of its own.
bool isEmbeddedBitmap(QStringView value)
{
    const QString v = value.trimmed().toString();
    if (!v.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    // In "data:image/png;base64,AAAA" the comma is at 21, so the header is the 16 characters from
    // 5, "image/png;base64". It only selects the payload's encoding; the format is judged from the
    // decoded bytes.
    const qsizetype comma = v.indexOf(u',');
    if (comma < 0)
        return false;
    const QString header = v.mid(5, comma - 5);
    const QByteArray payload = v.mid(comma + 1).toLatin1();
    const QByteArray bytes = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
        ? QByteArray::fromBase64(payload)
        : QByteArray::fromPercentEncoding(payload);
    const QByteArray format = formatOf(bytes);
    return !format.isEmpty() && !isSvgFormat(format);
}

bool isLink(const QXmlStreamAttribute &attribute)
{
    // name() leaves out the namespace prefix, so "href" and "xlink:href" both match.
    return attribute.name() == QLatin1String("href");
}

} // namespace

QByteArray selfContainedSvg(const QByteArray &svg)
{
    QXmlStreamReader in(svg);
    QByteArray out;
    QXmlStreamWriter w(&out);
    int skipped = 0;   // depth inside an element left out
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Nested elements are counted so that the matching end tag is found: an image left out
            // with a title inside goes 1, 2, 1, 0, and writing resumes at 0.
            if (skipped) {
                ++skipped;
                break;
            }
            const QXmlStreamAttributes attributes = in.attributes();
            bool keep = true;
            // One link that leads outside drops the element with its whole content. Embedded
            // bitmaps are accepted on "image" elements only.
            for (const QXmlStreamAttribute &a : attributes)
                if (isLink(a) && !isInternalLink(a.value())
                    && !(in.name() == QLatin1String("image") && isEmbeddedBitmap(a.value())))
                    keep = false;
            if (!keep) {
                skipped = 1;
                break;
            }
            w.writeStartElement(in.qualifiedName().toString());
            // The reader reports namespace declarations apart from the attributes. Without writing
            // them here, prefixes in the copied names would be undeclared in the result.
            for (const QXmlStreamNamespaceDeclaration &ns : in.namespaceDeclarations())
                w.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns") : u"xmlns:" + ns.prefix().toString(),
                                 ns.namespaceUri().toString());
            for (const QXmlStreamAttribute &a : attributes)
                w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped)
                --skipped;
            else
                w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (skipped)
                break;
            if (in.isCDATA())
                w.writeCDATA(in.text().toString());
            else
                w.writeCharacters(in.text().toString());
            break;
        default:
            // The document type (and any entity it declares), comments, processing
            // instructions and unresolved entities are left out.
            break;
        }
    }
    // An error may show up only after much has been written, so the partial output is discarded.
    if (in.hasError())
        return QByteArray();
    return out;
}

QImage decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty())
        return QImage();
    if (format == "svg") {
        const QByteArray clean = selfContainedSvg(bytes);
        return clean.isEmpty() ? QImage() : QImage::fromData(clean, "svg");
    }
    // Compressed SVG ends here, because selfContainedSvg reads plain XML only.
    if (isSvgFormat(format))
        return QImage();
    // The format is named, so the bytes are never taken for another one.
    return QImage::fromData(bytes, format.constData());
}

QImage readFile(const QString &fileName, QString *problem)
{
    const BoundedFile::Result file = BoundedFile::read(fileName, kMaxFileBytes);
    QImage image;
    // The reader's own problem stands unless the file was read but did not decode.
    QString why = file.problem;
    if (file.ok()) {
        image = decode(file.bytes);
        if (image.isNull())
            why = QStringLiteral("it is no picture of a known format");
    }
    if (problem)
        *problem = image.isNull() ? why : QString();
    return image;
}

} // namespace PictureDecoding
