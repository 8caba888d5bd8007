/*
 * Keeps named expressions as NAME=expression lines in a single string list. Lookups by name go
 * through indexOf and read the text after the '=' from that list. setExpression checks the name
 * before it writes, while setLines and assign replace the whole list without that check.
 */
#include "environment.h"

#include "core/component.h"
#include "core/filer.h"

TQREnvironment::TQREnvironment(QObject *parent) : Persistent(parent), m_lines(this)
{
    // Changes of the list are passed on as changes of the environment, so the editing methods emit
    // nothing themselves.
    connect(&m_lines, &Persistent::changed, this, &Persistent::changed);
}

QList<TQREnvironment::Entry> TQREnvironment::entries() const
{
    QList<Entry> list;
    for (int i = 0; i < m_lines.count(); ++i)
        list.append({m_lines.name(i), m_lines.valueFromIndex(i)});
    return list;
}

QStringList TQREnvironment::names() const
{
    QStringList list;
    for (int i = 0; i < m_lines.count(); ++i)
        list << m_lines.name(i);
    return list;
}

int TQREnvironment::indexOf(const QString &name) const
{
    // An empty name counts as unknown without asking the list.
    return name.isEmpty() ? -1 : m_lines.indexOfName(name);
}

QString TQREnvironment::expression(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : m_lines.valueFromIndex(i);
}

bool TQREnvironment::setExpression(const QString &name, const QString &expression)
{
    if (!Component::isValidIdent(name))
        return false;
    const QString line = name + QLatin1Char('=') + expression;
    const int i = indexOf(name);
    if (i < 0)
        m_lines.add(line);
    else
        m_lines.set(i, line);
    return true;
}

bool TQREnvironment::remove(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    m_lines.removeAt(i);
    return true;
}

void TQREnvironment::clear()
{
    m_lines.clear();
}

QStringList TQREnvironment::toLines() const
{
    return m_lines.lines();
}

void TQREnvironment::setLines(const QStringList &lines)
{
    m_lines.setLines(lines);
}

bool TQREnvironment::assign(const Persistent *other)
{
    // The cast gives null for null and for an object of another class; the lines then stay
    // untouched.
    const auto *o = qobject_cast<const TQREnvironment *>(other);
    if (!o)
        return false;
    m_lines.setLines(o->m_lines.lines());
    return true;
}

void TQREnvironment::defineProperties(Filer &filer)
{
    filer.defineStringList(QStringLiteral("Items"), &m_lines);
}

TQREnvironment &QRGlobalEnvironment()
{
    // Constructed at the first call.
    static TQREnvironment environment;
    return environment;
}
