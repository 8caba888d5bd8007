/*
 * Runs a query's SQL over a folder of tables by attaching the files whose names occur in the text
 * to a private in-memory SQLite connection. Temporary views map the names used in the SQL to the
 * table inside each file, and the declared column types gathered along the way shape the field
 * definitions. Both select and openRead go through start, which ends an open read, replaces views
 * and attachments, and then runs the text. select takes its rows at once, while openRead keeps the
 * statement for fetch. Attachments stay in place until the next start or close.
 */
#include "folderqueryrunner.h"

#include "databasestore.h"
#include "dataerror.h"
#include "fieldconvert.h"
#include "folderstore.h"
#include "statementwatch.h"
#include "tablecursor.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

// Prefers the database's own words; Qt's combined text serves only when the database gave none.
QString engineMessage(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// The most one connection may attach (SQLite's compiled-in limit).
constexpr int kMaxAttached = 10;

// Used for columns without a declared type, typically computed ones such as COUNT(*). A type not
// listed, an unknown one included, becomes a string.
Db::TFieldType typeFromMeta(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: return Db::ftInteger;
    case QMetaType::Double: return Db::ftFloat;
    case QMetaType::QByteArray: return Db::ftBlob;
    case QMetaType::Bool: return Db::ftBoolean;
    case QMetaType::QDate: return Db::ftDate;
    case QMetaType::QTime: return Db::ftTime;
    case QMetaType::QDateTime: return Db::ftDateTime;
    default: return Db::ftString;
    }
}

} // namespace

FolderQueryRunner::FolderQueryRunner(const QString &folder) : m_folder(folder)
{
    m_connection = newConnectionName(QStringLiteral("query"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    // URI names, so the table files can be attached read-only ("?mode=ro").
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500;QSQLITE_OPEN_URI"));
    if (!db.open())
        throw EDatabaseError(QStringLiteral("Cannot start a query: %1").arg(engineMessage(db.lastError())));
    m_readOnly = std::make_unique<ReadOnlyStatements>(db);
}

FolderQueryRunner::~FolderQueryRunner()
{
    // The open read's statement and the read-only guard both belong to the connection, so they go
    // before it is dropped.
    close();
    m_readOnly.reset();
    dropConnection(m_connection);
}

void FolderQueryRunner::interrupt()
{
    m_readOnly->interrupt();
}

void FolderQueryRunner::close()
{
    // The read has to end first: SQLite refuses to detach a database that a statement is still
    // reading.
    closeRead();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    for (int i = 0; i < m_attached.size(); ++i)
        q.exec(QStringLiteral("DETACH DATABASE t%1").arg(i + 1));
    m_attached.clear();
    m_declaredTypes.clear();
}

QStringList FolderQueryRunner::tablesNamedIn(const QString &sql, const QStringList &tableFiles)
{
    // With orders.dat in the folder, "FROM orders" matches by base name and "orders.dat" by full
    // name, while orders2 matches neither. The SQL is not parsed, so a name inside a quoted text
    // counts as well and just attaches one file more.
    QStringList named;
    for (const QString &file : tableFiles) {
        const QString base = QFileInfo(file).completeBaseName();
        for (const QString &name : {file, base}) {
            // A whole word: not part of a longer name.
            const QRegularExpression re(QStringLiteral("(?<![\\w.])%1(?![\\w.])").arg(QRegularExpression::escape(name)),
                                        QRegularExpression::CaseInsensitiveOption);
            if (re.match(sql).hasMatch()) {
                named.append(file);
                break;
            }
        }
    }
    return named;
}

void FolderQueryRunner::prepareFor(const QString &sql)
{
    close();
    const QStringList files = FolderStore::tableFiles(m_folder);
    const QStringList named = tablesNamedIn(sql, files);
    // Checked before the first attach, so a text naming 11 tables fails with nothing attached.
    if (named.size() > kMaxAttached)
        throw EDatabaseError(QStringLiteral("A query may use at most %1 tables").arg(kMaxAttached));
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QStringList viewNames;
    for (const QString &file : named) {
        const int n = int(m_attached.size()) + 1;
        attach(n, file);
        // Entered only once attach has succeeded, so the list holds just the schemas that exist.
        // If a later step throws, the next close still detaches them.
        m_attached.append(file);
        QSqlQuery q(db);
        QString inner;
        // SQLite's internal tables are left out; otherwise a sqlite_sequence beside the one real
        // table would defeat the single-table rule below.
        q.prepare(QStringLiteral("SELECT name FROM t%1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'").arg(n));
        q.exec();
        QStringList tables;
        while (q.next())
            tables.append(q.value(0).toString());
        for (const QString &t : std::as_const(tables))
            if (t.compare(file, Qt::CaseInsensitive) == 0)
                inner = t;
        // A table named like the file wins; failing that, a sole table is taken under whatever
        // name it has. Several tables with no match are an error, as there is no telling which is
        // meant.
        if (inner.isEmpty() && tables.size() == 1)
            inner = tables.first();
        if (inner.isEmpty())
            throw EDatabaseError(QStringLiteral("Table file '%1' holds no table '%1'").arg(file));
        // The schema prefix keeps a view named orders over a table named orders from referring to
        // itself.
        const QString source = QStringLiteral("t%1.%2").arg(n).arg(quoteName(inner));
        const QString base = QFileInfo(file).completeBaseName();
        for (const QString &view : {file, base}) {
            // View names ignore case in SQLite, so a second file with the same base name must not
            // create the view again; the file listed first keeps the name.
            if (viewNames.contains(view, Qt::CaseInsensitive))
                continue;
            viewNames.append(view);
            if (!q.exec(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2").arg(quoteName(view), source)))
                throw EDatabaseError(QStringLiteral("Cannot open table '%1': %2").arg(file, engineMessage(q.lastError())));
        }
        QSqlQuery info(db);
        if (info.exec(QStringLiteral("PRAGMA t%1.table_info(%2)").arg(n).arg(quoteName(inner))))
            while (info.next())
            {
                const QString column = info.value(1).toString().toLower();
                const QString declared = info.value(2).toString();
                // The result may name its table by any of these, so the type is stored under each.
                for (const QString &view : {file, base, inner})
                    m_declaredTypes.insert(view.toLower() + u'\n' + column, declared);
                // By column name alone, for results that do not name their table; a
                // name two tables declare differently has no type.
                const QString key = u'\n' + column;
                // If one table declares id INTEGER and another id VARCHAR(10), the entry becomes
                // empty. It stays empty whatever a third table declares, because an empty text
                // differs from that type too.
                if (m_declaredTypes.contains(key) && m_declaredTypes.value(key) != declared)
                    m_declaredTypes.insert(key, QString());
                else
                    m_declaredTypes.insert(key, declared);
            }
    }
}

// Attaches a table file as schema t<n>, read-only: a query never writes the table files.
// The file name is bound. A file that cannot be read for want of write access is read as
// it stands when it can be (see canReadAsItStands).
void FolderQueryRunner::attach(int n, const QString &file)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const QString path = QDir(m_folder).filePath(file);
    // Full encoding keeps characters of the file name from being read as URI syntax: a "?" in it
    // becomes %3F, so only the appended mode starts the parameters.
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QString message;
    for (const QString &mode : {QStringLiteral("?mode=ro"), QStringLiteral("?mode=ro&immutable=1")}) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS t%1").arg(n));
        q.addBindValue(QString(uri + mode));
        const bool attached = q.exec();
        // Reading the schema table makes an unreadable file fail here, under its own name, rather
        // than in the middle of the query.
        if (attached && q.exec(QStringLiteral("SELECT COUNT(*) FROM t%1.sqlite_master").arg(n)))
            return;
        // Taken before the DETACH, which would replace the error. The detach itself frees the name
        // t<n> for the second attempt.
        const QSqlError error = q.lastError();
        message = engineMessage(error);
        if (attached)
            q.exec(QStringLiteral("DETACH DATABASE t%1").arg(n));
        if (!canReadAsItStands(path, error))
            break;
    }
    throw EDatabaseError(QStringLiteral("Table file '%1' cannot be read: %2").arg(path, message));
}

QString FolderQueryRunner::declaredTypeOf(const QString &table, const QString &column)
{
    // An empty table name looks up the column-only entry straight away. An empty answer means that
    // the type must come from the result itself.
    const QString exact = m_declaredTypes.value(table.toLower() + u'\n' + column.toLower());
    return exact.isEmpty() ? m_declaredTypes.value(u'\n' + column.toLower()) : exact;
}

std::unique_ptr<QSqlQuery> FolderQueryRunner::start(const QString &sql, const QVariantList &values, TFieldDefs &defs)
{
    // A read still open is cut short: its owner hears so at its next fetch.
    const bool cutting = m_read != nullptr;
    closeRead();
    m_readCut = cutting;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery clear(db);
    // Temporary views of the last run go first; names may differ this time.
    clear.exec(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'view'"));
    QStringList oldViews;
    while (clear.next())
        oldViews.append(clear.value(0).toString());
    // The names are collected first because a view cannot be dropped while the statement listing
    // the views is still open.
    for (const QString &v : std::as_const(oldViews))
        clear.exec(QStringLiteral("DROP VIEW temp.%1").arg(quoteName(v)));
    // Releases the statement on this connection before prepareFor detaches the old files.
    clear = QSqlQuery();
    prepareFor(sql);

    // The query's SQL comes from a report file: it may read, nothing else.
    const ReadOnlyStatements::Scope readOnly(*m_readOnly);
    const StatementWatch::Running running;
    auto q = std::make_unique<QSqlQuery>(db);
    // Without this Qt would keep the rows already read in memory, which defeats reading a long
    // result in batches.
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        if (!m_readOnly->refusal().isEmpty())
            throw EDatabaseError(QStringLiteral("Error in SQL: a query may only read data; %1 is not allowed")
                                     .arg(m_readOnly->refusal()));
        throw EDatabaseError(QStringLiteral("Error in SQL: %1").arg(engineMessage(q->lastError())));
    }
    if (const QString refused = ReadOnlyStatements::refuseUnlessReading(*q); !refused.isEmpty())
        throw EDatabaseError(QStringLiteral("Error in SQL: a query may only read data; %1").arg(refused));
    // Values go in by position, so they must be in the order of the "?" markers.
    for (const QVariant &v : values)
        q->addBindValue(v);
    if (!q->exec())
        throw EDatabaseError(QStringLiteral("Error in SQL: %1").arg(engineMessage(q->lastError())));
    if (!q->isSelect())
        throw EDatabaseError(QStringLiteral("The SQL text returns no records"));
    const QSqlRecord record = q->record();
    // Cleared only now, so a text that fails to prepare or run leaves the caller's definitions as
    // they were.
    defs.clear();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        const QString declared = declaredTypeOf(f.tableName(), f.name());
        TFieldDef def;
        if (!declared.isEmpty()) {
            def = fieldDefFromDeclaredType(f.name(), declared, false);
            // Only the exact word INTEGER, in any case, forces an integer field; other
            // declarations keep what fieldDefFromDeclaredType made of them.
            if (declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                def.dataType = Db::ftInteger;
        } else {
            def.name = f.name();
            def.dataType = typeFromMeta(f.metaType());
        }
        def.fieldNo = i + 1;
        defs.add(def);
    }
    return q;
}

namespace {

// Up to `limit` records (all when negative); false once the last has come.
bool readRecords(QSqlQuery &q, int limit, QueryRunner::Result &result)
{
    const int columns = q.record().count();
    for (int n = 0; limit < 0 || n < limit; ++n) {
        // next() returns false both at the end and on a failure; only the error tells a complete
        // result from one broken off.
        if (!q.next()) {
            if (q.lastError().isValid())
                throw EDatabaseError(QStringLiteral("Error in SQL: %1").arg(engineMessage(q.lastError())));
            return false;
        }
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = q.value(i);
        result.add(std::move(row));
    }
    // The limit was reached, which does not promise another record: with 100 records and a limit
    // of 100 this returns true, and the following call adds none and returns false.
    return true;
}

} // namespace

void FolderQueryRunner::select(const QString &sql, const QVariantList &values, Result &result, bool readRows)
{
    // The definitions are filled even when readRows is false, so a text can be checked and
    // described without taking its rows.
    std::unique_ptr<QSqlQuery> q = start(sql, values, result.defs);
    result.rows.clear();
    if (readRows)
        readRecords(*q, -1, result);
}

bool FolderQueryRunner::openRead(const QString &sql, const QVariantList &values, TFieldDefs &defs)
{
    m_read = start(sql, values, defs);
    m_readCut = false;
    // A file in rollback-journal mode would keep other programs from writing for as
    // long as the read stays open: such a result is read at once.
    QSqlQuery mode(QSqlDatabase::database(m_connection, false));
    // One file outside write-ahead mode, or one whose mode cannot be read, is enough to give up
    // the open read. The definitions are filled by then, but the caller has to get the rows
    // through select. With no file attached the read stays open.
    for (int i = 0; i < m_attached.size(); ++i) {
        if (!mode.exec(QStringLiteral("PRAGMA t%1.journal_mode").arg(i + 1)) || !mode.next()
            || mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            closeRead();
            return false;
        }
    }
    // Kept for countOpenRead, and set after start because the closeRead in there empties both.
    m_readSql = sql;
    m_readValues = values;
    return true;
}

qint64 FolderQueryRunner::countOpenRead()
{
    if (!m_read)
        return -1;
    // The text wrapped as it stands; the line breaks keep a closing comment from
    // swallowing the bracket. A text that does not wrap is counted by reading it.
    QString text = m_readSql.trimmed();
    // A semicolon inside the brackets would be a syntax error, so "SELECT 1 ; ;" is cut down to
    // "SELECT 1".
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    const ReadOnlyStatements::Scope readOnly(*m_readOnly);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM (\n%1\n)").arg(text))
        || !ReadOnlyStatements::refuseUnlessReading(q).isEmpty())
        return -1;
    for (const QVariant &v : std::as_const(m_readValues))
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return -1;
    // Counts the whole result, including records already fetched, and does not move the open read.
    return q.value(0).toLongLong();
}

bool FolderQueryRunner::fetch(int limit, Result &result)
{
    if (!m_read) {
        if (m_readCut)
            throw EDatabaseError(QStringLiteral("The query's read was ended by another statement on its connection"));
        return false;
    }
    bool more = false;
    try {
        const StatementWatch::Running running;
        // At least one record is asked for, since a negative limit would make readRecords take
        // everything and 0 would make no progress.
        more = readRecords(*m_read, qMax(1, limit), result);
    } catch (...) {
        // A failed read is not resumed, though records added before the failure stay in the
        // result.
        closeRead();
        throw;
    }
    // Closing at the last record ends the read transaction without waiting for the caller.
    if (!more)
        closeRead();
    return more;
}

void FolderQueryRunner::closeRead()
{
    // Destroying the statement ends the read; the attached files and their declared types remain.
    m_read.reset();
    m_readCut = false;
    m_readSql.clear();
    m_readValues.clear();
}

int FolderQueryRunner::execute(const QString &sql, const QVariantList &values)
{
    Q_UNUSED(sql);
    Q_UNUSED(values);
    // Table files are attached read-only; changes go through table datasets.
    throw EDatabaseError(QStringLiteral("Statements that change tables are not supported on a folder database; use a table"));
}
