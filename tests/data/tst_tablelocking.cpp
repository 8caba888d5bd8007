#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

// Two writers on one table file: the second waits LockRetryCount x LockWaitTime for the
// first and then reports the lock, leaving the file and its own typed values as they were.
class tst_TableLocking : public QObject
{
    Q_OBJECT

private:
    // Another program that holds the write lock on `file` from `start` until `release`
    // is set; runs on a thread with its own connection.
    class OtherWriter
    {
    public:
        explicit OtherWriter(const QString &file) : m_file(file) {}
        ~OtherWriter() { release(); if (m_thread.joinable()) m_thread.join(); }
        void start(int holdMs)
        {
            m_thread = std::thread([this, holdMs] {
                const QString name = QStringLiteral("other-writer");
                {
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                    db.setDatabaseName(m_file);
                    db.open();
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                    q.exec(QStringLiteral("UPDATE \"Users.Dat\" SET \"Rights\" = 99 WHERE \"UserID\" = 2"));
                    m_holding = true;
                    QElapsedTimer t;
                    t.start();
                    while (!m_release && (holdMs < 0 || t.elapsed() < holdMs))
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    q.exec(QStringLiteral("ROLLBACK"));
                }
                QSqlDatabase::removeDatabase(name);
            });
            while (!m_holding)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        void release() { m_release = true; }

    private:
        QString m_file;
        std::thread m_thread;
        std::atomic<bool> m_holding{false};
        std::atomic<bool> m_release{false};
    };

    QString makeDatabase(QTemporaryDir &dir)
    {
        DemoDatabaseOptions small;
        small.bookings = 10;
        small.archived = 1;
        small.recurring = 1;
        DemoDatabase::create(dir.path(), small);
        return dir.path() + u'/';
    }

private Q_SLOTS:
    void secondWriterWaitsForTheFirst();
    void lockBeyondTheRetriesIsReported();
    void twoTablesOnOneFileWriteInTurn();
};

// Expect: a write that meets a lock held for less than the retries goes through.
void tst_TableLocking::secondWriterWaitsForTheFirst()
{
    QTemporaryDir dir;
    const QString folder = makeDatabase(dir);
    TDBISAMTable users;
    users.setDatabaseName(folder);
    users.setTableName(QStringLiteral("Users.Dat"));
    users.setLockRetryCount(15);
    users.setLockWaitTime(100);
    users.open();
    users.first();
    users.edit();
    users.fieldByName(QStringLiteral("FullName"))->setAsString(QStringLiteral("Waited"));
    OtherWriter other(QDir(folder).filePath(QStringLiteral("Users.Dat")));
    other.start(400);
    QElapsedTimer t;
    t.start();
    users.post();
    QVERIFY2(t.elapsed() >= 300, qPrintable(QString::number(t.elapsed())));
    users.close();
    users.open();
    QCOMPARE(users.fieldByName(QStringLiteral("FullName"))->asString(), QStringLiteral("Waited"));
}

// Expect: past LockRetryCount x LockWaitTime the engine's lock message comes; the record
// stays in edit state with its values, the file keeps the other program's view, and the
// post goes through once the lock is gone.
void tst_TableLocking::lockBeyondTheRetriesIsReported()
{
    QTemporaryDir dir;
    const QString folder = makeDatabase(dir);
    TDBISAMTable users;
    users.setDatabaseName(folder);
    users.setTableName(QStringLiteral("Users.Dat"));
    users.setLockRetryCount(3);
    users.setLockWaitTime(100);
    users.open();
    users.first();
    users.edit();
    users.fieldByName(QStringLiteral("FullName"))->setAsString(QStringLiteral("Mine"));
    OtherWriter other(QDir(folder).filePath(QStringLiteral("Users.Dat")));
    other.start(-1);
    QElapsedTimer t;
    t.start();
    try {
        users.post();
        QFAIL("no lock error");
    } catch (const ELockError &e) {
        QVERIFY2(e.message().contains(QLatin1String("locked")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("Users.Dat")), qPrintable(e.message()));
    }
    QVERIFY(t.elapsed() >= 280);
    QVERIFY2(t.elapsed() < 3000, "the wait follows the table's retries, not a fixed one");
    QCOMPARE(users.state(), Db::dsEdit);
    QCOMPARE(users.fieldByName(QStringLiteral("FullName"))->asString(), QStringLiteral("Mine"));
    other.release();
    users.post();
    QCOMPARE(users.state(), Db::dsBrowse);
    TDBISAMTable check;
    check.setDatabaseName(folder);
    check.setTableName(QStringLiteral("Users.Dat"));
    check.open();
    QCOMPARE(check.fieldByName(QStringLiteral("FullName"))->asString(), QStringLiteral("Mine"));
    QVERIFY(check.locate(QStringLiteral("UserID"), {2}));
    QCOMPARE(check.fieldByName(QStringLiteral("Rights"))->asInteger(), 3);   // the other writer rolled back
}

// Expect: two datasets on one table file, each with its own connection, append in turn
// without errors and without losing a record.
void tst_TableLocking::twoTablesOnOneFileWriteInTurn()
{
    QTemporaryDir dir;
    const QString folder = makeDatabase(dir);
    TDBISAMTable a, b;
    for (TDBISAMTable *t : {&a, &b}) {
        t->setDatabaseName(folder);
        t->setTableName(QStringLiteral("Topics.DAT"));
        t->open();
    }
    const int before = a.recordCount();
    for (int i = 0; i < 40; ++i) {
        TDBISAMTable &t = i % 2 ? b : a;
        t.append();
        t.fieldByName(QStringLiteral("Topic"))->setAsString(QStringLiteral("Topic %1").arg(i));
        t.post();
    }
    a.refresh();
    QCOMPARE(a.recordCount(), before + 40);
}

QTEST_GUILESS_MAIN(tst_TableLocking)
#include "tst_tablelocking.moc"
