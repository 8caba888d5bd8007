/*
 * Carries out the designer's commands on the current selection. Most of them copy the selection
 * list, call SetModified before the first write so that undo can return to the old state, change
 * the elements and then refresh the selection. Font and arrangement commands share one helper
 * each, which takes the actual change as a function and groups the writes in a ModelUpdateBatch.
 * The Tab order commands change only what is selected, walking bands and their elements in reading
 * order.
 */
#include "qrepdesigner.h"

#include "reportfile/messagecatalogue.h"

#include "core/font.h"
#include "core/propertyaccess.h"
#include "core/rounding.h"
#include "engine/bands.h"
#include "engine/quickrep.h"

#include <algorithm>

// The commands on the selection: text alignment, font, arrangement, z-order, delete,
// grouping and the Tab order.

namespace {

bool isBand(const QObject *o)
{
    return qobject_cast<const TQRCustomBand *>(o) != nullptr;
}

// The presence of the BlockDelete property, not its value, marks an object as an element; bands
// are excluded first.
bool isElement(const TQRModelObject *o)
{
    return !isBand(o) && HasProperty(o, QStringLiteral("BlockDelete"));
}

} // namespace

// ---- Text alignment and font -------------------------------------------------------------

// An alignment is a change like any other: it marks the report and can be undone.
void TQRepDesigner::setTextAlignment(int alignment)
{
    const QList<TQRModelObject *> selection = SelectionList();
    // The report is marked only if at least one element that has an Alignment differs from the new
    // value, so choosing the alignment already in force adds no undo step.
    const bool any = std::any_of(selection.cbegin(), selection.cend(), [alignment](TQRModelObject *e) {
        return HasProperty(e, QStringLiteral("Alignment")) && GetOrdProperty(e, QStringLiteral("Alignment")) != alignment;
    });
    if (any)
        SetModified(true);
    for (TQRModelObject *e : selection)
        SetOrdProperty(e, QStringLiteral("Alignment"), alignment);
    RefreshSelection();
    commandStatesChanged();
}

// The three alignment commands exclude one another: each releases the buttons of the other two
// before it applies its own value.
void TQRepDesigner::TextAlignLeft()
{
    setDown(DesignerCommand::TextRightAlign, false);
    setDown(DesignerCommand::TextCenter, false);
    setTextAlignment(Vcl::taLeftJustify);
}

void TQRepDesigner::TextAlignRight()
{
    setDown(DesignerCommand::TextLeftAlign, false);
    setDown(DesignerCommand::TextCenter, false);
    setTextAlignment(Vcl::taRightJustify);
}

void TQRepDesigner::TextAlignCenter()
{
    setDown(DesignerCommand::TextLeftAlign, false);
    setDown(DesignerCommand::TextRightAlign, false);
    setTextAlignment(Vcl::taCenter);
}

// Calls `change` for each selected element that is not blocked for editing, or for the report's
// own font when nothing is selected. An element without a Font property is passed with a null
// font, so every callback has to test for it.
void TQRepDesigner::forEachFontTarget(const std::function<void(QObject *, TFont *)> &change)
{
    SetModified(true);
    const QList<TQRModelObject *> selection = SelectionList();
    if (selection.isEmpty()) {
        if (report())
            change(report(), report()->font());
    } else {
        ModelUpdateBatch batch(report());
        for (TQRModelObject *e : selection) {
            if (GetBoolProperty(e, QStringLiteral("BlockEdit")))
                continue;
            change(e, HasProperty(e, QStringLiteral("Font")) ? GetFontProperty(e) : nullptr);
        }
    }
    RefreshSelection();
}

void TQRepDesigner::SetFontStyle(int bold, int underline, int italic)
{
    Vcl::TFontStyles added, removed;
    // Positive adds the style, negative removes it and zero leaves it as each element has it. With
    // bold 1, underline 0 and italic -1, an underlined italic text becomes bold and underlined.
    auto sort = [&](int how, Vcl::TFontStyle style) {
        if (how > 0)
            added |= style;
        else if (how < 0)
            removed |= style;
    };
    sort(bold, Vcl::fsBold);
    sort(underline, Vcl::fsUnderline);
    sort(italic, Vcl::fsItalic);
    forEachFontTarget([&](QObject *, TFont *font) {
        if (font)
            font->setStyle((font->style() | added) & ~removed);
    });
}

void TQRepDesigner::SetFontName(const QString &name)
{
    forEachFontTarget([&](QObject *, TFont *font) {
        if (font)
            font->setName(name);
    });
}

void TQRepDesigner::SetFontSize(int size)
{
    forEachFontTarget([&](QObject *, TFont *font) {
        if (font)
            font->setSize(size);
    });
}

void TQRepDesigner::SetFontColor(TColor color)
{
    forEachFontTarget([&](QObject *element, TFont *font) {
        // Elements without a font, such as those drawn with a pen, take the colour on their Pen if
        // they have one.
        if (font)
            font->setColor(color);
        else if (QObject *pen = GetObjectProperty(element, QStringLiteral("Pen")))
            SetOrdProperty(pen, QStringLiteral("Color"), color);
    });
}

// ---- Arrangement ---------------------------------------------------------------------------

template <typename Apply>
void TQRepDesigner::arrange(int minimumCount, Apply apply)
{
    // Too small a selection returns before SetModified, so a command that cannot do anything
    // leaves no undo step. The minimum also protects the callbacks, which use s.first() and divide
    // by the count less one without checking.
    const QList<TQRModelObject *> selection = SelectionList();
    if (selection.size() < minimumCount)
        return;
    SetModified(true);
    {
        // The inner block ends the batch before the selection and the info display are refreshed.
        ModelUpdateBatch batch(report());
        apply(selection);
    }
    RefreshSelection();
    ShowInfo();
}

// In all the align and centre commands the first selected element is the reference and stays where
// it is; only the others move.
void TQRepDesigner::AlignLeft()
{
    arrange(2, [](const QList<TQRModelObject *> &s) {
        for (TQRModelObject *e : s.mid(1))
            e->setLeft(s.first()->left());
    });
}

void TQRepDesigner::AlignRight()
{
    arrange(2, [](const QList<TQRModelObject *> &s) {
        const TQRModelObject *r = s.first();
        // Right edges meet: with a reference at left 10 and width 100, an element 30 wide goes to
        // left 80.
        for (TQRModelObject *e : s.mid(1))
            e->setLeft(r->left() + r->width() - e->width());
    });
}

void TQRepDesigner::AlignTop()
{
    arrange(2, [](const QList<TQRModelObject *> &s) {
        for (TQRModelObject *e : s.mid(1))
            e->setTop(s.first()->top());
    });
}

void TQRepDesigner::AlignBottom()
{
    arrange(2, [](const QList<TQRModelObject *> &s) {
        const TQRModelObject *r = s.first();
        for (TQRModelObject *e : s.mid(1))
            e->setTop(r->top() + r->height() - e->height());
    });
}

void TQRepDesigner::CenterHorizontal()
{
    arrange(2, [](const QList<TQRModelObject *> &s) {
        // Each half is truncated by itself. A reference at left 10 and width 101 has its centre at
        // 60, so an element 31 wide goes to 60 - 15 = 45.
        const TQRModelObject *r = s.first();
        for (TQRModelObject *e : s.mid(1))
            e->setLeft(r->left() + r->width() / 2 - e->width() / 2);
    });
}

void TQRepDesigner::CenterVertical()
{
    arrange(2, [](const QList<TQRModelObject *> &s) {
        const TQRModelObject *r = s.first();
        for (TQRModelObject *e : s.mid(1))
            e->setTop(r->top() + r->height() / 2 - e->height() / 2);
    });
}

// Spreads the left edges evenly between the smallest and the largest; widths play no part, so the
// gaps are equal only for elements of equal width. Lefts of 10, 100 and 55 give a step of 45 and
// become 10, 55 and 100. The division drops the remainder: between 10 and 111 the step is 50 and
// the last element lands on 110.
void TQRepDesigner::EqualSpaceHorizontal()
{
    arrange(3, [](const QList<TQRModelObject *> &s) {
        int lo = 5000, hi = -5000;
        for (const TQRModelObject *e : s) {
            lo = std::min(lo, e->left());
            hi = std::max(hi, e->left());
        }
        // Selection order, not position order, decides who goes where.
        const int step = (hi - lo) / int(s.size() - 1);
        for (int i = 0; i < s.size(); ++i)
            s[i]->setLeft(lo + step * i);
    });
}

void TQRepDesigner::EqualSpaceVertical()
{
    arrange(3, [](const QList<TQRModelObject *> &s) {
        int lo = 15000, hi = -15000;
        for (const TQRModelObject *e : s) {
            lo = std::min(lo, e->top());
            hi = std::max(hi, e->top());
        }
        // At least three elements are guaranteed by arrange, so the divisor is 2 or more.
        const int step = (hi - lo) / int(s.size() - 1);
        for (int i = 0; i < s.size(); ++i)
            s[i]->setTop(lo + step * i);
    });
}

void TQRepDesigner::ParentCenterHorizontal()
{
    TQRModelObject *first = FirstSelected();
    if (!first || isBand(first) || !first->parentPanel())
        return;
    const QRect frame = m_handle->frame();
    // A half pixel goes to the even number: a parent 205 wide and a frame of 100 give 52.5, hence
    // 52, while a parent of 207 gives 53.5, hence 54.
    const int left = int(RoundHalfEven((first->parentPanel()->width() - frame.width()) / 2.0));
    m_handle->applyFrame(QRect(QPoint(left, frame.y()), frame.size()));
    RefreshSelection();
}

void TQRepDesigner::ParentCenterVertical()
{
    TQRModelObject *first = FirstSelected();
    if (!first || !first->parentPanel())
        return;
    const QRect frame = m_handle->frame();
    // Here both halves are truncated separately instead: a parent 205 high and a frame of 100 give
    // 102 - 50 = 52.
    const int top = first->parentPanel()->height() / 2 - frame.height() / 2;
    m_handle->applyFrame(QRect(QPoint(frame.x(), top), frame.size()));
    RefreshSelection();
}

// ---- Z-order -------------------------------------------------------------------------------

void TQRepDesigner::BringToFront()
{
    Restack(true);
}

void TQRepDesigner::SendToBack()
{
    Restack(false);
}

// Both z-order commands: one snapshot, then every selected element moved within its parent.
void TQRepDesigner::Restack(bool toFront)
{
    const QList<TQRModelObject *> selection = SelectionList();
    if (selection.isEmpty())
        return;
    SetModified(true);
    for (TQRModelObject *e : selection) {
        // Z-order exists only among the children of one parent, so an element without a parent is
        // passed over.
        if (!e->parentPanel())
            continue;
        if (toFront)
            e->parentPanel()->bringToFront(e);
        else
            e->parentPanel()->sendToBack(e);
    }
    RefreshSelection();
}

// ---- Delete and grouping -------------------------------------------------------------------

void TQRepDesigner::DeleteSelection()
{
    // Works in stages: refuse if every element is blocked, ask if the first one is a band, mark
    // the report, then delete one by one. Both early ways out come before SetModified, so a
    // refused or cancelled delete leaves report and selection as they were.
    const QList<TQRModelObject *> selection = SelectionList();
    if (selection.isEmpty())
        return;
    // Nothing to delete: the selection stays and the report is not changed.
    if (std::all_of(selection.cbegin(), selection.cend(),
                    [](TQRModelObject *e) { return GetBoolProperty(e, QStringLiteral("BlockDelete")); })) {
        ReportRefusal(QStringLiteral("Delete refused"), selection.first());
        return;
    }
    // An assigned OnDeleteElement takes the place of this question and is asked for each element
    // below.
    if (!OnDeleteElement.isAssigned() && isBand(selection.first())) {
        if (selection.size() == 1) {
            if (!ConfirmRuntimeMessage(catalogue(), QStringLiteral("Delete band")))
                return;
        } else if (!ConfirmRuntimeMessage(catalogue(), QStringLiteral("Delete selected bands"))) {
            return;
        }
    }
    SetModified(true);
    // The handle lets go of the elements before they are destroyed; the local copy of the list is
    // what the loop works from.
    m_handle->ClearSelection();
    QPointer<TQRModelObject> kept;
    {
        ModelUpdateBatch batch(report());
        for (const QPointer<TQRModelObject> &e : QList<QPointer<TQRModelObject>>(selection.cbegin(), selection.cend())) {
            // An earlier element of this delete may have taken it along (a band's child).
            if (!e)
                continue;
            if (GetBoolProperty(e, QStringLiteral("BlockDelete"))) {
                // Only the first blocked element is remembered, for the single message at the end.
                if (!kept)
                    kept = e;
                continue;
            }
            if (OnDeleteElement.isAssigned()) {
                bool doDelete = true;
                OnDeleteElement(this, e, doDelete);
                // The handler may veto the delete or may have destroyed the element itself, so the
                // pointer is tested again.
                if (!doDelete || !e)
                    continue;
            }
            // Links to the band are cleared while it still exists; otherwise components would keep
            // a ParentBand that points to a deleted object.
            if (isBand(e) && owner())
                for (Component *c : owner()->components())
                    if (GetObjectProperty(c, QStringLiteral("ParentBand")) == e.data())
                        SetObjectProperty(c, QStringLiteral("ParentBand"), nullptr);
            delete e.data();
        }
    }
    m_handle->ClearSelectionAndNotify();
    // After the notification, which empties the status line.
    if (kept)
        ReportRefusal(QStringLiteral("Delete refused"), kept);
}

void TQRepDesigner::GroupSelection()
{
    const QList<TQRModelObject *> selection = SelectionList();
    if (selection.isEmpty())
        return;
    // Marked here rather than by each caller, so no way of grouping can go unsaved.
    SetModified(true);
    // Raising the counter first gives the whole selection a number of its own, replacing any group
    // the elements were in: from 4, all of them get 5. Zero is what ungrouping writes.
    ++m_groupCounter;
    for (TQRModelObject *e : selection)
        SetOrdProperty(e, QStringLiteral("GroupID"), m_groupCounter);
}

void TQRepDesigner::ToggleElementEnabled(TQRModelObject *element)
{
    if (!element)
        return;
    // EditorEnabled takes precedence where an element has it, and its Enabled is then left
    // untouched.
    const QString property = HasProperty(element, QStringLiteral("EditorEnabled")) ? QStringLiteral("EditorEnabled")
                                                                                   : QStringLiteral("Enabled");
    if (!HasProperty(element, property))
        return;
    SetModified(true);
    SetBoolProperty(element, property, !GetBoolProperty(element, property));
}

// Takes a single element out of its group and out of the selection; the other members keep their
// GroupID and stay selected.
void TQRepDesigner::UngroupElement(TQRModelObject *element)
{
    if (!element)
        return;
    SetModified(true);
    SetOrdProperty(element, QStringLiteral("GroupID"), 0);
    m_handle->RemoveFromSelection(element);
}

void TQRepDesigner::UngroupSelection()
{
    SetModified(true);
    for (TQRModelObject *e : SelectionList())
        SetOrdProperty(e, QStringLiteral("GroupID"), 0);
    // Comes last, because the loop above still needs the selection.
    m_handle->ClearSelectionAndNotify();
}

// ---- Tab order -----------------------------------------------------------------------------

namespace {

// Reading order inside a parent: by Top, then Left (then z-order, so the order is total).
QList<TQRModelObject *> inReadingOrder(const TQRBasePanel *parent, bool bands)
{
    QList<TQRModelObject *> list;
    // With `bands` set, only bands that may be selected are listed; otherwise only elements, never
    // bands.
    for (TQRModelObject *c : parent->children())
        if (bands ? isBand(c) && !GetBoolProperty(c, QStringLiteral("BlockSelection")) : isElement(c))
            list.append(c);
    // The stable sort keeps children with equal Top and Left in their order in the parent.
    std::stable_sort(list.begin(), list.end(), [](const TQRModelObject *a, const TQRModelObject *b) {
        return a->top() != b->top() ? a->top() < b->top() : a->left() < b->left();
    });
    return list;
}

// The band after (or before) `band` in top-to-bottom order, wrapping around.
TQRModelObject *neighbourBand(const TQuickRep *report, const TQRModelObject *band, int direction)
{
    const QList<TQRModelObject *> bands = inReadingOrder(report, true);
    if (bands.isEmpty())
        return nullptr;
    const int at = int(bands.indexOf(const_cast<TQRModelObject *>(band)));
    if (at < 0) {
        // A band kept from Tab itself: the nearest by position.
        for (int i = 0; i < bands.size(); ++i) {
            // Going down, the list is scanned from the top for the first band that lies lower;
            // going up, from the bottom for the first that lies higher. With bands at 0, 50 and
            // 120, one at 80 leads to 120 or to 50. If none is found, the walk wraps to the other
            // end.
            const int k = direction > 0 ? i : int(bands.size()) - 1 - i;
            if (direction > 0 ? bands[k]->top() > band->top() : bands[k]->top() < band->top())
                return bands[k];
        }
        return direction > 0 ? bands.first() : bands.last();
    }
    const int n = int(bands.size());
    // In C++ the remainder of a negative number is negative, hence the added n: from index 0 of 3
    // going back, -1 becomes 2. A lone band is its own neighbour.
    return bands[((at + direction) % n + n) % n];
}

} // namespace

// Steps from a band to its first element, through the elements, and from the last one to the next
// band. A band without elements leads straight on to the next band.
void TQRepDesigner::SelectNextElement()
{
    TQRModelObject *current = FirstSelected();
    if (!current || !HasProperty(current, QStringLiteral("BlockDelete")) || !report())
        return;
    TQRModelObject *next = nullptr;
    if (auto *band = qobject_cast<TQRCustomBand *>(current)) {
        const QList<TQRModelObject *> children = inReadingOrder(band, false);
        next = children.isEmpty() ? neighbourBand(report(), band, +1) : children.first();
    } else if (TQRBasePanel *parent = current->parentPanel()) {
        const QList<TQRModelObject *> siblings = inReadingOrder(parent, false);
        const int at = int(siblings.indexOf(current));
        if (at >= 0 && at + 1 < siblings.size())
            next = siblings[at + 1];
        else if (isBand(parent))
            next = neighbourBand(report(), parent, +1);
        else
            next = current;
    }
    if (next)
        SelectComponent(true, next);
}

// Reverses the forward walk: with band A holding a1 and a2, followed by band B, it goes from B to
// a2, a1 and then A. From a band it therefore enters the one above at its last element, and from a
// first element it goes to the band itself.
void TQRepDesigner::SelectPreviousElement()
{
    TQRModelObject *current = FirstSelected();
    if (!current || !HasProperty(current, QStringLiteral("BlockDelete")) || !report())
        return;
    TQRModelObject *previous = nullptr;
    if (auto *band = qobject_cast<TQRCustomBand *>(current)) {
        TQRModelObject *above = neighbourBand(report(), band, -1);
        if (auto *aboveBand = qobject_cast<TQRBasePanel *>(above)) {
            const QList<TQRModelObject *> children = inReadingOrder(aboveBand, false);
            // An empty band above is a stop of its own, as it is for Tab.
            previous = children.isEmpty() ? above : children.last();
        }
    } else if (TQRBasePanel *parent = current->parentPanel()) {
        const QList<TQRModelObject *> siblings = inReadingOrder(parent, false);
        const int at = int(siblings.indexOf(current));
        if (at > 0)
            previous = siblings[at - 1];
        else if (isBand(parent))
            previous = parent;
        else
            previous = current;
    }
    // Stays null when there is no band to go to or the current element has no parent; the
    // selection is then left alone.
    if (previous)
        SelectComponent(true, previous);
}
