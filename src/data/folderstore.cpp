#include "folderstore.h"

#include "dataerror.h"
#include "folderqueryrunner.h"
#include "tablecursor.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

QString engineText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// Opens one connection on a table file. QSQLITE opens lazily and never fails on a file
// that is not a database; the first statement tells.
QString connectTo(const QString &databaseName, const QString &options)
{
    const QString connection = newConnectionName(QStringLiteral("table"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(databaseName);
    db.setConnectOptions(options);
    if (!db.open()) {
        const QString message = db.lastError().text();
        db = QSqlDatabase();
        dropConnection(connection);
        throw EDatabaseError(QStringLiteral("Cannot open table file '%1': %2").arg(databaseName, message));
    }
    return connection;
}

// The tables the file holds; false with `error` when it cannot be read.
bool tablesIn(const QString &connection, QStringList &names, QSqlError &error)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
        error = q.lastError();
        return false;
    }
    while (q.next())
        names.append(q.value(0).toString());
    return true;
}

} // namespace

// A file in write-ahead-log mode needs its shared-memory index beside it, which a folder
// we may not write cannot hold: reading then fails as if it were a write. Without a log
// file beside it the file alone holds every committed change, and can be read as it
// stands. Any other failure (busy, damaged, not a database) is reported as it is.
bool canReadAsItStands(const QString &path, const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    const int primary = code & 0xFF;
    constexpr int kReadOnly = 8, kCannotOpen = 14;   // SQLITE_READONLY, SQLITE_CANTOPEN
    return numeric && (primary == kReadOnly || primary == kCannotOpen)
        && !QFileInfo::exists(path + QStringLiteral("-wal"));
}

FolderStore::OpenedFile FolderStore::openTableFile(const QString &path, int lockTimeoutMs, bool creating)
{
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, lockTimeoutMs));
    if (creating)
        return {connectTo(path, busy), {}};
    // Files we may not write (a shared folder, an installed demo, a read-only mount) are
    // opened read-only: reading must not need write access.
    const QFileInfo file(path);
    const bool readOnly = !file.isWritable() || !QFileInfo(file.absolutePath()).isWritable();
    OpenedFile opened{connectTo(path, readOnly ? busy + QStringLiteral(";QSQLITE_OPEN_READONLY") : busy), {}};
    QSqlError error;
    if (tablesIn(opened.connection, opened.tables, error))
        return opened;
    dropConnection(opened.connection);
    if (canReadAsItStands(path, error)) {
        opened = {connectTo(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                                + QStringLiteral("?immutable=1"),
                            busy + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")),
                  {}};
        QSqlError again;
        if (tablesIn(opened.connection, opened.tables, again))
            return opened;
        dropConnection(opened.connection);
    }
    throw EDatabaseError(QStringLiteral("Table file '%1' cannot be read: %2").arg(path, engineText(error)));
}

FolderStore::FolderStore(const QString &folder)
{
    QString path = folder;
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    const QFileInfo info(path);
    if (!info.exists() || !info.isDir())
        throw EDatabaseError(QStringLiteral("The database directory '%1' does not exist").arg(folder));
    m_folder = info.absoluteFilePath();
}

QStringList FolderStore::tableFiles(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        if (fi.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0)
            names.append(fi.fileName());
    return names;
}

QStringList FolderStore::tableNames()
{
    return tableFiles(m_folder);
}

QString FolderStore::resolveTableName(const QString &tableName)
{
    const QString wanted = tableName.trimmed();
    if (wanted.isEmpty() || wanted.contains(u'/') || wanted.contains(u'\\'))
        return QString();
    const QStringList candidates = {wanted, wanted + QStringLiteral(".dat")};
    const QStringList entries = QDir(m_folder).entryList(QDir::Files);
    for (const QString &candidate : candidates) {
        if (entries.contains(candidate))
            return candidate;
        for (const QString &entry : entries)
            if (entry.compare(candidate, Qt::CaseInsensitive) == 0)
                return entry;
    }
    return QString();
}

std::unique_ptr<TableCursor> FolderStore::cursorOnFile(const QString &fileName, int lockTimeoutMs, bool creating)
{
    const QString path = QDir(m_folder).filePath(fileName);
    const OpenedFile opened = openTableFile(path, lockTimeoutMs, creating);
    if (creating)
        return std::make_unique<TableCursor>(opened.connection, true, false, fileName, fileName, lockTimeoutMs);
    // The table inside the file carries the file's name; an older file may hold one
    // table under another name, which we then use.
    QString inner;
    const QString base = QFileInfo(fileName).completeBaseName();
    for (const QString &n : opened.tables)
        if (n.compare(fileName, Qt::CaseInsensitive) == 0)
            inner = n;
    for (const QString &n : opened.tables)
        if (inner.isEmpty() && n.compare(base, Qt::CaseInsensitive) == 0)
            inner = n;
    if (inner.isEmpty() && opened.tables.size() == 1)
        inner = opened.tables.first();
    if (inner.isEmpty()) {
        dropConnection(opened.connection);
        throw EDatabaseError(QStringLiteral("Table file '%1' holds no table '%2'").arg(path, fileName));
    }
    return std::make_unique<TableCursor>(opened.connection, true, false, inner, fileName, lockTimeoutMs);
}

std::unique_ptr<TableCursor> FolderStore::openTable(const QString &tableName, int lockTimeoutMs)
{
    const QString file = resolveTableName(tableName);
    if (file.isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' does not exist in '%2'").arg(tableName, m_folder));
    return cursorOnFile(file, lockTimeoutMs, false);
}

std::unique_ptr<TableCursor> FolderStore::newTable(const QString &tableName, int lockTimeoutMs)
{
    if (tableName.trimmed().isEmpty() || tableName.contains(u'/') || tableName.contains(u'\\'))
        throw EDatabaseError(QStringLiteral("'%1' is not a valid table name").arg(tableName));
    if (!resolveTableName(tableName).isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' already exists in '%2'").arg(tableName, m_folder));
    return cursorOnFile(tableName, lockTimeoutMs, true);
}

std::unique_ptr<QueryRunner> FolderStore::newQueryRunner()
{
    return std::make_unique<FolderQueryRunner>(m_folder);
}
