// The keyboard on the design surface: the selection handle's key table and the
// clipboard keys of the page.
#include "designsurface.h"

#include "designer/engine/qrepdesigner.h"

#include "engine/bands.h"
#include "engine/printable.h"

#include <QKeyEvent>

bool DesignSurface::event(QEvent *event)
{
    // Tab walks the elements instead of leaving the surface.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && handleKey(key))
            return true;
    }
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
    TStretch_Handle *handle = m_designer->handle();
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;

    if ((ctrl && key == Qt::Key_Insert) || (ctrl && key == Qt::Key_C)) {
        m_designer->CopyToClipboard();
        return true;
    }
    if ((shift && !ctrl && key == Qt::Key_Insert) || (ctrl && key == Qt::Key_V)) {
        m_designer->PasteFromClipboard();
        return true;
    }
    if (ctrl && key == Qt::Key_X) {
        m_designer->CutToClipboard();
        return true;
    }
    if (ctrl && key == Qt::Key_A) {
        selectAllOfParent();
        return true;
    }
    if (handle->isEmpty())
        return false;

    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (key == Qt::Key_Backtab || shift)
            m_designer->SelectPreviousElement();
        else
            m_designer->SelectNextElement();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (handle->count() == 1 && !m_dragging)
            m_designer->EditElement(handle->first());
        return true;
    case Qt::Key_Escape:
        if (auto *band = qobject_cast<TQRCustomBand *>(handle->first()->parentPanel()))
            m_designer->SelectComponent(true, band);
        return true;
    case Qt::Key_Delete:
        m_designer->DeleteSelection();
        return true;
    default:
        break;
    }

    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    if (ctrl && shift) {
        // By the grid; a grid of 0 snaps nothing, so it moves by single pixels.
        moveSelectionBy(dx * qMax(1, m_options.gridSizeX), dy * qMax(1, m_options.gridSizeY), 0, 0);
    } else if (shift) {
        moveSelectionBy(0, 0, dx * m_options.keyboardMoveX, dy * m_options.keyboardMoveY);
    } else {
        moveSelectionBy(dx * m_options.keyboardMoveX, dy * m_options.keyboardMoveY, 0, 0);
    }
    return true;
}

void DesignSurface::moveSelectionBy(int dx, int dy, int dw, int dh)
{
    TStretch_Handle *handle = m_designer->handle();
    const QRect frame = handle->frame();
    update(handleRect().adjusted(-2, -2, 2, 2));
    handle->applyFrame(QRect(frame.left() + dx, frame.top() + dy, frame.width() + dw, frame.height() + dh));
    update();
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
