/*
 * Writes a range of pages as PDF in one of two ways: through cairo when the file is not archival
 * and that writer is chosen, otherwise through Qt's QPdfWriter. For an archival file each page is
 * first copied without transparency, and archivalXmp() supplies the metadata packet. Both ways add
 * the pages in order, report progress after each one and have to close the document with finish()
 * or end() before they report success.
 */
#include "pageexports.h"

#include "engine/page/cairopdfdocument.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/page/pdffile.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace {
QString xmlEscaped(const QString &text)
{
    // Qt replaces <, >, & and the double quote here, and the four entities it uses are predefined
    // in XML as well.
    return text.toHtmlEscaped();
}

// PDF/A-1 has no transparency: pictures with an alpha channel are laid on white paper
// first, as they would print, and colours lose their alpha.
PrintedPage withoutTransparency(PrintedPage page)
{
    // The page was passed by value, so these changes touch a copy and the model keeps its
    // transparency for other exports.
    for (DrawItem &d : page.items) {
        if (d.kind == DrawKind::Image && d.image.hasAlphaChannel()) {
            QImage flat(d.image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawImage(0, 0, d.image);
            // The painter ends before the picture is taken over, so that the drawing is complete
            // and the image no longer in use as a paint device.
            painter.end();
            d.image = flat;
        }
        // Sets the top byte, the alpha: 0x80ff0000 becomes 0xffff0000, full red and not a red
        // mixed with white.
        d.color |= 0xff000000;
        d.pen.color |= 0xff000000;
        d.brush.color |= 0xff000000;
    }
    return page;
}

QString xmpDate(const QDateTime &when)
{
    // The offset is in seconds and the sign is written separately from the digits. 19800 gives
    // 19800 / 3600 = 5 hours and 330 % 60 = 30 minutes, so +05:30; -12600 gives -03:30.
    const int offset = when.offsetFromUtc();
    const QString zone = offset == 0 ? QStringLiteral("Z")
                                     : QStringLiteral("%1%2:%3")
                                           .arg(offset < 0 ? u'-' : u'+')
                                           .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                           .arg(qAbs(offset) / 60 % 60, 2, 10, QLatin1Char('0'));
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zone;
}
} // namespace

QByteArray PageExports::archivalXmp(const DocumentInfo &info, const QString &creatorTool, const QString &producer,
                                    const QDateTime &created)
{
    // XMP holds title and description as language alternatives, so each needs an x-default entry,
    // whereas the author goes into an ordered list. The element name is filled in twice, for the
    // opening and the closing tag.
    auto alt = [](const char *element, const QString &text) {
        return QStringLiteral("<%1><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></%1>\n")
            .arg(QLatin1String(element), xmlEscaped(text));
    };
    QString dc;
    // An empty field leaves its element out altogether.
    if (!info.title.isEmpty())
        dc += alt("dc:title", info.title);
    if (!info.author.isEmpty())
        dc += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n").arg(xmlEscaped(info.author));
    if (!info.subject.isEmpty())
        dc += alt("dc:description", info.subject);
    const QString date = xmpDate(created);
    // All four texts go in with a single arg() call, so a "%2" typed into a title is not mistaken
    // for a place to fill. The one date serves as creation, modification and metadata date.
    const QString xmp =
        QStringLiteral("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                       "<dc:format>application/pdf</dc:format>\n%1</rdf:Description>\n"
                       "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                       "<pdf:Producer>%2</pdf:Producer>\n</rdf:Description>\n"
                       "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                       "<xmp:CreatorTool>%3</xmp:CreatorTool>\n<xmp:CreateDate>%4</xmp:CreateDate>\n"
                       "<xmp:ModifyDate>%4</xmp:ModifyDate>\n<xmp:MetadataDate>%4</xmp:MetadataDate>\n</rdf:Description>\n"
                       "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                       "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n</rdf:Description>\n"
                       "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
            .arg(dc, xmlEscaped(producer), xmlEscaped(creatorTool), date);
    return xmp.toUtf8();
}

namespace {
// The PDF through cairo's surface, as every PDF of ours unless archival or Qt's writer is
// chosen (see PdfFile).
bool writeThroughCairo(const PageModel &pages, int from, int to, const DocumentInfo &info, const QString &path,
                       const ExportProgress &progress, QString *error)
{
    // Declared before the document, so the file is destroyed after it and outlives it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("the PDF file could not be written");
        return false;
    }
    CairoPdfDocument document(file, PdfDocumentInfo{info.title, info.author, info.subject});
    for (int p = from; p <= to; ++p) {
        if (!document.add(pages.page(p - 1))) {
            *error = QStringLiteral("the PDF file could not be written");
            return false;
        }
        if (progress && !progress(p - from + 1, to - from + 1)) {
            // A cancelled document is still finished; the result is not looked at because the
            // export returns false anyway.
            document.finish();
            error->clear();
            return false;
        }
    }
    // The file is flushed only after finish() succeeded. Flushing here lets a write error held
    // back by buffering show while it can still be reported, not in the destructor.
    if (!document.finish() || !file.flush()) {
        *error = QStringLiteral("the PDF file could not be written");
        return false;
    }
    return true;
}
} // namespace

bool PageExports::writePdf(const PageModel &pages, const PageRange &range, const DocumentInfo &info, bool archival,
                           const QString &path, const ExportProgress &progress, QString *error)
{
    // An archival file takes the Qt way whichever writer is chosen.
    if (!archival && PdfFile::chosenWriter() == PdfFile::Writer::Cairo) {
        const auto [from, to] = range.within(pages.pageCount());
        return writeThroughCairo(pages, from, to, info, path, progress, error);
    }
    QPdfWriter writer(path);
    PageExport::setUpPdfWriter(writer, info.title);
    // Version and metadata are set before any page is drawn, since a PDF states its version at the
    // very start of the file.
    if (archival) {
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        // Qt writes the document information with the same creator and producer.
        writer.setDocumentXmpMetadata(archivalXmp(info, writer.creator(),
                                                  QStringLiteral("Qt " QT_VERSION_STR), QDateTime::currentDateTime()));
    }
    const auto [from, to] = range.within(pages.pageCount());
    PageExport::PageSequence sequence(writer);
    for (int p = from; p <= to; ++p) {
        // Only archival pages are flattened; other PDFs keep their alpha values.
        const PrintedPage page = archival ? withoutTransparency(pages.page(p - 1)) : pages.page(p - 1);
        if (!sequence.add(page)) {
            *error = QStringLiteral("the PDF file could not be written");
            return false;
        }
        if (progress && !progress(p - from + 1, to - from + 1)) {
            sequence.end();
            error->clear();
            return false;
        }
    }
    // The document counts as written only if closing it succeeds too, even when every page was
    // added without an error.
    if (!sequence.end()) {
        *error = QStringLiteral("the PDF file could not be written");
        return false;
    }
    return true;
}
