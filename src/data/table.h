#pragma once

#include "datasource.h"
#include "dbisamdataset.h"
#include "fielddefs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TableCursor;
struct TableSelection;

// A table of a database. In a folder database it is one table file (matched without
// regard to case), opened directly; writes wait for other writers up to
// LockRetryCount × LockWaitTime milliseconds and then fail with the engine's message.
//
// Records come in the order of the current index (IndexName; the primary index when
// empty). With MasterSource and MasterFields set, only the records whose index fields
// equal the master's current fields are visible, and they follow the master as it moves.
class TDBISAMTable : public TDBISAMDataSet
{
    Q_OBJECT
    Q_PROPERTY(QString TableName READ tableName WRITE setTableName)
    Q_PROPERTY(QString IndexName READ indexName WRITE setIndexName)
    Q_PROPERTY(QString IndexFieldNames READ indexFieldNames WRITE setIndexFieldNames)
    Q_PROPERTY(TDataSource *MasterSource READ masterSource WRITE setMasterSource)
    Q_PROPERTY(QString MasterFields READ masterFields WRITE setMasterFields)
    Q_PROPERTY(int LockRetryCount READ lockRetryCount WRITE setLockRetryCount)
    Q_PROPERTY(int LockWaitTime READ lockWaitTime WRITE setLockWaitTime)
    Q_PROPERTY(bool ForceBufferFlush READ forceBufferFlush WRITE setForceBufferFlush)
    Q_PROPERTY(bool ReadOnly READ readOnly WRITE setReadOnly)
    Q_PROPERTY(bool Exclusive READ exclusive WRITE setExclusive)
    Q_CLASSINFO("Default:LockRetryCount", "15")
    Q_CLASSINFO("Default:LockWaitTime", "100")
    Q_CLASSINFO("Default:ForceBufferFlush", "False")
    Q_CLASSINFO("Default:ReadOnly", "False")
    Q_CLASSINFO("Default:Exclusive", "False")

public:
    explicit TDBISAMTable(Component *owner = nullptr);
    ~TDBISAMTable() override;

    QString tableName() const { return m_tableName; }
    void setTableName(const QString &name);
    QString indexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    QString indexFieldNames() const { return m_indexFieldNames; }
    void setIndexFieldNames(const QString &names);
    TDataSource *masterSource() const;
    void setMasterSource(TDataSource *source);
    QString masterFields() const { return m_masterFields; }
    void setMasterFields(const QString &fields);
    int lockRetryCount() const { return m_lockRetryCount; }
    void setLockRetryCount(int count) { m_lockRetryCount = qMax(0, count); }
    int lockWaitTime() const { return m_lockWaitTime; }
    void setLockWaitTime(int ms) { m_lockWaitTime = qMax(0, ms); }
    // The SQLite busy timeout these two give.
    int lockTimeoutMs() const { return m_lockRetryCount * m_lockWaitTime; }
    bool forceBufferFlush() const { return m_forceBufferFlush; }
    void setForceBufferFlush(bool on);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool exclusive() const { return m_exclusive; }
    void setExclusive(bool on) { m_exclusive = on; }

    // The table's indexes, the unnamed primary index first (read from the database).
    const TIndexDefs &indexDefs() const { return m_indexDefs; }
    void updateIndexDefs();
    // Whether the table exists in its database.
    bool exists();

    // Creates the table from field and index definitions (a new file in a folder
    // database); raises when it exists.
    void createTable(const TFieldDefs &fields, const TIndexDefs &indexes);
    void emptyTable();

    // Runs `change` (reading the table and writing what it decides) so that no other
    // writer of the table comes between the two; what it wrote is undone when it raises,
    // and the error travels on. The records are read afresh inside.
    void changeExclusively(const std::function<void()> &change);

protected:
    void readFieldDefs(TFieldDefs &defs) override;
    void readRecords(const TFieldDefs &defs, QList<Record> &records) override;
    void closeCursor() override;
    void writeRecord(Record &record, const QVector<bool> &changed, bool inserting) override;
    void removeRecord(const Record &record) override;
    bool rereadRecord(Record &record) override;
    bool liveRecords() const override { return true; }
    bool readsInBatches() const override { return true; }
    void readBatch(const Record *from, bool backward, int limit, QList<Record> &records) override;
    qint64 countRecords(const Record *before) override;

private:
    class MasterLink;
    TableCursor &cursor();
    QStringList currentIndexFields() const;
    void masterChanged();
    // Takes the master's current values; true when the visible range changed.
    bool updateRange();
    // The order and the range in force, the master's values in the detail's storage form;
    // false when the range takes no record.
    bool currentSelection(TableSelection &selection) const;

    QString m_tableName;
    QString m_indexName;
    QString m_indexFieldNames;
    QString m_masterFields;
    int m_lockRetryCount = 15;
    int m_lockWaitTime = 100;
    bool m_forceBufferFlush = false;
    bool m_readOnly = false;
    bool m_exclusive = false;
    TIndexDefs m_indexDefs;
    std::unique_ptr<MasterLink> m_masterLink;
    std::unique_ptr<TableCursor> m_cursor;
    QStringList m_order;            // the index fields the records come in
    QVector<int> m_rangeColumns;    // field definition positions of the index fields
    QVariantList m_rangeValues;     // master values; empty: no range
    bool m_rangeActive = false;
    bool m_masterEmpty = false;     // the master has no current record: nothing is visible
};
