#pragma once

#include "handlegeometry.h"

#include "core/colors.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class TQRBasePanel;
class TQRModelObject;
class TQRepDesigner;

// The selection handle, without its window: the ordered selection of elements of one
// parent, the frame laid over them and the bounds operation that moves and sizes them.
// Element 0 is the first selected element, the reference of the arrangement commands.
//
// A surface shows it: it draws the grab squares from `selection()` and `frame()` while
// `isShown()`, and turns drags and arrow keys into `applyFrame` (the drag arithmetic is
// in HandleGeometry). It learns of every change from two signals:
//  - selectionChanged(): the list changed (added, removed, cleared);
//  - frameChanged(): the frame moved, resized, was shown or hidden.
// The handle never frees elements; elements freed behind its back drop out of the list.
class TStretch_Handle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(int SecondaryColor READ secondaryColor WRITE setSecondaryColor)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)

public:
    explicit TStretch_Handle(TQRepDesigner *designer);

    TQRepDesigner *designer() const { return m_designer; }

    // Grab squares: Color with one element selected, SecondaryColor with several.
    TColor color() const { return m_color; }
    void setColor(TColor color);
    TColor secondaryColor() const { return m_secondaryColor; }
    void setSecondaryColor(TColor color);
    // While true no drag starts and nothing moves; the bounds operation leaves it false.
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    // The selection, in the order it was made.
    QList<TQRModelObject *> selection() const;
    int count() const;
    bool isEmpty() const { return count() == 0; }
    TQRModelObject *first() const;
    bool contains(const TQRModelObject *element) const;
    // The parent every selected element shares; null when nothing is selected.
    TQRBasePanel *parentPanel() const;

    // The frame in the parent's pixels; hidden and 24 × 24 when nothing is selected.
    QRect frame() const { return m_frame; }
    bool isShown() const { return m_shown; }
    // The selected element's Hint when exactly one with a Hint is selected.
    QString hint() const { return m_hint; }

    // Adds the element and every other element of its parent with the same non-zero
    // GroupID. An element of another parent than the selection's clears the selection
    // first; one already selected changes nothing. Does not notify the designer (its
    // SelectComponent does).
    void AddToSelection(TQRModelObject *element);
    // Empties the list and hides; no notification.
    void ClearSelection();
    // ClearSelection, then the designer's command states, information text and the
    // report's font state.
    void ClearSelectionAndNotify();
    // Removes one element, recomputes the frame (or hides) and updates the command states.
    void RemoveFromSelection(TQRModelObject *element);
    // The frame from the selected elements' rectangles.
    void RecomputeBounds();

    // The bounds operation: marks the report modified (with its undo snapshot), then, unless
    // a selected element's BlockMove forbids the position change or its BlockResize the
    // size change, moves and sizes every selected element by the frame's difference
    // (bands: height only, with their bottom-fixed and stretching children following),
    // keeping the minimum sizes. False when the locks refused it.
    bool applyFrame(const QRect &newFrame);

Q_SIGNALS:
    void selectionChanged();
    void frameChanged();

private:
    void addOne(TQRModelObject *element);
    void setFrame(const QRect &frame, bool shown);
    void prune() const;

    TQRepDesigner *m_designer;
    mutable QList<QPointer<TQRModelObject>> m_selection;
    QRect m_frame = QRect(0, 0, 24, 24);
    bool m_shown = false;
    bool m_locked = false;
    QString m_hint;
    TColor m_color = Colors::clBlack;
    TColor m_secondaryColor = 8421504;
};
