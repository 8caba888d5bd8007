/*
 * Writes one page of the page model to one picture file, PNG as pixels or SVG as vectors; both
 * functions return false with the reason in `error`, which they leave alone on success.
 */
#include "pageexports.h"

#include "engine/page/pageexport.h"
#include "engine/page/pagepainter.h"
#include "engine/page/printedpage.h"

#include <QPainter>
#include <QSvgGenerator>

bool PageExports::writePng(const PrintedPage &page, double dotsPerInch, const QString &path, QString *error)
{
    const QImage image = PageExport::renderPage(page, dotsPerInch);
    if (image.isNull() || !image.save(path, "PNG")) {
        *error = QStringLiteral("the picture of the page could not be written (%1 dpi)").arg(dotsPerInch);
        return false;
    }
    return true;
}

bool PageExports::writeSvg(const PrintedPage &page, const DocumentInfo &info, const QString &path, QString *error)
{
    // At 72 dots per inch one SVG unit is one point of the page model.
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setResolution(72);
    // Rounded up to whole units and at least 1, while the view box keeps the exact page: 595.28 x
    // 841.89 points give a size of 596 x 842.
    const QSize size(qMax(1, qCeil(page.size.width())), qMax(1, qCeil(page.size.height())));
    svg.setSize(size);
    svg.setViewBox(QRectF(QPointF(0, 0), page.size));
    svg.setTitle(info.title);
    svg.setDescription(info.subject);
    QPainter painter;
    if (!painter.begin(&svg)) {
        *error = QStringLiteral("the SVG file could not be written");
        return false;
    }
    PagePainter::scaleToPoints(painter);
    PagePainter::paintPage(painter, page);
    // The generator puts the document out as painting ends, so a `begin` that succeeded is not
    // enough.
    if (!painter.end()) {
        *error = QStringLiteral("the SVG file could not be written");
        return false;
    }
    return true;
}
