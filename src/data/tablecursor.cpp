/*
 * Reads and writes the rows of one table, either in a SQLite file or on a PostgreSQL server, and
 * reports its fields and indexes in one common form. Rows are found again by a key: the rowid in a
 * file, the primary key columns on a server, or ctid when a server table has none. Each SELECT
 * returns key, fields and position columns in that order, and the readers find values by counting
 * along it. The key columns must be loaded before any SQL is built, as the operations here do
 * first.
 */
#include "tablecursor.h"

#include "databasestore.h"
#include "dataerror.h"
#include "fieldconvert.h"
#include "sqlitereader.h"
#include "tablefileconnections.h"

#include <QDate>
#include <QMap>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

namespace {

QString engineMessage(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

bool isLockError(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText();
    // 5 and 6 are SQLite's busy and locked results, 55P03 is PostgreSQL's "lock not available".
    // The message texts catch lock errors that arrive without one of these codes.
    return code == QLatin1String("5") || code == QLatin1String("6") || code == QLatin1String("55P03")
        || text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("lock timeout"));
}

} // namespace

TableCursor::TableCursor(const QString &serverConnection, const QString &tableName, int lockTimeoutMs)
    : m_connectionName(serverConnection), m_server(true), m_tableName(tableName), m_displayName(tableName),
      m_lockTimeoutMs(lockTimeoutMs)
{
}

// Members are initialised in the order the class declares them, so m_connectionName has to stay
// declared ahead of m_file: it is read from `file`, which is empty once moved.
TableCursor::TableCursor(std::unique_ptr<LentTableFile> file, const QString &tableName, const QString &displayName,
                         int lockTimeoutMs)
    : m_connectionName(file->connectionName()), m_file(std::move(file)), m_server(false), m_tableName(tableName),
      m_displayName(displayName), m_lockTimeoutMs(lockTimeoutMs)
{
}

TableCursor::~TableCursor() = default;

QSqlDatabase TableCursor::db() const
{
    // The connection is looked up by name at each use and no handle is kept in the cursor; false
    // means that the lookup does not open it.
    return QSqlDatabase::database(m_connectionName, false);
}

void TableCursor::fail(const QString &action, const QSqlError &error) const
{
    // Locks are tested first so that they raise their own error type. Below, the remainder by 256
    // strips SQLite's extended codes down to the basic one: 520 % 256 = 8, which is "read-only".
    if (isLockError(error))
        throw ELockError(QStringLiteral("Table '%1' is locked by another user (waited %2 ms of %3): %4")
                             .arg(m_displayName).arg(m_clock.isValid() ? m_clock.elapsed() : 0).arg(m_lockTimeoutMs)
                             .arg(engineMessage(error)));
    // SQLite's own words for a file it may not write do not say what the user can do.
    if (!m_server && error.nativeErrorCode().toInt() % 256 == 8)
        throw EDatabaseError(QStringLiteral("Cannot %1 table '%2': its file or folder is read-only (%3)")
                                 .arg(action, m_displayName, engineMessage(error)));
    throw EDatabaseError(QStringLiteral("Cannot %1 table '%2': %3").arg(action, m_displayName, engineMessage(error)));
}

void TableCursor::setForceBufferFlush(bool on)
{
    if (m_server)
        return;
    QSqlQuery q(db());
    q.exec(on ? QStringLiteral("PRAGMA synchronous = FULL") : QStringLiteral("PRAGMA synchronous = NORMAL"));
}

bool TableCursor::exists()
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A server table must match in its exact spelling, while a file's table is found without
    // regard to case.
    if (m_server) {
        q.prepare(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() AND table_name = ?"));
        q.addBindValue(m_tableName);
    } else {
        q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        q.addBindValue(m_tableName);
    }
    return q.exec() && q.next();
}

void TableCursor::readFieldDefs(TFieldDefs &defs)
{
    // Both branches turn the engine's column list into declared type words that
    // fieldDefFromDeclaredType understands, and number the fields from 1 in table order.
    defs.clear();
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (m_server) {
        q.prepare(QStringLiteral(
            "SELECT column_name, data_type, character_maximum_length, is_nullable, numeric_scale, column_default, "
            "col_description(format('%I.%I', table_schema, table_name)::regclass::oid, ordinal_position) "
            "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ? "
            "ORDER BY ordinal_position"));
        q.addBindValue(m_tableName);
        if (!q.exec())
            fail(QStringLiteral("read the columns of"), q.lastError());
        while (q.next()) {
            // The word is rewritten in steps and the last one that applies wins. An integer filled
            // by a sequence becomes "autoinc", a numeric with scale 2 "numeric(2)", a varying text
            // of 30 "char(30)". A comment stored on the column replaces all of these.
            QString type = q.value(1).toString();
            const QString defaultText = q.value(5).toString();
            if (type == QLatin1String("integer") && defaultText.startsWith(QLatin1String("nextval(")))
                type = QStringLiteral("autoinc");
            if (type == QLatin1String("numeric"))
                type = QStringLiteral("numeric(%1)").arg(q.value(4).toInt());
            if (type == QLatin1String("character varying") || type == QLatin1String("character"))
                type = QStringLiteral("char(%1)").arg(q.value(2).toInt());
            if (type == QLatin1String("time without time zone") || type == QLatin1String("time with time zone"))
                type = QStringLiteral("time");
            // The engine's own type word where the server has no type of that kind.
            if (!q.value(6).toString().isEmpty())
                type = q.value(6).toString();
            TFieldDef def = fieldDefFromDeclaredType(q.value(0).toString(), type, q.value(3).toString() == QLatin1String("NO"));
            // The server fills such a column from its sequence, so the user need not, even though
            // it is declared NOT NULL.
            if (def.dataType == Db::ftAutoInc)
                def.required = false;
            def.fieldNo = defs.count() + 1;
            defs.add(def);
        }
    } else {
        TableFileLayout *layout = m_file ? m_file->layout() : nullptr;
        // A lent file may carry a layout that remembers definitions by table name; a hit answers
        // without asking SQLite.
        if (layout) {
            if (const auto known = layout->fieldDefs.constFind(m_tableName); known != layout->fieldDefs.constEnd()) {
                defs = *known;
                return;
            }
        }
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(m_tableName))))
            fail(QStringLiteral("read the columns of"), q.lastError());
        while (q.next()) {
            TFieldDef def = fieldDefFromDeclaredType(q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0);
            // An integer primary key is the record number: the engine fills it.
            if (q.value(5).toInt() > 0 && q.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                def.dataType = Db::ftAutoInc, def.required = false;
            def.fieldNo = defs.count() + 1;
            defs.add(def);
        }
        // An empty result is not remembered, so a table that is created later is still found.
        if (layout && defs.count() > 0)
            layout->fieldDefs.insert(m_tableName, defs);
    }
    // SQLite answers table_info for an unknown table with no rows and no error, so the missing
    // table only shows here.
    if (defs.count() == 0)
        throw EDatabaseError(QStringLiteral("Table '%1' does not exist or has no fields").arg(m_displayName));
}

void TableCursor::readIndexDefs(TIndexDefs &defs)
{
    defs.clear();
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (m_server) {
        // WITH ORDINALITY numbers the key columns so that they can be joined back in index order,
        // not in table order. The primary index sorts first.
        q.prepare(QStringLiteral(
            "SELECT i.relname, ix.indisprimary, ix.indisunique, "
            "array_to_string(array(SELECT a.attname FROM unnest(ix.indkey) WITH ORDINALITY k(attnum, ord) "
            "JOIN pg_attribute a ON a.attrelid = ix.indrelid AND a.attnum = k.attnum ORDER BY k.ord), ';') "
            "FROM pg_index ix JOIN pg_class i ON i.oid = ix.indexrelid JOIN pg_class t ON t.oid = ix.indrelid "
            "JOIN pg_namespace n ON n.oid = t.relnamespace "
            "WHERE t.relname = ? AND n.nspname = current_schema() ORDER BY ix.indisprimary DESC, i.relname"));
        q.addBindValue(m_tableName);
        if (!q.exec())
            fail(QStringLiteral("read the indexes of"), q.lastError());
        while (q.next()) {
            TIndexDef def;
            const bool primary = q.value(1).toBool();
            // The primary index has an empty name, which loadKeyColumns uses to find it. Others
            // lose the table prefix: "orders_byname" on table "orders" becomes "byname".
            def.name = primary ? QString() : q.value(0).toString();
            if (def.name.startsWith(m_tableName + u'_'))
                def.name = def.name.mid(m_tableName.size() + 1);
            def.fields = q.value(3).toString();
            def.options = (primary ? TIndexDef::Primary | TIndexDef::Unique : 0) | (q.value(2).toBool() ? TIndexDef::Unique : 0);
            defs.add(def);
        }
        return;
    }
    TableFileLayout *layout = m_file ? m_file->layout() : nullptr;
    // Remembered like the field definitions, except that a table without any index is remembered
    // too.
    if (layout) {
        if (const auto known = layout->indexDefs.constFind(m_tableName); known != layout->indexDefs.constEnd()) {
            defs = *known;
            return;
        }
    }
    // The primary index: the table's primary key columns in key order.
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(m_tableName))))
        fail(QStringLiteral("read the indexes of"), q.lastError());
    // The map sorts by place in the key: if column A is second and B is first, the fields come out
    // as "B;A". A table without a primary key gets no primary entry.
    QMap<int, QString> pkColumns;
    while (q.next())
        if (q.value(5).toInt() > 0)
            pkColumns.insert(q.value(5).toInt(), q.value(1).toString());
    if (!pkColumns.isEmpty()) {
        TIndexDef primary;
        primary.fields = QStringList(pkColumns.values()).join(u';');
        primary.options = TIndexDef::Primary | TIndexDef::Unique;
        defs.add(primary);
    }
    if (!q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoteName(m_tableName))))
        fail(QStringLiteral("read the indexes of"), q.lastError());
    struct Entry { QString name; bool unique; };
    QList<Entry> entries;
    while (q.next()) {
        // Origin "c" marks indexes made by CREATE INDEX. Those SQLite made itself for primary key
        // or unique constraints are passed over.
        const QString origin = q.value(3).toString();
        if (origin == QLatin1String("c"))
            entries.append({q.value(1).toString(), q.value(2).toInt() != 0});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const Entry &e : std::as_const(entries)) {
        QSqlQuery info(db());
        info.setForwardOnly(true);
        if (!info.exec(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteName(e.name))))
            fail(QStringLiteral("read the indexes of"), info.lastError());
        TIndexDef def;
        def.name = e.name;
        def.options = e.unique ? TIndexDef::Unique : 0;
        QStringList fields;
        while (info.next()) {
            // index_xinfo also lists columns that are not part of the key, such as the rowid at
            // the end; column 5 is 0 for them.
            if (info.value(5).toInt() == 0)
                continue;
            fields.append(info.value(2).toString());
            // The options belong to the index as a whole, so a single descending or NOCASE column
            // is enough to mark it.
            if (info.value(3).toInt() != 0)
                def.options |= TIndexDef::Descending;
            if (info.value(4).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
                def.options |= TIndexDef::CaseInsensitive;
        }
        def.fields = fields.join(u';');
        defs.add(def);
    }
    if (layout)
        layout->indexDefs.insert(m_tableName, defs);
}

// --- records ----------------------------------------------------------------------

void TableCursor::loadKeyColumns()
{
    // Runs once per cursor, and for files not at all, as their key is the rowid. A server table
    // without a primary index leaves the list empty, which selects ctid everywhere. readRows does
    // not call this, so its SQL must be built after it has run.
    if (m_keyLoaded || !m_server)
        return;
    TIndexDefs indexes;
    readIndexDefs(indexes);
    if (const TIndexDef *primary = indexes.find(QString()))
        m_keyColumns = primary->fieldList();
    m_keyLoaded = true;
}

QString TableCursor::selectList(const TFieldDefs &defs) const
{
    // The key goes first, in the width that keyWidth reports; changing one without the other would
    // shift every field.
    QStringList columns;
    if (!m_server)
        columns.append(QStringLiteral("rowid"));
    else if (m_keyColumns.isEmpty())
        columns.append(QStringLiteral("ctid::text"));
    else
        for (const QString &k : m_keyColumns)
            columns.append(quoteName(k));
    // PostgreSQL's money type has no direct cast to float8, hence the step through numeric.
    for (const TFieldDef &def : defs.list()) {
        // Server dates are read as wall-time text, read by the same rules as a file's.
        if (m_server && FieldConvert::isDateTimeType(def.dataType))
            columns.append(quoteName(def.name) + QStringLiteral("::text"));
        else if (m_server && def.dataType == Db::ftCurrency)
            columns.append(quoteName(def.name) + QStringLiteral("::numeric::float8"));
        else
            columns.append(quoteName(def.name));
    }
    return columns.join(QStringLiteral(", "));
}

static int keyWidth(bool server, const QStringList &keyColumns)
{
    // rowid and ctid are one column each; only a server primary key can be wider.
    return server && !keyColumns.isEmpty() ? int(keyColumns.size()) : 1;
}

QString TableCursor::keyCondition() const
{
    // The number of markers must agree with what bindKey adds: one for rowid, ctid or a single key
    // column, and one per column for a wider key.
    if (!m_server)
        return QStringLiteral("rowid = ?");
    if (m_keyColumns.isEmpty())
        return QStringLiteral("ctid = ?::tid");
    QStringList parts;
    for (const QString &k : m_keyColumns)
        parts.append(quoteName(k) + QStringLiteral(" = ?"));
    return parts.join(QStringLiteral(" AND "));
}

void TableCursor::bindKey(QSqlQuery &query, const QVariant &key) const
{
    // A key of several columns is a list in key column order, as keyFrom builds it; a narrower key
    // is the bare value. Values are bound by position, so this is called where the key markers
    // stand in the statement.
    if (m_server && m_keyColumns.size() > 1) {
        for (const QVariant &v : key.toList())
            query.addBindValue(v);
    } else {
        query.addBindValue(key);
    }
}

QVariant TableCursor::keyFrom(QSqlQuery &query, int firstKeyColumn) const
{
    const int width = keyWidth(m_server, m_keyColumns);
    if (width == 1)
        return query.value(firstKeyColumn);
    QVariantList parts;
    for (int i = 0; i < width; ++i)
        parts.append(query.value(firstKeyColumn + i));
    return parts;
}

QString TableCursor::positionList(const QStringList &orderBy) const
{
    // As stored: a server gives its own text for each value, which it reads back exactly.
    // Named apart so ORDER BY still means the column itself.
    QStringList columns;
    // The columns follow the order fields one to one: for two fields they are position_0 and
    // position_1, and a record's position list has the same order.
    for (int i = 0; i < orderBy.size(); ++i)
        columns.append((m_server ? quoteName(orderBy.at(i)) + QStringLiteral("::text") : quoteName(orderBy.at(i)))
                       + QStringLiteral(" AS position_%1").arg(i));
    return columns.join(QStringLiteral(", "));
}

void TableCursor::readRows(const QString &sql, const QVariantList &values, const TFieldDefs &defs,
                           int positionColumns, QList<Row> &rows)
{
    // Files are normally read by the direct path. It returns false only before it has read a row,
    // so the query below starts with nothing added twice.
    if (!m_server && readWithSqlite(db(), sql, values, defs, rows, m_displayName, positionColumns))
        return;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(QStringLiteral("read"), q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        fail(QStringLiteral("read"), q.lastError());
    const int width = keyWidth(m_server, m_keyColumns);
    const int columns = defs.count();
    while (q.next()) {
        Row row;
        row.key = keyFrom(q, 0);
        row.values.resize(columns);
        // With a key of two columns, five fields and one position column, the fields are columns 2
        // to 6 and the position is column 7.
        for (int i = 0; i < columns; ++i)
            row.values[i] = q.value(width + i);
        for (int i = 0; i < positionColumns; ++i)
            row.position.append(q.value(width + columns + i));
        rows.append(std::move(row));
    }
    // next() returns false at the end and also when fetching fails, so only the error tells a
    // complete result from a broken one.
    if (q.lastError().isValid())
        fail(QStringLiteral("read"), q.lastError());
}

bool TableCursor::reread(const TFieldDefs &defs, Row &row, const QStringList &orderBy)
{
    // The clock lets a lock error say how long the operation waited; each single-record operation
    // restarts it.
    m_clock.start();
    loadKeyColumns();
    QSqlQuery q(db());
    q.setForwardOnly(true);
    QString columns = selectList(defs);
    if (!orderBy.isEmpty())
        columns += QStringLiteral(", ") + positionList(orderBy);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, quoteName(m_tableName), keyCondition()));
    bindKey(q, row.key);
    if (!q.exec())
        fail(QStringLiteral("read"), q.lastError());
    // The record is gone or no longer has this key. The row is left as it was and the caller
    // learns it from the result.
    if (!q.next())
        return false;
    const int width = keyWidth(m_server, m_keyColumns);
    row.key = keyFrom(q, 0);
    row.values.resize(defs.count());
    for (int i = 0; i < defs.count(); ++i)
        row.values[i] = q.value(width + i);
    // Cleared first so that old position values are not kept in front of new ones; without order
    // fields the position ends up empty.
    row.position.clear();
    for (int i = 0; i < orderBy.size(); ++i)
        row.position.append(q.value(width + defs.count() + i));
    return true;
}

QVariant TableCursor::storageValue(const TFieldDef &def, const QVariant &value) const
{
    if (value.isNull()) {
        // A typed null, so the driver binds NULL of a fitting kind.
        return QVariant();
    }
    // Dates and times become ISO text, the form both engines are given. A time of 14:30 is written
    // as "14:30:00".
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date field takes only the date part, so no time of day gets into the column. Otherwise
        // milliseconds are added only when there are some: "T14:30:00", but "T14:30:00.250".
        if (def.dataType == Db::ftDate)
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz") : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    case QMetaType::Bool:
        // SQLite has no boolean kind, so files get 1 or 0, which readColumn turns back into a
        // boolean for such a field.
        return m_server ? value : QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

void TableCursor::applyServerLockTimeout()
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"));
    // A lock_timeout of 0 means waiting without limit in PostgreSQL, so a cursor told not to wait
    // sends "1ms". The setting lasts for the session, and the connection may serve cursors with
    // other limits, so it is sent again before each write.
    q.addBindValue(QStringLiteral("%1ms").arg(qMax(1, m_lockTimeoutMs)));
    q.exec();
}

void TableCursor::insert(const TFieldDefs &defs, Row &row, const QVector<bool> &changed)
{
    m_clock.start();
    loadKeyColumns();
    QStringList columns, markers;
    QVariantList values;
    for (int i = 0; i < defs.count(); ++i) {
        // An untouched field is left out when it is automatic or null, so that the engine's own
        // number or default applies. An untouched field that holds a value is still written, and
        // so is a null the user set on purpose.
        if (!changed.value(i) && (defs.at(i).dataType == Db::ftAutoInc || row.values.at(i).isNull()))
            continue;
        columns.append(quoteName(defs.at(i).name));
        markers.append(QStringLiteral("?"));
        values.append(storageValue(defs.at(i), row.values.at(i)));
    }
    // An empty column list is not valid SQL in either engine, so a record with nothing to write
    // uses DEFAULT VALUES.
    QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(m_tableName))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteName(m_tableName), columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    if (m_server) {
        // RETURNING lists the key just as selectList does, so keyFrom can read it from column 0.
        // This also delivers keys that the server itself generated.
        QStringList keys;
        if (m_keyColumns.isEmpty())
            keys.append(QStringLiteral("ctid::text"));
        for (const QString &k : m_keyColumns)
            keys.append(quoteName(k));
        sql += QStringLiteral(" RETURNING ") + keys.join(QStringLiteral(", "));
        applyServerLockTimeout();
    }
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    if (!q.exec())
        fail(QStringLiteral("add a record to"), q.lastError());
    if (m_server) {
        if (q.next())
            row.key = keyFrom(q, 0);
    } else {
        // For a SQLite table the last insert id is the rowid, the same key that selectList reads.
        row.key = q.lastInsertId();
    }
    // Lets go of the finished INSERT before the connection is used for the next query.
    q = QSqlQuery();
    // Brings in what the engine filled, such as defaults and automatic numbers. No order fields
    // are passed, so the row comes back without a position.
    reread(defs, row);
}

void TableCursor::update(const TFieldDefs &defs, const Row &row, const QVector<bool> &changed)
{
    m_clock.start();
    loadKeyColumns();
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < defs.count(); ++i) {
        // Only changed fields are written, so what another user has meanwhile saved in other
        // fields of the record stays.
        if (!changed.value(i))
            continue;
        sets.append(quoteName(defs.at(i).name) + QStringLiteral(" = ?"));
        values.append(storageValue(defs.at(i), row.values.at(i)));
    }
    // With nothing changed no statement is sent, and so it is not noticed here if the record has
    // been deleted.
    if (sets.isEmpty())
        return;
    if (m_server)
        applyServerLockTimeout();
    QSqlQuery q(db());
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteName(m_tableName), sets.join(QStringLiteral(", ")), keyCondition()));
    // The markers of SET stand before those of WHERE, so the field values are bound first and the
    // key last. The key is the one the record was read with, which still finds it when a key field
    // is among the changes.
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    bindKey(q, row.key);
    if (!q.exec())
        fail(QStringLiteral("change a record of"), q.lastError());
    // An UPDATE that matches no row is no error to the engine, so the count is the only sign that
    // the record is no longer there.
    if (q.numRowsAffected() == 0)
        throw EDatabaseError(QStringLiteral("Table '%1': the record has been deleted by another user").arg(m_displayName));
}

void TableCursor::remove(const Row &row)
{
    m_clock.start();
    loadKeyColumns();
    if (m_server)
        applyServerLockTimeout();
    QSqlQuery q(db());
    // Unlike update, this does not look at the number of rows: a record that is already gone
    // raises no error.
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteName(m_tableName), keyCondition()));
    bindKey(q, row.key);
    if (!q.exec())
        fail(QStringLiteral("delete a record of"), q.lastError());
}
