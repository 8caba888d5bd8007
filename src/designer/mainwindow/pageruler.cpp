/*
 * Draws a ruler from a few pixel values that the page frame sets. The setters store the values and
 * ask for a repaint only when something changed; paintEvent then does all the drawing. Apart from
 * the origin, positions count from the paper's edge, and adding the origin is what moves the scale
 * with the page.
 */
#include "pageruler.h"

#include "widgets/rulerscale.h"

#include <QPainter>
#include <QPaintEvent>

namespace {
const QColor kMargin(0xd8, 0xd8, 0xd8);
const QColor kExtent(0x9c, 0xc8, 0xf0);
} // namespace

PageRuler::PageRuler(Qt::Orientation orientation, QWidget *parent) : TRulerPanel(parent), m_orientation(orientation)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("RulerPanel1") : QStringLiteral("RulerPanel2"));
    setFrameShape(QFrame::NoFrame);
    // The panel is made as a strip 15 pixels high; a ruler at the left is 15 wide instead.
    if (orientation == Qt::Horizontal) {
        setFixedHeight(kHeight);
        setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        // Fixes the width and leaves the height free, the reverse of the horizontal ruler.
        setMinimumSize(kHeight, 0);
        setMaximumSize(kHeight, QWIDGETSIZE_MAX);
    }
}

QSize PageRuler::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(200, kHeight) : QSize(kHeight, 200);
}

void PageRuler::setPaper(int origin, int length)
{
    // The frame sets these values on every scroll step, often for a ruler that did not move, so
    // equal values cause no repaint.
    if (origin == m_origin && length == m_paperLength)
        return;
    m_origin = origin;
    m_paperLength = length;
    update();
}

void PageRuler::setPrintable(int from, int to)
{
    if (from == m_printableFrom && to == m_printableTo)
        return;
    m_printableFrom = from;
    m_printableTo = to;
    update();
}

void PageRuler::setExtent(int from, int to)
{
    if (from == m_extentFrom && to == m_extentTo)
        return;
    m_extentFrom = from;
    m_extentTo = to;
    update();
}

// `to` is exclusive and the rectangle covers the ruler's full thickness. With the origin at -80,
// the stretch from 20 to 120 starts at -60 and is 100 pixels long.
QRect PageRuler::stretch(int from, int to) const
{
    const int a = m_origin + from;
    const int b = m_origin + to;
    return m_orientation == Qt::Horizontal ? QRect(a, 0, b - a, height()) : QRect(0, a, width(), b - a);
}

void PageRuler::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Each fill paints over part of the one before, so the order counts: background, paper in the
    // margin colour, printable area, extent, and then the marks.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.fillRect(stretch(0, m_paperLength), kMargin);
    painter.fillRect(stretch(m_printableFrom, m_printableTo), Qt::white);
    // The extent's end is its last pixel, while stretch wants an exclusive end: an extent from 10
    // to 10 is one pixel wide.
    if (hasExtent())
        painter.fillRect(stretch(m_extentFrom, m_extentTo + 1), kExtent);

    const bool horizontal = m_orientation == Qt::Horizontal;
    const int thickness = horizontal ? height() : width();
    const QColor text = palette().color(QPalette::WindowText);
    painter.setFont(font());
    for (const RulerMark &mark : rulerMarks(units(), zoom(), m_paperLength, thickness)) {
        // Set anew for each mark, because drawing a label leaves the text colour in the painter.
        painter.setPen(markPen(int(mark.kind)));
        const int at = m_origin + mark.x;
        // drawLine includes both end points, so the exclusive bottom is lowered by 1: a mark from
        // 0 to 15 ends at pixel 14.
        if (horizontal)
            painter.drawLine(at, mark.top, at, mark.bottom - 1);
        else
            painter.drawLine(mark.top, at, mark.bottom - 1, at);
        if (mark.label.isEmpty())
            continue;
        painter.setPen(text);
        // Labels are not turned on the vertical ruler: they stand just below their mark, against
        // the right edge, instead of to the right of it.
        if (horizontal)
            painter.drawText(QRect(at + 2, mark.labelTop, 40, thickness), Qt::AlignLeft | Qt::AlignTop, mark.label);
        else
            painter.drawText(QRect(0, at + 1, thickness, 14), Qt::AlignRight | Qt::AlignTop, mark.label);
    }
}
