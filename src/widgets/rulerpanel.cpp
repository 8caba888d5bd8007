/*
 * Paints the ruler from the marks that rulerMarks() computes for the current units, zoom and
 * widget size. The setters store a value and schedule a repaint; no marks are cached, so each
 * paint calculates them anew and a resize needs no extra handling. markPen() turns a mark's kind
 * into colour and line style at paint time.
 */
#include "rulerpanel.h"

#include "rulerscale.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

TRulerPanel::TRulerPanel(QWidget *parent) : QFrame(parent)
{
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    QFont small(QStringLiteral("Small Fonts"));
    small.setPointSize(6);
    setFont(small);
}

void TRulerPanel::setUnits(QR::TQRUnit units)
{
    m_units = units;
    update();
}

void TRulerPanel::setZoom(int zoom)
{
    // A zoom of 0 would shrink the steps between marks to zero pixels, so 1 percent is the floor.
    m_zoom = std::max(1, zoom);
    update();
}

void TRulerPanel::setMajorColor(const QColor &color)
{
    m_majorColor = color;
    update();
}

void TRulerPanel::setMinorColor(const QColor &color)
{
    m_minorColor = color;
    update();
}

void TRulerPanel::setMajorStyle(Qt::PenStyle style)
{
    m_majorStyle = style;
    update();
}

void TRulerPanel::setMinorStyle(Qt::PenStyle style)
{
    m_minorStyle = style;
    update();
}

QSize TRulerPanel::sizeHint() const
{
    return {2400, kHeight};
}

// Unset colours are looked up in the palette on each call, not stored, so a palette change shows
// at the next paint. Character marks ignore the configurable colours and styles.
QPen TRulerPanel::markPen(int kind) const
{
    const QColor text = palette().color(QPalette::WindowText);
    QPen pen;
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    switch (RulerMark::Kind(kind)) {
    case RulerMark::Major:
        pen.setColor(m_majorColor.isValid() ? m_majorColor : text);
        pen.setStyle(m_majorStyle);
        break;
    case RulerMark::Minor:
        pen.setColor(m_minorColor.isValid() ? m_minorColor : text);
        pen.setStyle(m_minorStyle);
        break;
    case RulerMark::Character:
        pen.setColor(kCharacterColor);
        pen.setStyle(Qt::DotLine);
        break;
    }
    return pen;
}

void TRulerPanel::paintEvent(QPaintEvent *event)
{
    // The frame goes first so that the marks lie on top of it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    painter.setFont(font());
    // Lines run through pixel centres with flat ends, so that a mark covers whole
    // logical pixels at any device pixel ratio.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The resolution argument is left at its default of 96 pixels per inch.
    for (const RulerMark &mark : rulerMarks(m_units, m_zoom, width(), height())) {
        painter.setPen(markPen(int(mark.kind)));
        // A one-pixel pen at x = 10 is centred on 10.5 and so fills exactly column 10; centred on
        // 10 it would be smeared over columns 9 and 10.
        const double x = mark.x + 0.5;
        painter.drawLine(QPointF(x, mark.top), QPointF(x, mark.bottom));
        if (!mark.label.isEmpty()) {
            // Labels use the text colour even where the mark has its own; the next mark sets its
            // pen again.
            painter.setPen(text);
            // The box is as large as the whole widget, so a long label is not cut at a mark's
            // width.
            painter.drawText(QRect(mark.x + 2, mark.labelTop, width(), height()), Qt::AlignLeft | Qt::AlignTop,
                             mark.label);
        }
    }
}
