#pragma once

#include <QString>

class QWidget;
class ReportDocument;

// Preview and print of a report. Each run works on a copy made through the report file's
// own bytes, so that nothing a run does (scripts, print-time values) changes the design.
namespace ReportRuns {

// True when the system has at least one printer.
bool printerAvailable();
// What print and printer setup say on a machine without printers.
QString noPrinterText();

// Shows the preview window modally until the user closes it. False when the report
// could not be prepared (a dataset refused, a parameter prompt was cancelled).
bool preview(const ReportDocument &document);
// The print dialog, then printing. False when there is no printer, the user cancelled or
// printing failed (the user was told).
bool print(const ReportDocument &document, QWidget *parent);

} // namespace ReportRuns
