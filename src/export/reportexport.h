#pragma once

#include "exportoptions.h"
#include "pageexports.h"
#include "wholefile.h"

#include "engine/fill/printedrow.h"

#include <memory>

class PageModel;
class RowExport;

// One export of a filled report to the file(s) at `out`. Formats that read rows take them
// while the fill runs (`rowHandler`, between `begin` and `finish`); formats that read pages
// paint them in `finish`. Nothing appears at the final paths until every file is whole:
// a failure or a cancel leaves earlier files of those names as they were.
//
// Per-page formats (PNG, SVG) write one file per page, the page number before the
// extension: "out.png" gives "out-1.png", "out-2.png", ...
class ReportExport
{
public:
    ReportExport(const ExportOptions &options, const QString &out);
    ~ReportExport();
    ReportExport(const ReportExport &) = delete;
    ReportExport &operator=(const ReportExport &) = delete;

    bool begin(QString *error);
    // For the fill; does nothing for formats that read pages only.
    PrintedRowHandler rowHandler();
    bool finish(const PageModel &pages, const ExportProgress &progress, QString *error);

    // The files written (after a successful finish).
    QStringList files() const { return m_files; }
    const ExportOptions &options() const { return m_options; }

    static QString pagePath(const QString &out, int page);

private:
    ExportOptions m_options;
    QString m_out;
    WholeFiles m_whole;
    QString m_rowPath;
    std::unique_ptr<RowExport> m_rows;
    QStringList m_files;
};
