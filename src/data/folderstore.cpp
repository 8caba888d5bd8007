#include "folderstore.h"

#include "dataerror.h"
#include "folderqueryrunner.h"
#include "tablecursor.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Opens a table file for a cursor. QSQLITE opens lazily and never fails on a file that
// is not a database; the first statement tells.
QString openTableFile(const QString &path, int lockTimeoutMs)
{
    const QString connection = newConnectionName(QStringLiteral("table"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, lockTimeoutMs)));
    if (!db.open()) {
        const QString message = db.lastError().text();
        db = QSqlDatabase();
        dropConnection(connection);
        throw EDatabaseError(QStringLiteral("Cannot open table file '%1': %2").arg(path, message));
    }
    return connection;
}

} // namespace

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
    const QString connection = openTableFile(path, lockTimeoutMs);
    if (creating)
        return std::make_unique<TableCursor>(connection, true, false, fileName, fileName, lockTimeoutMs);
    // The table inside the file carries the file's name; an older file may hold one
    // table under another name, which we then use.
    QString inner;
    {
        QSqlQuery q(QSqlDatabase::database(connection, false));
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
            const QString message = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
            q = QSqlQuery();
            dropConnection(connection);
            throw EDatabaseError(QStringLiteral("Table file '%1' cannot be read: %2").arg(fileName, message));
        }
        QStringList names;
        while (q.next())
            names.append(q.value(0).toString());
        const QString base = QFileInfo(fileName).completeBaseName();
        for (const QString &n : std::as_const(names))
            if (n.compare(fileName, Qt::CaseInsensitive) == 0)
                inner = n;
        for (const QString &n : std::as_const(names))
            if (inner.isEmpty() && n.compare(base, Qt::CaseInsensitive) == 0)
                inner = n;
        if (inner.isEmpty() && names.size() == 1)
            inner = names.first();
    }
    if (inner.isEmpty()) {
        dropConnection(connection);
        throw EDatabaseError(QStringLiteral("Table file '%1' holds no table '%1'").arg(fileName));
    }
    return std::make_unique<TableCursor>(connection, true, false, inner, fileName, lockTimeoutMs);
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
