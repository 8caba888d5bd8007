/*
 * Copies pens, brushes and frames and turns pen and brush settings into their Qt counterparts.
 * Each `assign` first checks the class of its source and leaves the target untouched on a mismatch
 * or null. After a copy it announces a single `changed`, even when the values were already equal.
 */
#include "brush.h"
#include "frame.h"
#include "pen.h"

Qt::PenStyle toQtPenStyle(Vcl::TPenStyle style)
{
    switch (style) {
    case Vcl::psDash: return Qt::DashLine;
    case Vcl::psDot: return Qt::DotLine;
    case Vcl::psDashDot: return Qt::DashDotLine;
    case Vcl::psDashDotDot: return Qt::DashDotDotLine;
    case Vcl::psClear: return Qt::NoPen;
    case Vcl::psSolid:
    // Qt has no inside-frame style, so this one is drawn as a plain solid line, as is a value
    // outside the list.
    case Vcl::psInsideFrame:
    default: return Qt::SolidLine;
    }
}

bool TPen::assign(const Persistent *other)
{
    const auto *p = qobject_cast<const TPen *>(other);
    if (!p)
        return false;
    m_color = p->m_color;
    m_mode = p->m_mode;
    m_style = p->m_style;
    m_width = p->m_width;
    Q_EMIT changed();
    return true;
}

QPen TPen::toQPen(double unitScale) const
{
    QPen pen(Colors::toQColor(m_color));
    pen.setStyle(toQtPenStyle(m_style));
    // Width 0 or less counts as 1 before scaling: at a scale of 2.0 it gives 2.0. A QPen of width
    // 0 would be cosmetic and ignore the scale. The mode is not part of the result.
    pen.setWidthF(qMax(1, m_width) * unitScale);
    return pen;
}

bool TBrush::assign(const Persistent *other)
{
    const auto *b = qobject_cast<const TBrush *>(other);
    if (!b)
        return false;
    m_color = b->m_color;
    m_style = b->m_style;
    Q_EMIT changed();
    return true;
}

QBrush TBrush::toQBrush() const
{
    const QColor c = Colors::toQColor(m_color);
    switch (m_style) {
    // A clear brush paints nothing, so its colour is dropped.
    case Vcl::bsClear: return QBrush(Qt::NoBrush);
    case Vcl::bsHorizontal: return QBrush(c, Qt::HorPattern);
    case Vcl::bsVertical: return QBrush(c, Qt::VerPattern);
    case Vcl::bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case Vcl::bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case Vcl::bsCross: return QBrush(c, Qt::CrossPattern);
    case Vcl::bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    case Vcl::bsSolid:
    default: return QBrush(c, Qt::SolidPattern);
    }
}

bool TQRFrame::assign(const Persistent *other)
{
    const auto *f = qobject_cast<const TQRFrame *>(other);
    if (!f)
        return false;
    m_color = f->m_color;
    m_top = f->m_top;
    m_bottom = f->m_bottom;
    m_left = f->m_left;
    m_right = f->m_right;
    m_style = f->m_style;
    m_width = f->m_width;
    Q_EMIT changed();
    return true;
}
