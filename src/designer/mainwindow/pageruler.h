#pragma once

#include "widgets/rulerpanel.h"

// A ruler along one edge of the design page: the scale of TRulerPanel in the report's
// units at the surface's zoom, counted from the paper's edge wherever the page has
// scrolled to; the printable area between the margins is white and the margins shaded;
// while the selection is dragged its extent is marked. All positions are the ruler's own
// pixels along its length.
class PageRuler : public TRulerPanel
{
    Q_OBJECT

public:
    PageRuler(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    // Where the paper's edge lies on the ruler, and how long the paper is.
    void setPaper(int origin, int length);
    int origin() const { return m_origin; }
    int paperLength() const { return m_paperLength; }
    // The printable area, from the paper's edge.
    void setPrintable(int from, int to);
    int printableFrom() const { return m_printableFrom; }
    int printableTo() const { return m_printableTo; }
    // The selection's extent while it is dragged, from the paper's edge; from > to: none.
    void setExtent(int from, int to);
    bool hasExtent() const { return m_extentFrom <= m_extentTo; }
    int extentFrom() const { return m_extentFrom; }
    int extentTo() const { return m_extentTo; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A stretch along the ruler, in ruler pixels from the paper's edge, as a rectangle.
    QRect stretch(int from, int to) const;

    Qt::Orientation m_orientation;
    int m_origin = 0;
    int m_paperLength = 0;
    int m_printableFrom = 0;
    int m_printableTo = 0;
    int m_extentFrom = 1;
    int m_extentTo = 0;
};
