#pragma once

#include "datarecord.h"
#include "fielddefs.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class LentTableFile;

// What a table dataset reads: the records of a range (the columns equal to the values, in
// their storage form; a null value matches NULL) in the order of index columns, the key
// after them so that the order is total.
struct TableSelection
{
    QStringList orderBy;
    QStringList rangeColumns;
    QVariantList rangeValues;
};

// Reading and writing one table with bound statements: the SQL side of a table dataset.
// Records are identified by a key: SQLite's rowid, or a server table's primary key
// columns (its row address when it has none).
class TableCursor
{
public:
    using Row = DataRecord;

    // A server table, on its store's connection, which the cursor shares.
    TableCursor(const QString &serverConnection, const QString &tableName, int lockTimeoutMs);
    // A folder table, in its file, on a connection lent to the cursor for its life. What
    // it reads of the table's layout stays with the connection for the next cursor, as
    // long as the file's versions say it still holds (see TableFileLayout).
    TableCursor(std::unique_ptr<LentTableFile> file, const QString &tableName, const QString &displayName,
                int lockTimeoutMs);
    ~TableCursor();
    TableCursor(const TableCursor &) = delete;
    TableCursor &operator=(const TableCursor &) = delete;

    QString tableName() const { return m_tableName; }
    // Whether every write reaches the disk before it returns (SQLite's full sync) or may
    // stay in the system's buffers for a moment (the database stays whole either way).
    void setForceBufferFlush(bool on);
    bool exists();

    void readFieldDefs(TFieldDefs &defs);
    void readIndexDefs(TIndexDefs &defs);
    // Up to `limit` records in the order of `selection` after `from`, or before it, nearest
    // first, when `backward` (from the start or the end when null). Each is a short
    // statement of its own: no lock is held between batches. The records' positions hold
    // their order columns as stored, for the next batch.
    void readBatch(const TFieldDefs &defs, const TableSelection &selection, const Row *from, bool backward, int limit,
                   QList<Row> &rows);
    // How many records `selection` reads, or how many of them come before `before`.
    qint64 count(const TFieldDefs &defs, const TableSelection &selection, const Row *before = nullptr);
    // Reads the record again by its key; with `orderBy`, also its position. False when gone.
    bool reread(const TFieldDefs &defs, Row &row, const QStringList &orderBy = {});
    // Writes the changed columns; on insert fills the key (and an auto-increment value).
    void insert(const TFieldDefs &defs, Row &row, const QVector<bool> &changed);
    void update(const TFieldDefs &defs, const Row &row, const QVector<bool> &changed);
    void remove(const Row &row);
    void create(const TFieldDefs &fields, const TIndexDefs &indexes);
    // A look-up and the write it decides on as one step that no other writer of the table
    // comes between (two first log-ins under one name must not both add a record). A
    // table file takes its write lock at once (BEGIN IMMEDIATE), a server table a lock on
    // its name for the transaction; both wait as long as any write. Ended by
    // commitChange() or, on any failure, rollbackChange().
    void beginExclusiveChange();
    void commitChange();
    void rollbackChange();
    // Adds many records in one transaction, every column given (also auto-increment
    // ones, whose counter then continues after the highest value).
    void insertMany(const TFieldDefs &defs, const QList<QVector<QVariant>> &rows);
    void empty();
    // A typed value as the table stores it, for binding.
    QVariant storageValue(const TFieldDef &def, const QVariant &value) const;

private:
    QSqlDatabase db() const;
    QString selectList(const TFieldDefs &defs) const;
    QString positionList(const QStringList &orderBy) const;
    // The conditions of a range and of a keyset continuation, with their values.
    void rangeCondition(const TableSelection &selection, QStringList &conditions, QVariantList &values) const;
    void keysetCondition(const TFieldDefs &defs, const TableSelection &selection, const Row &from, bool backward,
                         QStringList &conditions, QVariantList &values) const;
    // " WHERE …" for the range and, with `from`, the records beyond it (or before it).
    QString whereClause(const TFieldDefs &defs, const TableSelection &selection, const Row *from, bool backward,
                        QVariantList &values);
    void readRows(const QString &sql, const QVariantList &values, const TFieldDefs &defs, int positionColumns,
                  QList<Row> &rows);
    QString keyCondition() const;
    void bindKey(class QSqlQuery &query, const QVariant &key) const;
    QVariant keyFrom(class QSqlQuery &query, int firstKeyColumn) const;
    [[noreturn]] void fail(const QString &action, const class QSqlError &error) const;
    void loadKeyColumns();
    // Server writes wait for row locks as long as the table's retries allow.
    void applyServerLockTimeout();

    QString m_connectionName;
    std::unique_ptr<LentTableFile> m_file;   // a folder table's; none for a server table
    bool m_server;
    QString m_tableName;
    QString m_displayName;
    int m_lockTimeoutMs;
    QStringList m_keyColumns;   // server: primary key columns; empty = row address
    bool m_keyLoaded = false;
    mutable QElapsedTimer m_clock;   // since the current statement began, for lock messages
};

// The field type for a column's declared SQL type ("VARCHAR(30)" gives a string of 30).
TFieldDef fieldDefFromDeclaredType(const QString &name, const QString &declaredType, bool notNull);
// The SQL type a field definition is created with.
QString declaredTypeFor(const TFieldDef &def, bool server);
