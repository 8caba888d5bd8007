#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class TQRBasePanel;
class TQRCustomBand;
class TQRModelObject;
class TQuickRep;

// Where the report's page, bands and elements lie on the surface, in widget pixels at the
// report's zoom. The page sits a small inset from the widget's corner, right of the gutter
// that holds the band captions (so that no caption covers an element), and report pixels
// count from the paper's corner: a band lies at its Left and Top on the page, an element
// at its Left and Top inside its band (or on the page when it sits on the report), as the
// designer engine counts them.
class SurfaceLayout
{
public:
    static constexpr int kPageInset = 12;

    struct BandPlace {
        TQRCustomBand *band;
        QRect rect;
    };

    // `captionGutter`: the width of the band captions' column left of the page (0: none).
    void rebuild(const TQuickRep *report, int captionGutter = 0);

    QRect pageRect() const { return m_page; }
    // The rectangle between the margins (the page's own height).
    QRect marginRect() const { return m_margins; }
    // The page grown to hold bands that run past its foot.
    QSize surfaceSize() const;
    // The x positions of the separators between columns.
    const QList<int> &columnSeparators() const { return m_columnSeparators; }
    const QList<BandPlace> &bands() const { return m_bands; }
    QRect bandRect(const TQRCustomBand *band) const;
    // The tab left of the page, level with the band, that shows its caption; empty
    // without a gutter.
    QRect captionRect(const TQRCustomBand *band) const;

    // Report pixels to widget pixels and back.
    QPoint toWidget(const QPoint &reportPoint) const { return reportPoint + m_page.topLeft(); }
    QPoint toReport(const QPoint &widgetPoint) const { return widgetPoint - m_page.topLeft(); }
    // The widget position of a panel's own (0, 0): a band's corner, or the page's.
    QPoint originOf(const TQRBasePanel *panel) const;
    // An element's or band's rectangle on the widget.
    QRect rectOf(const TQRModelObject *object) const;
    // What a press at `point` lands on: the frontmost element under it (on the band
    // under it, or on the report), else the band, else the report; null off the page.
    TQRModelObject *objectAt(const QPoint &point) const;
    // The band under `point`; null when none.
    TQRCustomBand *bandAt(const QPoint &point) const;

private:
    const TQuickRep *m_report = nullptr;
    int m_captionGutter = 0;
    QRect m_page;
    QRect m_margins;
    QList<int> m_columnSeparators;
    QList<BandPlace> m_bands;
};
