/*
 * Draws the report page and keeps the picture in step with the engine: a change in the report, the
 * selection or the options ends in a relayout or a plain repaint. relayout() rebuilds the layout
 * that painting, the handle and drops read to turn report positions into widget pixels. The
 * display settings are kept as a copy, which has to be read again before a relayout because the
 * captions' gutter depends on it. Designer and report are guarded pointers that can become null
 * during the widget's life, hence the null checks.
 */
#include "designsurface.h"

#include "designersettings.h"

#include "designer/engine/qrepdesigner.h"

#include "elements/designquickreport.h"
#include "engine/bands.h"
#include "engine/modelchange.h"
#include "engine/printable.h"
#include "engine/units.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include <utility>

namespace {
// The band an object is drawn in; null for the report and what sits on it.
const TQRCustomBand *bandOf(const QObject *object)
{
    // The climb starts with the object itself, so a band yields itself and an element nested in
    // panels yields the band around them. A null object skips the loop.
    for (auto *o = qobject_cast<const TQRModelObject *>(object); o; o = o->parentPanel())
        if (auto *band = qobject_cast<const TQRCustomBand *>(o))
            return band;
    return nullptr;
}

// Zoom change for one wheel notch: two notches up from 100 give 120.
constexpr int kZoomStep = 10;
} // namespace

DesignSurface::DesignSurface(TQRepDesigner *designer, TDesignQuickReport *report, QWidget *parent)
    : QWidget(parent), m_designer(designer), m_report(report)
{
    setObjectName(QStringLiteral("DesignSurface"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports pointer moves only while a button is held.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt no longer clears the background first, so the painter has to cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Read before relayout(), which takes the width of the caption gutter from these settings.
    m_options = options();
    relayout();
    connectEngine();
}

DesignSurface::~DesignSurface() = default;

TQRepDesigner *DesignSurface::designer() const
{
    return m_designer;
}

TDesignQuickReport *DesignSurface::report() const
{
    return m_report;
}

void DesignSurface::connectEngine()
{
    if (m_report)
        connect(m_report, &TQuickRep::modelChanged, this, &DesignSurface::modelChanged);
    if (m_designer) {
        TStretch_Handle *handle = m_designer->handle();
        // A new selection can change what lies under a resting pointer, so the cursor is worked
        // out again without waiting for a mouse move.
        connect(handle, &TStretch_Handle::selectionChanged, this, [this] {
            updateCursor();
            update();
        });
        connect(handle, &TStretch_Handle::frameChanged, this, qOverload<>(&QWidget::update));
        m_designer->OnShowContextMenu.setHandler([this](const QStringList &items) {
            // A position left in m_menuPos serves one menu only: the exchange resets it, and the
            // next menu without one opens at the pointer.
            return ShowContextMenu(items, m_menuPos.isNull() ? QCursor::pos() : std::exchange(m_menuPos, QPoint()));
        });
        m_designer->OnEditProtection.setHandler([this](TQRepDesigner *, Component *element) {
            // An element that is not a report model object is passed over, and no dialog opens.
            if (auto *e = qobject_cast<TQRModelObject *>(element))
                editElementOptions(e);
        });
    }
}

DesignerOptions DesignSurface::options() const
{
    DesignerOptions o = m_designer ? optionsOf(*m_designer) : DesignerOptions();
    // These two belong to the surface, so they are laid over whatever the engine's settings or the
    // defaults gave.
    o.showGrid = m_showGrid;
    o.bandNameRotation = m_bandNameRotation;
    return o;
}

void DesignSurface::setBandNameRotation(int quarterTurns)
{
    // The remainder keeps its sign in C++, so 4 is added before the second one: -1 gives -1, then
    // 3, and 5 gives 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (m_bandNameRotation == turns)
        return;
    m_bandNameRotation = turns;
    optionsChanged();
}

void DesignSurface::setShowGrid(bool on)
{
    if (m_showGrid == on)
        return;
    m_showGrid = on;
    optionsChanged();
}

void DesignSurface::optionsChanged()
{
    m_options = options();
    relayout();
}

int DesignSurface::zoom() const
{
    return m_report ? m_report->zoom() : 100;
}

void DesignSurface::setZoom(int zoom)
{
    if (!m_report)
        return;
    // Clamped before the comparison, so a step beyond the limit ends below without a relayout or a
    // signal.
    zoom = ReportUnits::clampZoom(zoom);
    if (zoom == m_report->zoom())
        return;
    // The order matters: the handle recomputes its frame from the report's new zoom, and
    // zoomChanged comes last so that listeners find the finished layout.
    m_report->setZoom(zoom);
    // The handle's frame is in pixels at the zoom.
    if (m_designer && !m_designer->handle()->isEmpty())
        m_designer->handle()->RecomputeBounds();
    relayout();
    Q_EMIT zoomChanged(zoom);
}

void DesignSurface::relayout()
{
    m_layout.rebuild(m_report, SurfacePainter::captionGutter(m_options));
    // Cached band pictures were drawn for the old zoom, places or options.
    m_painter.invalidateAll();
    const QSize size = m_layout.surfaceSize();
    // The minimum size keeps a scroll area from squeezing the page. The resize only grows the
    // widget: a page of 800 by 1000 in a widget of 900 by 600 gives 900 by 1000.
    if (size != minimumSize()) {
        setMinimumSize(size);
        resize(size.expandedTo(this->size()));
        updateGeometry();
    }
    update();
    Q_EMIT layoutChanged();
}

void DesignSurface::modelChanged(const QList<ModelChange> &changes)
{
    // Gathered over the whole batch, so that many changes cost one relayout or one repaint. Inside
    // this method the flag hides the signal of the same name.
    bool layoutChanged = false;
    for (const ModelChange &change : changes) {
        const QObject *object = change.object;
        // For a band, a changed property other than its place or size, such as a colour, leaves
        // the layout alone; other kinds of change to a band force a relayout.
        if (!object || object == m_report.data() || qobject_cast<const TQRCustomBand *>(object)) {
            // The page, a band's place or the set of bands: everything may move.
            if (!object || object == m_report.data() || change.kind != ModelChange::PropertyChanged
                || change.property.compare(QStringLiteral("Height"), Qt::CaseInsensitive) == 0
                || change.property.compare(QStringLiteral("Top"), Qt::CaseInsensitive) == 0
                || change.property.compare(QStringLiteral("Left"), Qt::CaseInsensitive) == 0
                || change.property.compare(QStringLiteral("Width"), Qt::CaseInsensitive) == 0)
                layoutChanged = true;
        }
        // An element inside a band spoils only that band's cached picture. Outside the bands, a
        // printable needs just the repaint, while an object that is not printable leads to a
        // relayout.
        if (const TQRCustomBand *band = bandOf(object))
            m_painter.invalidate(band);
        else
            layoutChanged = layoutChanged || !qobject_cast<const TQRPrintable *>(object);
    }
    if (layoutChanged)
        relayout();
    else
        update();
}

QSize DesignSurface::sizeHint() const
{
    return m_layout.surfaceSize();
}

QRect DesignSurface::handleRect() const
{
    if (!m_designer || !m_designer->handle()->isShown())
        return {};
    const TStretch_Handle *handle = m_designer->handle();
    // The frame is relative to the selection's parent panel, so that panel's origin on the widget
    // is added.
    return handle->frame().translated(m_layout.originOf(handle->parentPanel()));
}

void DesignSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Page first, then handle, rubber band and drag feedback, so each lies over the ones before.
    m_painter.paint(painter, event->rect(), m_layout, m_report, m_options, devicePixelRatioF());
    paintHandle(painter);
    if (m_designer && m_designer->rubberBandActive()) {
        // The engine gives the rubber band relative to the page's corner.
        QRect band = m_designer->rubberBand().translated(m_layout.pageRect().topLeft());
        painter.setPen(QPen(QColor(0, 0x66, 0xcc), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 0x66, 0xcc, 40));
        // A one-pixel outline covers one pixel more than the rectangle's width and height, hence
        // the reduction by 1.
        painter.drawRect(band.adjusted(0, 0, -1, -1));
    }
    if (!m_feedback.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
        // Black dots over a solid white line remain visible on both light and dark contents.
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(m_feedback.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(m_feedback.adjusted(0, 0, -1, -1));
    }
}

void DesignSurface::paintHandle(QPainter &painter) const
{
    if (!m_designer || !m_designer->handle()->isShown())
        return;
    const TStretch_Handle *handle = m_designer->handle();
    const QList<TQRModelObject *> selection = handle->selection();
    const bool single = selection.size() == 1;
    const TColor color = single ? handle->color() : handle->secondaryColor();
    // The colour holds red in its lowest byte, then green and blue: 0xFF0000 gives blue.
    const QColor squares(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(squares);
    for (const TQRModelObject *element : selection) {
        const QRect r = m_layout.rectOf(element).adjusted(-2, -2, 2, 2);
        // QRect::right() is the last pixel inside. An element at left 10 with width 100 spans 10
        // to 109, widened 8 to 111, so the right squares start at 107 and cover 107 to 111.
        const QList<QPoint> corners{r.topLeft(), QPoint(r.right() - 4, r.top()), QPoint(r.left(), r.bottom() - 4),
                                    QPoint(r.right() - 4, r.bottom() - 4)};
        for (const QPoint &p : corners)
            painter.drawRect(QRect(p, QSize(5, 5)));
        // Several selected elements get corner squares only; the four side squares are for a
        // single one.
        if (!single)
            continue;
        // Centres the 5 pixel square: left 8 and width 104 give 58, covering 58 to 62.
        const int midX = r.left() + r.width() / 2 - 2;
        const int midY = r.top() + r.height() / 2 - 2;
        painter.drawRect(QRect(midX, r.top(), 5, 5));
        painter.drawRect(QRect(midX, r.bottom() - 4, 5, 5));
        painter.drawRect(QRect(r.left(), midY, 5, 5));
        painter.drawRect(QRect(r.right() - 4, midY, 5, 5));
    }
    painter.restore();
}

void DesignSurface::wheelEvent(QWheelEvent *event)
{
    // Left to the base class, which ignores the event, so a surrounding scroll area can scroll.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // One notch is 120 units. The division drops the rest, so a delta of 100 zooms nothing and is
    // not carried over to the next event.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setZoom(zoom() + steps * kZoomStep);
    event->accept();
}

bool DesignSurface::isDatafieldList(const QObject *source)
{
    auto *view = qobject_cast<const QAbstractItemView *>(source);
    return view && view->objectName() == QLatin1String("DatafieldListbox");
}

int DesignSurface::datafieldLineOf(const QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The number in the drag data wins over the list's current row; text that is not a number
    // gives -1 without falling back to the list.
    if (data && data->hasFormat(QLatin1String(kDatafieldLineFormat))) {
        bool ok = false;
        const int line = QString::fromLatin1(data->data(QLatin1String(kDatafieldLineFormat))).toInt(&ok);
        return ok ? line : -1;
    }
    auto *list = qobject_cast<const QAbstractItemView *>(event->source());
    // The source is null for a drag from another application; isDatafieldList() then answers
    // false, which also guards the dereference.
    return isDatafieldList(list) ? list->currentIndex().row() : -1;
}

void DesignSurface::dragEnterEvent(QDragEnterEvent *event)
{
    // The position is not tested yet, as a drag may enter beside the page and reach it later;
    // dragMoveEvent() tests it.
    if (datafieldLineOf(event) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignSurface::dragMoveEvent(QDragMoveEvent *event)
{
    if (datafieldLineOf(event) >= 0 && m_layout.pageRect().contains(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool DesignSurface::dropDatafieldLine(int line, const QPoint &pos, bool withLabel)
{
    if (!m_designer || !m_layout.pageRect().contains(pos))
        return false;
    // On a selected element the handle takes it (the engine places it on the selection's
    // parent); else the band under the pointer, else the report. The handle's own margin
    // around the selection does not count: it may reach into the next band.
    Component *target = nullptr;
    QPoint local;
    bool onSelection = false;
    // Selected bands are left out, since a drop on one belongs in the band itself and not in its
    // parent.
    if (m_designer)
        for (TQRModelObject *e : m_designer->SelectionList())
            onSelection = onSelection || (!qobject_cast<TQRCustomBand *>(e) && m_layout.rectOf(e).contains(pos));
    if (onSelection && handleRect().contains(pos)) {
        // The target stays null here, which tells the engine to use the selection. The local point
        // is measured from the handle's corner, in the other branches from the band's corner or in
        // report coordinates.
        local = pos - handleRect().topLeft();
    } else if (TQRCustomBand *band = m_layout.bandAt(pos)) {
        target = band;
        local = pos - m_layout.rectOf(band).topLeft();
    } else {
        target = m_report;
        local = m_layout.toReport(pos);
    }
    return m_designer->DropDatafield(line, target, local, withLabel);
}

void DesignSurface::dropEvent(QDropEvent *event)
{
    const int line = datafieldLineOf(event);
    if (line < 0 || !m_designer) {
        event->ignore();
        return;
    }
    if (dropDatafieldLine(line, event->position().toPoint(),
                          event->modifiers().testFlag(Qt::ControlModifier)))
        event->acceptProposedAction();
    else
        event->ignore();
    // Moves the keyboard from the list to the surface, so the next keys act on the report.
    setFocus();
}
