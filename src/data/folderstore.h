#pragma once

#include "databasestore.h"

#include <memory>

class QSqlError;
class TableFileConnections;

// Whether a table file that failed to read with `error` for want of write access (its
// folder cannot hold the write-ahead log's index) can be read as it stands: it has no
// log file beside it, so it holds every committed change.
bool canReadAsItStands(const QString &path, const QSqlError &error);

// A folder of table files, one SQLite file per table.
class FolderStore final : public DatabaseStore
{
public:
    // Raises EDatabaseError when the folder does not exist.
    explicit FolderStore(const QString &folder);
    ~FolderStore() override;

    bool isServer() const override { return false; }
    QString displayLocation() const override { return m_folder; }
    QStringList tableNames() override;
    QString resolveTableName(const QString &tableName) override;
    std::unique_ptr<TableCursor> openTable(const QString &tableName, int lockTimeoutMs) override;
    std::unique_ptr<TableCursor> newTable(const QString &tableName, int lockTimeoutMs) override;
    std::unique_ptr<QueryRunner> newQueryRunner() override;

    QString folder() const { return m_folder; }
    // The table files of the folder: any file with the extension ".dat", in any case.
    static QStringList tableFiles(const QString &folder);

private:
    std::unique_ptr<TableCursor> cursorOnFile(const QString &fileName, int lockTimeoutMs, bool creating);

    QString m_folder;
    // Kept for the store's life: opening a table again reuses an idle connection on its file.
    std::shared_ptr<TableFileConnections> m_connections;
};
