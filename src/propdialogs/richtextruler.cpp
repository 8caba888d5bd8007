/*
 * Draws a ruler with three draggable indent marks and turns a drop into new paragraph indents. A
 * press picks a mark through markAt, moves change only m_dragX, which paintEvent draws in place of
 * the stored position, and the release hands the last x to dropped, stores the result and emits
 * indentsChanged. A drag leaves m_indents alone until the release, so the drop is worked out from
 * the stored values and not from steps in between.
 */
#include "richtextruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMarkHalfWidth = 5;
// Pixels of text that dropped keeps between a moved mark and the opposite indent, where the ruler
// is wide enough.
constexpr int kMinTextWidth = 20;
} // namespace

RichTextRuler::RichTextRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ruler"));
    setMouseTracking(false);
}

void RichTextRuler::setIndents(const Indents &indents)
{
    // Emits nothing, so a caller can load a paragraph's indents without hearing of a change by the
    // user.
    m_indents = indents;
    update();
}

QSize RichTextRuler::sizeHint() const
{
    return {400, 26};
}

int RichTextRuler::markPosition(Mark mark) const
{
    switch (mark) {
    case Mark::FirstLine: return int(std::lround(m_margin + m_indents.left + m_indents.firstLine));
    case Mark::Left: return int(std::lround(m_margin + m_indents.left));
    case Mark::Right: return int(std::lround(width() - m_margin - m_indents.right));
    case Mark::None: break;
    }
    return -1;
}

RichTextRuler::Indents RichTextRuler::dropped(Mark mark, int x) const
{
    Indents next = m_indents;
    const double rightEdge = width() - m_margin - m_indents.right;
    switch (mark) {
    // With margin 6 and a left indent of 40, a drop at x 26 gives 20 - 40 = -20, a hanging first
    // line.
    case Mark::FirstLine:
        // The first line may start left of the others, never left of the page.
        next.firstLine = std::max(double(x - m_margin), 0.0) - m_indents.left;
        next.firstLine = std::min(next.firstLine, rightEdge - kMinTextWidth - m_margin - m_indents.left);
        break;
    case Mark::Left: {
        // The inner max holds the upper bound at 0 on a narrow ruler, since std::clamp needs its
        // bounds in order.
        const double left = std::clamp(double(x - m_margin), 0.0, std::max(0.0, rightEdge - m_margin - kMinTextWidth));
        // The first line keeps its place on the page.
        next.firstLine = m_indents.left + m_indents.firstLine - left;
        next.left = left;
        break;
    }
    case Mark::Right:
        next.right = std::clamp(double(width() - m_margin - x), 0.0,
                                std::max(0.0, double(width() - 2 * m_margin - m_indents.left - kMinTextWidth)));
        break;
    case Mark::None: break;
    }
    next.firstLine = std::round(next.firstLine);
    next.left = std::round(next.left);
    next.right = std::round(next.right);
    return next;
}

RichTextRuler::Mark RichTextRuler::markAt(const QPoint &point) const
{
    // The first-line mark hangs from the top, the left and right marks stand at the bottom.
    const bool upper = point.y() < height() / 2;
    // With zero indents the first-line and left marks share one x, so the order of the tries
    // decides which of them is grabbed.
    static const Mark kUpperFirst[] = {Mark::FirstLine, Mark::Left, Mark::Right};
    static const Mark kLowerFirst[] = {Mark::Left, Mark::Right, Mark::FirstLine};
    for (Mark mark : upper ? kUpperFirst : kLowerFirst)
        if (std::abs(point.x() - markPosition(mark)) <= kMarkHalfWidth + 1)
            return mark;
    return Mark::None;
}

void RichTextRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect strip(m_margin, 5, width() - 2 * m_margin, height() - 10);
    painter.fillRect(strip, palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    // A tick every eighth of an inch, longer at every half inch.
    for (int i = 0; m_margin + i * 12 <= width() - m_margin; ++i) {
        const int x = m_margin + i * 12;
        const int length = i % 8 == 0 ? 8 : (i % 4 == 0 ? 5 : 2);
        painter.drawLine(x, height() / 2 - length / 2, x, height() / 2 + length / 2);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().button());
    const auto triangle = [&](int x, bool down) {
        const int top = down ? 0 : height() - 8;
        QPolygon shape;
        if (down)
            shape << QPoint(x - kMarkHalfWidth, top) << QPoint(x + kMarkHalfWidth, top) << QPoint(x, top + 7);
        else
            shape << QPoint(x - kMarkHalfWidth, top + 7) << QPoint(x + kMarkHalfWidth, top + 7) << QPoint(x, top);
        painter.drawPolygon(shape);
    };
    // The dragged mark follows the pointer even past the indent limits; dropped applies those on
    // release.
    const auto shown = [&](Mark mark) { return m_dragging == mark ? m_dragX : markPosition(mark); };
    triangle(shown(Mark::FirstLine), true);
    triangle(shown(Mark::Left), false);
    triangle(shown(Mark::Right), false);
}

void RichTextRuler::mousePressEvent(QMouseEvent *event)
{
    m_dragging = markAt(event->position().toPoint());
    m_dragX = event->position().toPoint().x();
    update();
}

void RichTextRuler::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging == Mark::None)
        return;
    m_dragX = std::clamp(event->position().toPoint().x(), 0, width());
    update();
}

void RichTextRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging == Mark::None)
        return;
    // Cleared before the signal, so a slot that repaints the ruler finds no drag in progress.
    const Mark mark = std::exchange(m_dragging, Mark::None);
    m_indents = dropped(mark, std::clamp(event->position().toPoint().x(), 0, width()));
    update();
    Q_EMIT indentsChanged(m_indents);
}
