/*
 * Puts the pages of a model onto paged paint devices, into PDF files or into PNG images.
 * PageSequence and renderPage both scale a painter to points and hand the page to PagePainter, so
 * a page keeps the same coordinates on either target. A sequence remembers its first failure and
 * refuses further pages. writePdf feeds a PdfFile page by page instead, and writePngs renders on
 * several threads that share two atomic counters and the page model, which does its own locking.
 */
#include "pageexport.h"

#include "pagemodel.h"
#include "pagepainter.h"
#include "pdffile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace PageExport {
namespace {
// Zero or negative width or height falls back to A4 in points; end() relies on this for its blank
// sheet.
QPageLayout layoutFor(QSizeF size)
{
    if (size.isEmpty())
        size = QSizeF(595.28, 841.89);
    // A page size given as landscape dimensions stays as it is: the model already holds the
    // paper as it is printed.
    return QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}
} // namespace

PageSequence::PageSequence(QPagedPaintDevice &device) : m_device(device) {}

// Covers a sequence abandoned halfway, as when paintPages returns early: the painter has to let go
// of the device while the device still exists.
PageSequence::~PageSequence()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PageSequence::add(const PrintedPage &page)
{
    if (m_failed)
        return false;
    // Set before begin() or newPage(), since a paged device applies a layout to the page it starts
    // next.
    m_device.setPageLayout(layoutFor(page.size));
    // begin() already opens the first device page, so newPage() is needed from the second page on.
    if (m_painted == 0)
        m_failed = !m_painter.begin(&m_device);
    else
        m_failed = !m_device.newPage();
    if (m_failed)
        return false;
    // newPage() keeps the painter's transform. Without save and restore the scale would pile up:
    // at 1200 dpi the factor is 16.67, and page two would get it twice.
    m_painter.save();
    PagePainter::scaleToPoints(m_painter);
    PagePainter::paintPage(m_painter, page);
    m_painter.restore();
    ++m_painted;
    return true;
}

bool PageSequence::end()
{
    if (m_failed)
        return false;
    if (m_painted == 0) {
        m_device.setPageLayout(layoutFor(QSizeF()));
        if (!m_painter.begin(&m_device))
            return false;
    }
    return m_painter.end();
}

bool paintPages(QPagedPaintDevice &device, const PageModel &pages, int first, int last)
{
    // Of 10 pages, 0..0 becomes 1..10 and 8..20 becomes 8..10. A range such as 5..3, or an empty
    // model, returns true without touching the device.
    const int from = qMax(1, first);
    const int to = last <= 0 ? pages.pageCount() : qMin(last, pages.pageCount());
    if (from > to)
        return true;
    PageSequence sequence(device);
    for (int n = from; n <= to; ++n)
        if (!sequence.add(pages.page(n - 1)))
            return false;
    return sequence.end();
}

bool checkFolder(const QString &fileName, QString *error)
{
    const QFileInfo info(fileName);
    if (info.absoluteDir().exists())
        return true;
    if (error)
        *error = QStringLiteral("folder '%1' does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
    return false;
}

void setUpPdfWriter(QPdfWriter &writer, const QString &title)
{
    writer.setResolution(kPdfDotsPerInch);
    writer.setCreator(QStringLiteral("Tavora Reporter"));
    if (!title.isEmpty())
        writer.setTitle(title);
}

bool writePdf(const PageModel &pages, const QString &fileName, QString *error, const QString &title,
              const QList<OutlineEntry> &outline)
{
    PdfFile file(fileName, title);
    if (!file.open(error))
        return false;
    bool painting = true;
    for (int i = 0; painting && i < pages.pageCount(); ++i)
        painting = file.add(pages.page(i));
    file.setOutline(outline);
    if (!file.close(true, error))
        return false;
    if (!file.bookmarkProblem().isEmpty()) {
        if (error)
            *error = file.bookmarkProblem();
        return false;
    }
    return true;
}

QImage renderPage(const PrintedPage &page, double dotsPerInch)
{
    const double scale = dotsPerInch / 72.0;
    // A 595.28 x 841.89 page at 96 dpi gives 794 x 1123 pixels. The minimum of 1 keeps a page of
    // zero size from making a null image.
    const QSize pixels(qMax(1, qRound(page.size.width() * scale)), qMax(1, qRound(page.size.height() * scale)));
    QImage image(pixels, QImage::Format_RGB32);
    // scaleToPoints reads the resolution back from the image, so it must be set before painting:
    // 96 dpi is stored as 3780 dots per metre.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::scaleToPoints(painter);
    PagePainter::paintPage(painter, page);
    painter.end();
    return image;
}

bool writePngs(const PageModel &pages, const QString &prefix, double dotsPerInch, QString *error)
{
    // Pages are independent images: each worker takes the next page not yet taken. On a
    // failure the others stop at their next page and the first failing page is reported.
    const int count = pages.pageCount();
    std::atomic<int> next{0};
    // `count` stands for no failure, as it lies above any page index.
    std::atomic<int> firstFailure{count};
    const auto work = [&] {
        for (int i = next++; i < count && i < firstFailure; i = next++) {
            const QString name = prefix + QString::number(i + 1) + QStringLiteral(".png");
            if (!renderPage(pages.page(i), dotsPerInch).save(name, "PNG")) {
                int seen = firstFailure;
                // Keeps the lowest failing index: if pages 7 and 3 both fail, 3 stays whichever
                // comes first. A failed exchange reloads `seen`, and the loop tests again.
                while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {}
            }
        }
    };
    // Three pages on eight cores use three threads. The calling thread is one of them, so the loop
    // below starts at 1.
    const int threads = qBound(1, QThread::idealThreadCount(), qMax(1, count));
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    // The workers hold references to the locals here, so they must end before the result is read
    // or the function returns.
    for (std::thread &w : workers)
        w.join();
    if (firstFailure < count) {
        if (error)
            *error = QStringLiteral("cannot write '%1'").arg(
                QDir::toNativeSeparators(prefix + QString::number(firstFailure + 1) + QStringLiteral(".png")));
        return false;
    }
    return true;
}

} // namespace PageExport
