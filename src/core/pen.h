/*
 * Holds a line's colour, mode, style and width as published properties that announce real changes,
 * and turns them into a QPen on request.
 */
#pragma once

#include "colors.h"
#include "persistent.h"
#include "vcl.h"

#include <QPen>

class TPen : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(Vcl::TPenMode Mode READ mode WRITE setMode)
    Q_PROPERTY(Vcl::TPenStyle Style READ style WRITE setStyle)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_CLASSINFO("Default:Color", "0")
    Q_CLASSINFO("Default:Mode", "4")
    Q_CLASSINFO("Default:Style", "0")
    Q_CLASSINFO("Default:Width", "1")
    Q_CLASSINFO("Color:Color", "")

public:
    explicit TPen(QObject *parent = nullptr) : Persistent(parent) {}

    TColor color() const { return m_color; }
    void setColor(TColor v) { setField(m_color, v); }
    Vcl::TPenMode mode() const { return m_mode; }
    void setMode(Vcl::TPenMode v) { setField(m_mode, v); }
    Vcl::TPenStyle style() const { return m_style; }
    void setStyle(Vcl::TPenStyle v) { setField(m_style, v); }
    int width() const { return m_width; }
    void setWidth(int v) { setField(m_width, v); }

    bool assign(const Persistent *other) override;
    // Width in the caller's device units per pen unit (1 at 96 dpi).
    QPen toQPen(double unitScale = 1.0) const;

private:
    // The starting values have to match the declared "Default:" entries, because a property left
    // out of a stream keeps what is set here.
    TColor m_color = Colors::clBlack;
    Vcl::TPenMode m_mode = Vcl::pmCopy;
    Vcl::TPenStyle m_style = Vcl::psSolid;
    int m_width = 1;
};

// A free function, so it also serves a `TPenStyle` that does not come from a pen, such as the
// style of a TQRFrame.
Qt::PenStyle toQtPenStyle(Vcl::TPenStyle style);
