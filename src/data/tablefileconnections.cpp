#include "tablefileconnections.h"

#include "databasestore.h"
#include "dataerror.h"
#include "folderstore.h"
#include "sqlitereader.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <chrono>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QString engineText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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

sqlite3 *handleOf(const TableFileConnection &connection)
{
    return sqliteHandleOf(QSqlDatabase::database(connection.name, false));
}

bool pragmaValue(sqlite3 *handle, const char *pragma, qint64 &value)
{
    sqlite3_stmt *statement = nullptr;
    bool read = sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW;
    if (read)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return read;
}

// The connection's layout, emptied when the file's versions moved; nullptr when they
// cannot be read.
TableFileLayout *checkedLayout(TableFileConnection &connection)
{
    sqlite3 *handle = handleOf(connection);
    qint64 schema = 0, data = 0;
    if (!handle || !pragmaValue(handle, "PRAGMA schema_version", schema)
        || !pragmaValue(handle, "PRAGMA data_version", data))
        return nullptr;
    TableFileLayout &layout = connection.layout;
    if (layout.schemaVersion != schema || layout.dataVersion != data) {
        layout = TableFileLayout();
        layout.schemaVersion = schema;
        layout.dataVersion = data;
    }
    return &layout;
}

// Whether a connection handed back may serve the next open: used in its thread, no
// transaction left open, and nothing written through it.
bool mayKeep(const TableFileConnection &connection)
{
    if (!connection.reusable || connection.thread != QThread::currentThread())
        return false;
    sqlite3 *handle = handleOf(connection);
    return handle && sqlite3_get_autocommit(handle) != 0
        && sqlite3_total_changes64(handle) == connection.changesWhenLent;
}

void startLending(TableFileConnection &connection, int lockTimeoutMs)
{
    if (sqlite3 *handle = handleOf(connection)) {
        sqlite3_busy_timeout(handle, qMax(0, lockTimeoutMs));
        connection.changesWhenLent = sqlite3_total_changes64(handle);
    }
}

} // namespace

bool TableFileStamp::of(const QString &path, TableFileStamp &stamp)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
#else
    Q_UNUSED(path);
    Q_UNUSED(stamp);
    return false;
#endif
}

LentTableFile::LentTableFile(std::unique_ptr<TableFileConnection> connection, std::weak_ptr<TableFileConnections> owner)
    : m_connection(std::move(connection)), m_owner(std::move(owner))
{
}

LentTableFile::~LentTableFile()
{
    if (std::shared_ptr<TableFileConnections> owner = m_owner.lock())
        owner->giveBack(std::move(m_connection));
    else
        dropConnection(m_connection->name);
}

TableFileLayout *LentTableFile::layout()
{
    return m_connection->reusable ? checkedLayout(*m_connection) : nullptr;
}

TableFileConnections::~TableFileConnections()
{
    for (const std::unique_ptr<TableFileConnection> &connection : m_idle)
        dropConnection(connection->name);
}

std::unique_ptr<TableFileConnection> TableFileConnections::takeIdle(const QString &path, bool readOnly)
{
    // The most recently used first: its pages are the warmest.
    for (auto it = m_idle.end(); it != m_idle.begin();) {
        --it;
        if ((*it)->path == path && (*it)->readOnly == readOnly && (*it)->thread == QThread::currentThread()) {
            std::unique_ptr<TableFileConnection> taken = std::move(*it);
            m_idle.erase(it);
            return taken;
        }
    }
    return nullptr;
}

void TableFileConnections::closeExpired()
{
    const qint64 now = nowMs();
    for (auto it = m_idle.begin(); it != m_idle.end();) {
        if (now - (*it)->idleSinceMs > kIdleMs) {
            dropConnection((*it)->name);
            it = m_idle.erase(it);
        } else {
            ++it;
        }
    }
}

void TableFileConnections::giveBack(std::unique_ptr<TableFileConnection> connection)
{
    closeExpired();
    // The file as it is now: whatever touches it before the next open shows in its stamp.
    if (mayKeep(*connection)
        && (!TableFileStamp::of(connection->path, connection->idle) || !connection->idle.sameFile(connection->opened)))
        connection->reusable = false;
    if (!mayKeep(*connection)) {
        // Closing the last connection on a file moves its log into it; with others still
        // open on the file that is done here, so the file alone holds what was written.
        if (sqlite3 *handle = handleOf(*connection); handle && sqlite3_get_autocommit(handle) != 0
            && sqlite3_total_changes64(handle) != connection->changesWhenLent)
            sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        dropConnection(connection->name);
        return;
    }
    int sameFile = 0;
    for (const std::unique_ptr<TableFileConnection> &idle : m_idle)
        sameFile += idle->path == connection->path ? 1 : 0;
    if (sameFile >= kIdlePerFile) {
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it)
            if ((*it)->path == connection->path) {
                dropConnection((*it)->name);
                m_idle.erase(it);
                break;
            }
    }
    if (int(m_idle.size()) >= kIdleInAll) {
        dropConnection(m_idle.front()->name);
        m_idle.erase(m_idle.begin());
    }
    connection->idleSinceMs = nowMs();
    m_idle.push_back(std::move(connection));
}

std::unique_ptr<LentTableFile> TableFileConnections::open(const QString &path, int lockTimeoutMs, bool creating)
{
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, lockTimeoutMs));
    auto connection = std::make_unique<TableFileConnection>();
    connection->path = path;
    connection->thread = QThread::currentThread();
    if (creating) {
        connection->name = connectTo(path, busy);
        return std::make_unique<LentTableFile>(std::move(connection), weak_from_this());
    }
    // Files we may not write (a shared folder, an installed demo, a read-only mount) are
    // opened read-only: reading must not need write access.
    const QFileInfo file(path);
    connection->readOnly = !file.isWritable() || !QFileInfo(file.absolutePath()).isWritable();
    closeExpired();
    const bool identified = TableFileStamp::of(path, connection->opened);

    if (std::unique_ptr<TableFileConnection> idle = identified ? takeIdle(path, connection->readOnly) : nullptr) {
        TableFileLayout *layout = nullptr;
        if (idle->idle == connection->opened)
            layout = checkedLayout(*idle);
        QSqlError error;
        if (layout && !layout->tablesRead)
            layout->tablesRead = tablesIn(idle->name, layout->tables, error);
        if (layout && layout->tablesRead) {
            startLending(*idle, lockTimeoutMs);
            return std::make_unique<LentTableFile>(std::move(idle), weak_from_this());
        }
        // A file touched while the connection was idle, or one that no longer reads:
        // opened afresh below, so the message is the one a first open gives. The other
        // idle connections on it are as old.
        dropConnection(idle->name);
        while (std::unique_ptr<TableFileConnection> older = takeIdle(path, connection->readOnly))
            dropConnection(older->name);
    }

    connection->name = connectTo(path, connection->readOnly ? busy + QStringLiteral(";QSQLITE_OPEN_READONLY") : busy);
    // The versions before the tables: a change in between shows as moved versions next time.
    TableFileLayout *layout = identified ? checkedLayout(*connection) : nullptr;
    QSqlError error;
    if (tablesIn(connection->name, connection->layout.tables, error)) {
        connection->reusable = layout != nullptr;
        connection->layout.tablesRead = true;
        startLending(*connection, lockTimeoutMs);
        return std::make_unique<LentTableFile>(std::move(connection), weak_from_this());
    }
    dropConnection(connection->name);
    if (canReadAsItStands(path, error)) {
        connection->name = connectTo(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                                         + QStringLiteral("?immutable=1"),
                                     busy + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        connection->layout.tables.clear();
        QSqlError again;
        if (tablesIn(connection->name, connection->layout.tables, again))
            return std::make_unique<LentTableFile>(std::move(connection), weak_from_this());
        dropConnection(connection->name);
    }
    throw EDatabaseError(QStringLiteral("Table file '%1' cannot be read: %2").arg(path, engineText(error)));
}
