#include "reportdefinitiondump.h"

#include "reportrecordbytes.h"
#include "reportrecords.h"

#include "core/cp1252.h"
#include "core/stream/streamdump.h"

#include <QStringList>

using namespace ReportRecords;

namespace {

class Dumper
{
public:
    explicit Dumper(QByteArrayView data) : m_data(data), m_in(data) {}

    bool run()
    {
        quint16 word = 0;
        if (!m_in.u16(word))
            return fail(QStringLiteral("no format word"));
        line(QStringLiteral("format 0x%1").arg(word, 4, 16, QLatin1Char('0')));
        if (word != kFormatWord && word != kOlderFormatWord)
            return fail(QStringLiteral("unknown format word"));
        for (;;) {
            const qsizetype at = m_in.position();
            quint16 tag = 0;
            if (!m_in.u16(tag))
                return fail(QStringLiteral("the records end without the end tag"));
            if (tag == End) {
                line(QStringLiteral("end"));
                break;
            }
            if (!record(tag))
                return fail(QStringLiteral("record %1 at byte %2 is damaged").arg(tag).arg(at));
        }
        line(QStringLiteral("components"));
        return section(m_data.sliced(m_in.position()));
    }

    QString text;
    QString error;

private:
    void line(const QString &s, int indent = 0) { text += QString(indent, QLatin1Char(' ')) + s + QLatin1Char('\n'); }
    bool fail(const QString &message)
    {
        error = QStringLiteral("byte offset %1: %2").arg(m_in.position()).arg(message);
        return false;
    }

    bool section(QByteArrayView bytes)
    {
        QString dumped;
        StreamError streamError;
        if (!StreamDump::dump(bytes, &dumped, &streamError)) {
            error = streamError.toString();
            return false;
        }
        for (const QString &l : dumped.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            line(l, 2);
        return true;
    }

    bool fixed(int size, QByteArray &out)
    {
        quint16 stated = 0;
        if (!m_in.u16(stated) || !m_in.bytes(stated, out))
            return false;
        if (stated != size)
            line(QStringLiteral("stored length %1 of %2").arg(stated).arg(size), 2);
        out.truncate(size);
        out.append(size - out.size(), '\0');
        return true;
    }

    bool record(quint16 tag)
    {
        QByteArray bytes;
        qint32 count = 0;
        switch (tag) {
        case Title: {
            if (!fixed(kTitleSize, bytes))
                return false;
            ReportBytesReader r(bytes);
            QString title;
            r.shortStringIn(title, kTitleSize);
            line(QStringLiteral("title %1").arg(StreamDump::quoted(title)));
            return true;
        }
        case UserData: {
            quint16 size = 0;
            if (!m_in.u16(size) || !m_in.bytes(size, bytes))
                return false;
            line(QStringLiteral("user data %1 bytes").arg(size));
            return true;
        }
        case Printer: {
            if (!fixed(kPrinterSize, bytes))
                return false;
            const PrinterRecord p = decodePrinter(bytes);
            line(QStringLiteral("printer bin %1 copies %2 duplex %3 name %4")
                     .arg(p.outputBin).arg(p.copies).arg(p.duplex).arg(StreamDump::quoted(p.printerName)));
            return true;
        }
        case Datasets:
            if (!m_in.i32(count) || count < 0 || !m_in.bytes(count, bytes))
                return false;
            line(QStringLiteral("datasets %1 bytes").arg(count));
            return section(bytes);
        case Report:
            return fixed(kReportSize, bytes) && report(bytes);
        case Script:
            if (!m_in.i32(count) || count < 0 || !m_in.bytes(count, bytes))
                return false;
            line(QStringLiteral("script %1 bytes").arg(count));
            for (const QString &l : Cp1252::toUnicode(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                line(StreamDump::quoted(l), 2);
            return true;
        case QueryParameterMarks:
            line(QStringLiteral("parameter marks"));
            for (;;) {
                QString mark;
                if (!m_in.shortString(mark))
                    return false;
                if (mark == QLatin1String("\\"))
                    return true;
                line(StreamDump::quoted(mark), 2);
            }
        case RichText: {
            QString name;
            if (!m_in.shortString(name) || !m_in.i32(count) || count < 0 || !m_in.bytes(count, bytes))
                return false;
            line(QStringLiteral("rich text %1 %2 bytes").arg(StreamDump::quoted(name)).arg(count));
            return true;
        }
        case SkippedLists: {
            qint32 lists = 0;
            if (!m_in.i32(lists) || lists < 0)
                return false;
            for (qint32 i = 0; i < lists; ++i)
                if (!m_in.i32(count) || count < 0 || !m_in.skip(count))
                    return false;
            line(QStringLiteral("skipped lists %1").arg(lists));
            return true;
        }
        default:
            return false;
        }
    }

    bool report(const QByteArray &bytes)
    {
        ReportBytesReader r(bytes);
        qint16 reference = 0, frameWidth = 0, columns = 0;
        qint32 color = 0, zoom = 0;
        quint8 b[4] = {}, style = 0, options = 0, orientation = 0, paper = 0, bin = 0, reserved = 0, units = 0;
        bool ruler = false, duplex = false, snap = false;
        double bottom = 0, space = 0, left = 0, length = 0, right = 0, top = 0, width = 0;
        quint16 copies = 0;
        QString title;
        r.i16(reference);
        r.i32(color);
        for (quint8 &side : b)
            r.u8(side);
        r.u8(style);
        r.i16(frameWidth);
        r.u8(options);
        r.ext80(bottom);
        r.i16(columns);
        r.ext80(space);
        r.ext80(left);
        r.ext80(length);
        r.u8(orientation);
        r.u8(paper);
        r.ext80(right);
        r.boolean(ruler);
        r.ext80(top);
        r.ext80(width);
        r.u16(copies);
        r.boolean(duplex);
        r.u8(bin);
        r.shortStringIn(title, 256);
        r.u8(reserved);
        r.boolean(snap);
        r.u8(units);
        r.i32(zoom);
        line(QStringLiteral("report dataset %1 title %2 units %3 zoom %4 snap %5 options %6")
                 .arg(reference).arg(StreamDump::quoted(title)).arg(units).arg(zoom).arg(snap).arg(options));
        line(QStringLiteral("frame color %1 bottom %2 left %3 right %4 top %5 style %6 width %7")
                 .arg(color).arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]).arg(style).arg(frameWidth), 2);
        line(QStringLiteral("page paper %1 orientation %2 width %3 length %4 margins %5 %6 %7 %8 columns %9")
                 .arg(paper).arg(orientation).arg(width).arg(length).arg(left).arg(top).arg(right).arg(bottom)
                 .arg(columns), 2);
        line(QStringLiteral("page column space %1 ruler %2 printer copies %3 duplex %4 bin %5")
                 .arg(space).arg(ruler).arg(copies).arg(duplex).arg(bin), 2);
        if (reference == -1) {
            QString name;
            if (!m_in.shortString(name))
                return false;
            line(QStringLiteral("dataset in a data module %1").arg(StreamDump::quoted(name)), 2);
        }
        quint16 lines = 0;
        if (!m_in.u16(lines))
            return false;
        for (int i = 0; i < lines; ++i) {
            QString description;
            if (!m_in.shortString(description))
                return false;
            line(QStringLiteral("description %1").arg(StreamDump::quoted(description)), 2);
        }
        qint32 fontColor = 0;
        qint16 height = 0, size = 0;
        quint8 pitch = 0, nameLength = 0;
        quint16 fontStyle = 0;
        QByteArray name;
        if (!m_in.i32(fontColor) || !m_in.i16(height) || !m_in.u8(pitch) || !m_in.i16(size) || !m_in.u16(fontStyle)
            || !m_in.u8(nameLength) || !m_in.bytes(nameLength, name))
            return false;
        QString charset = QStringLiteral("none");
        if (name.endsWith('\0')) {
            name.chop(1);
            quint8 c = 0;
            if (!m_in.u8(c))
                return false;
            charset = QString::number(c);
        }
        line(QStringLiteral("font %1 height %2 size %3 style %4 color %5 pitch %6 charset %7")
                 .arg(StreamDump::quoted(Cp1252::toUnicode(name))).arg(height).arg(size).arg(fontStyle)
                 .arg(fontColor).arg(pitch).arg(charset), 2);
        QString hint, componentName;
        if (!m_in.shortString(hint) || !m_in.shortString(componentName))
            return false;
        line(QStringLiteral("hint %1 name %2").arg(StreamDump::quoted(hint), StreamDump::quoted(componentName)), 2);
        return true;
    }

    QByteArrayView m_data;
    ReportBytesReader m_in;
};

} // namespace

namespace ReportDefinitionDump {

bool dump(QByteArrayView data, QString *text, QString *error)
{
    Dumper dumper(data);
    const bool ok = dumper.run();
    *text = dumper.text;
    if (!ok && error)
        *error = dumper.error;
    return ok;
}

} // namespace ReportDefinitionDump
