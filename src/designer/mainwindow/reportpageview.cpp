/*
 * Draws the report being designed as one sheet of paper and turns clicks into a selection or an
 * insert request. The geometry starts in pageRect() and bandPlaces(), which turn design pixels,
 * zoom and margins into widget pixels. Painting, hit testing and the size hint all work from these
 * places, so a click finds what is drawn there. Nothing is cached, so the places follow the report
 * without further care. A replaced or changed report resizes the view, while a new selection only
 * repaints it.
 */
#include "reportpageview.h"

#include "reportdocument.h"

#include "core/font.h"
#include "core/propertyaccess.h"
#include "elements/designquickreport.h"
#include "engine/bands.h"
#include "engine/printable.h"
#include "engine/reportpage.h"

#include <QMouseEvent>

#include <algorithm>
#include <QPainter>

namespace {

constexpr double kMarginAroundPage = 12.0;
// Room between stacked bands for the band's name, in widget pixels.
constexpr double kBandGap = 14.0;

// The first non-empty property of the three wins, so a caption hides an expression. With none of
// them the class name is shown without its first letter: TDataSource would read DataSource.
QString elementText(const QObject *element)
{
    for (const char *property : {"Caption", "Expression", "DataField"}) {
        const QString text = GetStrProperty(element, QString::fromLatin1(property));
        if (!text.isEmpty())
            return text;
    }
    return QString::fromLatin1(element->metaObject()->className()).mid(1);
}

} // namespace

ReportPageView::ReportPageView(ReportDocument *document, QWidget *parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("QuickReport"));
    setAutoFillBackground(false);
    setMouseTracking(false);
    connect(document, &ReportDocument::reportReplaced, this, &ReportPageView::refresh);
    connect(document, &ReportDocument::selectionChanged, this, [this] { update(); });
    connect(document, &ReportDocument::modification, this, &ReportPageView::refresh);
}

double ReportPageView::scale() const
{
    const TDesignQuickReport *report = m_document ? m_document->report() : nullptr;
    return report ? report->zoom() / 100.0 : 1.0;
}

QRectF ReportPageView::pageRect() const
{
    const TDesignQuickReport *report = m_document ? m_document->report() : nullptr;
    const QSizeF paper = report ? report->designRect().size() : QSizeF(794, 1123);
    return QRectF(kMarginAroundPage, kMarginAroundPage, paper.width() * scale(), paper.height() * scale());
}

// Stacks the bands in widget pixels. At zoom 50, with the page top at 12 and a top margin of 40, y
// starts at 12 + 20 = 32. The unscaled gap puts the first band at 46; with a height of 100 it ends
// at 96, and the next one starts at 110.
QList<QPair<TQRCustomBand *, QRectF>> ReportPageView::bandPlaces() const
{
    QList<QPair<TQRCustomBand *, QRectF>> places;
    const TDesignQuickReport *report = m_document ? m_document->report() : nullptr;
    if (!report)
        return places;
    const QRectF page = pageRect();
    const TQRPage *setup = report->page();
    const double left = page.left() + setup->designLeftMargin() * scale();
    const double width = page.width() - (setup->designLeftMargin() + setup->designRightMargin()) * scale();
    double y = page.top() + setup->designTopMargin() * scale();
    for (TQRCustomBand *band : report->bands()) {
        y += kBandGap;
        const double height = std::max(band->designRect().height() * scale(), 4.0);
        places.append({band, QRectF(left, y, width, height)});
        y += height;
    }
    return places;
}

QSize ReportPageView::sizeHint() const
{
    // The gaps are not part of the paper's height, so the bands can run past its bottom edge;
    // uniting their places keeps them reachable.
    QRectF area = pageRect();
    for (const auto &place : bandPlaces())
        area = area.united(place.second);
    // The adjustment adds the right and bottom margins, the sum adds the left and top ones: paper
    // 794 wide gives 794 + 12 + 12 = 818.
    return (area.adjusted(0, 0, kMarginAroundPage, kMarginAroundPage)).size().toSize()
        + QSize(int(kMarginAroundPage), int(kMarginAroundPage));
}

QRectF ReportPageView::placeOf(const TQRModelObject *object) const
{
    for (const auto &[band, rect] : bandPlaces()) {
        if (band == object)
            return rect;
        // An element's design rectangle is relative to its band. Only elements directly on a band
        // are found; other objects get the empty rectangle below.
        if (object && object->parentPanel() == band) {
            const QRectF r = object->designRect();
            return QRectF(rect.left() + r.left() * scale(), rect.top() + r.top() * scale(), r.width() * scale(),
                          r.height() * scale());
        }
    }
    return QRectF();
}

TQRCustomBand *ReportPageView::bandAt(const QPointF &point) const
{
    for (const auto &[band, rect] : bandPlaces())
        if (rect.contains(point))
            return band;
    return nullptr;
}

Component *ReportPageView::componentAt(const QPointF &point) const
{
    TQRCustomBand *band = bandAt(point);
    if (!band)
        return nullptr;
    const auto &children = band->children();
    // Backwards, because paintEvent() draws the children forwards and the last one drawn lies on
    // top. Only the band under the point is searched, so a part sticking out of its band cannot be
    // clicked.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (placeOf(*it).contains(point))
            return *it;
    return band;
}

void ReportPageView::setBandsHidden(bool hidden)
{
    m_bandsHidden = hidden;
    update();
}

void ReportPageView::setBandRotation(int quarterTurns)
{
    m_bandRotation = quarterTurns % 4;
    update();
}

void ReportPageView::refresh()
{
    updateGeometry();
    // The widget takes its new size itself; update() is still needed for changes that leave the
    // size as it was.
    resize(sizeHint());
    update();
}

void ReportPageView::mousePressEvent(QMouseEvent *event)
{
    if (!m_document || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF point = event->position();
    if (m_document->insertTool() != 0) {
        // With a tool chosen, a click beside the bands changes nothing, not even the selection.
        // The position is sent in design pixels: at zoom 200, 60 pixels from the band's left edge
        // become 30.
        if (TQRCustomBand *band = bandAt(point)) {
            const QRectF place = placeOf(band);
            Q_EMIT insertRequested(band, (point - place.topLeft()) / scale());
        }
        return;
    }
    m_document->select(componentAt(point));
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF page = pageRect();
    painter.fillRect(page, Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(page);
    if (!m_document || !m_document->report())
        return;
    const Component *selected = m_document->selected();
    QFont nameFont = font();
    nameFont.setPointSizeF(7);
    for (const auto &[band, rect] : bandPlaces()) {
        if (!m_bandsHidden) {
            painter.setFont(nameFont);
            painter.setPen(QColor(0x60, 0x60, 0x60));
            const QRectF nameRect(rect.left(), rect.top() - kBandGap, rect.width(), kBandGap);
            // Confines the rotation to the name; the outline and elements below need the plain
            // coordinates.
            painter.save();
            painter.translate(nameRect.center());
            painter.rotate(90.0 * m_bandRotation);
            const bool across = m_bandRotation % 2 == 0;
            // The name turns about the centre of its gap. For an odd quarter turn the box is 56 by
            // 14 before rotating, as the full band width would stand upright across the
            // neighbouring bands.
            const QSizeF size = across ? nameRect.size() : QSizeF(kBandGap * 4, kBandGap);
            painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size),
                             Qt::AlignLeft | Qt::AlignVCenter, band->name());
            painter.restore();
            painter.setPen(QPen(band == selected ? QColor(0x20, 0x60, 0xd0) : QColor(0xb0, 0xb0, 0xb0), 1,
                                band == selected ? Qt::SolidLine : Qt::DashLine));
            painter.drawRect(rect);
        }
        for (TQRModelObject *child : band->children()) {
            const QRectF place = placeOf(child);
            if (TFont *font = GetFontProperty(child)) {
                QFont f = font->toQFont();
                f.setPointSizeF(f.pointSizeF() * scale());
                painter.setFont(f);
            }
            painter.setPen(QColor(0x40, 0x40, 0x40));
            painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, elementText(child));
            painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1, Qt::DotLine));
            painter.drawRect(place);
            if (child == selected) {
                painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 2));
                painter.drawRect(place.adjusted(-1, -1, 1, 1));
            }
        }
    }
}
