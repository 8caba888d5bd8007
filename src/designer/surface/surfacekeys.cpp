// The keyboard on the design surface: the engine's key table (Tab order, Enter, Escape,
// arrows, clipboard, Delete) and Ctrl+A.
#include "designsurface.h"

#include "designer/engine/qrepdesigner.h"

#include "engine/printable.h"

#include <QHelpEvent>
#include <QKeyEvent>

bool DesignSurface::event(QEvent *event)
{
    // Tab walks the elements instead of leaving the surface.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && handleKey(key))
            return true;
    }
    if (event->type() == QEvent::ToolTip && showSelectionHint(static_cast<QHelpEvent *>(event)))
        return true;
    return QWidget::event(event);
}

void DesignSurface::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

bool DesignSurface::handleKey(QKeyEvent *event)
{
    if (!m_designer)
        return false;
    const int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) && key == Qt::Key_A) {
        selectAllOfParent();
        return true;
    }
    // No editing in the middle of a drag.
    if (m_dragging && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return true;
    return m_designer->HandleKey(key, event->modifiers());
}

void DesignSurface::selectAllOfParent()
{
    const TStretch_Handle *handle = m_designer->handle();
    TQRModelObject *first = handle->first();
    if (!first)
        return;
    auto *panel = qobject_cast<TQRBasePanel *>(first);
    if (!panel || !qobject_cast<TQRCustomBand *>(first))
        panel = first->parentPanel();
    if (!panel)
        return;
    bool exclusive = true;
    for (TQRModelObject *child : panel->children()) {
        if (!qobject_cast<TQRPrintable *>(child))
            continue;
        m_designer->SelectComponent(exclusive, child);
        exclusive = false;
    }
}
