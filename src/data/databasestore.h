#pragma once

#include "fielddefs.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class TableCursor;
class QueryRunner;

// The storage behind a database: a folder of SQLite table files or a PostgreSQL server.
// Internal to the data layer; datasets reach it through their database.
class DatabaseStore
{
public:
    virtual ~DatabaseStore() = default;

    // A folder path or a server URL (see openStore).
    static std::unique_ptr<DatabaseStore> openStore(const QString &location);

    virtual bool isServer() const = 0;
    // For messages: the folder, or the URL without its password.
    virtual QString displayLocation() const = 0;
    virtual QStringList tableNames() = 0;
    // The stored name of a table, matched without regard to case; empty when absent.
    virtual QString resolveTableName(const QString &tableName) = 0;

    // A cursor on one table; raises EDatabaseError when the table is missing or is not
    // a table of this engine. `lockTimeoutMs` is how long writes wait for other writers.
    virtual std::unique_ptr<TableCursor> openTable(const QString &tableName, int lockTimeoutMs) = 0;
    // A cursor for a table that does not exist yet (for createTable).
    virtual std::unique_ptr<TableCursor> newTable(const QString &tableName, int lockTimeoutMs) = 0;
    virtual std::unique_ptr<QueryRunner> newQueryRunner() = 0;
};

// "postgresql://user:secret@host:5432/db?schema=s" -> "postgresql://user@host:5432/db?schema=s".
QString locationWithoutPassword(const QString &location);
// A double-quoted SQL name: both engines accept it.
QString quoteName(const QString &name);
// The connection name for a new QSqlDatabase, unique in the process.
QString newConnectionName(const QString &purpose);
// Closes and removes a connection made with newConnectionName.
void dropConnection(const QString &connectionName);
