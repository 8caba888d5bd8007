#include "tablecursor.h"

#include "databasestore.h"
#include "table.h"

#include <QSqlError>
#include <QSqlQuery>

void TableCursor::beginExclusiveChange()
{
    m_clock.start();
    QSqlQuery q(db());
    if (!m_server) {
        // A plain BEGIN would let two programs read, find nothing and both add a record.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            fail(QStringLiteral("change"), q.lastError());
        return;
    }
    applyServerLockTimeout();
    if (!q.exec(QStringLiteral("BEGIN")))
        fail(QStringLiteral("change"), q.lastError());
    // A row lock cannot hold back a record that does not exist yet: the lock is on the
    // table's name in its schema, and ends with the transaction.
    q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(current_schema() || '.' || ?, 0))"));
    q.addBindValue(m_tableName);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        q.finish();
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
        fail(QStringLiteral("change"), error);
    }
}

void TableCursor::commitChange()
{
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("COMMIT")))
        fail(QStringLiteral("change"), q.lastError());
}

void TableCursor::rollbackChange()
{
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
}

void TDBISAMTable::changeExclusively(const std::function<void()> &change)
{
    TableCursor &c = cursor();
    c.beginExclusiveChange();
    try {
        if (active())
            refresh();   // what was read before the lock may be out of date
        change();
        c.commitChange();
    } catch (...) {
        c.rollbackChange();
        throw;
    }
}
