#pragma once

#include "databasestore.h"

#include <QStringList>
#include <QUrl>

// A PostgreSQL database given as "postgresql://[user[:password]@]host[:port]/dbname"
// with optional query items: "schema=name" (the schema that holds the tables; default
// the server's search path) and any option of the client library ("sslmode=require",
// "service=name", "connect_timeout=5"), and "reportrole=name": the role that report
// SQL runs as, on a connection of its own (a role that may only read the data tables),
// while tables and the program's own writes keep the role of the address. A missing
// password is looked up by the client library (password file, service file,
// PGPASSWORD); the address's password is never used for the reading role.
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

    // The reading role the address names; empty when report SQL uses the address's role.
    QString reportRole() const { return m_reportRole; }
    // The reading role the demo database makes when the address names none.
    static QString defaultReportRole() { return QStringLiteral("quillon_reports"); }
    // Makes `role` when it does not exist (a login role with no right of its own) and
    // lets it read `tables` of the schema in use, nothing more. Needs a role that may
    // create roles and owns the tables; raises with the server's message.
    void createReadingRole(const QString &role, const QStringList &tables);

private:
    QString m_connection;
    QString m_display;
    QUrl m_url;
    QString m_schema;
    QStringList m_options;
    QString m_reportRole;
    QString m_reportConnection;   // opened at the first report query
};
