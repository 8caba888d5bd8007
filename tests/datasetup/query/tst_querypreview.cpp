// A look at a query's first records: bounded however many the query finds, the
// database's own message when it fails, read-only on both engines, and stoppable.

#include "querytables.h"

#include "datasetup/query/querypreview.h"
#include "datasetup/query/querypreviewview.h"

#include "data/dataerror.h"
#include "data/query.h"
#include "data/queryrunner.h"

#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

class tst_QueryPreview : public QObject
{
    Q_OBJECT

private slots:
    void limitedStatement_data();
    void limitedStatement();
    void results_data();
    void results();
    void neverWrites_data();
    void neverWrites();
    void cancelStopsLongQuery_data();
    void cancelStopsLongQuery();
    void viewShowsFirstPage();

private:
    static void backends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << "sqlite";
        QTest::newRow("postgres") << "postgres";
    }
    // A count from 1 to n, as each engine writes it.
    static QString counting(bool server, const QString &n)
    {
        return server ? QStringLiteral("SELECT i FROM generate_series(1, %1) AS g(i)").arg(n)
                      : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "SELECT i FROM n").arg(n);
    }
};

// Expect: the text is cut at its first statement's end and a closing comment cannot
// swallow the limit.
void tst_QueryPreview::limitedStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "SELECT 1" << "SELECT * FROM (\nSELECT 1\n) preview_rows LIMIT 11";
    QTest::newRow("closing semicolon") << "SELECT 1;  " << "SELECT * FROM (\nSELECT 1\n) preview_rows LIMIT 11";
    QTest::newRow("closing comment") << "SELECT 1 -- all" << "SELECT * FROM (\nSELECT 1 -- all\n) preview_rows LIMIT 11";
    QTest::newRow("second statement dropped") << "SELECT ';' ; DELETE FROM t"
                                              << "SELECT * FROM (\nSELECT ';'\n) preview_rows LIMIT 11";
}

void tst_QueryPreview::limitedStatement()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(QueryPreviewRun::limitedStatement(sql, 10), expected);
}

// Expect: a million records give the first page and say there are more; parameters are
// bound; a failing text gives the database's message.
void tst_QueryPreview::results_data()
{
    backends();
}

void tst_QueryPreview::results()
{
    QFETCH(QString, backend);
    TestLocation loc(backend);
    REQUIRE_LOCATION(loc);
    fillQueryTables(loc.location());

    QueryPreviewRun::Request many{loc.location(), counting(loc.isServer(), QStringLiteral("1000000")), {}, 50};
    PreviewRows rows = QueryPreviewRun::runHere(many);
    QVERIFY2(rows.error.isEmpty(), qPrintable(rows.error));
    QCOMPARE(rows.rows.size(), 50);
    QVERIFY(rows.more);
    QCOMPARE(rows.rows.last().value(0).toInt(), 50);

    TParams params;
    TParam least(QStringLiteral("least"));
    least.setDataType(Db::ftInteger);
    least.setValue(3);
    params.add(least);
    const QString table = loc.isServer() ? QStringLiteral("\"people.DAT\"") : QStringLiteral("'people.DAT'");
    rows = QueryPreviewRun::runHere(QueryPreviewRun::requestFor(
        QString(), loc.location(), QStringLiteral("SELECT * FROM %1 WHERE \"Guests\" > :least").arg(table), params,
        nullptr, 50));
    QVERIFY2(rows.error.isEmpty(), qPrintable(rows.error));
    QCOMPARE(rows.rows.size(), 2);
    QVERIFY(!rows.more);
    QCOMPARE(rows.columns, (QStringList{"Name", "Guests", "Day"}));

    rows = QueryPreviewRun::runHere({loc.location(), QStringLiteral("SELECT nosuchcolumn FROM %1").arg(table), {}, 50});
    QVERIFY2(rows.error.contains(QLatin1String("nosuchcolumn")), qPrintable(rows.error));
    QVERIFY(rows.rows.isEmpty());
}

// Expect: neither the look nor the report's own query can change data, whatever the
// text calls: a second statement never runs, and on the server a function that writes
// is refused; the tables stay whole.
void tst_QueryPreview::neverWrites_data()
{
    backends();
}

void tst_QueryPreview::neverWrites()
{
    QFETCH(QString, backend);
    TestLocation loc(backend);
    REQUIRE_LOCATION(loc);
    fillQueryTables(loc.location());

    PreviewRows rows = QueryPreviewRun::runHere(
        {loc.location(), QStringLiteral("SELECT 1; DELETE FROM \"canary.DAT\""), {}, 10});
    QCOMPARE(rows.rows.size(), 1);
    QVERIFY(queryTablesWhole(loc.location()));
    if (!loc.isServer())
        return;

    // A sequence in the test's schema: taking its next value writes.
    {
        const QUrl url(loc.location());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("setup"));
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setDatabaseName(url.path().mid(1));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        QVERIFY(db.open());
        const QString schema = QUrlQuery(url).queryItemValue(QStringLiteral("schema"));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE SEQUENCE \"%1\".counter").arg(schema)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    const QString takeNext = QStringLiteral("SELECT nextval('counter')");
    rows = QueryPreviewRun::runHere({loc.location(), takeNext, {}, 10});
    QVERIFY2(rows.error.contains(QLatin1String("read-only")), qPrintable(rows.error));
    rows = QueryPreviewRun::runHere(
        {loc.location(), QStringLiteral("SELECT set_config('transaction_read_only', 'off', false)"), {}, 10});
    QVERIFY(!rows.error.isEmpty());

    TDBISAMQuery query;
    query.setDatabaseName(loc.location());
    query.setSqlText(takeNext);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, query.open());
    query.setSqlText(QStringLiteral("SELECT COUNT(*) FROM \"canary.DAT\""));
    query.open();
    QCOMPARE(query.fields().first()->value().toInt(), 1);
}

// Expect: a query that would run for very long stops when the user asks, and says it
// was stopped.
void tst_QueryPreview::cancelStopsLongQuery_data()
{
    backends();
}

void tst_QueryPreview::cancelStopsLongQuery()
{
    QFETCH(QString, backend);
    TestLocation loc(backend);
    REQUIRE_LOCATION(loc);
    const QString endless = loc.isServer()
        ? QStringLiteral("SELECT COUNT(*) FROM generate_series(1, 100000000000) AS g(i)")
        : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000000) "
                         "SELECT MAX(i) FROM n");
    QueryPreviewRun run;
    QSignalSpy finished(&run, &QueryPreviewRun::finished);
    QVERIFY(run.start({loc.location(), endless, {}, 10}));
    QVERIFY(run.isRunning());
    QVERIFY(!run.start({loc.location(), QStringLiteral("SELECT 1"), {}, 10}));
    run.cancel();
    QVERIFY(finished.wait(120000));
    const auto rows = finished.first().first().value<PreviewRows>();
    QVERIFY(rows.cancelled);
    QVERIFY(rows.rows.isEmpty());
}

// Expect: the grid shows the first page with the columns' names and says so.
void tst_QueryPreview::viewShowsFirstPage()
{
    TestLocation loc(QStringLiteral("sqlite"));
    REQUIRE_LOCATION(loc);
    QueryPreviewView view;
    QSignalSpy finished(&view, &QueryPreviewView::finished);
    view.run({loc.location(), counting(false, QStringLiteral("5000")), {}, QueryPreviewView::kRowLimit});
    QVERIFY(finished.wait(60000));
    auto *grid = view.findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
    QCOMPARE(grid->rowCount(), QueryPreviewView::kRowLimit);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("i"));
    QCOMPARE(view.findChild<QLabel *>(QStringLiteral("PreviewStatusLabel"))->text(),
             QStringLiteral("The first 100 records."));
}

QTEST_MAIN(tst_QueryPreview)
#include "tst_querypreview.moc"
