#pragma once

#include <QScrollArea>

// The scroll box that holds the report page. The mouse wheel scrolls it by
// WheelMousePixels per step (down scrolls down), and every change of either scroll
// position is announced, so that the ruler above can follow.
class TEventScrollbox : public QScrollArea
{
    Q_OBJECT
    Q_PROPERTY(int WheelMousePixels READ wheelMousePixels WRITE setWheelMousePixels)

public:
    explicit TEventScrollbox(QWidget *parent = nullptr);

    int wheelMousePixels() const { return m_wheelMousePixels; }
    void setWheelMousePixels(int pixels) { m_wheelMousePixels = pixels; }

Q_SIGNALS:
    void scrollHorz();   // OnScrollHorz
    void scrollVert();   // OnScrollVert

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_wheelMousePixels = 38;
    int m_pendingDelta = 0;   // a part of a wheel step, from fine-grained wheels and pads
};
