/*
 * Shows one printed page at a chosen zoom, resizing itself to the page whenever the page or the
 * zoom changes.
 */
#include "pageview.h"

#include "engine/page/pagepainter.h"

#include <QPaintEvent>
#include <QPainter>

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    // Qt then skips erasing the background, so paintEvent() must fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(const PrintedPage &page)
{
    m_page = page;
    resize(sizeHint());
    update();
}

void PageView::setZoom(double zoom)
{
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

double PageView::pixelsPerPoint() const
{
    return logicalDpiX() / 72.0;
}

QSize PageView::sizeHint() const
{
    // A page without a size gets A4 in points: at 96 dpi and zoom 1 that is 794 × 1123 pixels,
    // rounded up.
    const QSizeF paper = m_page.size.isEmpty() ? QSizeF(595.28, 841.89) : m_page.size;
    const double s = pixelsPerPoint() * m_zoom;
    return QSize(qCeil(paper.width() * s), qCeil(paper.height() * s));
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    PagePainter::scaleToPoints(painter, m_zoom);
    PagePainter::paintPage(painter, m_page);
}
