// The mouse on the design surface: what a press, a drag and a release on the selection
// handle mean, and how every other press reaches the designer engine.
#include "designsurface.h"

#include "designer/engine/qrepdesigner.h"

#include "core/propertyaccess.h"
#include "elements/designquickreport.h"
#include "engine/bands.h"
#include "engine/printable.h"

#include <QMouseEvent>

namespace {
bool isBand(const QObject *o)
{
    return qobject_cast<const TQRCustomBand *>(o) != nullptr;
}

// Each axis is clamped separately, so (-3, 5) becomes (0, 5). Points just outside an object occur
// because the selection handle can reach past the element it surrounds.
QPoint atLeastZero(const QPoint &p)
{
    return QPoint(qMax(0, p.x()), qMax(0, p.y()));
}
} // namespace

// Without a designer the answer is false, so callers may ask before one is attached. Every state
// other than Normal counts as an insert tool.
bool DesignSurface::insertToolActive() const
{
    return m_designer && m_designer->designState() != DesignState::Normal;
}

void DesignSurface::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    // The selection handle gets the press first, so an element lying under it is reached only if
    // handlePress passes the press on.
    if (handleRect().contains(pos))
        handlePress(event, false);
    else
        passPress(event->button(), event->modifiers(), pos);
    update();
}

void DesignSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The press before a double click may have begun a drag that never moved.
    if (m_dragging && m_feedback.isEmpty())
        m_dragging = false;
    if (handleRect().contains(pos))
        handlePress(event, true);
    else
        passPress(event->button(), event->modifiers(), pos);
    update();
}

// Works down a list of cases in which the first match returns, so their order is the rule: Ctrl
// rubber band, insert tool, neighbouring element, then the selected element itself. It relies on
// m_zone, set by updateZone while the mouse hovered, and needs m_designer to be set.
void DesignSurface::handlePress(QMouseEvent *event, bool doubleClick)
{
    TStretch_Handle *handle = m_designer->handle();
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;

    // Ctrl on the selection starts a rubber band over its parent.
    if (!insertToolActive() && button == Qt::LeftButton && (modifiers & Qt::ControlModifier)
        && m_zone == HandleGeometry::Body) {
        TQRBasePanel *parent = handle->parentPanel();
        // The position is counted from the parent's own corner, as the engine expects. A parent
        // that is not a band is passed as a null target, the same way passPress stands for the
        // report.
        const QPoint local = atLeastZero(pos - m_layout.originOf(parent));
        m_designer->SurfaceMouseDown(button, modifiers, isBand(parent) ? parent : nullptr, local.x(), local.y());
        return;
    }
    // An insert happens where the user clicked, selection or not.
    if (insertToolActive()) {
        unsetCursor();
        passPress(button, modifiers, pos);
        return;
    }
    // A click on an element beside the selection selects that one.
    TQRModelObject *first = handle->first();
    // This test must come before selectedAt, whose enlarged rectangles would claim a press that
    // really lands on a close neighbour. It applies only in the Body zone, so a press on a sizing
    // grip still resizes even with another element beneath it.
    if (button == Qt::LeftButton && !doubleClick && first && !isBand(first)
        && m_zone == HandleGeometry::Body) {
        if (TQRModelObject *other = unselectedSiblingAt(pos)) {
            const QPoint local = atLeastZero(pos - m_layout.rectOf(other).topLeft());
            m_designer->SurfaceMouseDown(button, modifiers, other, local.x(), local.y());
            return;
        }
    }
    // The handle's rectangle can include points that no selected element covers, such as the gap
    // between two of them. Such a press is treated as an ordinary one on the surface.
    TQRModelObject *element = selectedAt(pos);
    if (!element) {
        unsetCursor();
        passPress(button, modifiers, pos);
        return;
    }
    // When block editing is not allowed or editElementOptions returns false, the press falls
    // through; no later branch takes the right button, so nothing more happens.
    if (button == Qt::RightButton && shift && !m_dragging) {
        if (m_designer->allowBlockEdit() && editElementOptions(element))
            return;
    } else if (button == Qt::RightButton && !shift && !m_dragging) {
        elementContextMenu(element, event->globalPosition().toPoint());
        return;
    } else if (button == Qt::LeftButton && doubleClick && !m_dragging) {
        m_designer->EditElement(element);
        return;
    }
    // The count check keeps the last selected element from being removed here. With a single
    // element selected, Shift and the left button go on to the next branch and can start a drag.
    if (button == Qt::LeftButton && shift && handle->count() > 1) {
        handle->RemoveFromSelection(element);
        update();
    } else if (button == Qt::LeftButton && !handle->locked()) {
        if (isBand(element) && m_zone == HandleGeometry::Body) {
            // A click on a selected band over one of its elements selects the element.
            const QList<TQRModelObject *> &children = static_cast<TQRBasePanel *>(element)->children();
            // Children are walked from last to first so that of two overlapping elements the
            // frontmost is chosen.
            for (auto it = children.crbegin(); it != children.crend(); ++it) {
                if (qobject_cast<TQRPrintable *>(*it) && m_layout.rectOf(*it).contains(pos)) {
                    m_designer->SelectComponent(!shift, *it);
                    return;
                }
            }
        }
        // Only the start is recorded. m_feedback stays empty until the first move, which is how
        // mouseDoubleClickEvent recognises a drag that never moved.
        m_dragStart = pos;
        m_dragging = true;
    }
}

// Sends a press to the engine in the coordinates of whatever lies under it: report pixels with a
// null target for the report, otherwise pixels from the object's own corner. A press off the page
// is dropped.
void DesignSurface::passPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos)
{
    if (!m_designer)
        return;
    TQRModelObject *target = m_layout.objectAt(pos);
    if (!target)
        return;
    if (button == Qt::RightButton)
        m_menuPos = mapToGlobal(pos);
    if (target == m_report.data()) {
        const QPoint p = atLeastZero(m_layout.toReport(pos));
        m_designer->SurfaceMouseDown(button, modifiers, nullptr, p.x(), p.y());
        return;
    }
    // Only the band itself ignores the press. An element on it is still selectable, because
    // objectAt returns the element before the band.
    if (isBand(target) && GetBoolProperty(target, QStringLiteral("BlockSelection")))
        return;
    const QPoint local = atLeastZero(pos - m_layout.rectOf(target).topLeft());
    m_designer->SurfaceMouseDown(button, modifiers, target, local.x(), local.y());
}

// Unlike passPress, a release off the page is still delivered, with a null target, so that
// something begun on the page can end outside it.
void DesignSurface::passRelease(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos)
{
    if (!m_designer)
        return;
    TQRModelObject *target = m_layout.objectAt(pos);
    if (!target || target == m_report.data()) {
        const QPoint p = atLeastZero(m_layout.toReport(pos));
        m_designer->SurfaceMouseUp(button, modifiers, nullptr, p.x(), p.y());
        return;
    }
    const QPoint local = atLeastZero(pos - m_layout.rectOf(target).topLeft());
    m_designer->SurfaceMouseUp(button, modifiers, target, local.x(), local.y());
}

void DesignSurface::passMove(Qt::KeyboardModifiers modifiers, const QPoint &pos)
{
    if (!m_designer)
        return;
    // While a rubber band is drawn it is the report's: its corner follows in report pixels.
    TQRModelObject *target = m_designer->rubberBandActive() ? nullptr : m_layout.objectAt(pos);
    if (!target || target == m_report.data()) {
        // Moves are not clamped to zero as presses and releases are, so the engine may receive
        // negative coordinates here and below.
        const QPoint p = m_layout.toReport(pos);
        m_designer->SurfaceMouseMove(modifiers, nullptr, p.x(), p.y());
        return;
    }
    const QPoint local = pos - m_layout.rectOf(target).topLeft();
    m_designer->SurfaceMouseMove(modifiers, target, local.x(), local.y());
}

// Each rectangle is grown by 2 pixels at the left, top and right and by 4 at the bottom: an
// element at (10, 10) sized 20 by 20 answers from 8 to 31 across and from 8 to 33 down. Where
// these overlap, the first in selection order wins, not the frontmost.
TQRModelObject *DesignSurface::selectedAt(const QPoint &pos) const
{
    for (TQRModelObject *e : m_designer->handle()->selection())
        if (m_layout.rectOf(e).adjusted(-2, -2, 2, 4).contains(pos))
            return e;
    return nullptr;
}

TQRModelObject *DesignSurface::unselectedSiblingAt(const QPoint &pos) const
{
    const TStretch_Handle *handle = m_designer->handle();
    const TQRBasePanel *parent = handle->parentPanel();
    if (!parent)
        return nullptr;
    const QList<TQRModelObject *> &children = parent->children();
    // Goes from the front backwards, leaving out elements already selected and children that have
    // no BlockDelete property.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (!handle->contains(*it) && HasProperty(*it, QStringLiteral("BlockDelete"))
            && m_layout.rectOf(*it).contains(pos))
            return *it;
    return nullptr;
}

QPoint DesignSurface::clampedToParent(const QPoint &pos) const
{
    const QRect parent = m_layout.rectOf(m_designer->handle()->parentPanel());
    if (parent.isEmpty())
        return pos;
    // QRect's right and bottom are the last pixels inside, so with a parent at left 20 and width
    // 100 an x of 150 becomes 119. The empty case has to leave first, since qBound needs its lower
    // limit not to exceed its upper one.
    return QPoint(qBound(parent.left(), pos.x(), parent.right()), qBound(parent.top(), pos.y(), parent.bottom()));
}

// Describes the whole drag since the press, not the step since the last move. The handle's frame
// does not change while dragging, so repeated calls do not add up, and updateDrag and finishDrag
// get the same frame for the same point.
HandleGeometry::Drag DesignSurface::dragFor(const QPoint &pos, Qt::KeyboardModifiers modifiers) const
{
    const TStretch_Handle *handle = m_designer->handle();
    HandleGeometry::Drag drag;
    drag.frame = handle->frame();
    drag.delta = pos - m_dragStart;
    // Several selected elements can only be moved together; sizing zones count for a single one.
    drag.zone = handle->count() == 1 ? m_zone : HandleGeometry::Body;
    drag.symmetric = modifiers & Qt::ControlModifier;
    drag.free = modifiers & Qt::ShiftModifier;
    drag.gridX = m_options.gridSizeX;
    drag.gridY = m_options.gridSizeY;
    drag.minWidth = m_options.minElementWidth;
    drag.minHeight = m_options.minElementHeight;
    // An element of 120 by 40 gives a proportion of 3.0. The height test avoids a division by
    // zero, and 0 stands for no proportion.
    if (const TQRModelObject *first = handle->first(); first && first->height() > 0)
        drag.proportion = double(first->width()) / first->height();
    else
        drag.proportion = 0;
    return drag;
}

void DesignSurface::updateDrag(const QPoint &pos, Qt::KeyboardModifiers modifiers)
{
    const QRect frame = HandleGeometry::frameAfterDrag(dragFor(clampedToParent(pos), modifiers));
    const QRect old = m_feedback;
    m_feedback = QRect(frame.left() + 2, frame.top() + 2, frame.width() - 5, frame.height() - 5)
                     .translated(m_layout.originOf(m_designer->handle()->parentPanel()));
    if (m_zone == HandleGeometry::Body)
        setCursor(Qt::SizeAllCursor);
    update((old | m_feedback).adjusted(-2, -2, 2, 2));
    Q_EMIT dragFeedbackChanged(m_feedback);
}

void DesignSurface::finishDrag(const QPoint &pos, Qt::KeyboardModifiers modifiers)
{
    TStretch_Handle *handle = m_designer->handle();
    const QRect old = m_feedback;
    m_feedback = QRect();
    update(old.adjusted(-2, -2, 2, 2));
    Q_EMIT dragFeedbackChanged(m_feedback);
    const QPoint p = clampedToParent(pos);
    if (p != m_dragStart) {
        handle->applyFrame(HandleGeometry::frameAfterDrag(dragFor(p, modifiers)));
        if (isBand(handle->first()))
            m_designer->RefreshSelection();
    }
    m_dragging = false;
    m_zone = HandleGeometry::Body;
    updateCursor();
    update();
}

void DesignSurface::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_designer)
        return;
    const QPoint pos = event->position().toPoint();
    const TStretch_Handle *handle = m_designer->handle();
    if (m_dragging) {
        updateDrag(pos, event->modifiers());
        return;
    }
    // A press that selected something and goes on moving drags the new selection.
    if ((event->buttons() & Qt::LeftButton) && handle->isShown() && !handle->locked() && !insertToolActive()
        && !m_designer->rubberBandActive() && handleRect().contains(pos)) {
        // Reached when passPress selected the element, as that path does not start a drag. The
        // drag counts from this point, so the distance moved before it is not applied.
        m_dragStart = pos;
        m_dragging = true;
        return;
    }
    // The zone follows the mouse only while no button is down. The grip under the pointer at the
    // press therefore stays in force for the whole drag.
    if (event->buttons() == Qt::NoButton)
        updateZone(pos);
    if (!handleRect().contains(pos) || m_designer->rubberBandActive()) {
        // Read before passMove, because that call may start or end the rubber band; in either case
        // the area has to be repainted once more.
        const bool rubber = m_designer->rubberBandActive();
        passMove(event->modifiers(), pos);
        if (rubber || m_designer->rubberBandActive()) {
            const QRect now = m_designer->rubberBand().translated(m_layout.pageRect().topLeft());
            update((m_lastRubberBand | now).adjusted(-2, -2, 2, 2));
            m_lastRubberBand = now;
        }
    }
}

void DesignSurface::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_designer)
        return;
    const QPoint pos = event->position().toPoint();
    // Only the left button ends a drag. Another button released meanwhile goes to the engine and
    // leaves the drag running.
    if (m_dragging && event->button() == Qt::LeftButton) {
        finishDrag(pos, event->modifiers());
        return;
    }
    passRelease(event->button(), event->modifiers(), pos);
    // Forgotten here so that the next rubber band does not repaint the area of this one.
    m_lastRubberBand = QRect();
    update();
}

// Grips exist only for a single selected element with no insert tool active; otherwise the zone is
// Body. zoneAt takes the point relative to the handle's corner. The caller must have checked
// m_designer.
void DesignSurface::updateZone(const QPoint &pos)
{
    const TStretch_Handle *handle = m_designer->handle();
    const QRect rect = handleRect();
    if (handle->count() == 1 && !insertToolActive() && rect.contains(pos))
        m_zone = HandleGeometry::zoneAt(rect.size(), pos - rect.topLeft());
    else
        m_zone = HandleGeometry::Body;
    updateCursor();
}

void DesignSurface::updateCursor()
{
    if (!m_designer)
        return;
    // A locked selection takes precedence over the zone, so no sizing cursor suggests a resize
    // that handlePress would refuse.
    if (m_designer->handle()->locked()) {
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    switch (m_zone) {
    case HandleGeometry::TopLeft:
    case HandleGeometry::BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case HandleGeometry::TopRight:
    case HandleGeometry::BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case HandleGeometry::TopMiddle:
    case HandleGeometry::BottomMiddle:
        setCursor(Qt::SizeVerCursor);
        break;
    case HandleGeometry::LeftMiddle:
    case HandleGeometry::RightMiddle:
        setCursor(Qt::SizeHorCursor);
        break;
    case HandleGeometry::Body:
        unsetCursor();
        break;
    }
}
