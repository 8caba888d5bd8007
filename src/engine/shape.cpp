/*
 * Owns one brush and one pen, watched from construction on; their setters copy values into these
 * objects instead of replacing them, and a null argument changes nothing.
 */
#include "shape.h"

TQRShape::TQRShape(Component *owner) : TQRPrintable(owner), m_brush(new TBrush(this)), m_pen(new TPen(this))
{
    watchPersistent(m_brush, "Brush");
    watchPersistent(m_pen, "Pen");
}

void TQRShape::setBrush(TBrush *brush)
{
    if (brush)
        m_brush->assign(brush);
}

void TQRShape::setPen(TPen *pen)
{
    if (pen)
        m_pen->assign(pen);
}

void TQRShape::setShape(QR::TQRShapeType v)
{
    if (v < QR::qrsRectangle || v > QR::qrsRightAndLeft || v == m_shape) return;
    m_shape = v;
    announceProperty(QStringLiteral("Shape"));
}
