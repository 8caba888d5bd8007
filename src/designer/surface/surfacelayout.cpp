#include "surfacelayout.h"

#include "engine/bands.h"
#include "engine/printable.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"
#include "engine/units.h"

#include <algorithm>


namespace {
int zoomed(double designPixels, int zoom)
{
    return ReportUnits::toZoomed(designPixels, zoom);
}

// The position is relative to the object's parent and is taken as it stands, without the zoom
// applied to the page measures.
QRect childRect(const TQRModelObject *o)
{
    return QRect(o->left(), o->top(), o->width(), o->height());
}
} // namespace

void SurfaceLayout::rebuild(const TQuickRep *report, int captionGutter)
{
    m_report = report;
    m_captionGutter = std::max(0, captionGutter);
    m_bands.clear();
    m_columnSeparators.clear();
    if (!report) {
        m_page = m_margins = QRect();
        return;
    }
    const int zoom = report->zoom();
    const TQRPage *page = report->page();
    const QSizeF paper = page->designPaperSize();
    m_page = QRect(kPageInset + m_captionGutter, kPageInset, zoomed(paper.width(), zoom), zoomed(paper.height(), zoom));
    const int left = m_page.left() + zoomed(page->designLeftMargin(), zoom);
    const int top = m_page.top() + zoomed(page->designTopMargin(), zoom);
    const int right = m_page.left() + zoomed(paper.width() - page->designRightMargin(), zoom);
    const int bottom = m_page.top() + zoomed(paper.height() - page->designBottomMargin(), zoom);
    m_margins = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));

    if (page->columns() > 1) {
        const double column = page->designColumnWidth();
        const double space = page->designColumnSpace();
        for (int c = 1; c < page->columns(); ++c) {
            const double x = page->designLeftMargin() + c * column + (c - 1) * space;
            m_columnSeparators << m_page.left() + zoomed(x, zoom) << m_page.left() + zoomed(x + space, zoom);
        }
    }

    for (TQRCustomBand *band : report->bands())
        m_bands.append({band, childRect(band).translated(m_page.topLeft())});
}

QSize SurfaceLayout::surfaceSize() const
{
    QRect all = m_page;
    // Bands may reach beyond the page, so the surface grows to hold them.
    for (const BandPlace &p : m_bands)
        all |= p.rect;
    return QSize(all.right() + 1 + kPageInset, all.bottom() + 1 + kPageInset);
}

// A band that was not there at the last rebuild gives a null rectangle.
QRect SurfaceLayout::bandRect(const TQRCustomBand *band) const
{
    for (const BandPlace &p : m_bands)
        if (p.band == band)
            return p.rect;
    return {};
}

QRect SurfaceLayout::captionRect(const TQRCustomBand *band) const
{
    const QRect rect = bandRect(band);
    if (m_captionGutter <= 0 || rect.isEmpty())
        return {};
    return QRect(m_page.left() - m_captionGutter, rect.top(), m_captionGutter - 2, rect.height());
}

QPoint SurfaceLayout::originOf(const TQRBasePanel *panel) const
{
    if (auto *band = qobject_cast<const TQRCustomBand *>(panel))
        return bandRect(band).topLeft();
    // A parent that is not a band, or no parent, counts as the page itself.
    return m_page.topLeft();
}

QRect SurfaceLayout::rectOf(const TQRModelObject *object) const
{
    if (!object)
        return {};
    if (auto *band = qobject_cast<const TQRCustomBand *>(object))
        return bandRect(band);
    if (object == m_report)
        return m_page;
    return childRect(object).translated(originOf(object->parentPanel()));
}

// Where bands overlap, the first in the report's order wins.
TQRCustomBand *SurfaceLayout::bandAt(const QPoint &point) const
{
    for (const BandPlace &p : m_bands)
        if (p.rect.contains(point))
            return p.band;
    return nullptr;
}

TQRModelObject *SurfaceLayout::objectAt(const QPoint &point) const
{
    if (!m_report)
        return nullptr;
    // Elements straight on the report lie over the bands.
    const auto frontmost = [&point, this](const TQRBasePanel *panel) -> TQRModelObject * {
        // Later children count as lying in front, so the search runs from the last to the first
        // and skips those that are not printable.
        const QList<TQRModelObject *> &children = panel->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (qobject_cast<TQRPrintable *>(*it) && rectOf(*it).contains(point))
                return *it;
        return nullptr;
    };
    if (TQRModelObject *o = frontmost(m_report))
        return o;
    if (TQRCustomBand *band = bandAt(point)) {
        if (TQRModelObject *o = frontmost(band))
            return o;
        return band;
    }
    // The page is the last resort, after the report's own elements, the band's elements and the
    // band.
    return m_page.contains(point) ? const_cast<TQuickRep *>(m_report) : nullptr;
}
