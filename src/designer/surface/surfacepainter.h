#pragma once

#include "designeroptions.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>

class QPainter;
class SurfaceLayout;
class TQRCustomBand;
class TQRModelObject;
class TQRPrintable;
class TQuickRep;

// Paints the report page as the designer shows it: the paper with its margin rectangle
// and column separators, the report's design background, each band with its colour,
// background picture, ruler, grid and caption, and every element through the engine's own
// design drawing (the page model's renderer, so text wraps and measures as it prints),
// with the designer's component frames.
//
// Each band is drawn once into a picture kept until that band (or something on it)
// changes; a repaint only copies the pictures that meet the dirty area.
class SurfacePainter
{
public:
    // Every band's picture is out of date (zoom, options or a reload). The pictures'
    // memory is kept and painted over: allocating a band's worth of fresh pixels costs
    // as much as painting it.
    void invalidateAll();
    void invalidate(const TQRCustomBand *band);
    // How many band pictures are up to date.
    int cachedBands() const;

    void paint(QPainter &painter, const QRect &dirty, const SurfaceLayout &layout, TQuickRep *report,
               const DesignerOptions &options, qreal devicePixelRatio);

    // The width of the column of band captions left of the page: room for a caption of
    // about a dozen letters in the caption font; 0 when band names are not shown.
    static int captionGutter(const DesignerOptions &options);
    // The band's caption in its tab (see SurfaceLayout::captionRect), turned by the
    // options' quarter turns (a turned caption runs down the tab).
    static void paintCaption(QPainter &painter, const TQRCustomBand *band, const QRect &tab,
                             const DesignerOptions &options);
    // The caption font for a tab: the options' font, made smaller where the tab is lower
    // (a band at a small zoom) than one line of it, so that the caption is not cut.
    static QFont captionFont(const DesignerOptions &options, const QRect &tab);
    // The band drawn on its own, its top-left at the painter's origin.
    static void paintBand(QPainter &painter, TQRCustomBand *band, const QSize &size, const DesignerOptions &options);
    // An element at the painter's origin, with the component frame when shown.
    static void paintElement(QPainter &painter, TQRModelObject *element, const DesignerOptions &options);

private:
    static void paintComponentFrame(QPainter &painter, TQRPrintable *printable, const DesignerOptions &options);
    const QPixmap &bandPicture(TQRCustomBand *band, const QSize &size, const DesignerOptions &options, qreal dpr);

    struct Cached {
        QPointer<TQRCustomBand> band;
        QPixmap picture;
        bool current = false;
    };
    QHash<const TQRCustomBand *, Cached> m_bands;
};
