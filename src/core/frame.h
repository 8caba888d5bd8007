/*
 * Holds the line settings and the four side switches of a frame as published properties, without
 * drawing anything itself. Each setter goes through `setField`, so `changed` is announced only
 * when a value really differs. `assign` copies the whole set at once.
 */
#pragma once

#include "colors.h"
#include "persistent.h"
#include "vcl.h"

// The frame drawn around a band or a printable: which sides, with what line.
class TQRFrame : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(bool DrawTop READ drawTop WRITE setDrawTop)
    Q_PROPERTY(bool DrawBottom READ drawBottom WRITE setDrawBottom)
    Q_PROPERTY(bool DrawLeft READ drawLeft WRITE setDrawLeft)
    Q_PROPERTY(bool DrawRight READ drawRight WRITE setDrawRight)
    Q_PROPERTY(Vcl::TPenStyle Style READ style WRITE setStyle)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_CLASSINFO("Default:Color", "0")
    Q_CLASSINFO("Default:DrawTop", "False")
    Q_CLASSINFO("Default:DrawBottom", "False")
    Q_CLASSINFO("Default:DrawLeft", "False")
    Q_CLASSINFO("Default:DrawRight", "False")
    Q_CLASSINFO("Default:Style", "0")
    Q_CLASSINFO("Default:Width", "1")
    Q_CLASSINFO("Color:Color", "")

public:
    explicit TQRFrame(QObject *parent = nullptr) : Persistent(parent) {}

    TColor color() const { return m_color; }
    void setColor(TColor v) { setField(m_color, v); }
    bool drawTop() const { return m_top; }
    void setDrawTop(bool v) { setField(m_top, v); }
    bool drawBottom() const { return m_bottom; }
    void setDrawBottom(bool v) { setField(m_bottom, v); }
    bool drawLeft() const { return m_left; }
    void setDrawLeft(bool v) { setField(m_left, v); }
    bool drawRight() const { return m_right; }
    void setDrawRight(bool v) { setField(m_right, v); }
    Vcl::TPenStyle style() const { return m_style; }
    void setStyle(Vcl::TPenStyle v) { setField(m_style, v); }
    int width() const { return m_width; }
    void setWidth(int v) { setField(m_width, v); }

    // Tells whether there is a line to draw at all; style, width and colour play no part in it.
    bool anySide() const { return m_top || m_bottom || m_left || m_right; }
    bool assign(const Persistent *other) override;

private:
    // These initial values must agree with the "Default:" class info above. A value equal to its
    // declared default is not stored, so a new frame has to start with it, or it would read back
    // differently.
    TColor m_color = Colors::clBlack;
    bool m_top = false, m_bottom = false, m_left = false, m_right = false;
    Vcl::TPenStyle m_style = Vcl::psSolid;
    int m_width = 1;
};
