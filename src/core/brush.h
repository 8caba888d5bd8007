/*
 * Holds a fill as a colour and a style that can be set by property name, copied from another
 * object, or converted to a Qt brush for painting.
 */
#pragma once

#include "colors.h"
#include "persistent.h"
#include "vcl.h"

#include <QBrush>

class TBrush : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(Vcl::TBrushStyle Style READ style WRITE setStyle)
    Q_CLASSINFO("Default:Color", "16777215")
    Q_CLASSINFO("Default:Style", "0")
    Q_CLASSINFO("Color:Color", "")

public:
    explicit TBrush(QObject *parent = nullptr) : Persistent(parent) {}

    TColor color() const { return m_color; }
    void setColor(TColor v) { setField(m_color, v); }
    Vcl::TBrushStyle style() const { return m_style; }
    void setStyle(Vcl::TBrushStyle v) { setField(m_style, v); }

    bool assign(const Persistent *other) override;
    QBrush toQBrush() const;

private:
    /* Default:Color above, 16777215, is 0xFFFFFF, the same white as here. The initial values and
       the declared defaults need to change together. */
    TColor m_color = Colors::clWhite;
    Vcl::TBrushStyle m_style = Vcl::bsSolid;
};
