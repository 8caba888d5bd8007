#include "data/dataerror.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Locations and files that are not what a table needs: each gives a clear error with the
// engine's message, nothing crashes and no file changes.
class tst_BadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableErrors_data();
    void tableErrors();
    void serverErrorsHideThePassword();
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
        QVERIFY2(e.message().contains(inMessage), qPrintable(e.message()));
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

QTEST_GUILESS_MAIN(tst_BadInput)
#include "tst_badinput.moc"
