#include "eventscrollbox.h"

#include <QScrollBar>
#include <QWheelEvent>

TEventScrollbox::TEventScrollbox(QWidget *parent) : QScrollArea(parent)
{
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TEventScrollbox::scrollHorz);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TEventScrollbox::scrollVert);
}

void TEventScrollbox::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Sideways wheels and Shift-wheel scrolling stay with the scroll area.
    if (delta.y() == 0 || (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
        QScrollArea::wheelEvent(event);
        return;
    }
    constexpr int kStep = 120;   // one notch of a classic wheel
    m_pendingDelta += delta.y();
    const int steps = m_pendingDelta / kStep;
    m_pendingDelta -= steps * kStep;
    // Wheel up (positive delta) moves towards the top.
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() - steps * m_wheelMousePixels);
    event->accept();
}
