/*
 * Shows either one page or, once a model is set, all its pages in a column, and turns clicks into
 * page numbers and points. Sizes are kept in points and multiplied by pixelsPerPoint and the zoom.
 * The widget resizes itself to sizeHint whenever page, zoom or model changes. pageTop, pageAt,
 * sizeHint and paintEvent must agree on page heights and gaps, or clicks and drawing would drift
 * apart.
 */
#include "pageview.h"

#include "engine/page/pagemodel.h"
#include "engine/page/pagepainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// 210 × 297 mm in points, used while the page has no size.
const QSizeF kA4(595.28, 841.89);
}

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    // Qt does not clear the background then, so paintEvent has to fill the exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(const PrintedPage &page, int number)
{
    m_page = page;
    m_pageNumber = number;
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

void PageView::setContinuous(std::shared_ptr<PageModel> model)
{
    // A null model returns the view to the single page.
    m_model = std::move(model);
    resize(sizeHint());
    update();
}

void PageView::pagesAdded()
{
    if (!m_model)
        return;
    resize(sizeHint());
    update();
}

int PageView::pageTop(int page) const
{
    if (!m_model)
        return 0;
    // Each height is rounded up before it is added. At 96 dpi and zoom 1 an A4 page is 1122.52, so
    // 1123 pixels, and page 2 starts at 1123 + kPageGap.
    const double s = pixelsPerPoint() * m_zoom;
    int y = 0;
    for (int i = 0; i < page - 1 && i < m_model->pageCount(); ++i)
        y += qCeil(m_model->pageSize(i).height() * s) + kPageGap;
    return y;
}

int PageView::pageAt(int y) const
{
    if (!m_model || m_model->pageCount() == 0)
        return 0;
    const double s = pixelsPerPoint() * m_zoom;
    int top = 0;
    const int count = m_model->pageCount();
    // The gap below a page counts as part of that page, and a position below the last page gives
    // the last one.
    for (int i = 0; i < count; ++i) {
        top += qCeil(m_model->pageSize(i).height() * s) + kPageGap;
        if (y < top)
            return i + 1;
    }
    return count;
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    const double s = pixelsPerPoint() * m_zoom;
    const QPointF at = event->position();
    if (!m_model) {
        if (m_pageNumber > 0)
            emit pointClicked(m_pageNumber, at / s);
        return;
    }
    const int page = pageAt(int(at.y()));
    // The page's top is taken off in pixels first; dividing by the scale then gives points from
    // the page's corner.
    if (page > 0)
        emit pointClicked(page, QPointF(at.x(), at.y() - pageTop(page)) / s);
}

void PageView::setHits(const QList<SearchHit> &hits, const SearchHit &current)
{
    m_hits = hits;
    m_current = current;
    update();
}

QSize PageView::sizeHint() const
{
    const double s = pixelsPerPoint() * m_zoom;
    if (m_model && m_model->pageCount() > 0) {
        double width = 0;
        const int count = m_model->pageCount();
        for (int i = 0; i < count; ++i)
            width = qMax(width, m_model->pageSize(i).width());
        // pageTop of the page after the last includes a gap below the last page, which is taken
        // off again.
        return QSize(qCeil(width * s), pageTop(count + 1) - kPageGap);
    }
    const QSizeF paper = m_page.size.isEmpty() ? kA4 : m_page.size;
    return QSize(qCeil(paper.width() * s), qCeil(paper.height() * s));
}

void PageView::paintHits(QPainter &painter, int page)
{
    painter.setPen(Qt::NoPen);
    for (const SearchHit &hit : std::as_const(m_hits)) {
        if (hit.page != page)
            continue;
        // Hits carry no identity, so the current one is recognised by its page and box.
        const bool current = hit.page == m_current.page && hit.box == m_current.box;
        painter.setBrush(current ? QColor(255, 140, 0, 120) : QColor(255, 230, 0, 110));
        painter.drawRect(hit.box);
    }
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_model) {
        PagePainter::scaleToPoints(painter, m_zoom);
        PagePainter::paintPage(painter, m_page);
        paintHits(painter, m_pageNumber);
        return;
    }
    const double s = pixelsPerPoint() * m_zoom;
    const int count = m_model->pageCount();
    int top = 0;
    // Stops at the first page that starts below the exposed area. Pages above it only add their
    // height and are not fetched from the model.
    for (int i = 0; i < count && top <= event->rect().bottom(); ++i) {
        const int height = qCeil(m_model->pageSize(i).height() * s);
        if (top + height >= event->rect().top()) {
            // The shift and scale belong to this page only; the next one is placed from widget
            // pixels again.
            painter.save();
            painter.translate(0, top);
            PagePainter::scaleToPoints(painter, m_zoom);
            PagePainter::paintPage(painter, m_model->page(i));
            paintHits(painter, i + 1);
            painter.restore();
        }
        top += height + kPageGap;
    }
}
