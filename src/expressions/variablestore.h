#pragma once

#include "engine/evresult.h"

#include <QList>
#include <QString>

// The process-wide list of script variables. Names are stored upper-cased and cut to 40
// characters; look-ups upper-case and cut the wanted name the same way, so a long name
// finds the variable it set (rather than appending a new entry on every SETVAR). The
// first matching entry wins; new entries go to the end. Nothing empties the store but
// DELETEVAR: variables live from one report run to the next.
class VariableStore
{
public:
    static constexpr int kMaxNameLength = 40;

    struct Variable {
        QString name;
        TQREvResult value;
    };

    static VariableStore &instance();

    static QString storedName(const QString &name);

    // The stored value, kind included; nullptr when there is no such variable.
    const TQREvResult *find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
    // Sets the first variable of that name, or appends a new one.
    void set(const QString &name, const TQREvResult &value);
    // Removes the first variable of that name; false when there was none.
    bool remove(const QString &name);

    const QList<Variable> &variables() const { return m_variables; }
    // For tests that need a fresh store; the program never calls it.
    void clearForTests() { m_variables.clear(); }

private:
    int indexOf(const QString &name) const;
    QList<Variable> m_variables;
};
