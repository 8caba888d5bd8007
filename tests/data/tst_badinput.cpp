#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/filterexpression.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "../support/readonlyfolder.h"
#include "testlocation.h"

#include <optional>

#include <sys/stat.h>

namespace {
// A small demo database in `dir`; its folder path with a trailing separator.
QString makeDemoDatabase(const QTemporaryDir &dir)
{
    DemoDatabaseOptions small;
    small.bookings = 12;
    small.archived = 1;
    small.recurring = 1;
    DemoDatabase::create(dir.path(), small);
    return dir.path() + u'/';
}

// The files of a data folder but SQLite's own companions (a read-only reader leaves its
// empty log and index behind).
QStringList tableFiles(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeIf([](const QString &name) { return name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")); });
    return files;
}

}

// Locations and files that are not what a table needs: each gives a clear error with the
// engine's message, nothing crashes and no file changes.
class tst_BadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableErrors_data();
    void tableErrors();
    void serverErrorsHideThePassword();
    void hostileFilters_data();
    void hostileFilters();
    void queriesOnlyRead_data();
    void queriesOnlyRead();
    void serverQueriesOnlyRead_data();
    void serverQueriesOnlyRead();
    void readOnlyFolderIsRead();
};

void tst_BadInput::tableErrors_data()
{
    QTest::addColumn<QString>("setup");       // what the folder holds
    QTest::addColumn<QString>("database");    // "<dir>" is the folder
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("inMessage");
    QTest::newRow("missing folder") << "" << "<dir>/NoSuchFolder/" << "Users.Dat" << "does not exist";
    QTest::newRow("missing table file") << "" << "<dir>/" << "Users.Dat" << "Table 'Users.Dat' does not exist";
    QTest::newRow("not a database") << "text" << "<dir>/" << "Users.Dat" << "not a database";
    QTest::newRow("file without its table") << "two tables" << "<dir>/" << "Users.Dat" << "holds no table";
    QTest::newRow("empty file names its path") << "empty" << "<dir>/" << "Users.Dat" << "<dir>/Users.Dat' holds no table";
    QTest::newRow("not a database names its path") << "text" << "<dir>/" << "Users.Dat"
                                                    << "<dir>/Users.Dat' cannot be read: file is not a database";
    QTest::newRow("no table name") << "" << "<dir>/" << "" << "Table name missing";
    QTest::newRow("no database name") << "" << "" << "Users.Dat" << "No database name";
    QTest::newRow("path in the table name") << "text" << "<dir>/" << "../Users.Dat" << "does not exist";
}

// Expect: opening fails with the reason in the message and leaves the folder as it was.
void tst_BadInput::tableErrors()
{
    QFETCH(QString, setup);
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QString, inMessage);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Users.Dat"));
    if (setup == QLatin1String("text")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("LoginID;LastIn\r\nadmin;2025-01-01\r\n").repeated(20));
    } else if (setup == QLatin1String("empty")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (setup == QLatin1String("two tables")) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE a (x INTEGER)")));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE b (y INTEGER)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    }
    QByteArray before;
    if (QFile::exists(file)) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    TDBISAMTable t;
    t.setDatabaseName(QString(database).replace(QLatin1String("<dir>"), dir.path()));
    t.setTableName(table);
    try {
        t.open();
        QFAIL("no error raised");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().contains(QString(inMessage).replace(QLatin1String("<dir>"), dir.path())), qPrintable(e.message()));
    }
    QVERIFY(!t.active());
    QVERIFY(t.fields().isEmpty());
    // The same location for a query and a table list fails as clearly.
    TDBISAMQuery q;
    q.setDatabaseName(t.databaseName());
    q.setSqlText(QStringLiteral("SELECT * FROM 'Users.Dat'"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.open());

    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    if (!before.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

// Expect: a server that cannot be reached is reported with its address, never with the
// password written in the URL.
void tst_BadInput::serverErrorsHideThePassword()
{
    TDBISAMTable t;
    t.setDatabaseName(QStringLiteral("postgresql://quillon:s3cret-word@127.0.0.1:1/quillon?connect_timeout=2"));
    t.setTableName(QStringLiteral("Users.Dat"));
    try {
        t.open();
        QFAIL("no error raised");
    } catch (const EDatabaseError &e) {
        QVERIFY2(!e.message().contains(QLatin1String("s3cret")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("127.0.0.1")), qPrintable(e.message()));
    }
    TDBISAMQuery q;
    q.setDatabaseName(QStringLiteral("postgresql://"));
    q.setSqlText(QStringLiteral("SELECT 1"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.open());
}

// Expect: a filter nested beyond the bound is refused with a message; long flat lists and
// runs of NOT compile and give the right answer (they used to overflow the stack or take
// minutes).
void tst_BadInput::hostileFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");   // "match", "no match", or a part of the error
    QTest::newRow("100,000 opening parentheses") << QString(100000, u'(') + "Room = 'A'" + QString(100000, u')')
                                                 << "parentheses nested more than 64 deep";
    QTest::newRow("unclosed parentheses") << QString(100000, u'(') << "parentheses nested more than 64 deep";
    QTest::newRow("64 parentheses are fine") << QString(64, u'(') + "Room = 'A'" + QString(64, u')') << "match";
    QTest::newRow("100,000 NOT") << QString("NOT ").repeated(100000) + "Room = 'A'" << "match";
    QTest::newRow("100,001 NOT") << QString("NOT ").repeated(100001) + "Room = 'A'" << "no match";
    QTest::newRow("100,000 OR terms, last one true") << QString("Room = 'B' OR ").repeated(99999) + "Room = 'A'" << "match";
    QTest::newRow("100,000 OR terms, none true") << QString("Room = 'B' OR ").repeated(99999) + "Room = 'C'" << "no match";
    QTest::newRow("100,000 AND terms") << QString("Guests > 1 AND ").repeated(99999) + "Room = 'A'" << "match";
    QTest::newRow("long list inside parentheses") << "(" + QString("Room = 'B' OR ").repeated(50000) + "Room = 'A') AND Guests = 4"
                                                  << "match";
    QTest::newRow("error in a long filter shows its start") << QString("Room = 'B' OR ").repeated(50000) + "Room ="
                                                            << "(filter: Room = 'B' OR Room";
}

void tst_BadInput::hostileFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    TFieldDefs defs;
    TFieldDef room;
    room.name = QStringLiteral("Room");
    room.dataType = Db::ftString;
    room.size = 10;
    defs.add(room);
    TFieldDef guests;
    guests.name = QStringLiteral("Guests");
    guests.dataType = Db::ftInteger;
    defs.add(guests);
    const QVector<QVariant> record{QStringLiteral("A"), 4};
    try {
        const auto compiled = FilterExpression::compile(filter, defs);
        QVERIFY2(expected == QLatin1String("match") || expected == QLatin1String("no match"), "compiled");
        QCOMPARE(compiled->matches(record), expected == QLatin1String("match"));
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message().left(300)));
        QVERIFY(e.message().size() < 400);
    }
}

// Expect: a query's SQL comes from a report file and may only read: statements that
// would attach files, write, change settings or copy the database are refused before they
// run, with a message that says so, and the folder keeps exactly its files.
void tst_BadInput::queriesOnlyRead_data()
{
    QTest::addColumn<QString>("sql");          // "<dir>" is the data folder
    QTest::addColumn<QString>("inMessage");    // empty: the query runs and finds records
    QTest::newRow("attach a new file") << "ATTACH DATABASE '<dir>/evil.db' AS x" << "ATTACH is not allowed";
    QTest::newRow("attach through a select") << "SELECT * FROM 'Users.Dat'; ATTACH DATABASE '<dir>/evil.db' AS x"
                                             << "Error in SQL";
    QTest::newRow("vacuum into a copy") << "VACUUM INTO '<dir>/copy.db'" << "may only read";
    QTest::newRow("vacuum a table file") << "VACUUM t1 -- 'Users.Dat'" << "may only read";
    QTest::newRow("detach a table file") << "DETACH DATABASE t1 -- 'Users.Dat'" << "DETACH is not allowed";
    QTest::newRow("writing pragma") << "PRAGMA writable_schema = 1" << "PRAGMA writable_schema is not allowed";
    QTest::newRow("journal mode pragma") << "PRAGMA t1.journal_mode = DELETE -- 'Users.Dat'"
                                         << "PRAGMA journal_mode is not allowed";
    QTest::newRow("delete rows") << "DELETE FROM 'Users.Dat'" << "Error in SQL";
    QTest::newRow("delete from the table file") << "DELETE FROM t1.\"Users.Dat\" -- 'Users.Dat'" << "may only read";
    QTest::newRow("delete returning rows") << "DELETE FROM 'Users.Dat' RETURNING *" << "may only read";
    QTest::newRow("insert") << "INSERT INTO 'Users.Dat' (UserID) VALUES (99)" << "may only read";
    QTest::newRow("create a table") << "CREATE TABLE t1.x (y) -- 'Users.Dat'" << "may only read";
    QTest::newRow("begin a transaction") << "BEGIN IMMEDIATE" << "may only read";
    QTest::newRow("load an extension") << "SELECT load_extension('<dir>/evil.so')" << "load_extension is not allowed";
    QTest::newRow("plain select reads") << "SELECT * FROM 'Users.Dat' WHERE UserID > 0" << "";
    QTest::newRow("recursive select reads") << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                                               "SELECT i FROM n" << "";
    QTest::newRow("table_info reads") << "PRAGMA table_info('Users.Dat')" << "";
}

void tst_BadInput::queriesOnlyRead()
{
    QFETCH(QString, sql);
    QFETCH(QString, inMessage);
    QTemporaryDir dir;
    const QString folder = makeDemoDatabase(dir);
    const QStringList filesBefore = tableFiles(folder);
    {
        TDBISAMQuery q;
        q.setDatabaseName(folder);
        q.setSqlText(QString(sql).replace(QLatin1String("<dir>"), dir.path()));
        try {
            q.open();
            QVERIFY2(inMessage.isEmpty(), "the query ran");
            QVERIFY(q.recordCount() > 0);
        } catch (const EDatabaseError &e) {
            QVERIFY2(!inMessage.isEmpty() && e.message().contains(inMessage), qPrintable(e.message()));
        }
    }
    QCOMPARE(tableFiles(folder), filesBefore);
    TDBISAMTable users;
    users.setDatabaseName(folder);
    users.setTableName(QStringLiteral("Users.Dat"));
    users.open();
    QVERIFY(users.recordCount() > 0);
}

// Expect: on a database server too, a query's SQL may only read: a write hidden in a
// WITH or RETURNING clause is refused by the server and leaves every record as it was;
// plain reads still run.
void tst_BadInput::serverQueriesOnlyRead_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("inMessage");   // empty: the query runs and finds records
    QTest::newRow("delete returning rows") << "DELETE FROM \"Users.Dat\" RETURNING *" << "read-only";
    QTest::newRow("delete inside a with clause")
        << "WITH gone AS (DELETE FROM \"Users.Dat\" RETURNING *) SELECT COUNT(*) FROM gone" << "read-only";
    QTest::newRow("update returning rows") << "UPDATE \"Users.Dat\" SET \"UserID\" = -1 RETURNING *" << "read-only";
    QTest::newRow("create table as select")
        << "CREATE TABLE copied AS SELECT * FROM \"Users.Dat\"" << "Error in SQL";
    QTest::newRow("plain select reads") << "SELECT * FROM \"Users.Dat\" WHERE \"UserID\" > 0" << "";
}

void tst_BadInput::serverQueriesOnlyRead()
{
    QFETCH(QString, sql);
    QFETCH(QString, inMessage);
    TestLocation loc(QStringLiteral("postgres"));
    REQUIRE_LOCATION(loc);
    DemoDatabaseOptions small;
    small.bookings = 20;
    DemoDatabase::create(loc.location(), small);
    auto countUsers = [&] {
        TDBISAMTable users;
        users.setDatabaseName(loc.location());
        users.setTableName(QStringLiteral("Users.Dat"));
        users.open();
        return users.recordCount();
    };
    const int before = countUsers();
    QVERIFY(before > 0);
    {
        TDBISAMQuery q;
        q.setDatabaseName(loc.location());
        q.setSqlText(sql);
        try {
            q.open();
            QVERIFY2(inMessage.isEmpty(), "the query ran");
            QVERIFY(q.recordCount() > 0);
        } catch (const EDatabaseError &e) {
            QVERIFY2(!inMessage.isEmpty() && e.message().contains(inMessage), qPrintable(e.message()));
        }
    }
    QCOMPARE(countUsers(), before);
}

// Expect: tables and queries read a folder that may not be written (a shared folder, an
// installed demo, a read-only mount), also when its files use a write-ahead log; a write
// there fails with a message that says why, and nothing in the folder changes.
void tst_BadInput::readOnlyFolderIsRead()
{
    QTemporaryDir dir;
    const QString folder = makeDemoDatabase(dir);
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    int users = 0;
    {
        TDBISAMTable t;
        t.setDatabaseName(folder);
        t.setTableName(QStringLiteral("Users.Dat"));
        t.open();
        users = t.recordCount();
    }
    QVERIFY(users > 0);
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
    {
        const ReadOnlyFolder readOnly(dir.path());
        TDBISAMTable t;
        t.setDatabaseName(folder);
        t.setTableName(QStringLiteral("Users.Dat"));
        t.open();
        QCOMPARE(t.recordCount(), users);
        t.first();
        QVERIFY(!t.fieldByName(QStringLiteral("LoginID"))->asString().isEmpty());

        TDBISAMQuery q;
        q.setDatabaseName(folder);
        q.setSqlText(QStringLiteral("SELECT COUNT(*) FROM 'Users.Dat' U JOIN 'bookings.DAT' B ON 1 = 1"));
        q.open();
        QVERIFY(q.fields().first()->asInteger() > 0);

        try {
            t.edit();
            t.fieldByName(QStringLiteral("LoginID"))->setAsString(QStringLiteral("changed"));
            t.post();
            QFAIL("a write to a read-only folder succeeded");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("'Users.Dat': its file or folder is read-only")),
                     qPrintable(e.message()));
        }
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
}

QTEST_GUILESS_MAIN(tst_BadInput)
#include "tst_badinput.moc"
