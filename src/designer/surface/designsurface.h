#pragma once

#include "designeroptions.h"
#include "designer/engine/handlegeometry.h"
#include "surfacelayout.h"
#include "surfacepainter.h"

#include "core/event.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDropEvent;
class QMenu;
class TDesignQuickReport;
class TQRBasePanel;
class TQRModelObject;
class TQRepDesigner;

// The report page the user draws on, with the selection handle laid over the selected
// elements. It shows the designer engine's report and turns the mouse and the keyboard
// into the engine's operations; every decision about the model is the engine's.
//
// How a window uses it: create it with the engine and its report, put it in a scroll
// area (its size hint is the page at the report's zoom) and give it the focus. The
// surface follows the report's changes by itself. Call optionsChanged() after the
// engine's display settings changed (the options dialog does), setZoom() to zoom (Ctrl
// and the wheel do it too; zoomChanged tells the rulers).
//
// The mouse: a press on an element, band or the page goes to the engine (which selects
// or inserts); a press on the selection follows the handle's rules (drag to move, the
// eight grab squares to size, Ctrl mirrors, Shift frees from the grid, Shift+click
// removes an element, a right click opens the element's menu, Shift+right click its
// protection dialog, a double click edits). Drags snap to the engine's grid and end in
// the handle's bounds operation, which checks the locks. A data field line dragged from
// the list named "DatafieldListbox" drops where it is released.
//
// The keys: Tab and Shift+Tab walk the elements, Enter edits, Escape selects the band,
// arrows move, Shift+arrows size, Ctrl+Shift+arrows move by the grid, Ctrl+A selects all
// of the band, Ctrl+C / Ctrl+Insert copy, Ctrl+V / Shift+Insert paste, Ctrl+X cuts,
// Delete deletes.
class DesignSurface : public QWidget
{
    Q_OBJECT

public:
    DesignSurface(TQRepDesigner *designer, TDesignQuickReport *report, QWidget *parent = nullptr);
    ~DesignSurface() override;

    TQRepDesigner *designer() const;
    TDesignQuickReport *report() const;

    // The engine's display settings as the surface shows them (and showGrid, the
    // surface's own).
    DesignerOptions options() const;
    void setShowGrid(bool on);
    bool showGrid() const { return m_showGrid; }
    // Quarter turns of the band captions (View ▸ Rotate bands); taken modulo 4.
    void setBandNameRotation(int quarterTurns);
    int bandNameRotation() const { return m_bandNameRotation; }
    // Re-reads the engine's display settings and repaints everything.
    void optionsChanged();

    int zoom() const;
    void setZoom(int zoom);

    // The surface shows the engine's context menus (it answers the engine's
    // OnShowContextMenu) and its protection dialog (OnEditProtection); a window leaves
    // those two events to it.
    // Before a context menu pops up; clearing showMenu suppresses it (nothing is chosen
    // then).
    Event<void(QMenu *menu, bool &showMenu)> OnShowPopupMenu;
    // How a menu is shown and what was clicked (a test answers here instead of a person).
    using PopupRunner = std::function<QAction *(QMenu &menu, const QPoint &globalPos)>;
    void setPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }

    // The popup builder: one entry per item ("-" a separator; a first character of code 0
    // makes a check item, ticked by a second character "Y", ticked and disabled by "D").
    // The chosen index, or −1.
    int ShowContextMenu(const QStringList &items, const QPoint &globalPos);

    // Where things lie on the widget (tests aim with it).
    const SurfaceLayout &layout() const { return m_layout; }
    // The handle's rectangle on the widget; empty when nothing is selected.
    QRect handleRect() const;
    // The drag feedback on the widget; empty when no drag is under way.
    QRect dragFeedback() const { return m_feedback; }
    int bandPicturesCached() const { return m_painter.cachedBands(); }
    // Drops line `line` of the engine's data-field list at `pos` (widget pixels): on the
    // selection it goes to the selection's parent, else to the band under the point, else
    // to the report. False when nothing was made (a heading line, a point off the page).
    // `withLabel` (Ctrl held at the drop) also makes the field's label to its left.
    bool dropDatafieldLine(int line, const QPoint &pos, bool withLabel = false);
    // Whether a drag started in `source` may drop here: only the data-field list.
    static bool isDatafieldList(const QObject *source);
    // The data-field list puts the dragged line's number into its drag under this format,
    // so a drop knows its line whichever window it comes from.
    static constexpr const char *kDatafieldLineFormat = "application/x-quillon-datafield-line";
    // The line a drag carries from the data-field list; −1 for any other drag.
    static int datafieldLineOf(const QDropEvent *event);

    QSize sizeHint() const override;

Q_SIGNALS:
    void zoomChanged(int zoom);
    // The drag feedback moved (empty when a drag ended); widget pixels.
    void dragFeedbackChanged(const QRect &feedback);
    // The page, its margins or the bands may have moved (after every relayout).
    void layoutChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;

private:
    void connectEngine();
    void relayout();
    void modelChanged(const class QList<struct ModelChange> &changes);
    void paintHandle(QPainter &painter) const;
    // The pointer's hint over the selection (surfacehint.cpp); false elsewhere.
    bool showSelectionHint(const class QHelpEvent *event);

    // Mouse (surfacemouse.cpp).
    void handlePress(QMouseEvent *event, bool doubleClick);
    // Gives a press or release to what lies under the pointer, as the engine takes it.
    void passPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void passRelease(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void passMove(Qt::KeyboardModifiers modifiers, const QPoint &pos);
    // The selected element under `pos` (its rectangle widened by 2, 4 at the bottom).
    TQRModelObject *selectedAt(const QPoint &pos) const;
    // The frontmost unselected element of the selection's parent under `pos` that carries
    // protections.
    TQRModelObject *unselectedSiblingAt(const QPoint &pos) const;
    QPoint clampedToParent(const QPoint &pos) const;
    HandleGeometry::Drag dragFor(const QPoint &pos, Qt::KeyboardModifiers modifiers) const;
    void updateDrag(const QPoint &pos, Qt::KeyboardModifiers modifiers);
    void finishDrag(const QPoint &pos, Qt::KeyboardModifiers modifiers);
    void updateZone(const QPoint &pos);
    void updateCursor();
    bool insertToolActive() const;

    // Keys (surfacekeys.cpp).
    bool handleKey(QKeyEvent *event);
    void selectAllOfParent();

    // The element's menu (elementmenu.cpp).
    void elementContextMenu(TQRModelObject *element, const QPoint &globalPos);
    bool editElementOptions(TQRModelObject *element);

    QPointer<TQRepDesigner> m_designer;
    QPointer<TDesignQuickReport> m_report;
    SurfaceLayout m_layout;
    SurfacePainter m_painter;
    DesignerOptions m_options;
    bool m_showGrid = false;
    int m_bandNameRotation = 0;
    PopupRunner m_popupRunner;

    HandleGeometry::Zone m_zone = HandleGeometry::Body;
    bool m_dragging = false;
    QPoint m_dragStart;   // widget pixels
    QRect m_feedback;     // widget pixels
    QRect m_lastRubberBand;
    QPoint m_menuPos;   // where the next context menu pops up (global)
};
