#include "serverqueryrunner.h"

#include "dataerror.h"
#include "statementwatch.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

namespace {

QString engineMessage(const QSqlError &error)
{
    // The database's own text is preferred; the general text stands in when the failure came with
    // none, for example from the driver.
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// Unsigned integers share the type of the signed ones of the same width. Types without a case,
// exact numerics among them if the driver reports them otherwise, are described as strings.
Db::TFieldType typeFromMeta(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Short: return Db::ftSmallint;
    case QMetaType::Int: case QMetaType::UInt: return Db::ftInteger;
    case QMetaType::LongLong: case QMetaType::ULongLong: return Db::ftLargeint;
    case QMetaType::Double: return Db::ftFloat;
    case QMetaType::QByteArray: return Db::ftBlob;
    case QMetaType::Bool: return Db::ftBoolean;
    case QMetaType::QDate: return Db::ftDate;
    case QMetaType::QTime: return Db::ftTime;
    case QMetaType::QDateTime: return Db::ftDateTime;
    default: return Db::ftString;
    }
}

// Dates and times go to the server as wall-time text, so no zone handling on the way
// (the driver's or the server's) can move them.
QVariant serverValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default: return v;
    }
}

} // namespace

void ServerQueryRunner::select(const QString &sql, const QVariantList &values, Result &result, bool readRows)
{
    // A query's text comes from a report file and may only read: it runs in a read-only
    // transaction (the server refuses writes, also those hidden in a WITH clause or a
    // RETURNING one) that is always rolled back.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        throw EDatabaseError(QStringLiteral("Error in SQL: %1").arg(engineMessage(db.lastError())));
    auto failWith = [&](const QString &message) {
        db.rollback();
        throw EDatabaseError(message);
    };
    {
        QSqlQuery readOnly(db);
        if (!readOnly.exec(QStringLiteral("SET TRANSACTION READ ONLY")))
            failWith(QStringLiteral("Error in SQL: %1").arg(engineMessage(readOnly.lastError())));
    }
    {
        // The server gives no word while it works: a run's time limit is kept from
        // outside (see StatementWatch::runningMs).
        const StatementWatch::Running running;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            failWith(QStringLiteral("Error in SQL: %1").arg(engineMessage(q.lastError())));
        for (const QVariant &v : values)
            q.addBindValue(serverValue(v));
        if (!q.exec())
            failWith(QStringLiteral("Error in SQL: %1").arg(engineMessage(q.lastError())));
        if (!q.isSelect())
            failWith(QStringLiteral("The SQL text returns no records"));
        const QSqlRecord record = q.record();
        result.defs.clear();
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField f = record.field(i);
            TFieldDef def;
            def.name = f.name();
            def.dataType = typeFromMeta(f.metaType());
            if (def.dataType == Db::ftString)
                def.size = f.length() > 0 ? f.length() : 0;
            def.fieldNo = i + 1;
            result.defs.add(def);
        }
        result.rows.clear();
        if (readRows) {
            const int columns = record.count();
            while (q.next()) {
                QVector<QVariant> row(columns);
                for (int i = 0; i < columns; ++i)
                    row[i] = q.value(i);
                try {
                    result.add(std::move(row));
                } catch (...) {
                    // Where the records go may fail (a full disk): the transaction ends all the same.
                    q.finish();
                    db.rollback();
                    throw;
                }
            }
            if (q.lastError().isValid())
                failWith(QStringLiteral("Error in SQL: %1").arg(engineMessage(q.lastError())));
        }
    }
    db.rollback();
}

int ServerQueryRunner::execute(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(sql))
        throw EDatabaseError(QStringLiteral("Error in SQL: %1").arg(engineMessage(q.lastError())));
    for (const QVariant &v : values)
        q.addBindValue(serverValue(v));
    if (!q.exec())
        throw EDatabaseError(QStringLiteral("Error in SQL: %1").arg(engineMessage(q.lastError())));
    // Qt gives -1 when the driver cannot tell the number of rows.
    return q.numRowsAffected();
}
