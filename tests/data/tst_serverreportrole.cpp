#include "testlocation.h"

#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/query.h"
#include "data/table.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Report SQL on a server with the least rights: it runs as the reading role the data
// location names, which reads the data tables and nothing else, while the program's own
// writes (the user log) keep the program's role.
class tst_ServerReportRole : public QObject
{
    Q_OBJECT

private:
    // The location with the reading role the demo database made.
    static QString withReadingRole(const QString &location)
    {
        QUrl url(location);
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("reportrole"), QStringLiteral("quillon_reports"));
        url.setQuery(query);
        return url.toString();
    }
    // The server's id of the program's own session, which `users` keeps open.
    static int programBackend(TDBISAMTable &users, const QString &location)
    {
        users.setDatabaseName(location);
        users.setTableName(QStringLiteral("Users.Dat"));
        users.open();
        TDBISAMQuery probe;   // without the reading role: the program's own connection
        probe.setDatabaseName(location);
        probe.setSqlText(QStringLiteral("SELECT pg_backend_pid() AS pid"));
        probe.open();
        return probe.fieldByName(QStringLiteral("pid"))->asInteger();
    }

private Q_SLOTS:
    void probes_data();
    void probes();
    void programKeepsItsOwnRole();
};

// Expect: what an attacker's report would try is refused by the server; reading the data
// tables works.
void tst_ServerReportRole::probes_data()
{
    QTest::addColumn<QString>("sql");         // <pid> is a session of the program's own role
    QTest::addColumn<QString>("inMessage");   // empty: the query runs and gives a record
    QTest::newRow("reading a data table") << "SELECT COUNT(*) AS n FROM \"bookings.DAT\"" << "";
    QTest::newRow("who it runs as") << "SELECT 1 AS n WHERE current_user = 'quillon_reports' AND NOT "
                                       "(SELECT rolsuper FROM pg_roles WHERE rolname = current_user)" << "";
    QTest::newRow("ending another session") << "SELECT pg_terminate_backend(<pid>) AS n" << "must be a member of the role";
    QTest::newRow("cancelling another session's query") << "SELECT pg_cancel_backend(<pid>) AS n" << "must be a member of the role";
    QTest::newRow("reading a server file") << "SELECT pg_read_file('PG_VERSION') AS n" << "permission denied";
    QTest::newRow("listing a server folder") << "SELECT pg_ls_dir('.') AS n" << "permission denied";
    QTest::newRow("password hashes") << "SELECT passwd AS n FROM pg_shadow" << "permission denied";
    QTest::newRow("the role table itself") << "SELECT rolpassword AS n FROM pg_authid" << "permission denied";
    QTest::newRow("taking the program's role") << "SELECT set_config('role', 'quillon', false) AS n" << "permission denied";
    QTest::newRow("writing through a with clause")
        << "WITH gone AS (DELETE FROM \"Users.Dat\" RETURNING *) SELECT COUNT(*) AS n FROM gone" << "read-only";
}

void tst_ServerReportRole::probes()
{
    QFETCH(QString, sql);
    QFETCH(QString, inMessage);
    const auto loc = TestLocation::withDemo(QStringLiteral("postgres"), 20, 2, 1);
    REQUIRE_LOCATION(*loc);
    const QString location = withReadingRole(loc->location());
    TDBISAMTable program;
    sql.replace(QLatin1String("<pid>"), QString::number(programBackend(program, loc->location())));
    TDBISAMQuery q;
    q.setDatabaseName(location);
    q.setSqlText(sql);
    try {
        q.open();
        QVERIFY2(inMessage.isEmpty(), "the query ran");
        QCOMPARE(q.recordCount(), 1);
    } catch (const EDatabaseError &e) {
        QVERIFY2(!inMessage.isEmpty() && e.message().contains(inMessage), qPrintable(e.message()));
    }
}

// Expect: with the reading role named, the program still writes the user log as itself.
void tst_ServerReportRole::programKeepsItsOwnRole()
{
    const auto loc = TestLocation::withDemo(QStringLiteral("postgres"), 20, 2, 1);
    REQUIRE_LOCATION(*loc);
    const QString location = withReadingRole(loc->location());
    TDBISAMTable users;
    users.setDatabaseName(location);
    users.setTableName(QStringLiteral("Users.Dat"));
    users.open();
    const int before = users.recordCount();
    users.append();
    users.fieldByName(QStringLiteral("LoginID"))->setAsString(QStringLiteral("someone"));
    users.post();
    TDBISAMQuery count;
    count.setDatabaseName(location);
    count.setSqlText(QStringLiteral("SELECT COUNT(*) AS n FROM \"Users.Dat\""));
    count.open();
    QCOMPARE(count.fieldByName(QStringLiteral("n"))->asInteger(), before + 1);
}

QTEST_GUILESS_MAIN(tst_ServerReportRole)
#include "tst_serverreportrole.moc"
