/*
 * Gives query parameters their values, converting them to a type already set or letting the first
 * non-null value set it, and carries them by name from one parameter list to the next.
 */
#include "param.h"

#include "dataerror.h"
#include "fieldconvert.h"

void TParam::setValue(const QVariant &value)
{
    // The conversion works on a copy, so a throw leaves type, value and bound flag as they were.
    QVariant typed = value;
    if (m_dataType != Db::ftUnknown) {
        try {
            typed = FieldConvert::toType(m_dataType, value, 0);
        } catch (const EDatabaseError &e) {
            throw EDatabaseError(QStringLiteral("%1 (parameter '%2')").arg(e.message(), m_name));
        }
        // An empty text stays an empty text for text parameters.
        if (typed.isNull() && FieldConvert::isTextType(m_dataType) && !value.isNull())
            typed = QString();
    } else if (!value.isNull()) {
        // Later values are converted to this type; a null leaves the type open.
        m_dataType = FieldConvert::typeOfValue(value);
    }
    m_value = typed;
    m_bound = true;
}

QString TParam::asString() const
{
    return FieldConvert::toText(m_dataType, m_value);
}

void TParam::setAsString(const QString &text)
{
    if (m_dataType == Db::ftUnknown) {
        m_value = text;
        m_dataType = Db::ftString;
        m_bound = true;
        return;
    }
    setValue(text);
}

void TParam::clear()
{
    // The type stays, so the next value is still converted to it.
    m_value = QVariant();
    m_bound = true;
}

TParam *TParams::findParam(const QString &name)
{
    for (TParam &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const TParam *TParams::findParam(const QString &name) const
{
    for (const TParam &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TParam &TParams::paramByName(const QString &name)
{
    TParam *p = findParam(name);
    if (!p)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

void TParams::assignValues(const TParams &other)
{
    for (TParam &p : m_params)
        if (const TParam *o = other.findParam(p.name()))
        {
            // The copy brings the other list's spelling along: when ":Id" became ":ID", the value
            // survives and the name is put back to "ID".
            const QString name = p.name();
            p = *o;
            p.setName(name);
        }
}
