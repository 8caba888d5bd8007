#pragma once

#include "exportoptions.h"

#include <QDateTime>

#include <functional>

class PageModel;
struct PrintedPage;

// Pages written so far out of all; returning false cancels the export.
using ExportProgress = std::function<bool(int done, int total)>;

// The writers of the formats that read the page model. Each writes the pages of
// `range` to `path` (a temporary file its caller renames once whole) and returns false
// with a one-line reason; a cancel through `progress` returns false with an empty reason.
namespace PageExports {
// PDF, or PDF/A-1b with the document's title, author and subject in its XMP metadata.
bool writePdf(const PageModel &pages, const PageRange &range, const DocumentInfo &info, bool archival,
              const QString &path, const ExportProgress &progress, QString *error);
bool writeHtml(const PageModel &pages, const PageRange &range, const DocumentInfo &info, bool continuous,
               const QString &path, const ExportProgress &progress, QString *error);
bool writeSheetLayout(const PageModel &pages, const PageRange &range, const DocumentInfo &info, const QString &path,
                      const ExportProgress &progress, QString *error);
// One page as PNG at `dotsPerInch` or as SVG.
bool writePng(const PrintedPage &page, double dotsPerInch, const QString &path, QString *error);
bool writeSvg(const PrintedPage &page, const DocumentInfo &info, const QString &path, QString *error);

// The XMP packet of an archival PDF: PDF/A-1b identification, title, author (dc:creator),
// subject (dc:description), creator tool and dates as the PDF's own information has them.
QByteArray archivalXmp(const DocumentInfo &info, const QString &creatorTool, const QString &producer,
                       const QDateTime &created);
} // namespace PageExports
