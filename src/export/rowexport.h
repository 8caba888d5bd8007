#pragma once

#include "exportoptions.h"

#include "engine/fill/printedrow.h"

#include <memory>

// A data export that takes printed rows as the fill produces them and writes each at once,
// so that memory does not grow with the report. Rows outside the page range and rows that
// belong to the look of pages are left out (see keepsDataRow).
class RowExport
{
public:
    virtual ~RowExport() = default;

    // Opens `path` (a temporary file the caller renames once whole).
    virtual bool open(const QString &path, const ExportOptions &options, QString *error) = 0;
    // False once writing failed; later rows are ignored and `close` reports the failure.
    virtual bool addRow(const PrintedRow &row) = 0;
    virtual bool close(QString *error) = 0;

    // The writer for a format that reads rows; nullptr for the others.
    static std::unique_ptr<RowExport> create(const ExportOptions &options);
};

// Renames a class library display format for a spreadsheet: minutes "n"/"nn" become
// "m"/"mm" (which the spreadsheet tells from months by the hour before them) and "am/pm"
// and "ampm" become "AM/PM"; quoted text is kept.
QString spreadsheetFormat(const QString &format);
