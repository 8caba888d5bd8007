#pragma once

#include "printedpage.h"

#include <QImage>
#include <QString>

class PageModel;
class QPagedPaintDevice;

// Output of a page model to files. Failures return false with a one-line reason.
namespace PageExport {
// Resolution of written PDFs: high enough that glyph advances are not rounded.
constexpr int kPdfDotsPerInch = 1200;

// Pages `first`..`last` (1-based, inclusive; 0 = from the first / to the last page) onto a
// paged device that is already open, one device page per model page, each with its own size.
// Returns false when the device refuses a new page.
bool paintPages(QPagedPaintDevice &device, const PageModel &pages, int first = 0, int last = 0);

bool writePdf(const PageModel &pages, const QString &fileName, QString *error, const QString &title = QString());

// One page as an opaque white image at `dotsPerInch`.
QImage renderPage(const PrintedPage &page, double dotsPerInch);
// Every page as "<prefix><n>.png", n from 1.
bool writePngs(const PageModel &pages, const QString &prefix, double dotsPerInch, QString *error);
} // namespace PageExport
