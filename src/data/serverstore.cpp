/*
 * Connects to a PostgreSQL database named by a URL and hands out cursors and query runners that
 * refer to that connection by name. The constructor splits the address into connection settings,
 * schema, reading role and client options, then opens the main connection, which serves the table
 * list and the cursors. Query runners share it too unless a reading role is named; then a second
 * connection is opened on first need and kept for later runners. The destructor drops both, so
 * cursors and runners must not be used after the store is gone.
 */
#include "serverstore.h"

#include "dataerror.h"
#include "serverqueryrunner.h"
#include "tablecursor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString serverMessage(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// One connection to the server of `url` as `user`, its search path set to `schema`.
// Raises with the server's message; `display` names the server without a password.
QString openConnection(const QUrl &url, const QString &user, const QString &password, const QString &schema,
                       const QStringList &options, const QString &display)
{
    const QString connection = newConnectionName(QStringLiteral("server"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    // Host, port, user and password are set only when the address has them, which leaves the
    // client library free to supply its own; QUrl::port() gives -1 when there is none.
    if (!url.host().isEmpty())
        db.setHostName(url.host());
    if (url.port() > 0)
        db.setPort(url.port());
    // The path starts with a slash: "/quillon/" becomes "quillon/" by mid(1) and "quillon" after
    // the loop.
    QString databaseName = url.path().mid(1);
    while (databaseName.endsWith(u'/'))   // "…/quillon/" names the database "quillon"
        databaseName.chop(1);
    db.setDatabaseName(databaseName);
    if (!user.isEmpty())
        db.setUserName(user);
    if (!password.isEmpty())
        db.setPassword(password);
    db.setConnectOptions(options.join(u';'));
    if (!db.open()) {
        const QString message = serverMessage(db.lastError());
        // Qt wants no QSqlDatabase or QSqlQuery object left on a connection that is being removed,
        // so the message is copied and the handle cleared before the drop.
        db = QSqlDatabase();
        dropConnection(connection);
        throw EDatabaseError(QStringLiteral("Cannot connect to the database server %1%2: %3")
                                 .arg(display, user.isEmpty() ? QString() : QStringLiteral(" as %1").arg(user), message));
    }
    if (!schema.isEmpty()) {
        // The schema name is a value here: the server quotes it as a name.
        QSqlQuery q(db);
        // The last argument, false, makes the setting last for the session and not just the
        // current transaction. quote_ident keeps the case of a name such as "Sales".
        q.prepare(QStringLiteral("SELECT set_config('search_path', quote_ident(?), false)"));
        q.addBindValue(schema);
        if (!q.exec()) {
            const QString message = serverMessage(q.lastError());
            // The query goes before the database handle, since both hold on to the connection that
            // is dropped next.
            q = QSqlQuery();
            db = QSqlDatabase();
            dropConnection(connection);
            throw EDatabaseError(QStringLiteral("Cannot use schema '%1': %2").arg(schema, message));
        }
    }
    return connection;
}

} // namespace

ServerStore::ServerStore(const QString &location)
{
    // Set before any check, since the errors below show the address in this form.
    m_display = locationWithoutPassword(location);
    m_url = QUrl(location);
    if (!m_url.isValid() || (m_url.host().isEmpty() && m_url.path().size() <= 1))
        throw EDatabaseError(QStringLiteral("'%1' is not a valid server address").arg(m_display));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw EDatabaseError(QStringLiteral("The PostgreSQL driver is not installed"));
    // Schema and reading role are taken out because the client library knows no such options. The
    // rest are later joined with semicolons, so an item containing one is left out: it would split
    // into two options.
    for (const auto &item : QUrlQuery(m_url).queryItems(QUrl::FullyDecoded)) {
        if (item.first.compare(QLatin1String("schema"), Qt::CaseInsensitive) == 0)
            m_schema = item.second;
        else if (item.first.compare(QLatin1String("reportrole"), Qt::CaseInsensitive) == 0)
            m_reportRole = item.second;
        else if (!item.first.contains(u';') && !item.second.contains(u';'))
            m_options.append(item.first + u'=' + item.second);
    }
    m_connection = openConnection(m_url, m_url.userName(), m_url.password(), m_schema, m_options, m_display);
}

ServerStore::~ServerStore()
{
    if (!m_reportConnection.isEmpty())
        dropConnection(m_reportConnection);
    dropConnection(m_connection);
}

QStringList ServerStore::tableNames()
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables "
                               "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' "
                               "ORDER BY lower(table_name)")))
        throw EDatabaseError(QStringLiteral("Cannot list the tables of %1: %2").arg(m_display, serverMessage(q.lastError())));
    QStringList names;
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

QString ServerStore::resolveTableName(const QString &tableName)
{
    // For "Orders" the search goes through an exact "Orders", then "orders" in any case, then
    // "Orders.dat" in the same two ways. Exact comes first because the server can hold two names
    // that differ only in case.
    const QString wanted = tableName.trimmed();
    const QStringList names = tableNames();
    for (const QString &candidate : QStringList{wanted, wanted + QStringLiteral(".dat")}) {
        if (names.contains(candidate))
            return candidate;
        for (const QString &n : names)
            if (n.compare(candidate, Qt::CaseInsensitive) == 0)
                return n;
    }
    return QString();
}

std::unique_ptr<TableCursor> ServerStore::openTable(const QString &tableName, int lockTimeoutMs)
{
    const QString actual = resolveTableName(tableName);
    if (actual.isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' does not exist in %2").arg(tableName, m_display));
    // The cursor gets the name as the server spells it, since quoted names are matched with their
    // case.
    return std::make_unique<TableCursor>(m_connection, actual, lockTimeoutMs);
}

std::unique_ptr<TableCursor> ServerStore::newTable(const QString &tableName, int lockTimeoutMs)
{
    if (tableName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("'%1' is not a valid table name").arg(tableName));
    // Only the cursor is made here, not the table. The check follows the same matching as opening,
    // so an existing "orders" or "Orders.dat" also blocks "Orders".
    if (!resolveTableName(tableName).isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' already exists in %2").arg(tableName, m_display));
    return std::make_unique<TableCursor>(m_connection, tableName, lockTimeoutMs);
}

std::unique_ptr<QueryRunner> ServerStore::newQueryRunner()
{
    if (m_reportRole.isEmpty())
        return std::make_unique<ServerQueryRunner>(m_connection);
    // Report SQL comes from report files: it runs as the reading role, which can read the
    // data tables and nothing else, never as the program's own role. The role's password,
    // if it has one, comes from the client library (password file, service file).
    if (m_reportConnection.isEmpty())
        m_reportConnection = openConnection(m_url, m_reportRole, QString(), m_schema, m_options, m_display);
    return std::make_unique<ServerQueryRunner>(m_reportConnection);
}
