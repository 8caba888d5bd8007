#include "folderstore.h"

#include "dataerror.h"
#include "folderqueryrunner.h"
#include "tablecursor.h"
#include "tablefileconnections.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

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

FolderStore::FolderStore(const QString &folder)
{
    QString path = folder;
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    const QFileInfo info(path);
    if (!info.exists() || !info.isDir())
        throw EDatabaseError(QStringLiteral("The database directory '%1' does not exist").arg(folder));
    m_folder = info.absoluteFilePath();
    m_connections = std::make_shared<TableFileConnections>();
}

FolderStore::~FolderStore() = default;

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
    // A name as stored needs no listing of the folder (hidden files are never listed, and
    // no file name holds a zero).
    if (!wanted.startsWith(u'.') && !wanted.contains(QChar(0)) && QFileInfo(QDir(m_folder).filePath(wanted)).isFile())
        return wanted;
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
    std::unique_ptr<LentTableFile> file = m_connections->open(path, lockTimeoutMs, creating);
    if (creating)
        return std::make_unique<TableCursor>(std::move(file), fileName, fileName, lockTimeoutMs);
    // The table inside the file carries the file's name; an older file may hold one
    // table under another name, which we then use.
    QString inner;
    const QString base = QFileInfo(fileName).completeBaseName();
    const QStringList tables = file->tables();
    for (const QString &n : tables)
        if (n.compare(fileName, Qt::CaseInsensitive) == 0)
            inner = n;
    for (const QString &n : tables)
        if (inner.isEmpty() && n.compare(base, Qt::CaseInsensitive) == 0)
            inner = n;
    if (inner.isEmpty() && tables.size() == 1)
        inner = tables.first();
    if (inner.isEmpty())
        throw EDatabaseError(QStringLiteral("Table file '%1' holds no table '%2'").arg(path, fileName));
    return std::make_unique<TableCursor>(std::move(file), inner, fileName, lockTimeoutMs);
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
