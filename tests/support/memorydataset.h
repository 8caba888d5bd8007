#pragma once

// A dataset over rows held in memory, so that tests of the evaluator, the fill, the
// elements and the functions need no database files. Every test target has this folder
// on its include path.

#include "data/dataset.h"
#include "data/field.h"
#include "data/fielddefs.h"

#include <QList>
#include <QVariant>

#include <functional>

inline TFieldDef column(const QString &name, Db::TFieldType type, int size = 0)
{
    TFieldDef d;
    d.name = name;
    d.dataType = type;
    d.size = size;
    return d;
}

// Columns and rows are given whole to the constructor or added one by one before the
// dataset opens. `accept` narrows the visible rows (a detail dataset following its
// master); `refilter` applies it again and moves to the first row.
class MemoryDataSet : public TDataSet
{
public:
    explicit MemoryDataSet(Component *owner = nullptr) : TDataSet(owner) {}
    MemoryDataSet(Component *owner, const QString &name, const QList<TFieldDef> &columns,
                  const QList<QVariantList> &rows)
        : TDataSet(owner), m_columns(columns), m_rows(rows)
    {
        setName(name);
    }

    void addField(const QString &name, Db::TFieldType type, int size = 0) { m_columns << column(name, type, size); }
    void addRow(const QVariantList &values) { m_rows << values; }

    std::function<bool(const QVector<QVariant> &values)> accept;
    void refilter() { resetVisibleRecords(); }

protected:
    void readFieldDefs(TFieldDefs &defs) override
    {
        for (int i = 0; i < m_columns.size(); ++i) {
            TFieldDef d = m_columns[i];
            d.fieldNo = i + 1;
            defs.add(d);
        }
    }
    void readRecords(const TFieldDefs &, QList<Record> &records) override
    {
        int key = 0;
        for (const QVariantList &row : m_rows) {
            Record r;
            r.values = QVector<QVariant>(row.begin(), row.end());
            r.key = ++key;
            records.append(r);
        }
    }
    bool acceptRecord(const Record &record) const override { return !accept || accept(record.values); }

private:
    QList<TFieldDef> m_columns;
    QList<QVariantList> m_rows;
};
