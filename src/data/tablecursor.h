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

// Reading and writing one table with bound statements: the SQL side of a table dataset.
// Records are identified by a key: SQLite's rowid, or a server table's primary key
// columns (its row address when it has none).
class TableCursor
{
public:
    using Row = DataRecord;

    // `connectionName` is owned by the cursor when `ownsConnection` (a folder table's
    // file); a server cursor shares its store's connection.
    TableCursor(const QString &connectionName, bool ownsConnection, bool server,
                const QString &tableName, const QString &displayName, int lockTimeoutMs);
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
    // Every record in the order of `orderBy` columns (the key order when empty).
    void readAll(const TFieldDefs &defs, const QStringList &orderBy, QList<Row> &rows);
    bool reread(const TFieldDefs &defs, Row &row);
    // Writes the changed columns; on insert fills the key (and an auto-increment value).
    void insert(const TFieldDefs &defs, Row &row, const QVector<bool> &changed);
    void update(const TFieldDefs &defs, const Row &row, const QVector<bool> &changed);
    void remove(const Row &row);
    void create(const TFieldDefs &fields, const TIndexDefs &indexes);
    // Adds many records in one transaction, every column given (also auto-increment
    // ones, whose counter then continues after the highest value).
    void insertMany(const TFieldDefs &defs, const QList<QVector<QVariant>> &rows);
    void empty();

private:
    QSqlDatabase db() const;
    QString selectList(const TFieldDefs &defs) const;
    QString keyCondition() const;
    void bindKey(class QSqlQuery &query, const QVariant &key) const;
    QVariant keyFrom(class QSqlQuery &query, int firstKeyColumn) const;
    QVariant storageValue(const TFieldDef &def, const QVariant &value) const;
    [[noreturn]] void fail(const QString &action, const class QSqlError &error) const;
    void loadKeyColumns();
    // Server writes wait for row locks as long as the table's retries allow.
    void applyServerLockTimeout();

    QString m_connectionName;
    bool m_ownsConnection;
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
