#pragma once

#include <QString>

class PageModel;
class QPrinter;
class TQRPrinterSettings;

// Printing a page model through QPrinter.
namespace ReportPrinter {
// Applies a report's printer settings: the printer (by name when `printerName` names an
// installed one, else by PrinterIndex among the installed printers, else the default),
// copies, duplex, paper bin, the page range (FirstPage..LastPage; 0 for all) and title.
// Orientation and paper come from each page of the page model, not from here.
void applySettings(QPrinter &printer, const TQRPrinterSettings &settings, const QString &printerName = QString());

// Prints the pages in the printer's page range (all when it has none), each on a sheet of
// its own size, from the paper's corner. False with a reason when the printer fails.
bool print(QPrinter &printer, const PageModel &pages, QString *error);
} // namespace ReportPrinter
