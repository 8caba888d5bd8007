/*
 * Cuts a report definition into records, moving one reader forward through the bytes. The caller
 * takes the format word first, then calls next() until it gives false, and then asks for the fault
 * or the component section. The tag picks the way a record is read: fixed size, counted bytes, a
 * list of strings, or a mixture. Every failed read goes through fail(), which stores offset and
 * reason, and once a fault is set next() reads no further.
 */
#include "reportdefinitionparser.h"

using namespace ReportRecords;

namespace {
QString tagName(quint16 tag)
{
    switch (tag) {
    case UserData: return QStringLiteral("user data");
    case Printer: return QStringLiteral("printer");
    case RichText: return QStringLiteral("rich text");
    case QueryParameterMarks: return QStringLiteral("parameter marks");
    case SkippedLists: return QStringLiteral("skipped lists");
    case Script: return QStringLiteral("script");
    case Title: return QStringLiteral("title");
    case Report: return QStringLiteral("report");
    case Datasets: return QStringLiteral("dataset section");
    default: return QStringLiteral("record %1").arg(tag);
    }
}
} // namespace

// Gives false in every case, so a caller can store the fault and leave in one return statement.
bool ReportDefinitionParser::fail(qsizetype at, const QString &reason)
{
    m_fault.offset = at;
    m_fault.message = reason;
    return false;
}

// Has to run before next(): it moves the reader past the format word, which would otherwise be
// taken for the first tag.
bool ReportDefinitionParser::parseFormatWord()
{
    if (!m_in.u16(m_formatWord))
        return fail(0, QStringLiteral("no format word"));
    if (m_formatWord != kFormatWord && m_formatWord != kOlderFormatWord)
        return fail(0, QStringLiteral("unknown format word 0x%1").arg(m_formatWord, 4, 16, QLatin1Char('0')));
    return true;
}

bool ReportDefinitionParser::next(ReportDefinitionRecord &record)
{
    // After the end tag or a fault, further calls give false and leave the record and the reader
    // untouched.
    if (m_ended || m_fault.isSet())
        return false;
    // The caller may pass the same record each time. Without this reset, lines appended for one
    // record would still be there in the next.
    record = ReportDefinitionRecord();
    record.offset = m_in.position();
    // Running out of bytes between records is a fault, so a file cut off exactly after a whole
    // record does not pass as complete.
    if (!m_in.u16(record.tag))
        return fail(record.offset, QStringLiteral("the records end without the end tag"));
    if (record.tag == End) {
        m_ended = true;
        return false;
    }
    return readRecord(record);
}

bool ReportDefinitionParser::readRecord(ReportDefinitionRecord &record)
{
    switch (record.tag) {
    case UserData: {
        quint16 size = 0;
        // The position is taken before the length is read, so a fault points at the length field
        // and not at the bytes behind it.
        const qsizetype at = m_in.position();
        if (!m_in.u16(size))
            return fail(at, QStringLiteral("the user data record is cut short"));
        record.bytesOffset = m_in.position();
        if (!m_in.bytes(size, record.bytes))
            return fail(at, QStringLiteral("the user data holds %1 bytes, %2 are left").arg(size).arg(m_in.remaining()));
        return true;
    }
    case Printer:
        return readFixed(record, kPrinterSize);
    case Title:
        return readFixed(record, kTitleSize);
    case Report:
        return readFixed(record, kReportSize) && readReportTail(record);
    case Script:
    case Datasets:
        return readCounted(record, record.tag == Script ? "script" : "dataset section");
    // This list has no count: strings follow each other until one is a single backslash, which
    // closes the list and is not stored. A file that ends before it fails in readShortString.
    case QueryParameterMarks:
        for (;;) {
            QString mark;
            if (!readShortString(mark, "parameter mark"))
                return false;
            if (mark == QLatin1String("\\"))
                return true;
            record.lines.append(mark);
        }
    case RichText:
        return readShortString(record.name, "rich text name") && readCounted(record, "rich text");
    case SkippedLists: {
        const qsizetype at = m_in.position();
        if (!m_in.i32(record.skippedLists) || record.skippedLists < 0)
            return fail(at, QStringLiteral("the skipped lists have no count"));
        // Each list is its own byte count and that many bytes, which are passed over unread. The
        // loop stops at the first list that does not fit, so a huge count in a damaged file does
        // not keep it running. Counts in the message start at 1.
        for (qint32 i = 0; i < record.skippedLists; ++i) {
            const qsizetype listAt = m_in.position();
            qint32 count = 0;
            if (!m_in.i32(count) || count < 0 || !m_in.skip(count))
                return fail(listAt, QStringLiteral("skipped list %1 of %2 is cut short").arg(i + 1).arg(record.skippedLists));
        }
        return true;
    }
    default:
        return fail(record.offset, QStringLiteral("unknown record tag %1").arg(record.tag));
    }
}

// A fixed record may be shorter than its layout (older writers: missing fields read as
// zero) or longer (the surplus is skipped); it is never read past its own stated length.
bool ReportDefinitionParser::readFixed(ReportDefinitionRecord &record, int size)
{
    const qsizetype at = m_in.position();
    if (!m_in.u16(record.storedLength))
        return fail(at, QStringLiteral("the %1 record has no length").arg(tagName(record.tag)));
    record.bytesOffset = m_in.position();
    if (!m_in.bytes(record.storedLength, record.bytes))
        return fail(at, QStringLiteral("the %1 record holds %2 bytes, %3 are left")
                            .arg(tagName(record.tag)).arg(record.storedLength).arg(m_in.remaining()));
    // The reader has moved on by the stated length, so the next record is found whatever the
    // layout's size. For a size of 10, a record of 7 bytes gets 3 zeros and one of 12 loses its
    // last 2. After the cut, the number of zeros cannot be negative.
    record.bytes.truncate(size);
    record.bytes.append(size - record.bytes.size(), '\0');
    return true;
}

// A 32-bit count and that many bytes.
bool ReportDefinitionParser::readCounted(ReportDefinitionRecord &record, const char *what)
{
    const qsizetype at = m_in.position();
    qint32 count = 0;
    if (!m_in.i32(count))
        return fail(at, QStringLiteral("the %1 has no length").arg(QLatin1String(what)));
    // The count is signed in the file, so a negative one is refused here before it is used as a
    // size.
    if (count < 0)
        return fail(at, QStringLiteral("the %1 has a negative length").arg(QLatin1String(what)));
    record.bytesOffset = m_in.position();
    if (!m_in.bytes(count, record.bytes))
        return fail(at, QStringLiteral("the %1 holds %2 bytes, %3 are left")
                            .arg(QLatin1String(what)).arg(count).arg(m_in.remaining()));
    return true;
}

bool ReportDefinitionParser::readShortString(QString &text, const char *what)
{
    const qsizetype at = m_in.position();
    if (!m_in.shortString(text))
        return fail(at, QStringLiteral("the %1 is cut short").arg(QLatin1String(what)));
    return true;
}

// After the fixed part: the data module's dataset (only for the reference -1), the
// description lines, the font, the hint and the report's stored name.
bool ReportDefinitionParser::readReportTail(ReportDefinitionRecord &record)
{
    // The name is in the file only for the reference -1; reading it in other cases would swallow
    // the line count that follows. Decoding works on the padded bytes, so a short record still has
    // its full layout.
    if (decodeReport(record.bytes).datasetReference == -1 && !readShortString(record.name, "data module's dataset"))
        return false;
    const qsizetype linesAt = m_in.position();
    quint16 lines = 0;
    if (!m_in.u16(lines))
        return fail(linesAt, QStringLiteral("the report's description has no line count"));
    for (int i = 0; i < lines; ++i) {
        QString line;
        if (!readShortString(line, "report's description"))
            return false;
        record.lines.append(line);
    }
    const qsizetype fontAt = m_in.position();
    if (!readFontRecord(m_in, record.font))
        return fail(fontAt, QStringLiteral("the report's font is cut short"));
    // The two strings are stored in this order, and the second is read only when the first
    // succeeded, so the first fault is the one kept.
    return readShortString(record.hint, "report's hint") && readShortString(record.storedName, "report's name");
}
