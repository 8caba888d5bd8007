#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class ReportBytesReader;
class ReportBytesWriter;
class TFont;
class TQuickRep;

// The fixed records of a report file and the font record, with their tags and sizes.
namespace ReportRecords {

constexpr quint16 kFormatWord = 0x0406;
constexpr quint16 kOlderFormatWord = 0x0405;

enum Tag : quint16 {
    UserData = 58,
    Printer = 102,
    RichText = 103,
    QueryParameterMarks = 104,
    SkippedLists = 252,
    Script = 253,
    Title = 254,
    Report = 255,
    End = 256,
    Datasets = 257,
};

constexpr int kTitleSize = 256;
constexpr int kPrinterSize = 262;
constexpr int kReportSize = 356;

// The printer record as stored (the name is empty for the default printer).
struct PrinterRecord {
    quint8 outputBin = 0;
    qint32 copies = 0;
    QString printerName;
    bool duplex = false;
};

QByteArray encodeTitle(const QString &title);
QByteArray encodePrinter(const PrinterRecord &record);
PrinterRecord decodePrinter(QByteArrayView fixed);

// The report record of `report` with the dataset reference given.
QByteArray encodeReport(const TQuickRep *report, qint16 datasetReference);
// Applies a report record (exactly kReportSize bytes) to the report in the loading order:
// snap, units, zoom, frame, options (the first-page-header and last-page-footer options
// always on), page, printer settings, title. Ordinals outside their type leave the
// property as it was. Returns the dataset reference.
qint16 applyReport(QByteArrayView fixed, TQuickRep *report);

void writeFont(ReportBytesWriter &out, const TFont &font);
// Reads a font record into `font` (style replaced, charset only when stored). False when
// the data ends inside it; the font may then hold part of the record.
bool readFont(ReportBytesReader &in, TFont &font);

} // namespace ReportRecords
