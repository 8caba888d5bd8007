/*
 * Collects field definitions and rows from a test, then hands them over through the two read
 * overrides, without checking a row's values against the fields.
 */
#pragma once

#include "data/dataset.h"
#include "data/field.h"

#include <QList>
#include <QVariant>

// A dataset over rows held in memory, so evaluator tests need no database files.
class MemoryDataSet : public TDataSet
{
public:
    explicit MemoryDataSet(Component *owner = nullptr) : TDataSet(owner) {}

    void addField(const QString &name, Db::TFieldType type, int size = 0)
    {
        TFieldDef def;
        def.name = name;
        def.dataType = type;
        def.size = size;
        // Numbers start at 1, as the count is taken before the add.
        def.fieldNo = m_defs.count() + 1;
        m_defs.add(def);
    }
    void addRow(const QVariantList &values) { m_rows << values; }

protected:
    void readFieldDefs(TFieldDefs &defs) override { defs = m_defs; }
    void readRecords(const TFieldDefs &, QList<Record> &records) override
    {
        int key = 0;
        for (const QVariantList &row : m_rows) {
            Record r;
            r.values = QVector<QVariant>(row.begin(), row.end());
            // Keys restart at 1 on each call, so a row keeps its key when read again.
            r.key = ++key;
            records << r;
        }
    }

private:
    TFieldDefs m_defs;
    QList<QVariantList> m_rows;
};
