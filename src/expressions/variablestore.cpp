/*
 * Keeps the script variables in one list, searched from the front; reading, setting and removing
 * share indexOf, so they agree on which entry a name means.
 */
#include "variablestore.h"

VariableStore &VariableStore::instance()
{
    static VariableStore store;
    return store;
}

QString VariableStore::storedName(const QString &name)
{
    // Cut last, because upper-casing can lengthen a text ("ß" becomes "SS").
    return name.toUpper().left(kMaxNameLength);
}

int VariableStore::indexOf(const QString &name) const
{
    const QString wanted = storedName(name);
    for (int i = 0; i < m_variables.size(); ++i)
        if (m_variables.at(i).name == wanted)
            return i;
    return -1;
}

// The pointer is good only until the list next changes.
const TQREvResult *VariableStore::find(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_variables.at(i).value;
}

void VariableStore::set(const QString &name, const TQREvResult &value)
{
    const int i = indexOf(name);
    if (i >= 0)
        m_variables[i].value = value;
    else
        m_variables.append({storedName(name), value});
}

bool VariableStore::remove(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    m_variables.removeAt(i);
    return true;
}
