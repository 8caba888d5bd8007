/*
 * Turns the bytes of a report definition into indented text, for reading rather than loading. The
 * parser yields one record at a time and each is printed at once, so text gathered before a fault
 * is kept. Dataset and component sections are passed on to the component stream dump and their
 * lines indented below a heading. A fault from either source ends the run and becomes the error
 * string.
 */
#include "reportdefinitiondump.h"

#include "reportdefinitionparser.h"

#include "core/cp1252.h"
#include "core/stream/streamdump.h"

#include <QStringList>

using namespace ReportRecords;

namespace {

class Dumper
{
public:
    explicit Dumper(QByteArrayView data) : m_data(data), m_parser(data) {}

    bool run()
    {
        const bool known = m_parser.parseFormatWord();
        // An unknown format word is printed too before the run fails, as long as its two bytes are
        // there. It is shown as four hex digits: a value of 26 gives "format 0x001a".
        if (m_data.size() >= 2)
            line(QStringLiteral("format 0x%1").arg(m_parser.formatWord(), 4, 16, QLatin1Char('0')));
        if (!known)
            return fail(m_parser.fault());
        ReportDefinitionRecord r;
        while (m_parser.next(r))
            if (!record(r))
                return false;
        // next() gives false both at the end tag and on a fault, so the fault has to be asked for
        // before "end" is printed.
        if (m_parser.fault().isSet())
            return fail(m_parser.fault());
        line(QStringLiteral("end"));
        line(QStringLiteral("components"));
        // The component section begins where the parser stopped, so it can be asked for only after
        // the end tag has been consumed.
        return section(m_parser.componentSection(), m_parser.componentSectionOffset());
    }

    QString text;
    QString error;

private:
    void line(const QString &s, int indent = 0) { text += QString(indent, QLatin1Char(' ')) + s + QLatin1Char('\n'); }
    bool fail(const StreamError &fault)
    {
        error = fault.toString();
        return false;
    }

    bool section(QByteArrayView bytes, qsizetype offset)
    {
        QString dumped;
        StreamError streamError;
        if (!StreamDump::dump(bytes, &dumped, &streamError)) {
            // The stream dump counts from the start of its section, while the error must count
            // from the start of the file. A fault at byte 12 of a section that begins at byte 300
            // is given as 312.
            streamError.offset += offset;
            return fail(streamError);
        }
        for (const QString &l : dumped.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            line(l, 2);
        return true;
    }

    void storedLength(const ReportDefinitionRecord &r)
    {
        // The parser has already padded or cut the bytes to the layout's size, so a difference
        // here shows what the file really stated. A record of 40 bytes for a layout of 50 prints
        // "stored length 40 of 50"; equal sizes print nothing.
        if (r.storedLength != r.bytes.size())
            line(QStringLiteral("stored length %1 of %2").arg(r.storedLength).arg(r.bytes.size()), 2);
    }

    bool record(const ReportDefinitionRecord &r)
    {
        switch (r.tag) {
        case Title: {
            storedLength(r);
            ReportBytesReader in(r.bytes);
            QString title;
            in.shortStringIn(title, kTitleSize);
            line(QStringLiteral("title %1").arg(StreamDump::quoted(title)));
            return true;
        }
        case UserData:
            line(QStringLiteral("user data %1 bytes").arg(r.bytes.size()));
            return true;
        case Printer: {
            storedLength(r);
            const PrinterRecord p = decodePrinter(r.bytes);
            line(QStringLiteral("printer bin %1 copies %2 duplex %3 name %4")
                     .arg(p.outputBin).arg(p.copies).arg(p.duplex).arg(StreamDump::quoted(p.printerName)));
            return true;
        }
        case Datasets:
            line(QStringLiteral("datasets %1 bytes").arg(r.bytes.size()));
            return section(r.bytes, r.bytesOffset);
        case Report:
            storedLength(r);
            report(r);
            return true;
        case Script:
            line(QStringLiteral("script %1 bytes").arg(r.bytes.size()));
            // Blank script lines are dropped from the dump. A lone carriage return or line feed
            // does not split a line and stays inside the quoted text.
            for (const QString &l : Cp1252::toUnicode(r.bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                line(StreamDump::quoted(l), 2);
            return true;
        case QueryParameterMarks:
            line(QStringLiteral("parameter marks"));
            for (const QString &mark : r.lines)
                line(StreamDump::quoted(mark), 2);
            return true;
        case RichText:
            line(QStringLiteral("rich text %1 %2 bytes").arg(StreamDump::quoted(r.name)).arg(r.bytes.size()));
            return true;
        case SkippedLists:
            line(QStringLiteral("skipped lists %1").arg(r.skippedLists));
            return true;
        // The parser ends with a fault on an unknown tag and keeps the end tag to itself, so no
        // record it yields gets here.
        default:
            return true;
        }
    }

    void report(const ReportDefinitionRecord &r)
    {
        const ReportRecordValues v = decodeReport(r.bytes);
        line(QStringLiteral("report dataset %1 title %2 units %3 zoom %4 snap %5 options %6")
                 .arg(v.datasetReference).arg(StreamDump::quoted(v.title)).arg(v.units).arg(v.zoom)
                 .arg(v.snapToGrid).arg(v.options));
        line(QStringLiteral("frame color %1 bottom %2 left %3 right %4 top %5 style %6 width %7")
                 .arg(v.frameColor).arg(v.frameBottom).arg(v.frameLeft).arg(v.frameRight).arg(v.frameTop)
                 .arg(v.frameStyle).arg(v.frameWidth), 2);
        line(QStringLiteral("page paper %1 orientation %2 width %3 length %4 margins %5 %6 %7 %8 columns %9")
                 .arg(v.paperSize).arg(v.orientation).arg(v.width).arg(v.length).arg(v.leftMargin).arg(v.topMargin)
                 .arg(v.rightMargin).arg(v.bottomMargin).arg(v.columns), 2);
        line(QStringLiteral("page column space %1 ruler %2 printer copies %3 duplex %4 bin %5")
                 .arg(v.columnSpace).arg(v.ruler).arg(v.copies).arg(v.duplex).arg(v.outputBin), 2);
        // The parser reads a dataset name only for the reference -1; for other references r.name
        // is empty and the line is left out.
        if (v.datasetReference == -1)
            line(QStringLiteral("dataset in a data module %1").arg(StreamDump::quoted(r.name)), 2);
        for (const QString &description : r.lines)
            line(QStringLiteral("description %1").arg(StreamDump::quoted(description)), 2);
        const FontRecord &f = r.font;
        line(QStringLiteral("font %1 height %2 size %3 style %4 color %5 pitch %6 charset %7")
                 .arg(StreamDump::quoted(f.name)).arg(f.height).arg(f.size).arg(f.style).arg(f.color).arg(f.pitch)
                 .arg(f.hasCharset ? QString::number(f.charset) : QStringLiteral("none")),
             2);
        line(QStringLiteral("hint %1 name %2").arg(StreamDump::quoted(r.hint), StreamDump::quoted(r.storedName)), 2);
    }

    // A view, not a copy: the caller's bytes must stay alive as long as the dumper, whose parser
    // reads the same bytes.
    QByteArrayView m_data;
    ReportDefinitionParser m_parser;
};

} // namespace

namespace ReportDefinitionDump {

bool dump(QByteArrayView data, QString *text, QString *error)
{
    Dumper dumper(data);
    // The text is handed over on failure as well, so `text` must not be null; `error` may be.
    const bool ok = dumper.run();
    *text = dumper.text;
    if (!ok && error)
        *error = dumper.error;
    return ok;
}

} // namespace ReportDefinitionDump
