/*
 * Builds one small demo database, then runs each data row's SQL through a query under either a
 * time limit or a watcher callback. The "how" column picks the guard, and "stops" says whether
 * open() has to raise an error. Both guarded endings, stopped and finished, must leave no
 * statement counted as running.
 */
#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/query.h"
#include "data/statementwatch.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// A report query's statement that would never end is stopped from its own thread: by a
// time limit, or by a watcher that says no (a window's stop button).
class tst_StatementWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void endlessStatementsStop_data();
    void endlessStatementsStop();

private:
    QTemporaryDir m_dir;
};

void tst_StatementWatch::initTestCase()
{
    DemoDatabaseOptions small;
    small.bookings = 3;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(m_dir.path(), small);
}

void tst_StatementWatch::endlessStatementsStop_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("how");   // "limit", "watcher" or "none"
    QTest::addColumn<bool>("stops");
    // The recursion has no end condition, and count(*) gives no row until it has read them all.
    const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                           "SELECT count(*) FROM n");
    QTest::newRow("endless recursion past its limit") << endless << "limit" << true;
    QTest::newRow("endless recursion stopped by its watcher") << endless << "watcher" << true;
    QTest::newRow("ordinary query within its limit") << QStringLiteral("SELECT * FROM 'Users.Dat'") << "limit" << false;
    QTest::newRow("ordinary query with a watcher that goes on")
        << QStringLiteral("SELECT * FROM 'bookings.DAT'") << "none" << false;
}

void tst_StatementWatch::endlessStatementsStop()
{
    QFETCH(QString, sql);
    QFETCH(QString, how);
    QFETCH(bool, stops);
    // Declared outside the branch so that the limit is still alive during open().
    std::optional<StatementWatch::Limit> limit;
    int asked = 0;
    // With "none" the watcher returns true at once and never counts; with "watcher" calls 1 to 49
    // return true and the 50th returns false.
    if (how == QLatin1String("limit"))
        limit.emplace(1);
    else
        StatementWatch::setWatcher([&] { return how == QLatin1String("none") || ++asked < 50; });
    TDBISAMQuery q;
    q.setDatabaseName(m_dir.path() + u'/');
    q.setSqlText(sql);
    bool stopped = false;
    try {
        q.open();
    } catch (const EDatabaseError &e) {
        stopped = true;
        // Tells an interrupted statement from other database errors, such as a missing table.
        QVERIFY2(e.message().contains(QLatin1String("interrupt")), qPrintable(e.message()));
    }
    // The watcher refers to this function's locals and must not outlive them.
    if (!limit)
        StatementWatch::setWatcher({});
    QCOMPARE(stopped, stops);
    QCOMPARE(StatementWatch::runningMs(), -1LL);
}

QTEST_MAIN(tst_StatementWatch)
#include "tst_statementwatch.moc"
