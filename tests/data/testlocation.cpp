#include "testlocation.h"

#include "data/demodatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace {

QString adminConnection(const QString &url)
{
    const QString name = QStringLiteral("test-admin");
    if (QSqlDatabase::contains(name))
        return name;
    const QUrl u(url);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(u.host());
    if (u.port() > 0)
        db.setPort(u.port());
    db.setDatabaseName(u.path().mid(1));
    db.setUserName(u.userName());
    if (!u.password().isEmpty())
        db.setPassword(u.password());
    if (db.open())
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
    return name;
}

} // namespace

bool TestLocation::serverRequired()
{
    return !qEnvironmentVariableIsEmpty("CI");
}

TestLocation::TestLocation(const QString &backend)
{
    if (backend == QLatin1String("sqlite")) {
        m_folder = QDir::temp().filePath(QStringLiteral("quillon-data-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
        QDir().mkpath(m_folder);
        m_location = m_folder + u'/';
        m_available = true;
        return;
    }
    m_server = true;
    const QString url = qEnvironmentVariable("QUILLON_TEST_PG_URL");
    if (url.isEmpty()) {
        m_why = QStringLiteral("no test server: set QUILLON_TEST_PG_URL (scripts/pg-test-server.sh start)");
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(adminConnection(url));
    if (!db.isOpen()) {
        m_why = QStringLiteral("test server not reachable: %1").arg(db.lastError().text());
        return;
    }
    // One schema per test and process, so parallel runs never meet.
    static QAtomicInt counter;
    m_schema = QStringLiteral("qt_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1) + 1);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(m_schema))
        || !q.exec(QStringLiteral("CREATE SCHEMA \"%1\"").arg(m_schema))) {
        m_why = QStringLiteral("cannot make a test schema: %1").arg(q.lastError().text());
        return;
    }
    QUrl u(url);
    QUrlQuery query(u);
    query.addQueryItem(QStringLiteral("schema"), m_schema);
    u.setQuery(query);
    m_location = u.toString();
    m_available = true;
}

TestLocation::~TestLocation()
{
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    if (!m_schema.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("test-admin"));
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(m_schema));
    }
}

void TestLocation::addBackendRows()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgres") << "postgres";
}

std::unique_ptr<TestLocation> TestLocation::withDemo(const QString &backend, int bookings, int archived, int recurring)
{
    auto loc = std::make_unique<TestLocation>(backend);
    if (loc->available()) {
        DemoDatabaseOptions small;
        small.bookings = bookings;
        small.archived = archived;
        small.recurring = recurring;
        DemoDatabase::create(loc->location(), small);
    }
    return loc;
}
