#pragma once

#include "datatypes.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the database says about one column of a table or a query's result.
struct TFieldDef
{
    QString name;
    Db::TFieldType dataType = Db::ftUnknown;
    int size = 0;             // text width or byte size; 0 when the column has none
    bool required = false;
    int fieldNo = 0;          // 1-based position in the result
};

// One index of a table. The primary index has an empty name and comes first.
struct TIndexDef
{
    enum Option { Primary = 1, Unique = 2, Descending = 4, CaseInsensitive = 8 };

    QString name;
    QString fields;   // field names separated by ";"
    int options = 0;

    bool isPrimary() const { return options & Primary; }
    QStringList fieldList() const;
};

class TFieldDefs
{
public:
    int count() const { return int(m_defs.size()); }
    const TFieldDef &at(int i) const { return m_defs.at(i); }
    const QList<TFieldDef> &list() const { return m_defs; }
    // Case-insensitive; -1 when absent.
    int indexOf(const QString &name) const;
    const TFieldDef *find(const QString &name) const;
    void clear() { m_defs.clear(); }
    void add(const TFieldDef &def) { m_defs.append(def); }
    QStringList names() const;

private:
    QList<TFieldDef> m_defs;
};

class TIndexDefs
{
public:
    int count() const { return int(m_defs.size()); }
    const TIndexDef &at(int i) const { return m_defs.at(i); }
    const QList<TIndexDef> &list() const { return m_defs; }
    // Case-insensitive; the empty name finds the primary index.
    const TIndexDef *find(const QString &name) const;
    void clear() { m_defs.clear(); }
    void add(const TIndexDef &def) { m_defs.append(def); }
    QStringList names() const;

private:
    QList<TIndexDef> m_defs;
};
