// Making tables: the table with its indexes, and many records at once.
#include "tablecursor.h"

#include "databasestore.h"
#include "dataerror.h"

#include <QSqlError>
#include <QSqlQuery>

// Builds a table with its indexes, empties it, and loads many records at once. Creation and bulk
// loading each run in one transaction and roll back when a statement fails, so a failed index also
// takes the new table with it. On a server, creation leaves type words in column comments, which
// reading the field definitions later prefers to the server's own types. Bulk loading writes
// auto-increment values as given and then moves the server's sequences past them.
void TableCursor::create(const TFieldDefs &fields, const TIndexDefs &indexes)
{
    if (fields.count() == 0)
        throw EDatabaseError(QStringLiteral("Table '%1' needs at least one field").arg(m_displayName));
    // The primary index is the one with an empty name; the pointer is null when the table has
    // none.
    const TIndexDef *primary = indexes.find(QString());
    QStringList columns;
    for (const TFieldDef &f : fields.list()) {
        QString column = quoteName(f.name) + u' ';
        // In SQLite a column declared exactly INTEGER PRIMARY KEY becomes the rowid itself, so the
        // engine numbers it. That works only for a single-column key: field "Id" with a primary
        // index on "ID" qualifies, a key on "Id;Line" does not.
        const bool rowidKey = !m_server && f.dataType == Db::ftAutoInc && primary
            && primary->fieldList().size() == 1 && primary->fieldList().first().compare(f.name, Qt::CaseInsensitive) == 0;
        if (rowidKey)
            column += QStringLiteral("INTEGER PRIMARY KEY");
        else
            column += declaredTypeFor(f, m_server) + (f.required ? QStringLiteral(" NOT NULL") : QString());
        columns.append(column);
    }
    bool primaryInline = false;
    if (primary && !m_server && primary->fieldList().size() == 1)
        for (const TFieldDef &f : fields.list())
            if (f.dataType == Db::ftAutoInc && f.name.compare(primary->fieldList().first(), Qt::CaseInsensitive) == 0)
                primaryInline = true;
    // A key already declared on its column must not be repeated, since SQLite rejects a table with
    // two primary keys.
    if (primary && !primaryInline) {
        QStringList keys;
        for (const QString &k : primary->fieldList())
            keys.append(quoteName(k));
        columns.append(QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", "))));
    }
    QSqlDatabase database = db();
    if (!m_server) {
        // Write-ahead logging: readers never wait for a writer and writers only for each
        // other, so programs sharing the folder wait no longer than one write.
        QSqlQuery mode(database);
        // This has to come before the transaction, because SQLite cannot switch to or from
        // write-ahead logging inside one.
        if (!mode.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            fail(QStringLiteral("create"), mode.lastError());
    }
    if (!database.transaction())
        fail(QStringLiteral("create"), database.lastError());
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(m_tableName), columns.join(QStringLiteral(", "))))) {
        // The error is copied before the rollback so that the message tells of the failed
        // statement.
        const QSqlError error = q.lastError();
        database.rollback();
        fail(QStringLiteral("create"), error);
    }
    if (m_server) {
        // Types the server has no word for keep ours as the column's comment (a fixed
        // type word of ours, never user text).
        for (const TFieldDef &f : fields.list()) {
            const QString word = declaredTypeFor(f, false);
            // Only these types get a comment; for the others the server's own type is enough to
            // recognise the field when it is read back.
            if (f.dataType != Db::ftGraphic && f.dataType != Db::ftMemo && f.dataType != Db::ftWord
                && f.dataType != Db::ftBytes && f.dataType != Db::ftVarBytes && f.dataType != Db::ftAutoInc)
                continue;
            const QString typeWord = f.dataType == Db::ftAutoInc ? QStringLiteral("AUTOINC") : word;
            if (!q.exec(QStringLiteral("COMMENT ON COLUMN %1.%2 IS '%3'").arg(quoteName(m_tableName), quoteName(f.name), typeWord))) {
                const QSqlError error = q.lastError();
                database.rollback();
                fail(QStringLiteral("create"), error);
            }
        }
    }
    for (const TIndexDef &index : indexes.list()) {
        if (index.isPrimary())
            continue;
        QStringList keys;
        // Each option applies to all columns of the index, and the collation must stand before the
        // direction, as in "Name" COLLATE NOCASE DESC. A server index is created without the case
        // option.
        for (const QString &k : index.fieldList())
            keys.append(quoteName(k) + (index.options & TIndexDef::CaseInsensitive && !m_server ? QStringLiteral(" COLLATE NOCASE") : QString())
                        + (index.options & TIndexDef::Descending ? QStringLiteral(" DESC") : QString()));
        // Index names are per schema on a server: prefix them with the table name there.
        const QString indexName = m_server ? m_tableName + u'_' + index.name : index.name;
        if (!q.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                        .arg(index.options & TIndexDef::Unique ? QStringLiteral("UNIQUE ") : QString(),
                             quoteName(indexName), quoteName(m_tableName), keys.join(QStringLiteral(", "))))) {
            const QSqlError error = q.lastError();
            database.rollback();
            fail(QStringLiteral("create an index of"), error);
        }
    }
    if (!database.commit())
        fail(QStringLiteral("create"), database.lastError());
}

// The table and its indexes stay, and a server's sequences are not reset, so new records there
// continue the old numbering.
void TableCursor::empty()
{
    if (m_server)
        applyServerLockTimeout();
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(quoteName(m_tableName))))
        fail(QStringLiteral("empty"), q.lastError());
}

void TableCursor::insertMany(const TFieldDefs &defs, const QList<QVector<QVariant>> &rows)
{
    QStringList columns, markers;
    for (const TFieldDef &def : defs.list()) {
        columns.append(quoteName(def.name));
        markers.append(QStringLiteral("?"));
    }
    QSqlDatabase database = db();
    if (!database.transaction())
        fail(QStringLiteral("add records to"), database.lastError());
    {
        // The enclosing block destroys this statement before the commit below. It is prepared once
        // and run for each record, with the values bound afresh each time.
        QSqlQuery q(database);
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteName(m_tableName), columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))));
        for (const QVector<QVariant> &row : rows) {
            // A record shorter than the field list yields empty values for the rest, which are
            // stored as NULL.
            for (int i = 0; i < defs.count(); ++i)
                q.addBindValue(storageValue(defs.at(i), row.value(i)));
            if (!q.exec()) {
                const QSqlError error = q.lastError();
                // The statement is released before the rollback, which is why its error had to be
                // saved first.
                q = QSqlQuery();
                database.rollback();
                fail(QStringLiteral("add records to"), error);
            }
        }
        // Explicit numbers do not advance a PostgreSQL sequence, so without this step the next
        // ordinary insert could be given a number already in use. SQLite picks its next rowid from
        // the highest one present.
        if (m_server) {
            for (const TFieldDef &def : defs.list()) {
                if (def.dataType != Db::ftAutoInc)
                    continue;
                QSqlQuery seq(database);
                // The final false makes the given number the next one handed out: after a highest
                // value of 41 the next record gets 42, and an empty table starts at 1.
                seq.prepare(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT COALESCE(MAX(%1), 0) + 1 FROM %2), false)")
                                .arg(quoteName(def.name), quoteName(m_tableName)));
                // pg_get_serial_sequence parses its first argument as an identifier, so the table
                // name is quoted, but takes the second literally, so the column name is not.
                seq.addBindValue(quoteName(m_tableName));
                seq.addBindValue(def.name);
                if (!seq.exec()) {
                    const QSqlError error = seq.lastError();
                    seq = QSqlQuery();
                    database.rollback();
                    fail(QStringLiteral("add records to"), error);
                }
            }
        }
    }
    if (!database.commit())
        fail(QStringLiteral("add records to"), database.lastError());
}
