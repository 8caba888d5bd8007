#pragma once

#include <QString>

class QPrinter;
class QWidget;
class TQRepDesigner;
class TQRPrinterSettings;

// Preview and print of the designer's report for the designer window and the printer
// dialog: the printer chosen in Qt's print dialog, the run on a copy of the report.
namespace DesignerPrinting {

// Qt's print dialog over `printer`, set up from `settings`. False when the user
// cancelled, or when the machine has no printer (the user is told to save a PDF from the
// preview instead).
bool choosePrinter(QPrinter &printer, const TQRPrinterSettings &settings, QWidget *parent, bool setupOnly);

// A preview of the report; with `modal` it returns when the preview window closed. False
// when nothing could be shown (the user was told why). The window opens where the last
// one was left, kept in the ini file of `programFolder` (none: nothing is kept).
bool preview(TQRepDesigner *designer, QWidget *parent, bool modal, const QString &programFolder = QString());

// The print dialog, then printing. False when there is no printer, the user cancelled or
// printing failed (the user was told).
bool print(TQRepDesigner *designer, QWidget *parent);

} // namespace DesignerPrinting
