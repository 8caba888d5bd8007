#pragma once

#include "datarecord.h"
#include "fielddefs.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;

// The SQLite library's handle under a QSQLITE connection; nullptr for any other.
sqlite3 *sqliteHandleOf(const QSqlDatabase &db);

// Reads a SELECT on a table file straight through the SQLite library, under the Qt
// connection: the rows go once into typed values (dates as dates) instead of through the
// driver's row cache. The leading columns form the record key, then come `defs`, then
// `positionColumns` columns kept as stored in each record's position. Returns false (and reads nothing) when the connection offers no SQLite handle,
// so the caller falls back to QSqlQuery; raises EDatabaseError with the engine's message.
bool readWithSqlite(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const TFieldDefs &defs,
                    QList<DataRecord> &rows, const QString &displayName, int positionColumns = 0);
