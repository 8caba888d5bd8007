/*
 * Converts titles, printer settings, report properties and fonts between live objects and
 * little-endian byte records. Nothing in the bytes names a field, so each decoder must read the
 * same widths in the same order as its encoder writes them. Loading takes two stages: decodeReport
 * or readFontRecord fills a plain struct with raw values, then applyReport or applyFont checks,
 * masks or limits them and calls the setters. Invalid ordinals are skipped there, so
 * resetToNewReport has to run before applyReport, or values of the previous report would remain.
 */
#include "reportrecords.h"

#include "reportrecordbytes.h"

#include "core/cp1252.h"
#include "core/font.h"
#include "core/frame.h"
#include "core/stringlist.h"
#include "engine/printersettings.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"

#include <QMetaEnum>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ReportRecords {

namespace {
// Page measures from a file: not-a-number and infinities read as zero, and no measure
// beyond a kilometre of paper in any unit, so that later integer geometry cannot overflow.
double pageMeasure(double v)
{
    constexpr double kLimit = 1e6;
    // The finite test comes first because comparisons with a NaN are false, so clamping would not
    // remove it. A stored 2.5e7 becomes 1e6; negative measures within the limit pass unchanged.
    return std::isfinite(v) ? std::clamp(v, -kLimit, kLimit) : 0.0;
}

template <typename Enum>
bool validOrdinal(int value)
{
    // valueToKey returns null for a number without an enumerator, so gaps inside the enumeration
    // are rejected as well as values past its end.
    return QMetaEnum::fromType<Enum>().valueToKey(value) != nullptr;
}

// The font record stores the height in 16 bits.
int storableHeight(int height)
{
    // Limiting before the cast to qint16 keeps the sign: 40000 becomes 32767, where a bare cast
    // would wrap to -25536.
    return std::clamp(height, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}
} // namespace

QByteArray encodeTitle(const QString &title)
{
    ReportBytesWriter out;
    out.shortStringIn(title, kTitleSize);
    return out.bytes();
}

// The fields add up to kPrinterSize: 1 + 4 + 256 + 1 = 262 bytes. Copies take 32 bits here but 16
// in the report record.
QByteArray encodePrinter(const PrinterRecord &record)
{
    ReportBytesWriter out;
    out.u8(record.outputBin);
    out.i32(record.copies);
    out.shortStringIn(record.printerName, 256);
    out.boolean(record.duplex);
    return out.bytes();
}

PrinterRecord decodePrinter(QByteArrayView fixed)
{
    // Read results go unchecked: fields beyond the end of the data come out as zero, and the
    // caller gets no sign that the record was short.
    ReportBytesReader in(fixed);
    PrinterRecord r;
    in.u8(r.outputBin);
    in.i32(r.copies);
    in.shortStringIn(r.printerName, 256);
    in.boolean(r.duplex);
    return r;
}

// The layout must total kReportSize: seven extended floats take 70 bytes, the title field 256 and
// the remaining fields 30, which makes 356. A field added or resized here needs the same change in
// decodeReport and in that constant.
QByteArray encodeReport(const TQuickRep *report, qint16 datasetReference)
{
    ReportBytesWriter out;
    const TQRFrame *frame = report->frame();
    const TQRPage *page = report->page();
    const TQRPrinterSettings *printer = report->printerSettings();
    out.i16(datasetReference);
    out.i32(frame->color());
    out.boolean(frame->drawBottom());
    out.boolean(frame->drawLeft());
    out.boolean(frame->drawRight());
    out.boolean(frame->drawTop());
    out.u8(quint8(frame->style()));
    out.i16(qint16(frame->width()));
    out.u8(quint8(report->options().toInt()));
    out.ext80(page->bottomMargin());
    out.i16(qint16(page->columns()));
    out.ext80(page->columnSpace());
    out.ext80(page->leftMargin());
    out.ext80(page->length());
    out.u8(quint8(page->orientation()));
    out.u8(quint8(page->paperSize()));
    out.ext80(page->rightMargin());
    out.boolean(page->ruler());
    out.ext80(page->topMargin());
    out.ext80(page->width());
    out.u16(quint16(printer->copies()));
    out.boolean(printer->duplex());
    out.u8(quint8(printer->outputBin()));
    out.shortStringIn(report->reportTitle(), 256);
    // Placeholder byte that decodeReport reads and drops. Without it the grid flag, units and zoom
    // would each sit one byte too early.
    out.u8(0);
    out.boolean(report->snapToGrid());
    out.u8(quint8(report->units()));
    out.i32(report->zoom());
    return out.bytes();
}

ReportRecordValues decodeReport(QByteArrayView fixed)
{
    ReportBytesReader in(fixed);
    ReportRecordValues v;
    in.i16(v.datasetReference);
    in.i32(v.frameColor);
    in.boolean(v.frameBottom);
    in.boolean(v.frameLeft);
    in.boolean(v.frameRight);
    in.boolean(v.frameTop);
    in.u8(v.frameStyle);
    in.i16(v.frameWidth);
    in.u8(v.options);
    in.ext80(v.bottomMargin);
    in.i16(v.columns);
    in.ext80(v.columnSpace);
    in.ext80(v.leftMargin);
    in.ext80(v.length);
    in.u8(v.orientation);
    in.u8(v.paperSize);
    in.ext80(v.rightMargin);
    in.boolean(v.ruler);
    in.ext80(v.topMargin);
    in.ext80(v.width);
    in.u16(v.copies);
    in.boolean(v.duplex);
    in.u8(v.outputBin);
    in.shortStringIn(v.title, 256);
    quint8 reserved = 0;
    in.u8(reserved);
    in.boolean(v.snapToGrid);
    in.u8(v.units);
    in.i32(v.zoom);
    return v;
}

qint16 applyReport(QByteArrayView fixed, TQuickRep *report)
{
    const ReportRecordValues v = decodeReport(fixed);
    report->setSnapToGrid(v.snapToGrid);
    if (validOrdinal<QR::TQRUnit>(v.units))
        report->setUnits(QR::TQRUnit(v.units));
    // A record too short to hold the zoom reads it as zero: that is the plain 100 %.
    report->setZoom(v.zoom > 0 ? v.zoom : 100);

    TQRFrame *frame = report->frame();
    frame->setColor(v.frameColor);
    frame->setDrawBottom(v.frameBottom);
    frame->setDrawLeft(v.frameLeft);
    frame->setDrawRight(v.frameRight);
    frame->setDrawTop(v.frameTop);
    if (validOrdinal<Vcl::TPenStyle>(v.frameStyle))
        frame->setStyle(Vcl::TPenStyle(v.frameStyle));
    frame->setWidth(v.frameWidth);

    // Only the low three bits come from the file, so a stored 0x09 contributes just 0x01 before
    // the two fixed options are added.
    report->setOptions(QR::TQuickRepOptions::fromInt(v.options & 0x07) | QR::FirstPageHeader | QR::LastPageFooter);

    TQRPage *page = report->page();
    page->setBottomMargin(pageMeasure(v.bottomMargin));
    page->setColumns(v.columns);
    page->setColumnSpace(pageMeasure(v.columnSpace));
    page->setLeftMargin(pageMeasure(v.leftMargin));
    if (validOrdinal<QR::TPrinterOrientation>(v.orientation))
        page->setOrientation(QR::TPrinterOrientation(v.orientation));
    if (validOrdinal<QR::TQRPaperSize>(v.paperSize))
        page->setPaperSize(QR::TQRPaperSize(v.paperSize));
    // Width and length follow orientation and paper size, so the stored dimensions have the last
    // word even if those setters adjust the page.
    page->setWidth(pageMeasure(v.width));
    page->setLength(pageMeasure(v.length));
    page->setRightMargin(pageMeasure(v.rightMargin));
    page->setRuler(v.ruler);
    page->setTopMargin(pageMeasure(v.topMargin));

    TQRPrinterSettings *printer = report->printerSettings();
    printer->setCopies(v.copies);
    printer->setDuplex(v.duplex);
    if (validOrdinal<QR::TQRBin>(v.outputBin))
        printer->setOutputBin(QR::TQRBin(v.outputBin));
    report->setReportTitle(v.title);
    // The reference is only handed back; linking the report to a dataset is left to the caller.
    return v.datasetReference;
}

void resetToNewReport(TQuickRep *report)
{
    // Defaults are copied from a newly constructed report, so they follow its constructor and need
    // no second list of values here.
    const TQuickRep fresh;
    report->setSnapToGrid(fresh.snapToGrid());
    report->setZoom(fresh.zoom());
    report->frame()->assign(fresh.frame());
    report->setOptions(fresh.options());
    report->page()->assign(fresh.page());
    // The chosen printer stays: it is the user's, not the report's.
    TQRPrinterSettings *printer = report->printerSettings();
    printer->setCopies(fresh.printerSettings()->copies());
    printer->setDuplex(fresh.printerSettings()->duplex());
    printer->setOutputBin(fresh.printerSettings()->outputBin());
    report->setReportTitle(fresh.reportTitle());
    report->setDataSet(nullptr);
    report->descriptionLines()->clear();
    report->font()->assign(fresh.font());
    report->setHint(fresh.hint());
}

void writeFont(ReportBytesWriter &out, const TFont &font)
{
    // A height the record cannot hold is written as the nearest it can, with its size.
    TFont stored;
    // The scratch font works out the size that belongs to the limited height, and the caller's
    // font stays unchanged.
    stored.setHeight(storableHeight(font.height()));
    out.i32(font.color());
    out.i16(qint16(stored.height()));
    out.u8(quint8(font.pitch()));
    out.i16(qint16(stored.size()));
    out.u16(quint16(font.style().toInt()));
    // Cutting at 254 bytes leaves room for the closing zero within the 255 a length byte can
    // express. "Arial" is written as length 6, five letters and a zero, followed by the charset.
    const QByteArray name = Cp1252::fromUnicode(font.name()).left(254);
    out.u8(quint8(name.size() + 1));
    out.raw(name);
    out.u8(0);
    out.u8(quint8(font.charset()));
}

bool readFontRecord(ReportBytesReader &in, FontRecord &record)
{
    quint8 nameLength = 0;
    QByteArray name;
    // Reading stops at the first failure, so a false result can leave the record partly filled.
    if (!in.i32(record.color) || !in.i16(record.height) || !in.u8(record.pitch) || !in.i16(record.size)
        || !in.u16(record.style) || !in.u8(nameLength) || !in.bytes(nameLength, name))
        return false;
    // The zero counted in the name's length is what tells the two layouts apart. An empty name has
    // none, so no charset byte is read for it.
    record.hasCharset = !name.isEmpty() && name.endsWith('\0');
    if (record.hasCharset)
        name.chop(1);
    record.name = Cp1252::toUnicode(name);
    return !record.hasCharset || in.u8(record.charset);
}

void applyFont(const FontRecord &record, TFont &font)
{
    font.setColor(record.color);
    // A stored height takes precedence and the size is then ignored. With both zero the font keeps
    // the height it had.
    if (record.height != 0) {
        font.setHeight(record.height);
    } else if (record.size != 0) {
        font.setSize(record.size);
        // The height resulting from the size is limited too, so writeFont can later store it
        // unchanged.
        font.setHeight(storableHeight(font.height()));
    }
    if (validOrdinal<Vcl::TFontPitch>(record.pitch))
        font.setPitch(Vcl::TFontPitch(record.pitch));
    // Bits above the low four are dropped before the conversion, so a stored 0x13 gives style
    // 0x03.
    font.setStyle(Vcl::TFontStyles::fromInt(record.style & 0x0F));
    font.setName(record.name);
    if (record.hasCharset)
        font.setCharset(record.charset);
}

} // namespace ReportRecords
