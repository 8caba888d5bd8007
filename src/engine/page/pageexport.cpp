#include "pageexport.h"

#include "pagemodel.h"
#include "pagepainter.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace PageExport {
namespace {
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

bool paintPages(QPagedPaintDevice &device, const PageModel &pages, int first, int last)
{
    const int from = qMax(1, first);
    const int to = last <= 0 ? pages.pageCount() : qMin(last, pages.pageCount());
    if (from > to)
        return true;
    device.setPageLayout(layoutFor(pages.pageSize(from - 1)));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int n = from; n <= to; ++n) {
        if (n > from) {
            device.setPageLayout(layoutFor(pages.pageSize(n - 1)));
            if (!device.newPage())
                return false;
        }
        painter.save();
        PagePainter::scaleToPoints(painter);
        PagePainter::paintPage(painter, pages.page(n - 1));
        painter.restore();
    }
    return painter.end();
}

bool writePdf(const PageModel &pages, const QString &fileName, QString *error, const QString &title)
{
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists()) {
        if (error)
            *error = QStringLiteral("folder '%1' does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QPdfWriter writer(fileName);
    writer.setResolution(kPdfDotsPerInch);
    writer.setCreator(QStringLiteral("Tavora Reporter"));
    if (!title.isEmpty())
        writer.setTitle(title);
    if (pages.pageCount() == 0) {
        // A PDF needs one page; an empty report gives one blank sheet of the default size.
        writer.setPageLayout(layoutFor(QSizeF()));
        QPainter painter(&writer);
        return true;
    }
    if (!paintPages(writer, pages)) {
        if (error)
            *error = QStringLiteral("cannot write '%1'").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    return true;
}

QImage renderPage(const PrintedPage &page, double dotsPerInch)
{
    const double scale = dotsPerInch / 72.0;
    const QSize pixels(qMax(1, qRound(page.size.width() * scale)), qMax(1, qRound(page.size.height() * scale)));
    QImage image(pixels, QImage::Format_RGB32);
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
    for (int i = 0; i < pages.pageCount(); ++i) {
        const QString name = prefix + QString::number(i + 1) + QStringLiteral(".png");
        if (!renderPage(pages.page(i), dotsPerInch).save(name, "PNG")) {
            if (error)
                *error = QStringLiteral("cannot write '%1'").arg(QDir::toNativeSeparators(name));
            return false;
        }
    }
    return true;
}

} // namespace PageExport
