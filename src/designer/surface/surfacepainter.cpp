#include "surfacepainter.h"

#include "surfacelayout.h"

#include "core/colors.h"
#include "core/pen.h"
#include "core/propertyaccess.h"
#include "elements/designbitmap.h"
#include "elements/designpainting.h"
#include "engine/bands.h"
#include "engine/fill/designdrawing.h"
#include "engine/fill/printcontext.h"
#include "engine/page/pagepainter.h"
#include "engine/printable.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"
#include "engine/units.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {
const QColor kDesk(0x8c, 0x8c, 0x8c);
const QColor kMargin(0xa0, 0xa0, 0xa0);
const QColor kBandEdge(0xb4, 0xb4, 0xb4);
const QColor kCaptionTab(0x4a, 0x4a, 0x4a);
const QColor kRuler(0x90, 0x90, 0x90);
const QColor kGrid(0xa8, 0xa8, 0xa8);

QColor toQColor(TColor c)
{
    return QColor::fromRgb(rgbOf(c));
}

// A design background: a band's or the report's picture, stretched to its place.
void paintBackground(QPainter &painter, const QObject *owner, int zoom)
{
    auto *bitmap = qobject_cast<TDesignBitmap *>(GetObjectProperty(owner, QStringLiteral("DesignBackground")));
    if (!bitmap || bitmap->isEmpty())
        return;
    const QRect target = designBackgroundRect(bitmap->image().size(),
                                              int(GetOrdProperty(owner, QStringLiteral("DesignBackgroundDX"))),
                                              int(GetOrdProperty(owner, QStringLiteral("DesignBackgroundDY"))), zoom);
    painter.drawImage(target, bitmap->image());
}

// Ticks along the band's top and left edges in the report's units: a long one at every
// whole unit step, a short one halfway.
void paintRuler(QPainter &painter, const TQRCustomBand *band, const QSize &size)
{
    // Ten millimetres is the step for units not named in the switch as well.
    double step = ReportUnits::toDesign(10, QR::MM);
    switch (band->units()) {
    case QR::Inches:
        step = ReportUnits::toDesign(1, QR::Inches);
        break;
    case QR::Characters:
        step = ReportUnits::toDesign(10, QR::Characters);
        break;
    default:
        break;
    }
    const double zoomedStep = step * band->zoom() / 100.0;
    // Below 4 pixels a step would put its ticks less than 2 pixels apart, so the ruler is left
    // out.
    if (zoomedStep < 4)
        return;
    painter.save();
    painter.setPen(QPen(kRuler, 0));
    const double half = zoomedStep / 2;
    // Odd values of i are half steps with a 2 pixel tick, even ones whole steps with 5 pixels: a
    // zoomed step of 20 gives short ticks at 10 and 30 and long ones at 20 and 40. Multiplying
    // rather than adding keeps rounding from building up along a wide band.
    for (int i = 1; i * half < size.width(); ++i) {
        const double x = i * half;
        painter.drawLine(QPointF(x, 0), QPointF(x, i % 2 ? 2 : 5));
    }
    for (int i = 1; i * half < size.height(); ++i) {
        const double y = i * half;
        painter.drawLine(QPointF(0, y), QPointF(i % 2 ? 2 : 5, y));
    }
    painter.restore();
}

// The snapping grid as dots at its multiples; sparser when they would crowd.
void paintGrid(QPainter &painter, const QSize &size, const DesignerOptions &options)
{
    // Also protects the divisions below from a grid size of zero.
    if (options.gridSizeX < 1 || options.gridSizeY < 1)
        return;
    // Gives the smallest multiple of the grid size that is at least 8 pixels: 3 becomes 9, 5
    // becomes 10, 8 stays 8 and 20 stays 20. The dots therefore still lie on snapping positions.
    const int sx = options.gridSizeX * ((7 + options.gridSizeX) / options.gridSizeX);
    const int sy = options.gridSizeY * ((7 + options.gridSizeY) / options.gridSizeY);
    painter.save();
    painter.setPen(QPen(kGrid, 1));
    for (int y = sy; y < size.height(); y += sy)
        for (int x = sx; x < size.width(); x += sx)
            painter.drawPoint(x, y);
    painter.restore();
}
} // namespace

void SurfacePainter::paintElement(QPainter &painter, TQRModelObject *element, const DesignerOptions &options)
{
    // Objects that are not printable draw nothing, not even a frame.
    auto *printable = qobject_cast<TQRPrintable *>(element);
    if (!printable)
        return;
    DesignDrawing::paintPrintable(painter, printable, printable->zoom());
    paintComponentFrame(painter, printable, options);
}

void SurfacePainter::paintComponentFrame(QPainter &painter, TQRPrintable *printable, const DesignerOptions &options)
{
    if (!options.showComponentFrames || !framePaintingOf(printable).componentFrame)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(toQColor(options.componentFrameColor), 1, toQtPenStyle(options.componentFrameStyle));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen outlines one pixel more than the rectangle's size, so an element 120 wide
    // needs 119 here to keep its right edge inside.
    painter.drawRect(QRect(0, 0, printable->width() - 1, printable->height() - 1));
    painter.restore();
}

int SurfacePainter::captionGutter(const DesignerOptions &options)
{
    if (!options.showBandNames)
        return 0;
    return QFontMetrics(options.bandNameFont).horizontalAdvance(QStringLiteral("Columnheader")) + 12;
}

QFont SurfacePainter::captionFont(const DesignerOptions &options, const QRect &tab)
{
    // Across the tab for a level caption, along the gutter's width for a turned one.
    const int room = (options.bandNameRotation % 2 == 1 ? tab.width() : tab.height()) - 2;
    QFont font = options.bandNameFont;
    int pixels = QFontMetrics(font).height();
    constexpr int kSmallest = 6;   // below this a caption is no longer read
    while (pixels > kSmallest && QFontMetrics(font).height() > room) {
        --pixels;
        font.setPixelSize(pixels);
    }
    return font;
}

void SurfacePainter::paintCaption(QPainter &painter, const TQRCustomBand *band, const QRect &tab,
                                  const DesignerOptions &options)
{
    if (!options.showBandNames || tab.isEmpty() || band->name().isEmpty())
        return;
    painter.save();
    painter.setPen(QPen(kBandEdge, 1));
    painter.setBrush(kCaptionTab);
    painter.drawRect(tab.adjusted(0, 0, -1, -1));
    painter.setClipRect(tab.adjusted(1, 1, -1, -1));
    const QFont font = captionFont(options, tab);
    painter.setFont(font);
    painter.setPen(toQColor(options.bandNameColor));
    const QFontMetrics metrics(font);
    const bool upright = options.bandNameRotation % 2 == 1;
    const int room = (upright ? tab.height() : tab.width()) - 6;
    const QString text = metrics.elidedText(band->name(), Qt::ElideRight, std::max(room, 0));
    const int width = metrics.horizontalAdvance(text);
    // The caption's first letter stays at the tab's top-left, whichever way it is turned.
    switch (options.bandNameRotation) {
    case 1: painter.translate(tab.left() + 3 + metrics.descent(), tab.top() + 3); break;
    case 2: painter.translate(tab.left() + 3 + width, tab.top() + 3 + metrics.descent()); break;
    case 3: painter.translate(tab.left() + 3 + metrics.ascent(), tab.top() + 3 + width); break;
    default: painter.translate(tab.left() + 3, tab.top() + 1 + metrics.ascent()); break;
    }
    painter.rotate(90.0 * options.bandNameRotation);
    painter.drawText(QPoint(0, 0), text);
    painter.restore();
}

void SurfacePainter::paintBand(QPainter &painter, TQRCustomBand *band, const QSize &size, const DesignerOptions &options)
{
    const int zoom = band->zoom();
    if (band->color() != Colors::clWhite && band->color() != Colors::clNone)
        painter.fillRect(QRect(QPoint(0, 0), size), toQColor(band->color()));
    paintBackground(painter, band, zoom);
    if (const TQuickRep *report = band->report(); report && report->page()->ruler())
        paintRuler(painter, band, size);
    if (options.showGrid)
        paintGrid(painter, size, options);
    // The elements in one pass (one painter set-up for all), their frames over them.
    DesignDrawing::paintPrintables(painter, band, zoom);
    if (options.showComponentFrames) {
        for (TQRPrintable *p : band->printables()) {
            painter.save();
            painter.translate(p->left(), p->top());
            paintComponentFrame(painter, p, options);
            painter.restore();
        }
    }
    // The band's own frame comes last, over its elements, as it prints.
    if (band->frame() && band->frame()->anySide()) {
        const QList<DrawItem> items = DesignDrawing::bandItems(band, band->designRect().width());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        PagePainter::scaleToPoints(painter, zoom / 100.0);
        for (const DrawItem &item : items)
            if (item.kind == DrawKind::Frame)
                PagePainter::paintItem(painter, item);
        painter.restore();
    }
    // Where one band ends and the next begins.
    painter.save();
    painter.setPen(QPen(kBandEdge, 1, Qt::DashLine));
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    painter.restore();
}

// Entries whose band has been destroyed are dropped here, as their QPointer has become null.
// erase() returns the next entry, so the iterator is advanced only in the other branch.
void SurfacePainter::invalidateAll()
{
    for (auto it = m_bands.begin(); it != m_bands.end();) {
        if (it->band) {
            it->current = false;
            ++it;
        } else {
            it = m_bands.erase(it);
        }
    }
}

void SurfacePainter::invalidate(const TQRCustomBand *band)
{
    // find() is used rather than the index operator so that a band never painted does not gain an
    // empty entry.
    auto it = m_bands.find(band);
    if (it != m_bands.end())
        it->current = false;
}

int SurfacePainter::cachedBands() const
{
    return int(std::count_if(m_bands.cbegin(), m_bands.cend(),
                             [](const Cached &c) { return c.band && c.current; }));
}

// The returned reference points into m_bands and may be used only until the hash next changes;
// paint() copies from it at once.
const QPixmap &SurfacePainter::bandPicture(TQRCustomBand *band, const QSize &size, const DesignerOptions &options,
                                           qreal dpr)
{
    Cached &cached = m_bands[band];
    // The picture is held in device pixels: a band of 300 by 80 at a ratio of 1.5 needs 450 by
    // 120. A destroyed band leaves a null pointer in the entry, which also fails this test.
    const bool fits = cached.band == band && cached.picture.size() == size * dpr
                      && cached.picture.devicePixelRatio() == dpr;
    if (fits && cached.current)
        return cached.picture;
    if (!fits) {
        // A band freed and another made at its address must not inherit its picture.
        cached.picture = QPixmap(size * dpr);
        // Lets paintBand go on using widget pixels whatever the screen's ratio.
        cached.picture.setDevicePixelRatio(dpr);
    }
    cached.band = band;
    // Needed on both paths: a new pixmap starts with undefined contents and a reused one still
    // shows the old drawing.
    cached.picture.fill(Qt::white);
    {
        // The inner scope ends the painter before the picture is handed out for copying.
        QPainter p(&cached.picture);
        paintBand(p, band, size, options);
    }
    cached.current = true;
    return cached.picture;
}

void SurfacePainter::paint(QPainter &painter, const QRect &dirty, const SurfaceLayout &layout, TQuickRep *report,
                           const DesignerOptions &options, qreal dpr)
{
    if (!report) {
        painter.fillRect(dirty, kDesk);
        return;
    }
    const QRect page = layout.pageRect();
    // The desk around the page, then its shadow, then the paper: each pixel once, which
    // at a high zoom is most of a repaint's filling.
    for (const QRect &desk : QRegion(dirty).subtracted(QRegion(page)))
        painter.fillRect(desk, kDesk);
    for (const QRect &shadow : QRegion(page.translated(3, 3).intersected(dirty)).subtracted(QRegion(page)))
        painter.fillRect(shadow, QColor(0x60, 0x60, 0x60));
    // The paper where no band picture will cover it.
    QRegion paper(page.intersected(dirty));
    for (const SurfaceLayout::BandPlace &place : layout.bands())
        paper -= place.rect;
    for (const QRect &blank : paper)
        painter.fillRect(blank, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(page.adjusted(0, 0, -1, -1));

    painter.save();
    painter.translate(page.topLeft());
    paintBackground(painter, report, report->zoom());
    painter.restore();

    for (const SurfaceLayout::BandPlace &place : layout.bands()) {
        const QRect tab = layout.captionRect(place.band);
        if (tab.intersects(dirty))
            paintCaption(painter, place.band, tab, options);
        if (place.rect.intersects(dirty))
            painter.drawPixmap(place.rect.topLeft(), bandPicture(place.band, place.rect.size(), options, dpr));
    }

    // The margins and columns over the bands, as the engine draws them at design time.
    painter.save();
    painter.setPen(QPen(kMargin, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.marginRect());
    for (int x : layout.columnSeparators())
        painter.drawLine(x, page.top(), x, page.bottom());
    painter.restore();

    // The report's frame round the printable area, as every page prints it.
    if (const TQRFrame *frame = report->frame(); frame && frame->anySide()) {
        const TQRPage *p = report->page();
        const QSizeF paperSize = p->designPaperSize();
        const QRectF area(p->designLeftMargin(), p->designTopMargin(), p->designContentWidth(),
                          paperSize.height() - p->designTopMargin() - p->designBottomMargin());
        const DrawItem item = DrawItem::makeFrame(
            QRectF(PageUnits::fromDesignPixels(area.left()), PageUnits::fromDesignPixels(area.top()),
                   PageUnits::fromDesignPixels(area.width()), PageUnits::fromDesignPixels(area.height())),
            frameSidesOf(frame), framePenOf(frame));
        painter.save();
        painter.translate(page.topLeft());
        PagePainter::scaleToPoints(painter, report->zoom() / 100.0);
        PagePainter::paintItem(painter, item);
        painter.restore();
    }

    for (TQRModelObject *child : report->children()) {
        if (!qobject_cast<TQRPrintable *>(child))
            continue;
        const QRect rect = layout.rectOf(child);
        if (!rect.intersects(dirty))
            continue;
        painter.save();
        painter.translate(rect.topLeft());
        paintElement(painter, child, options);
        painter.restore();
    }
}
