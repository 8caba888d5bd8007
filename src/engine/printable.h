#pragma once

#include "modelobject.h"

#include "core/colors.h"
#include "core/event.h"

#include <QString>

class TQRCustomBand;

// An element printed on a band (or directly on the report): a geometry relative to its
// parent, a frame, a background colour unless Transparent, and OnPrint, which sees the
// text about to be printed and may change it.
class TQRPrintable : public TQRModelObject
{
    Q_OBJECT
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_CLASSINFO("Default:Color", "16777215")
    Q_CLASSINFO("Color:Color", "")
    Q_CLASSINFO("Default:Enabled", "True")
    Q_CLASSINFO("Default:Transparent", "False")

public:
    explicit TQRPrintable(Component *owner = nullptr);

    Event<void(TQRPrintable *sender, QString &value)> OnPrint;

    TColor color() const { return m_color; }
    void setColor(TColor v);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool v);

    // The band this is on; null when it sits directly on the report or is not placed.
    TQRCustomBand *parentBand() const;

    // Runs OnPrint over `text` and gives the text to print.
    QString textToPrint(const QString &text);

private:
    TColor m_color = Colors::clWhite;
    bool m_enabled = true;
    bool m_transparent = false;
};
