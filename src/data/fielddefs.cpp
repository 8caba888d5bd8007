/*
 * Looks up column and index definitions by name with linear searches that return the first match.
 */
#include "fielddefs.h"

// Blanks around the separators do not matter: "CustNo; OrderNo" gives "CustNo" and "OrderNo".
QStringList TIndexDef::fieldList() const
{
    QStringList list;
    for (const QString &f : fields.split(u';', Qt::SkipEmptyParts))
        list.append(f.trimmed());
    return list;
}

int TFieldDefs::indexOf(const QString &name) const
{
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer leads into m_defs, so a later add() or clear() may leave it dangling.
const TFieldDef *TFieldDefs::find(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_defs.at(i);
}

QStringList TFieldDefs::names() const
{
    QStringList list;
    for (const TFieldDef &d : m_defs)
        list.append(d.name);
    return list;
}

const TIndexDef *TIndexDefs::find(const QString &name) const
{
    for (const TIndexDef &d : m_defs) {
        // An empty name is matched against the Primary option, not against the stored name.
        if (name.isEmpty() ? d.isPrimary() : d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

QStringList TIndexDefs::names() const
{
    QStringList list;
    for (const TIndexDef &d : m_defs)
        list.append(d.name);
    return list;
}
