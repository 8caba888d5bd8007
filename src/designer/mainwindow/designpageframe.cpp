/*
 * Lays the design surface in a scroll box with a ruler on two sides and keeps the rulers in step
 * with it. Scrolling, zoom, layout changes and resizing lead to followPage, which works the
 * rulers' values out afresh from the surface, so no position is stored here. Drag feedback goes
 * separately to showExtent, which changes nothing but the marked extent.
 */
#include "designpageframe.h"

#include "pageruler.h"

#include "designer/surface/designsurface.h"
#include "elements/designquickreport.h"
#include "widgets/eventscrollbox.h"

#include <QGridLayout>
#include <QScrollBar>

DesignPageFrame::DesignPageFrame(DesignSurface *surface, QWidget *parent)
    : QWidget(parent), m_surface(surface), m_scroll(new TEventScrollbox(this)),
      m_top(new PageRuler(Qt::Horizontal, this)), m_left(new PageRuler(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("QRDPanel"));
    m_scroll->setObjectName(QStringLiteral("Scrollbox1"));
    m_scroll->setWidget(surface);
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *corner = new QWidget(this);
    // As thick as a ruler both ways, so that each ruler begins level with the scroll box.
    corner->setFixedSize(PageRuler::kHeight, PageRuler::kHeight);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_top, 0, 1);
    grid->addWidget(m_left, 1, 0);
    grid->addWidget(m_scroll, 1, 1);

    connect(m_scroll, &TEventScrollbox::scrollHorz, this, &DesignPageFrame::followPage);
    connect(m_scroll, &TEventScrollbox::scrollVert, this, &DesignPageFrame::followPage);
    // The bars also report values set from code. One scroll may call followPage twice, which costs
    // little because the rulers ignore unchanged values.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DesignPageFrame::followPage);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &DesignPageFrame::followPage);
    connect(surface, &DesignSurface::layoutChanged, this, &DesignPageFrame::followPage);
    connect(surface, &DesignSurface::zoomChanged, this, &DesignPageFrame::followPage);
    connect(surface, &DesignSurface::dragFeedbackChanged, this, &DesignPageFrame::showExtent);
    followPage();
}

void DesignPageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followPage();
}

void DesignPageFrame::followPage()
{
    const TDesignQuickReport *report = m_surface->report();
    // Without a report there are no units or zoom to show, so the rulers keep their last values.
    if (!report)
        return;
    const SurfaceLayout &layout = m_surface->layout();
    const QRect page = layout.pageRect();
    const QRect margins = layout.marginRect();
    // The paper's corner as each ruler sees it, wherever the surface has scrolled to.
    const QPoint corner = m_surface->mapTo(this, page.topLeft());
    for (PageRuler *ruler : {m_top, m_left}) {
        ruler->setUnits(report->units());
        ruler->setZoom(report->zoom());
    }
    // Taking off the ruler's own position turns frame pixels into ruler pixels. With the ruler at
    // x 15 and the paper's corner at 35 the origin is 20; scrolled 100 further right it is -80.
    m_top->setPaper(corner.x() - m_top->x(), page.width());
    // QRect::right() is the last pixel inside, so 1 is added to get an exclusive end.
    m_top->setPrintable(margins.left() - page.left(), margins.right() + 1 - page.left());
    m_left->setPaper(corner.y() - m_left->y(), page.height());
    m_left->setPrintable(margins.top() - page.top(), margins.bottom() + 1 - page.top());
}

void DesignPageFrame::showExtent(const QRect &feedback)
{
    const QRect page = m_surface->layout().pageRect();
    if (feedback.isEmpty()) {
        // A start above the end is how a ruler is told to mark nothing.
        m_top->setExtent(1, 0);
        m_left->setExtent(1, 0);
        return;
    }
    // No 1 is added here: the ruler takes the extent's end as its last marked pixel.
    m_top->setExtent(feedback.left() - page.left(), feedback.right() - page.left());
    m_left->setExtent(feedback.top() - page.top(), feedback.bottom() - page.top());
}
