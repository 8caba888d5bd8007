#include "designsurface.h"

#include "designer/engine/qrepdesigner.h"

#include <QHelpEvent>
#include <QToolTip>

bool DesignSurface::showSelectionHint(const QHelpEvent *event)
{
    if (!m_designer || !m_designer->handle()->isShown() || !handleRect().contains(event->pos()))
        return false;
    const QString hint = m_designer->SelectionHint();
    if (hint.isEmpty())
        return false;
    QToolTip::showText(event->globalPos(), hint, this, handleRect());
    return true;
}
