/*
 * Keeps an ordered selection of report elements with the frame around it, and turns a changed
 * frame into new element bounds. Additions run through addOne, which holds the selection to one
 * parent, while removals measure the frame again in RecomputeBounds; both end in setFrame, which
 * announces the frame. The list holds guarded pointers, and prune() drops those whose element has
 * been freed. applyFrame works from the difference to the current m_frame, so that frame must
 * still be the one the drag started from.
 */
#include "stretchhandle.h"

#include "qrepdesigner.h"

#include "core/propertyaccess.h"
#include "engine/bands.h"
#include "engine/modelobject.h"
#include "engine/quickrep.h"

#include <algorithm>

namespace {

QRect rectOf(const TQRModelObject *e)
{
    return QRect(e->left(), e->top(), e->width(), e->height());
}


} // namespace

TStretch_Handle::TStretch_Handle(TQRepDesigner *designer) : QObject(designer), m_designer(designer) {}

void TStretch_Handle::setColor(TColor color)
{
    m_color = color;
    Q_EMIT frameChanged();
}

void TStretch_Handle::setSecondaryColor(TColor color)
{
    m_secondaryColor = color;
    Q_EMIT frameChanged();
}

// Const so that the getters can call it, which is why the list is mutable. It emits nothing and
// leaves the frame as it was.
void TStretch_Handle::prune() const
{
    m_selection.removeIf([](const QPointer<TQRModelObject> &e) { return e.isNull(); });
}

QList<TQRModelObject *> TStretch_Handle::selection() const
{
    prune();
    QList<TQRModelObject *> list;
    list.reserve(m_selection.size());
    for (const auto &e : m_selection)
        list.append(e.data());
    return list;
}

int TStretch_Handle::count() const
{
    prune();
    return int(m_selection.size());
}

TQRModelObject *TStretch_Handle::first() const
{
    prune();
    return m_selection.isEmpty() ? nullptr : m_selection.first().data();
}

bool TStretch_Handle::contains(const TQRModelObject *element) const
{
    // Without this test a null argument would match the entry of a freed element, whose guarded
    // pointer also reads as null.
    if (!element)
        return false;
    return std::any_of(m_selection.cbegin(), m_selection.cend(),
                       [element](const QPointer<TQRModelObject> &e) { return e.data() == element; });
}

TQRBasePanel *TStretch_Handle::parentPanel() const
{
    TQRModelObject *e = first();
    return e ? e->parentPanel() : nullptr;
}

void TStretch_Handle::setFrame(const QRect &frame, bool shown)
{
    m_frame = frame;
    m_shown = shown;
    Q_EMIT frameChanged();
}

void TStretch_Handle::addOne(TQRModelObject *element)
{
    if (!element || contains(element))
        return;
    // Freed entries must go first, because the parent comparison dereferences the first one.
    prune();
    if (!m_selection.isEmpty() && m_selection.first()->parentPanel() != element->parentPanel())
        m_selection.clear();
    if (m_selection.isEmpty()) {
        const QRect r = rectOf(element);
        // An element at (10, 20) sized 100 × 30 gets the frame (8, 18) sized 105 × 35.
        m_frame = QRect(r.x() - 2, r.y() - 2, r.width() + 5, r.height() + 5);
    } else {
        // The frame only grows here; elements already selected are not measured again.
        m_frame = m_frame.united(HandleGeometry::frameAround({rectOf(element)}));
    }
    m_selection.append(element);
    m_hint = m_selection.size() == 1 && HasProperty(element, QStringLiteral("Hint"))
                 ? GetStrProperty(element, QStringLiteral("Hint"))
                 : QString();
    setFrame(m_frame, true);
}

void TStretch_Handle::AddToSelection(TQRModelObject *element)
{
    if (!element || contains(element))
        return;
    addOne(element);
    // GroupID 0 means no group. Siblings go through addOne rather than this method, so
    // frameChanged may come several times but selectionChanged once, after the whole group is in.
    const qint64 group = GetOrdProperty(element, QStringLiteral("GroupID"));
    if (group != 0 && element->parentPanel()) {
        for (TQRModelObject *sibling : element->parentPanel()->children())
            if (sibling != element && GetOrdProperty(sibling, QStringLiteral("GroupID")) == group)
                addOne(sibling);
    }
    Q_EMIT selectionChanged();
}

void TStretch_Handle::ClearSelection()
{
    const bool had = !m_selection.isEmpty();
    m_selection.clear();
    m_hint.clear();
    // The frame keeps its corner and is announced even if nothing was selected, whereas
    // selectionChanged needs a list that had entries.
    setFrame(QRect(m_frame.topLeft(), QSize(24, 24)), false);
    if (had)
        Q_EMIT selectionChanged();
}

void TStretch_Handle::ClearSelectionAndNotify()
{
    ClearSelection();
    m_designer->UpdateCommandStates();
    m_designer->ShowInfo();
    if (TDesignQuickReport *report = m_designer->report())
        m_designer->ShowFontState(report->font());
}

void TStretch_Handle::RemoveFromSelection(TQRModelObject *element)
{
    const auto before = m_selection.size();
    // Freed entries leave in the same pass, so the size can change, and the frame be measured
    // again, even when `element` was not selected.
    m_selection.removeIf([element](const QPointer<TQRModelObject> &e) { return e.isNull() || e.data() == element; });
    if (m_selection.size() == before)
        return;
    RecomputeBounds();
    Q_EMIT selectionChanged();
    m_designer->UpdateCommandStates();
}

void TStretch_Handle::RecomputeBounds()
{
    prune();
    if (m_selection.isEmpty()) {
        setFrame(QRect(m_frame.topLeft(), QSize(24, 24)), false);
        return;
    }
    QList<QRect> rects;
    for (const auto &e : m_selection)
        rects.append(rectOf(e));
    setFrame(HandleGeometry::frameAround(rects), true);
}

bool TStretch_Handle::applyFrame(const QRect &newFrame)
{
    const QList<TQRModelObject *> elements = selection();
    if (elements.isEmpty())
        return false;
    // Each element receives the same differences, not a scaled share: a frame going from x 8,
    // width 105 to x 13, width 115 moves each non-band element by 5 and widens it by 10.
    const int dl = newFrame.x() - m_frame.x();
    const int dt = newFrame.y() - m_frame.y();
    const int dw = newFrame.width() - m_frame.width();
    const int dh = newFrame.height() - m_frame.height();
    // Nothing to do counts as success, without marking the report modified.
    if (dl == 0 && dt == 0 && dw == 0 && dh == 0)
        return true;

    // The locks are checked before anything is recorded, so a refused move neither
    // marks the report modified nor leaves an undo step that changes nothing.
    m_locked = false;
    // A single locked element refuses the operation for the whole selection. Dragging the left
    // edge changes both position and width, so BlockMove alone is enough to refuse it.
    for (TQRModelObject *e : elements) {
        const char *refusal = nullptr;
        if ((dl != 0 || dt != 0) && GetBoolProperty(e, QStringLiteral("BlockMove")))
            refusal = "Move refused";
        else if ((dw != 0 || dh != 0) && GetBoolProperty(e, QStringLiteral("BlockResize")))
            refusal = "Resize refused";
        if (refusal) {
            m_designer->ReportRefusal(QString::fromLatin1(refusal), e);
            return false;
        }
    }

    // Has to precede the first change of bounds, since the undo snapshot that goes with it must
    // show the report as it was.
    m_designer->SetModified(true);
    const int minW = m_designer->minElementWidth();
    const int minH = m_designer->minElementHeight();
    {
        ModelUpdateBatch batch(m_designer->report());
        for (TQRModelObject *e : elements) {
            if (auto *band = qobject_cast<TQRCustomBand *>(e)) {
                const int height = std::max(minH, band->height() + dh);
                // The children follow the height really gained or lost, not dh: with minH 10, a
                // band of 30 and dh -25 ends at 10, so delta is -20.
                const int delta = height - band->height();
                band->setBounds(band->left(), band->top() + dt, band->width(), height);
                if (delta != 0)
                    for (TQRModelObject *child : band->children()) {
                        // The two properties are independent; a child with both moves down by
                        // delta and also grows by it. The top stops at 0 and the height at minH.
                        if (GetBoolProperty(child, QStringLiteral("FixBottomPosition")))
                            child->setTop(std::max(0, child->top() + delta));
                        if (GetBoolProperty(child, QStringLiteral("StretchHeightWithBand")))
                            child->setHeight(std::max(minH, child->height() + delta));
                    }
                continue;
            }
            const int width = std::max(minW, e->width() + dw);
            const int height = std::max(minH, e->height() + dh);
            // A pure move, or a resize wholly absorbed by the minimums, leaves AutoSize as it is.
            if (width != e->width() || height != e->height())
                SetBoolProperty(e, QStringLiteral("AutoSize"), false);
            e->setBounds(e->left() + dl, e->top() + dt, width, height);
        }
    }
    // The frame has its own floor, 6 above the element minimums: with minW 10, a requested width
    // of 4 becomes 16.
    setFrame(QRect(newFrame.x(), newFrame.y(), std::max(newFrame.width(), minW + 6),
                   std::max(newFrame.height(), minH + 6)),
             true);
    m_designer->ShowInfo();
    return true;
}
