#pragma once

#include "fielddefs.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QThread;

// What a connection has read of its table file's tables. It is trusted only while the
// file's schema version and data version stand where they stood when it was read: a
// change of any table's layout moves the one, a write by any other connection (another
// program, another cursor of ours, a file replaced in place) the other.
struct TableFileLayout
{
    qint64 schemaVersion = -1;
    qint64 dataVersion = -1;
    bool tablesRead = false;
    QStringList tables;
    QHash<QString, TFieldDefs> fieldDefs;   // by the table's stored name
    QHash<QString, TIndexDefs> indexDefs;
};

class TableFileConnections;

// What the system says of a file: which file it is, its size and its times. Equal stamps
// taken at two moments say nobody touched the file in between.
struct TableFileStamp
{
    quint64 device = 0, inode = 0;
    qint64 size = 0, modified = 0, changed = 0;   // times in nanoseconds
    bool sameFile(const TableFileStamp &o) const { return device == o.device && inode == o.inode; }
    bool operator==(const TableFileStamp &o) const = default;
    // False where the system cannot tell: such connections are used once.
    static bool of(const QString &path, TableFileStamp &stamp);
};

// One open connection on a table file.
struct TableFileConnection
{
    QString name;
    QString path;
    bool readOnly = false;
    // A connection that made its file, or reads it as it stood (an unwritable folder's
    // file that cannot be opened otherwise), is closed after its one use.
    bool reusable = false;
    TableFileStamp opened;   // taken before the file was opened
    TableFileStamp idle;     // taken when the connection was handed back
    qint64 idleSinceMs = 0;
    QThread *thread = nullptr;
    qint64 changesWhenLent = 0;
    TableFileLayout layout;
};

// A connection lent to one cursor. When the cursor is done with it, it goes back to the
// folder's idle connections for the next open of the same file, unless it wrote to the
// file or still holds a transaction: such a connection is closed, as every connection
// used to be, so a write is checkpointed into the file when its writer ends.
class LentTableFile
{
public:
    LentTableFile(std::unique_ptr<TableFileConnection> connection, std::weak_ptr<TableFileConnections> owner);
    ~LentTableFile();
    LentTableFile(const LentTableFile &) = delete;
    LentTableFile &operator=(const LentTableFile &) = delete;

    QString connectionName() const { return m_connection->name; }
    // The file's tables, as read when the connection was lent.
    QStringList tables() const { return m_connection->layout.tables; }
    // The connection's layout, emptied first when the file's versions moved since it was
    // read; nullptr when it may not be kept (a connection used once, or versions that
    // cannot be read): then everything is read afresh.
    TableFileLayout *layout();

private:
    std::unique_ptr<TableFileConnection> m_connection;
    std::weak_ptr<TableFileConnections> m_owner;
};

// The connections on the table files of one folder. Opening a file's table again reuses
// an idle connection on the same file in the same mode and thread, which spares opening
// the file and reading its schema, and keeps what was read of its layout (see
// TableFileLayout). Only a file nobody touched while the connection was idle is read on
// it (a file put in its place, copied over, written or given other rights gets a new
// connection), and no connection stays idle longer than a minute.
class TableFileConnections : public std::enable_shared_from_this<TableFileConnections>
{
public:
    TableFileConnections() = default;
    ~TableFileConnections();
    TableFileConnections(const TableFileConnections &) = delete;
    TableFileConnections &operator=(const TableFileConnections &) = delete;

    // A connection on the table file at `path` with its tables listed; writes wait up to
    // `lockTimeoutMs` for other writers. Raises EDatabaseError with the path and the
    // engine's message when the file cannot be opened or read (not a database, empty,
    // damaged). Files or folders we may not write are opened read-only. `creating`: a new
    // file (for a new table).
    std::unique_ptr<LentTableFile> open(const QString &path, int lockTimeoutMs, bool creating);

    // How many idle connections are kept, per file and in all.
    static constexpr int kIdlePerFile = 8;
    static constexpr int kIdleInAll = 64;
    static constexpr qint64 kIdleMs = 60 * 1000;
    int idleCount() const { return int(m_idle.size()); }

private:
    friend class LentTableFile;
    void giveBack(std::unique_ptr<TableFileConnection> connection);
    std::unique_ptr<TableFileConnection> takeIdle(const QString &path, bool readOnly);
    void closeExpired();

    std::vector<std::unique_ptr<TableFileConnection>> m_idle;   // oldest first
};
