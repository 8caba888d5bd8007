#include "reportrecords.h"

#include "reportrecordbytes.h"

#include "core/cp1252.h"
#include "core/font.h"
#include "engine/quickrep.h"

#include <QMetaEnum>

#include <algorithm>
#include <cmath>

namespace ReportRecords {

namespace {
// Page measures from a file: not-a-number and infinities read as zero, and no measure
// beyond a kilometre of paper in any unit, so that later integer geometry cannot overflow.
double pageMeasure(double v)
{
    constexpr double kLimit = 1e6;
    return std::isfinite(v) ? std::clamp(v, -kLimit, kLimit) : 0.0;
}

template <typename Enum>
bool validOrdinal(int value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value) != nullptr;
}
} // namespace

QByteArray encodeTitle(const QString &title)
{
    ReportBytesWriter out;
    out.shortStringIn(title, kTitleSize);
    return out.bytes();
}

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
    ReportBytesReader in(fixed);
    PrinterRecord r;
    in.u8(r.outputBin);
    in.i32(r.copies);
    in.shortStringIn(r.printerName, 256);
    in.boolean(r.duplex);
    return r;
}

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
    out.u8(0);
    out.boolean(report->snapToGrid());
    out.u8(quint8(report->units()));
    out.i32(report->zoom());
    return out.bytes();
}

qint16 applyReport(QByteArrayView fixed, TQuickRep *report)
{
    ReportBytesReader in(fixed);
    qint16 reference = 0;
    qint32 color = 0, zoom = 0;
    bool bottom = false, left = false, right = false, top = false, ruler = false, duplex = false, snap = false;
    quint8 penStyle = 0, options = 0, orientation = 0, paperSize = 0, bin = 0, reserved = 0, units = 0;
    qint16 frameWidth = 0, columns = 0;
    quint16 copies = 0;
    double bottomMargin = 0, columnSpace = 0, leftMargin = 0, length = 0, rightMargin = 0, topMargin = 0,
           width = 0;
    QString title;
    in.i16(reference);
    in.i32(color);
    in.boolean(bottom);
    in.boolean(left);
    in.boolean(right);
    in.boolean(top);
    in.u8(penStyle);
    in.i16(frameWidth);
    in.u8(options);
    in.ext80(bottomMargin);
    in.i16(columns);
    in.ext80(columnSpace);
    in.ext80(leftMargin);
    in.ext80(length);
    in.u8(orientation);
    in.u8(paperSize);
    in.ext80(rightMargin);
    in.boolean(ruler);
    in.ext80(topMargin);
    in.ext80(width);
    in.u16(copies);
    in.boolean(duplex);
    in.u8(bin);
    in.shortStringIn(title, 256);
    in.u8(reserved);
    in.boolean(snap);
    in.u8(units);
    in.i32(zoom);

    report->setSnapToGrid(snap);
    if (validOrdinal<QR::TQRUnit>(units))
        report->setUnits(QR::TQRUnit(units));
    // A record too short to hold the zoom reads it as zero: that is the plain 100 %.
    report->setZoom(zoom > 0 ? zoom : 100);

    TQRFrame *frame = report->frame();
    frame->setColor(color);
    frame->setDrawBottom(bottom);
    frame->setDrawLeft(left);
    frame->setDrawRight(right);
    frame->setDrawTop(top);
    if (validOrdinal<Vcl::TPenStyle>(penStyle))
        frame->setStyle(Vcl::TPenStyle(penStyle));
    frame->setWidth(frameWidth);

    report->setOptions(QR::TQuickRepOptions::fromInt(options & 0x07) | QR::FirstPageHeader | QR::LastPageFooter);

    TQRPage *page = report->page();
    page->setBottomMargin(pageMeasure(bottomMargin));
    page->setColumns(columns);
    page->setColumnSpace(pageMeasure(columnSpace));
    page->setLeftMargin(pageMeasure(leftMargin));
    if (validOrdinal<QR::TPrinterOrientation>(orientation))
        page->setOrientation(QR::TPrinterOrientation(orientation));
    if (validOrdinal<QR::TQRPaperSize>(paperSize))
        page->setPaperSize(QR::TQRPaperSize(paperSize));
    page->setWidth(pageMeasure(width));
    page->setLength(pageMeasure(length));
    page->setRightMargin(pageMeasure(rightMargin));
    page->setRuler(ruler);
    page->setTopMargin(pageMeasure(topMargin));

    TQRPrinterSettings *printer = report->printerSettings();
    printer->setCopies(copies);
    printer->setDuplex(duplex);
    if (validOrdinal<QR::TQRBin>(bin))
        printer->setOutputBin(QR::TQRBin(bin));
    report->setReportTitle(title);
    return reference;
}

void writeFont(ReportBytesWriter &out, const TFont &font)
{
    out.i32(font.color());
    out.i16(qint16(font.height()));
    out.u8(quint8(font.pitch()));
    out.i16(qint16(font.size()));
    out.u16(quint16(font.style().toInt()));
    const QByteArray name = Cp1252::fromUnicode(font.name()).left(254);
    out.u8(quint8(name.size() + 1));
    out.raw(name);
    out.u8(0);
    out.u8(quint8(font.charset()));
}

bool readFont(ReportBytesReader &in, TFont &font)
{
    qint32 color = 0;
    qint16 height = 0, size = 0;
    quint8 pitch = 0, nameLength = 0;
    quint16 style = 0;
    QByteArray name;
    if (!in.i32(color) || !in.i16(height) || !in.u8(pitch) || !in.i16(size) || !in.u16(style) || !in.u8(nameLength)
        || !in.bytes(nameLength, name))
        return false;
    font.setColor(color);
    if (height != 0)
        font.setHeight(height);
    else if (size != 0)
        font.setSize(size);
    if (validOrdinal<Vcl::TFontPitch>(pitch))
        font.setPitch(Vcl::TFontPitch(pitch));
    font.setStyle(Vcl::TFontStyles::fromInt(style & 0x0F));
    // Older files have no zero byte after the name and no charset.
    const bool withCharset = !name.isEmpty() && name.endsWith('\0');
    if (withCharset)
        name.chop(1);
    font.setName(Cp1252::toUnicode(name));
    if (withCharset) {
        quint8 charset = 0;
        if (!in.u8(charset))
            return false;
        font.setCharset(charset);
    }
    return true;
}

} // namespace ReportRecords
