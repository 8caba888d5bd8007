#pragma once

#include "engine/page/pagesearch.h"
#include "engine/page/printedpage.h"

#include <QWidget>

#include <memory>

class PageModel;

// Shows a page model at a zoom factor (1.0 = the paper's actual size on this screen),
// through the same painter as print and PDF: one page at a time, or in continuous mode
// every page of the model one below the other (only those in view are painted). Search
// hits are marked over the text they match, the current one stronger.
class PageView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageGap = 12;   // pixels between pages in continuous mode

    explicit PageView(QWidget *parent = nullptr);

    // The page shown in single mode and its number (from 1), which tells its hits.
    void setPage(const PrintedPage &page, int number = 0);
    const PrintedPage &page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Device pixels per point at zoom 1.
    double pixelsPerPoint() const;

    // Continuous mode: all pages of `model`; setPage then only tells the page size used
    // for fitting. Grows when pagesAdded is called.
    void setContinuous(std::shared_ptr<PageModel> model);
    bool continuous() const { return m_model != nullptr; }
    void pagesAdded();
    // Continuous mode: the y (pixels) where page `page` (from 1) begins; the page at a y.
    int pageTop(int page) const;
    int pageAt(int y) const;

    // The hits to mark; `current` is drawn stronger (page 0: none).
    void setHits(const QList<SearchHit> &hits, const SearchHit &current);

    QSize sizeHint() const override;

Q_SIGNALS:
    // A click on a page: its number (from 1) and the point in points from its top-left.
    void pointClicked(int page, const QPointF &point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintHits(QPainter &painter, int page);

    PrintedPage m_page;
    int m_pageNumber = 0;
    double m_zoom = 1.0;
    std::shared_ptr<PageModel> m_model;
    QList<SearchHit> m_hits;
    SearchHit m_current;
};
