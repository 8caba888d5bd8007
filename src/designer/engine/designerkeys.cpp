#include "qrepdesigner.h"

#include "engine/bands.h"

#include <algorithm>

// Keys on the selection handle: Tab order, editing, arrow moves and sizes, clipboard and
// delete. Arrow keys go through the bounds operation, so locks and minimum sizes hold and
// the report is marked modified; they do not snap.

bool TQRepDesigner::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Tab:
        shift ? SelectPreviousElement() : SelectNextElement();
        return true;
    case Qt::Key_Backtab:
        SelectPreviousElement();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_handle->count() != 1)
            return false;
        EditElement(m_handle->first());
        return true;
    case Qt::Key_Escape:
        if (TQRModelObject *first = m_handle->first())
            if (auto *band = qobject_cast<TQRCustomBand *>(first->parentPanel())) {
                SelectComponent(true, band);
                return true;
            }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (m_handle->isEmpty())
            return false;
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        const int sign = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
        QRect frame = m_handle->frame();
        if (shift && ctrl) {
            // A grid of 0 means no grid: the arrow step then, never a move by nothing.
            int step = horizontal ? m_gridSizeX : m_gridSizeY;
            if (step == 0)
                step = std::max(1, horizontal ? int(m_keyboardMoveX) : int(m_keyboardMoveY));
            frame.translate(horizontal ? sign * step : 0, horizontal ? 0 : sign * step);
        } else if (shift) {
            if (horizontal)
                frame.setWidth(frame.width() + sign * m_keyboardMoveX);
            else
                frame.setHeight(frame.height() + sign * m_keyboardMoveY);
        } else {
            const int step = horizontal ? m_keyboardMoveX : m_keyboardMoveY;
            frame.translate(horizontal ? sign * step : 0, horizontal ? 0 : sign * step);
        }
        m_handle->applyFrame(frame);
        return true;
    }
    case Qt::Key_Insert:
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        else
            return false;
        return true;
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
        if (!ctrl)
            return false;
        if (key == Qt::Key_C)
            CopyToClipboard();
        else if (key == Qt::Key_V)
            PasteFromClipboard();
        else
            CutToClipboard();
        return true;
    case Qt::Key_Delete:
        DeleteSelection();
        return true;
    default:
        return false;
    }
}
