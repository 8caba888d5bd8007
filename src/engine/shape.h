#pragma once

#include "printable.h"

#include "core/brush.h"
#include "core/pen.h"

// A rectangle, a circle (an ellipse filling the element), or lines along its edges or
// through its middle, drawn with Pen and filled with Brush.
class TQRShape : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(TBrush *Brush READ brush WRITE setBrush)
    Q_PROPERTY(TPen *Pen READ pen WRITE setPen)
    Q_PROPERTY(QR::TQRShapeType Shape READ shape WRITE setShape)
    Q_CLASSINFO("Default:Shape", "0")

public:
    explicit TQRShape(Component *owner = nullptr);

    TBrush *brush() const { return m_brush; }
    void setBrush(TBrush *brush);
    TPen *pen() const { return m_pen; }
    void setPen(TPen *pen);
    QR::TQRShapeType shape() const { return m_shape; }
    void setShape(QR::TQRShapeType v);

private:
    TBrush *m_brush;
    TPen *m_pen;
    QR::TQRShapeType m_shape = QR::qrsRectangle;
};
