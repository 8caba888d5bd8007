#pragma once

#include "reportrecordbytes.h"
#include "reportrecords.h"

#include "core/stream/streamerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// One record of a report definition file as stored; which members a record fills
// depends on its tag.
struct ReportDefinitionRecord {
    quint16 tag = 0;
    qsizetype offset = 0;   // of the tag, from the start of the file
    // Title, printer and report: the fixed part at its layout's size (a shorter record
    // padded with zeros, a longer one cut). User data, script, dataset section, rich
    // text: the bytes as stored.
    QByteArray bytes;
    qsizetype bytesOffset = 0;   // where `bytes` begin in the file
    quint16 storedLength = 0;    // fixed records: the length the file states
    QString name;                // rich text: its component; report: the data module's dataset
    QStringList lines;           // parameter marks; report: the description lines
    qint32 skippedLists = 0;
    // The rest of the report record.
    ReportRecords::FontRecord font;
    QString hint;
    QString storedName;
};

// Walks the records of a report definition file without acting on them: the loader and
// the dump both read a file through this. Every stated length is checked against the
// bytes that are there before anything is copied, and the first fault ends the walk
// with its byte offset and reason.
//
//   ReportDefinitionParser parser(data);
//   if (parser.parseFormatWord())
//       for (ReportDefinitionRecord r; parser.next(r);) ...;
//   if (parser.fault().isSet()) ...; else parser.componentSection() ...
class ReportDefinitionParser
{
public:
    explicit ReportDefinitionParser(QByteArrayView data) : m_data(data), m_in(data) {}

    // The format word; false (with the fault) when it is missing or not a known one.
    bool parseFormatWord();
    quint16 formatWord() const { return m_formatWord; }

    // The next record; false at the end tag (consumed) and on a fault.
    bool next(ReportDefinitionRecord &record);

    // After the end tag: the bands and elements as a component stream, to the end of
    // the data.
    QByteArrayView componentSection() const { return m_data.sliced(m_in.position()); }
    qsizetype componentSectionOffset() const { return m_in.position(); }

    const StreamError &fault() const { return m_fault; }

private:
    bool fail(qsizetype at, const QString &reason);
    bool readRecord(ReportDefinitionRecord &record);
    bool readFixed(ReportDefinitionRecord &record, int size);
    bool readCounted(ReportDefinitionRecord &record, const char *what);
    bool readShortString(QString &text, const char *what);
    bool readReportTail(ReportDefinitionRecord &record);

    QByteArrayView m_data;
    ReportBytesReader m_in;
    quint16 m_formatWord = 0;
    bool m_ended = false;
    StreamError m_fault;
};
