/*
 * Keeps the colour, enabled and transparent settings of a printed element, announcing only real
 * changes, and passes its text through OnPrint.
 */
#include "printable.h"

#include "bands.h"

TQRPrintable::TQRPrintable(Component *owner) : TQRModelObject(owner)
{
    publishEvent("OnPrint", OnPrint);
}

void TQRPrintable::setColor(TColor v)
{
    if (v == m_color) return;
    m_color = v;
    announceProperty(QStringLiteral("Color"));
}

void TQRPrintable::setEnabled(bool v)
{
    if (v == m_enabled) return;
    m_enabled = v;
    announceProperty(QStringLiteral("Enabled"));
}

void TQRPrintable::setTransparent(bool v)
{
    if (v == m_transparent) return;
    m_transparent = v;
    announceProperty(QStringLiteral("Transparent"));
}

TQRCustomBand *TQRPrintable::parentBand() const
{
    return qobject_cast<TQRCustomBand *>(parentPanel());
}

QString TQRPrintable::textToPrint(const QString &text)
{
    // The handler edits this copy, so the caller's text stays as it was; without a change it comes
    // back unmodified.
    QString value = text;
    OnPrint(this, value);
    return value;
}
