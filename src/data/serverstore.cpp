/*
 * Opens a PostgreSQL database from a URL and keeps it as a named Qt connection for the life of the
 * store. The constructor turns the URL's parts into connection settings, connects and then selects
 * the schema. Table names are looked up on the server at each request, and resolveTableName maps a
 * requested name to the stored one. Cursors and query runners receive the connection's name and so
 * work on the same connection.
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

} // namespace

ServerStore::ServerStore(const QString &location)
{
    // Set first because the error messages below show it in place of the location, which may
    // contain the password.
    m_display = locationWithoutPassword(location);
    const QUrl url(location);
    if (!url.isValid() || (url.host().isEmpty() && url.path().size() <= 1))
        throw EDatabaseError(QStringLiteral("'%1' is not a valid server address").arg(m_display));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw EDatabaseError(QStringLiteral("The PostgreSQL driver is not installed"));

    m_connection = newConnectionName(QStringLiteral("server"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
    if (!url.host().isEmpty())
        db.setHostName(url.host());
    // QUrl gives -1 when the address has no port; the driver's default then stays in force.
    if (url.port() > 0)
        db.setPort(url.port());
    // The path starts with a slash that is not part of the name.
    QString databaseName = url.path().mid(1);
    while (databaseName.endsWith(u'/'))   // "…/quillon/" names the database "quillon"
        databaseName.chop(1);
    db.setDatabaseName(databaseName);
    if (!url.userName().isEmpty())
        db.setUserName(url.userName());
    if (!url.password().isEmpty())
        db.setPassword(url.password());
    QString schema;
    QStringList options;
    // Items are decoded before the test for a semicolon, so one written as %3B is found too. Qt
    // separates connection options with semicolons, and such an item would split into two; it is
    // left out without an error.
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (item.first.compare(QLatin1String("schema"), Qt::CaseInsensitive) == 0)
            schema = item.second;
        else if (!item.first.contains(u';') && !item.second.contains(u';'))
            options.append(item.first + u'=' + item.second);
    }
    db.setConnectOptions(options.join(u';'));
    if (!db.open()) {
        // The message is read while db still refers to the failed connection. The handle is then
        // let go, because Qt expects no live handles when a connection is removed. The destructor
        // does not run for a constructor that throws, so the connection has to be dropped here.
        const QString message = serverMessage(db.lastError());
        db = QSqlDatabase();
        dropConnection(m_connection);
        throw EDatabaseError(QStringLiteral("Cannot connect to the database server %1: %2").arg(m_display, message));
    }
    if (!schema.isEmpty()) {
        // The schema name is a value here: the server quotes it as a name.
        QSqlQuery q(db);
        // The last argument, false, makes the setting last for the session and not just for the
        // current transaction. quote_ident makes the whole value one name, so "a,b" means a single
        // schema and not two.
        q.prepare(QStringLiteral("SELECT set_config('search_path', quote_ident(?), false)"));
        q.addBindValue(schema);
        if (!q.exec()) {
            const QString message = serverMessage(q.lastError());
            // The query holds on to the connection as well, so it is released along with db before
            // the drop.
            q = QSqlQuery();
            db = QSqlDatabase();
            dropConnection(m_connection);
            throw EDatabaseError(QStringLiteral("Cannot use schema '%1': %2").arg(schema, message));
        }
    }
}

ServerStore::~ServerStore()
{
    dropConnection(m_connection);
}

// Lists only ordinary tables of the schema that comes first in the search path and exists; views
// are left out.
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
    const QString wanted = tableName.trimmed();
    const QStringList names = tableNames();
    // The name as given goes before the one with ".dat", and for each an exact match goes before
    // one that ignores case, since PostgreSQL can hold names that differ only in case. With just
    // "bookings.dat" stored, "Bookings" fails in the first round and is found in the second.
    for (const QString &candidate : QStringList{wanted, wanted + QStringLiteral(".dat")}) {
        if (names.contains(candidate))
            return candidate;
        for (const QString &n : names)
            if (n.compare(candidate, Qt::CaseInsensitive) == 0)
                return n;
    }
    // An empty result means no such table; openTable and newTable both rely on that.
    return QString();
}

std::unique_ptr<TableCursor> ServerStore::openTable(const QString &tableName, int lockTimeoutMs)
{
    const QString actual = resolveTableName(tableName);
    if (actual.isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' does not exist in %2").arg(tableName, m_display));
    // The cursor gets the name as the server stores it, not as the caller spelled it.
    return std::make_unique<TableCursor>(m_connection, false, true, actual, actual, lockTimeoutMs);
}

std::unique_ptr<TableCursor> ServerStore::newTable(const QString &tableName, int lockTimeoutMs)
{
    if (tableName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("'%1' is not a valid table name").arg(tableName));
    // The lookup's loose matching applies here too: "Bookings" is refused when "bookings.dat"
    // exists.
    if (!resolveTableName(tableName).isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' already exists in %2").arg(tableName, m_display));
    return std::make_unique<TableCursor>(m_connection, false, true, tableName, tableName, lockTimeoutMs);
}

std::unique_ptr<QueryRunner> ServerStore::newQueryRunner()
{
    // The runner holds only the connection's name, so it is of use only while this store exists.
    return std::make_unique<ServerQueryRunner>(m_connection);
}
