#pragma once

#include "databasestore.h"

// A PostgreSQL database given as "postgresql://[user[:password]@]host[:port]/dbname"
// with optional query items: "schema=name" (the schema that holds the tables; default
// the server's search path) and any option of the client library ("sslmode=require",
// "service=name", "connect_timeout=5"). A missing password is looked up by the client
// library (password file, service file, PGPASSWORD).
class ServerStore final : public DatabaseStore
{
public:
    // Connects; raises EDatabaseError with the server's message (never the password).
    explicit ServerStore(const QString &url);
    ~ServerStore() override;

    bool isServer() const override { return true; }
    QString displayLocation() const override { return m_display; }
    QStringList tableNames() override;
    QString resolveTableName(const QString &tableName) override;
    std::unique_ptr<TableCursor> openTable(const QString &tableName, int lockTimeoutMs) override;
    std::unique_ptr<TableCursor> newTable(const QString &tableName, int lockTimeoutMs) override;
    std::unique_ptr<QueryRunner> newQueryRunner() override;

    QString connectionName() const { return m_connection; }

private:
    QString m_connection;
    QString m_display;
};
