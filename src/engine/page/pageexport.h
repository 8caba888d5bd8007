#pragma once

#include "pageoutline.h"
#include "printedpage.h"

#include <QImage>
#include <QPainter>
#include <QString>

class PageModel;
class QPagedPaintDevice;
class QPdfWriter;

// Output of a page model to files. Failures return false with a one-line reason.
namespace PageExport {
// Resolution of written PDFs: high enough that glyph advances are not rounded.
constexpr int kPdfDotsPerInch = 1200;

// Pages painted one after another onto a paged device that is already open, one device page
// per model page, each with its own size. Sequential output and the output thread paint
// through this one class, so their files are the same.
class PageSequence
{
public:
    explicit PageSequence(QPagedPaintDevice &device);
    ~PageSequence();
    PageSequence(const PageSequence &) = delete;
    PageSequence &operator=(const PageSequence &) = delete;

    // False when the device refuses to begin or to start a new page.
    bool add(const PrintedPage &page);
    // Ends the painting; a sequence without pages gives one blank sheet of the default size.
    bool end();
    int pagesPainted() const { return m_painted; }

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    int m_painted = 0;
    bool m_failed = false;
};

// Pages `first`..`last` (1-based, inclusive; 0 = from the first / to the last page) onto a
// paged device that is already open. Returns false when the device refuses a new page.
bool paintPages(QPagedPaintDevice &device, const PageModel &pages, int first = 0, int last = 0);

// False with a reason when the folder of `fileName` does not exist.
bool checkFolder(const QString &fileName, QString *error);
// A PDF writer set up as every PDF of ours is.
void setUpPdfWriter(QPdfWriter &writer, const QString &title);

// The file takes its name only when whole: a failure leaves an earlier file as it was.
// `outline` becomes its bookmarks; a file written without them returns false with the reason.
bool writePdf(const PageModel &pages, const QString &fileName, QString *error, const QString &title = QString(),
              const QList<OutlineEntry> &outline = {});

// One page as an opaque white image at `dotsPerInch`.
QImage renderPage(const PrintedPage &page, double dotsPerInch);
// Every page as "<prefix><n>.png", n from 1; pages are painted on several threads at once.
bool writePngs(const PageModel &pages, const QString &prefix, double dotsPerInch, QString *error);
} // namespace PageExport
