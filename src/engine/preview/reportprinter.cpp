/*
 * Copies a report's printer settings into a QPrinter, then paints a page model on it. The two
 * functions share nothing but that QPrinter: the page range set by the first is read back by the
 * second, so settings have to be applied before printing.
 */
#include "reportprinter.h"

#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/printersettings.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace ReportPrinter {
namespace {
QPrinter::PaperSource paperSourceOf(QR::TQRBin bin)
{
    switch (bin) {
    case QR::First: return QPrinter::OnlyOne;
    case QR::Upper: return QPrinter::Upper;
    case QR::Lower: return QPrinter::Lower;
    case QR::Middle: return QPrinter::Middle;
    case QR::Manual: return QPrinter::Manual;
    case QR::Envelope: return QPrinter::Envelope;
    case QR::EnvManual: return QPrinter::EnvelopeManual;
    case QR::Auto: return QPrinter::Auto;
    case QR::Tractor: return QPrinter::Tractor;
    case QR::SmallFormat: return QPrinter::SmallFormat;
    case QR::LargeFormat: return QPrinter::LargeFormat;
    case QR::LargeCapacity: return QPrinter::LargeCapacity;
    case QR::Cassette: return QPrinter::Cassette;
    case QR::Last: return QPrinter::LastPaperSource;
    }
    // Reached only for a value outside the cases above.
    return QPrinter::Auto;
}
} // namespace

void applySettings(QPrinter &printer, const TQRPrinterSettings &settings, const QString &printerName)
{
    // A printer to a file keeps writing that file: the settings choose among real printers.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        QString name;
        const QString wanted = printerName.isEmpty() ? settings.printerName() : printerName;
        // A name that is not installed falls through to the index: with index 1 among three
        // printers, the second is taken. If neither matches, name stays empty and the printer
        // keeps its present choice.
        if (!wanted.isEmpty() && !QPrinterInfo::printerInfo(wanted).isNull())
            name = wanted;
        else if (settings.printerIndex() >= 0 && settings.printerIndex() < printers.size())
            name = printers.at(settings.printerIndex()).printerName();
        if (!name.isEmpty())
            printer.setPrinterName(name);
    }
    printer.setCopyCount(qMax(1, settings.copies()));
    printer.setDuplex(settings.duplex() ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer.setPaperSource(paperSourceOf(settings.outputBin()));
    if (settings.firstPage() > 0 || settings.lastPage() > 0) {
        const int first = qMax(1, settings.firstPage());
        // An end before the start is raised to it, and 0 leaves the end open: 7..4 becomes 7..7,
        // 0..5 becomes 1..5, and 3..0 becomes 3..9999.
        const int last = settings.lastPage() > 0 ? qMax(first, settings.lastPage()) : 0;
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(first, last > 0 ? last : 9999);
    }
    if (!settings.title().isEmpty())
        printer.setDocName(settings.title());
    printer.setFullPage(true);
}

bool print(QPrinter &printer, const PageModel &pages, QString *error)
{
    printer.setFullPage(true);
    // Both stay 0 when the printer has no page range, which stands for all pages.
    int first = 0, last = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    // A range starting past the last page is refused before any painting starts; one that only
    // ends past it goes on.
    if (pages.pageCount() == 0 || (first > pages.pageCount())) {
        if (error)
            *error = QStringLiteral("there are no pages to print");
        return false;
    }
    // Raises a coarse resolution to 300 dpi and keeps a finer one, such as 600.
    printer.setResolution(qMax(printer.resolution(), 300));
    if (!PageExport::paintPages(printer, pages, first, last)) {
        if (error)
            *error = QStringLiteral("the printer '%1' refused the job").arg(printer.printerName());
        return false;
    }
    return true;
}
} // namespace ReportPrinter
