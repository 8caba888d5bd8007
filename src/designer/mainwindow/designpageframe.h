#pragma once

#include <QWidget>

class DesignSurface;
class PageRuler;
class TEventScrollbox;

// The design page with its rulers: the scroll box "Scrollbox1" that holds the surface,
// a ruler above it and one at its left. The rulers follow the surface's zoom, the
// report's units, the page's margins and the scrolling, and mark the selection's extent
// while it is dragged. The scroll box scrolls by its wheel step.
class DesignPageFrame : public QWidget
{
    Q_OBJECT

public:
    DesignPageFrame(DesignSurface *surface, QWidget *parent = nullptr);

    TEventScrollbox *scrollBox() const { return m_scroll; }
    PageRuler *horizontalRuler() const { return m_top; }
    PageRuler *verticalRuler() const { return m_left; }
    // Places the scales again (after any change of the page, the zoom or the scrolling).
    void followPage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showExtent(const QRect &feedback);

    DesignSurface *m_surface;
    TEventScrollbox *m_scroll;
    PageRuler *m_top;
    PageRuler *m_left;
};
