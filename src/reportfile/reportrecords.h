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

// The report record's fields in stored order; the page measures as stored (not yet
// made usable).
struct ReportRecordValues {
    qint16 datasetReference = 0;
    qint32 frameColor = 0;
    bool frameBottom = false, frameLeft = false, frameRight = false, frameTop = false;
    quint8 frameStyle = 0;
    qint16 frameWidth = 0;
    quint8 options = 0;
    double bottomMargin = 0;
    qint16 columns = 0;
    double columnSpace = 0, leftMargin = 0, length = 0;
    quint8 orientation = 0, paperSize = 0;
    double rightMargin = 0;
    bool ruler = false;
    double topMargin = 0, width = 0;
    quint16 copies = 0;
    bool duplex = false;
    quint8 outputBin = 0;
    QString title;
    bool snapToGrid = false;
    quint8 units = 0;
    qint32 zoom = 0;
};

// The font record as stored. Older files have no zero byte after the name and no
// charset.
struct FontRecord {
    qint32 color = 0;
    qint16 height = 0;
    quint8 pitch = 0;
    qint16 size = 0;
    quint16 style = 0;
    QString name;
    bool hasCharset = false;
    quint8 charset = 0;
};

// The report record of `report` with the dataset reference given.
QByteArray encodeReport(const TQuickRep *report, qint16 datasetReference);
// Applies a report record (exactly kReportSize bytes) to the report in the loading order:
// snap, units, zoom, frame, options (the first-page-header and last-page-footer options
// always on), page, printer settings, title. Ordinals outside their type leave the
// property as it was: a new report's, as a load resets it first. Returns the dataset
// reference.
qint16 applyReport(QByteArrayView fixed, TQuickRep *report);
// Gives the report what a report record, its font, description and hint set, as a new
// report has them (units aside: they are the designer's). A load starts from here, so what
// a file leaves out or gives no valid value for is never what the report read before had.
void resetToNewReport(TQuickRep *report);
// The fields of a report record (missing ones read as zero).
ReportRecordValues decodeReport(QByteArrayView fixed);

void writeFont(ReportBytesWriter &out, const TFont &font);
// False when the data ends inside the record.
bool readFontRecord(ReportBytesReader &in, FontRecord &record);
// Style replaced, size only when no height is stored (limited to a height the record
// holds), charset only when stored.
void applyFont(const FontRecord &record, TFont &font);

} // namespace ReportRecords
