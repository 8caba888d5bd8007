/*
 * Translates mouse events into selections, inserts, rubber-band drags and the report's menu. A
 * press picks one route from the button, the tool, the Ctrl key and whether an element was hit. A
 * rubber band lives in m_rubberStart and m_rubberCurrent from the press on; moves update its end,
 * and the release turns it into a selection. The element handlers forward to the surface handlers,
 * which convert the sender's local point to report coordinates with reportRect.
 */
#include "qrepdesigner.h"

#include "reportfile/messagecatalogue.h"

#include "core/font.h"
#include "core/propertyaccess.h"
#include "engine/bands.h"
#include "engine/quickrep.h"

#include <QGuiApplication>

#include <algorithm>

// The mouse on the report: selection clicks, the rubber band, inserts and the report's
// context menu.

QRect TQRepDesigner::reportRect(const TQRModelObject *object)
{
    if (!object)
        return {};
    QRect r(object->left(), object->top(), object->width(), object->height());
    // Adds the offsets of the parents up to, but not including, the report: an element at (10, 5)
    // in a band at (0, 80) gives (10, 85).
    for (TQRBasePanel *p = object->parentPanel(); p && !qobject_cast<TQuickRep *>(p); p = p->parentPanel())
        r.translate(p->left(), p->top());
    return r;
}

TQRBasePanel *TQRepDesigner::panelAt(const QPoint &reportPoint) const
{
    if (!owner() || !report())
        return nullptr;
    // Only bands directly on the report count, and their far edges belong to them. Where two bands
    // share an edge, the one earlier in the component list wins.
    for (Component *c : owner()->components()) {
        auto *band = qobject_cast<TQRCustomBand *>(c);
        if (!band || band->parentPanel() != report())
            continue;
        const QRect r = reportRect(band);
        if (reportPoint.x() >= r.x() && reportPoint.x() <= r.x() + r.width() && reportPoint.y() >= r.y() &&
            reportPoint.y() <= r.y() + r.height())
            return band;
    }
    // Between the bands the report itself is the parent. Its far edges do not count: at a width of
    // 700, x = 700 is outside.
    if (reportPoint.x() < report()->width() && reportPoint.y() < report()->height())
        return report();
    return nullptr;
}

QRect TQRepDesigner::rubberBand() const
{
    if (!rubberBandActive())
        return {};
    // A drag upwards or to the left has its end before its start; normalized() makes the size
    // positive for the hit test.
    return QRect(m_rubberStart, m_rubberCurrent).normalized();
}

void TQRepDesigner::SurfaceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, Component *sender, int x,
                                     int y)
{
    auto *object = qobject_cast<TQRModelObject *>(sender);
    // The report counts as empty ground, and its points need no offset.
    if (object == report())
        object = nullptr;
    QPoint point(x, y);
    if (object)
        point += reportRect(object).topLeft();

    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    // Ctrl starts a rubber band on top of an element too; without it, a drag could not begin
    // inside a band.
    if (button == Qt::LeftButton && m_designState == DesignState::Normal && (ctrl || !object)) {
        m_rubberStart = m_rubberCurrent = point;
        m_handle->ClearSelection();
        return;
    }
    if (button == Qt::RightButton && m_designState == DesignState::Normal && !object && m_handle->isEmpty()) {
        reportContextMenu();
        return;
    }
    if (button == Qt::LeftButton && m_designState > 1) {
        insertAt(point);
        return;
    }
    // A press on an element that is already selected changes nothing, so a selection of several
    // elements survives it.
    if (button == Qt::LeftButton && m_designState == DesignState::Normal && object && !m_handle->contains(object) &&
        !ctrl)
        SelectComponent(!shift.testFlag(Qt::ShiftModifier), object);
}

void TQRepDesigner::SurfaceMouseMove(Qt::KeyboardModifiers shift, Component *sender, int x, int y)
{
    Q_UNUSED(shift);
    if (!rubberBandActive())
        return;
    auto *object = qobject_cast<TQRModelObject *>(sender);
    QPoint point(x, y);
    if (object && object != report())
        point += reportRect(object).topLeft();
    m_rubberCurrent = point;
    commandStatesChanged();
}

void TQRepDesigner::SurfaceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, Component *sender, int x,
                                   int y)
{
    Q_UNUSED(button);
    if (!rubberBandActive())
        return;
    // Takes in the release point first, so the band ends there even if no move came before.
    SurfaceMouseMove(shift, sender, x, y);
    endRubberBand();
}

void TQRepDesigner::endRubberBand()
{
    // Read before the reset below, which ends the rubber band and would leave an empty rectangle.
    const QRect band = rubberBand();
    m_rubberStart = QPoint(kNoRubberBand, 0);
    QList<TQRModelObject *> hits;
    if (owner())
        for (Component *c : owner()->components()) {
            auto *e = qobject_cast<TQRModelObject *>(c);
            // Bands are left out, or a drag inside a band would select the band as well. For
            // BlockDelete only the existence of the property counts, not its value.
            if (!e || qobject_cast<TQRCustomBand *>(e) || !HasProperty(e, QStringLiteral("BlockDelete")) ||
                !e->parentPanel())
                continue;
            const QRect r = reportRect(e);
            // Edges that touch count as overlapping.
            if (r.x() <= band.right() && band.x() <= r.x() + r.width() && r.y() <= band.bottom() &&
                band.y() <= r.y() + r.height())
                hits.append(e);
        }
    // Top to bottom, then left to right, each within its own parent: this order decides
    // the reference element of the arrangement commands.
    std::stable_sort(hits.begin(), hits.end(), [](const TQRModelObject *a, const TQRModelObject *b) {
        // The positions are relative to the parent, so an element at top 5 in a lower band comes
        // before one at top 10 in an upper band. Elements at equal positions keep their component
        // order.
        return a->top() != b->top() ? a->top() < b->top() : a->left() < b->left();
    });
    for (TQRModelObject *e : hits)
        m_handle->AddToSelection(e);
    UpdateCommandStates();
    ShowInfo();
    // The font boxes follow the first selected element if it has a font, otherwise the report.
    if (TQRModelObject *first = m_handle->first(); first && HasProperty(first, QStringLiteral("Font")))
        ShowFontState(GetFontProperty(first));
    else if (report())
        ShowFontState(report()->font());
}

void TQRepDesigner::reportContextMenu()
{
    if (!report())
        return;
    if (scriptsEnabled() && m_scriptEditByUser) {
        const QStringList items = {MessageCatalogue::lookup(catalogue(), QStringLiteral("PopupMenuProperties")),
                                   QStringLiteral("-"),
                                   RuntimeText(catalogue(), QStringLiteral("PopupMenuScripts"), QStringLiteral("Scripts"))};
        // The result is an index into items, where 1 is the separator. Without a handler it is −1
        // and nothing opens.
        const int chosen = OnShowContextMenu.isAssigned() ? OnShowContextMenu(items) : -1;
        if (chosen == 0)
            EditProperties(report());
        else if (chosen == 2)
            OnEditScript(this, nullptr);
        return;
    }
    EditProperties(report());
}

void TQRepDesigner::EditElement(TQRModelObject *element)
{
    // BlockEdit keeps the dialog closed for the Enter key as well, since HandleKey comes through
    // here.
    if (!element || GetBoolProperty(element, QStringLiteral("BlockEdit")))
        return;
    // The dialog marks the report modified when its OK changes something (that is the
    // undo step); a cancelled dialog leaves the report as it was, unmodified.
    if (EditProperties(element))
        SelectComponent(true, element);
}

void TQRepDesigner::elementMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Component *element,
                                     int x, int y)
{
    SurfaceMouseDown(button, modifiers, element, x, y);
}

void TQRepDesigner::elementMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Component *element, int x,
                                   int y)
{
    SurfaceMouseUp(button, modifiers, element, x, y);
}

void TQRepDesigner::elementMouseMove(Qt::KeyboardModifiers modifiers, Component *element, int x, int y)
{
    SurfaceMouseMove(modifiers, element, x, y);
}
