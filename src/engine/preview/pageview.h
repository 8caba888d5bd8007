#pragma once

#include "engine/page/printedpage.h"

#include <QWidget>

// Shows one page of a page model at a zoom factor (1.0 = the paper's actual size on this
// screen), through the same painter as print and PDF.
class PageView : public QWidget
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);

    void setPage(const PrintedPage &page);
    const PrintedPage &page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Device pixels per point at zoom 1.
    double pixelsPerPoint() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PrintedPage m_page;
    double m_zoom = 1.0;
};
