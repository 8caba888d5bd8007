#include "testlocation.h"

#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "data/queryresult.h"
#include "data/recordcodec.h"
#include "data/registerdata.h"
#include "data/table.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// A query's result larger than what stays in memory: the records beyond wait in a
// temporary file, and every way of moving must see what an all-in-memory result shows.
class tst_QueryBatches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerDataClasses(); }
    void valuesSurviveTheTemporaryFile();
    void readingBetweenAppends();
    void damagedBytesAreRefused();
    void navigationMatchesAResultInMemory_data() { TestLocation::addBackendRows(); }
    void navigationMatchesAResultInMemory();
    void detailQueryStartsAtItsFirstRecordForEachMaster_data() { TestLocation::addBackendRows(); }
    void detailQueryStartsAtItsFirstRecordForEachMaster();
    void folderReadComesAsNavigationAsks();
    void countAtOpenMatchesTheWalk_data();
    void countAtOpenMatchesTheWalk();
    void othersWriteWhileAReadIsOpen_data() { TestLocation::addBackendRows(); }
    void othersWriteWhileAReadIsOpen();
    void rollbackJournalFileIsReadAtOnce();
    void checkingTheTextKeepsTheResultWhole_data();
    void checkingTheTextKeepsTheResultWhole();
    void failedRunAgainLeavesNoQuietlyStaleRecords();
    void noRoomForTheFileGivesAClearError_data() { TestLocation::addBackendRows(); }
    void noRoomForTheFileGivesAClearError();

private:
    using Rows = QList<QVector<QVariant>>;
    static QString bookingsSql();
    // The current record's values, field by field.
    static QVector<QVariant> current(TDataSet &set);
    static Rows walkForward(TDataSet &set);
    // The bookings as the query shows them with its whole result in memory.
    static Rows allBookings(const TestLocation &loc);
    // A query over the location, set up but not opened; 0 keeps a size as it is.
    static void setUp(TDBISAMQuery &q, const TestLocation &loc, const QString &sql, int keptInMemory, int batchSize);
};

// A small demo database: enough bookings to leave memory and the window far behind.
static std::unique_ptr<TestLocation> demo(const QString &backend)
{
    return TestLocation::withDemo(backend, 150, 5, 2);
}

QString tst_QueryBatches::bookingsSql()
{
    return QStringLiteral("SELECT \"BookingID\", \"Room\", \"BookDate\", \"Notes\" FROM \"bookings.DAT\" ORDER BY \"BookingID\"");
}

QVector<QVariant> tst_QueryBatches::current(TDataSet &set)
{
    QVector<QVariant> values;
    for (TField *f : set.fields())
        values.append(f->value());
    return values;
}

tst_QueryBatches::Rows tst_QueryBatches::walkForward(TDataSet &set)
{
    Rows rows;
    for (set.first(); !set.eof(); set.next())
        rows.append(current(set));
    return rows;
}

tst_QueryBatches::Rows tst_QueryBatches::allBookings(const TestLocation &loc)
{
    TDBISAMQuery whole;
    setUp(whole, loc, bookingsSql(), 0, 0);
    whole.open();
    return walkForward(whole);
}

void tst_QueryBatches::setUp(TDBISAMQuery &q, const TestLocation &loc, const QString &sql, int keptInMemory, int batchSize)
{
    q.setDatabaseName(loc.location());
    q.setSqlText(sql);
    if (keptInMemory > 0)
        q.setKeptInMemory(keptInMemory);
    if (batchSize > 0)
        q.setBatchSize(batchSize);
}

// Expect: every kind of value comes back from the file as it went in, across the border
// between memory and file and across the file's blocks.
void tst_QueryBatches::valuesSurviveTheTemporaryFile()
{
    QList<QVariant> kinds = {
        QVariant(),
        QVariant(QMetaType::fromType<QString>()),
        QString(),
        QStringLiteral(""),
        QStringLiteral("Zürich — 会議室 🙂"),
        qlonglong(-9223372036854775807LL - 1),
        qlonglong(42),
        1.0 / 3.0,
        true,
        QDate(2025, 2, 28),
        QTime(23, 59, 58, 999),
        QDateTime(QDate(2025, 3, 30), QTime(2, 30), Qt::OffsetFromUTC, 3600),
        QByteArray("\0binary\xff", 8),
    };
    QueryResult result(3);
    Rows expected;
    for (int i = 0; i < 2500; ++i) {
        QVector<QVariant> row{qlonglong(i), kinds.at(i % kinds.size())};
        expected.append(row);
        result.append(std::move(row));
    }
    QVERIFY(result.spilled());
    QCOMPARE(result.count(), 2500);
    for (const auto &[first, limit] : QList<QPair<int, int>>{{0, 5}, {1, 4}, {995, 20}, {1990, 30}, {2498, 10}, {0, 2500}}) {
        Rows rows;
        result.read(first, limit, rows);
        const int end = qMin(2500, first + limit);
        QCOMPARE(rows.size(), end - first);
        for (int i = first; i < end; ++i) {
            const QVector<QVariant> &got = rows.at(i - first);
            const QVector<QVariant> &want = expected.at(i);
            QCOMPARE(got.at(0), want.at(0));
            QCOMPARE(got.at(1).metaType(), want.at(1).metaType());
            QCOMPARE(got.at(1).isNull(), want.at(1).isNull());
            QCOMPARE(got.at(1), want.at(1));
            if (want.at(1).typeId() == QMetaType::QString)
                QCOMPARE(got.at(1).toString().isNull(), want.at(1).toString().isNull());
            if (want.at(1).typeId() == QMetaType::QDateTime)
                QCOMPARE(got.at(1).toDateTime().offsetFromUtc(), 3600);
        }
    }
    Rows none;
    result.read(2500, 10, none);
    result.read(-5, 0, none);
    QVERIFY(none.isEmpty());
    result.clear();
    QCOMPARE(result.count(), 0);
    QVERIFY(!result.spilled());
}

// Expect: a read while records still arrive hands out those so far, and later ones
// still come in order.
void tst_QueryBatches::readingBetweenAppends()
{
    QueryResult result(2);
    for (int i = 0; i < 10; ++i)
        result.append({qlonglong(i)});
    Rows rows;
    result.read(8, 5, rows);
    QCOMPARE(rows.size(), 2);
    for (int i = 10; i < 1500; ++i)
        result.append({qlonglong(i)});
    rows.clear();
    result.read(0, 1500, rows);
    QCOMPARE(rows.size(), 1500);
    for (int i = 0; i < 1500; ++i)
        QCOMPARE(rows.at(i).at(0).toLongLong(), i);
}

// Expect: a record cut short anywhere, or with a count or length beyond its bytes, is
// refused, never read past its end.
void tst_QueryBatches::damagedBytesAreRefused()
{
    QByteArray whole;
    QVERIFY(RecordCodec::append(whole, {QStringLiteral("text"), qlonglong(7), QByteArray("ab"), QVariant(),
                                        QDateTime(QDate(2025, 1, 2), QTime(3, 4)), QTime(1, 2)}));
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        qsizetype at = 0;
        QVector<QVariant> row;
        QVERIFY2(!RecordCodec::read(whole.left(cut), at, row), qPrintable(QString::number(cut)));
    }
    QByteArray hugeCount = whole;
    hugeCount[3] = char(0x7f);
    QByteArray hugeText = whole;
    hugeText[6] = char(0x7f);   // the text's length
    for (const QByteArray &bad : {hugeCount, hugeText}) {
        qsizetype at = 0;
        QVector<QVariant> row;
        QVERIFY(!RecordCodec::read(bad, at, row));
    }
    qsizetype at = 0;
    QVector<QVariant> row;
    QVERIFY(RecordCodec::read(whole, at, row));
    QCOMPARE(at, whole.size());
    QCOMPARE(row.size(), 6);
}

// Expect: with five records in memory and a window of a few, walks, jumps, bookmarks,
// locate, counts and filters give what the same query shows with everything in memory.
void tst_QueryBatches::navigationMatchesAResultInMemory()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    const Rows all = allBookings(*loc);
    QVERIFY(all.size() > 100);

    TDBISAMQuery q;
    setUp(q, *loc, bookingsSql(), 5, 4);
    q.open();
    QCOMPARE(q.recordCount(), all.size());
    QCOMPARE(walkForward(q), all);

    Rows backwards;
    for (q.last(); !q.bof(); q.prior())
        backwards.append(current(q));
    std::reverse(backwards.begin(), backwards.end());
    QCOMPARE(backwards, all);

    q.first();
    q.moveBy(3);
    const QVariant mark = q.bookmark();
    q.last();
    q.moveBy(-60);
    QCOMPARE(current(q), all.at(all.size() - 61));
    QVERIFY(q.gotoBookmark(mark));
    QCOMPARE(current(q), all.at(3));
    QCOMPARE(q.recNo(), 4);

    const QVariant farId = all.at(all.size() - 7).at(0);
    QVERIFY(q.locate(QStringLiteral("BookingID"), {farId}));
    QCOMPARE(current(q), all.at(all.size() - 7));
    QVERIFY(!q.locate(QStringLiteral("BookingID"), {-1}));

    Rows inA1;
    for (const QVector<QVariant> &row : all)
        if (row.at(1).toString() == QLatin1String("A1"))
            inA1.append(row);
    QVERIFY(!inA1.isEmpty());
    q.setFilter(QStringLiteral("Room = 'A1'"));
    q.setFiltered(true);
    QCOMPARE(q.recordCount(), inA1.size());
    QCOMPARE(walkForward(q), inA1);

    // Running again reads the result anew and starts from its first record.
    q.setFiltered(false);
    q.refresh();
    QCOMPARE(q.recordCount(), all.size());
    QCOMPARE(walkForward(q), all);
}

// Expect: a detail query whose result waits in a file starts at its first record each
// time the master moves, even when the walk before ended far down the previous result.
void tst_QueryBatches::detailQueryStartsAtItsFirstRecordForEachMaster()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    Component form;
    auto *people = new TDBISAMTable(&form);
    people->setDatabaseName(loc->location());
    people->setTableName(QStringLiteral("People.DAT"));
    auto *source = new TDataSource(&form);
    source->setDataSet(people);
    auto *q = new TDBISAMQuery(&form);
    q->setDatabaseName(loc->location());
    q->setSqlText(QStringLiteral("SELECT \"BookingID\", \"PersonID\" FROM \"bookings.DAT\" WHERE \"PersonID\" = :PersonID "
                                 "ORDER BY \"BookingID\""));
    q->setDataSource(source);
    q->setKeptInMemory(1);
    q->setBatchSize(2);
    people->open();
    q->open();
    int mastersWithSeveral = 0;
    for (int i = 0; i < 6 && !people->eof(); ++i, people->next()) {
        const qint64 person = people->fieldByName(QStringLiteral("PersonID"))->asInteger();
        TDBISAMQuery alone;
        alone.setDatabaseName(loc->location());
        alone.setSqlText(QStringLiteral("SELECT \"BookingID\", \"PersonID\" FROM \"bookings.DAT\" WHERE \"PersonID\" = %1 "
                                        "ORDER BY \"BookingID\"").arg(person));
        alone.open();
        const Rows expected = walkForward(alone);
        QVERIFY(q->bof());
        QCOMPARE(q->recordCount(), expected.size());
        if (!expected.isEmpty())
            QCOMPARE(current(*q), expected.first());
        mastersWithSeveral += expected.size() > 2 ? 1 : 0;
        q->last();
    }
    QVERIFY(mastersWithSeveral > 0);
}

// Expect: a folder query opens before its whole result is read: a record the engine
// fails on far down the result stops the walk there with the engine's message, whether
// navigation or the reading between window events reaches it first, and the records
// before it stay.
void tst_QueryBatches::folderReadComesAsNavigationAsks()
{
    auto loc = demo(QStringLiteral("sqlite"));
    REQUIRE_LOCATION(*loc);
    const QString failingLate = QStringLiteral("SELECT \"BookingID\", CASE WHEN \"BookingID\" = 120 "
                                               "THEN abs(-9223372036854775807 - 1) ELSE 1 END AS X "
                                               "FROM \"bookings.DAT\" ORDER BY \"BookingID\"");
    for (const bool idle : {false, true}) {
        TDBISAMQuery q;
        setUp(q, *loc, failingLate, 0, 10);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("BookingID"))->asInteger(), 1);
        if (idle)
            QTest::qWait(50);
        QString message;
        qint64 lastSeen = 0;
        try {
            for (; !q.eof(); q.next())
                lastSeen = q.fieldByName(QStringLiteral("BookingID"))->asInteger();
        } catch (const EDatabaseError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(QLatin1String("integer overflow")), qPrintable(message));
        QVERIFY2(lastSeen >= 100 && lastSeen < 120, qPrintable(QString::number(lastSeen)));
        q.first();
        QCOMPARE(q.fieldByName(QStringLiteral("BookingID"))->asInteger(), 1);
        q.close();
    }
}

void tst_QueryBatches::countAtOpenMatchesTheWalk_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("sql");
    const QString from = QStringLiteral(" FROM \"bookings.DAT\" WHERE \"BookingID\" > :low");
    for (const char *backend : {"sqlite", "postgres"}) {
        QTest::addRow("%s: plain", backend) << backend << QStringLiteral("SELECT \"BookingID\"") + from;
        QTest::addRow("%s: semicolon", backend) << backend << QStringLiteral("SELECT \"BookingID\"") + from + QStringLiteral(" ; ");
        QTest::addRow("%s: closing comment", backend)
            << backend << QStringLiteral("SELECT \"BookingID\"") + from + QStringLiteral(" -- the late ones");
        QTest::addRow("%s: order and limit", backend)
            << backend << QStringLiteral("SELECT \"BookingID\"") + from + QStringLiteral(" ORDER BY \"Room\" DESC LIMIT 40");
        QTest::addRow("%s: with clause", backend)
            << backend << QStringLiteral("WITH b AS (SELECT \"BookingID\"") + from + QStringLiteral(") SELECT * FROM b");
        QTest::addRow("%s: grouped", backend)
            << backend << QStringLiteral("SELECT \"Room\", COUNT(*) AS N") + from + QStringLiteral(" GROUP BY \"Room\"");
    }
}

// Expect: the number of records a query tells right after it opens (a fill asks for it
// before the first page) is the number a walk then meets, however the text ends.
void tst_QueryBatches::countAtOpenMatchesTheWalk()
{
    QFETCH(QString, backend);
    QFETCH(QString, sql);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMQuery q;
    setUp(q, *loc, sql, 5, 4);
    q.paramByName(QStringLiteral("low")).setValue(30);
    q.open();
    const int told = q.recordCount();
    QVERIFY(told > 0);
    QCOMPARE(walkForward(q).size(), told);
}

// Expect: while a query's read is open another program writes the table it reads; the
// query goes on showing the records as they were when it ran, until it runs again.
void tst_QueryBatches::othersWriteWhileAReadIsOpen()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMQuery q;
    setUp(q, *loc, bookingsSql(), 5, 4);
    q.open();
    const Rows before = allBookings(*loc);

    TDBISAMTable bookings;
    bookings.setDatabaseName(loc->location());
    bookings.setTableName(QStringLiteral("bookings.DAT"));
    bookings.open();
    bookings.last();
    const qint64 lastId = bookings.fieldByName(QStringLiteral("BookingID"))->asInteger();
    bookings.edit();
    bookings.fieldByName(QStringLiteral("Notes"))->setValue(QStringLiteral("Changed meanwhile"));
    bookings.post();

    QCOMPARE(walkForward(q), before);
    q.refresh();
    q.last();
    QCOMPARE(q.fieldByName(QStringLiteral("BookingID"))->asInteger(), lastId);
    QCOMPARE(q.fieldByName(QStringLiteral("Notes"))->asString(), QStringLiteral("Changed meanwhile"));
}

// Expect: a table file in rollback-journal mode is not held by a half-read query: its
// result is read when it runs, and another program writes the table at once.
void tst_QueryBatches::rollbackJournalFileIsReadAtOnce()
{
    auto loc = demo(QStringLiteral("sqlite"));
    REQUIRE_LOCATION(*loc);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journal"));
        db.setDatabaseName(QDir(loc->location()).filePath(QStringLiteral("bookings.DAT")));
        QVERIFY(db.open());
        QSqlQuery mode(db);
        QVERIFY(mode.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) && mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("delete"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("journal"));
    TDBISAMQuery q;
    setUp(q, *loc, bookingsSql(), 0, 4);
    q.open();
    TDBISAMTable bookings;
    bookings.setDatabaseName(loc->location());
    bookings.setTableName(QStringLiteral("bookings.DAT"));
    bookings.open();
    bookings.edit();
    bookings.fieldByName(QStringLiteral("Notes"))->setValue(QStringLiteral("Written while the query is open"));
    bookings.post();
    QVERIFY(walkForward(q).size() > 100);
}

void tst_QueryBatches::checkingTheTextKeepsTheResultWhole_data()
{
    QTest::addColumn<int>("movesBefore");
    QTest::addRow("right after open") << 0;
    QTest::addRow("inside the first batch") << 3;
    QTest::addRow("after a few batches") << 35;
}

// Expect: checking the text of an open query (on its own connection) does not cut its
// result short.
void tst_QueryBatches::checkingTheTextKeepsTheResultWhole()
{
    QFETCH(int, movesBefore);
    auto loc = demo(QStringLiteral("sqlite"));
    REQUIRE_LOCATION(*loc);
    const Rows all = allBookings(*loc);
    TDBISAMQuery q;
    setUp(q, *loc, bookingsSql(), 0, 10);
    q.open();
    q.moveBy(movesBefore);
    q.prepare();
    QCOMPARE(walkForward(q), all);
    QCOMPARE(q.recordCount(), all.size());
}

// Expect: when running again fails, what the window still shows of the last run ends
// with the error, never quietly as if it were the whole result.
void tst_QueryBatches::failedRunAgainLeavesNoQuietlyStaleRecords()
{
    auto loc = demo(QStringLiteral("sqlite"));
    REQUIRE_LOCATION(*loc);
    TDBISAMQuery q;
    q.setDatabaseName(loc->location());
    q.setSqlText(QStringLiteral("SELECT \"BookingID\" FROM \"bookings.DAT\" WHERE \"BookingID\" > :low "
                                "AND abs(CASE WHEN :low = 999 THEN -9223372036854775807 - 1 ELSE 1 END) > 0 "
                                "ORDER BY \"BookingID\""));
    q.paramByName(QStringLiteral("low")).setValue(0);
    q.setBatchSize(10);
    q.open();
    const int before = q.recordCount();
    QVERIFY(before > 20);
    q.paramByName(QStringLiteral("low")).setValue(999);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.refresh());
    int walked = 0;
    QString message;
    try {
        for (q.first(); !q.eof(); q.next())
            ++walked;
    } catch (const EDatabaseError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains(QLatin1String("integer overflow")), qPrintable(QString::number(walked)));
    QVERIFY(walked < before);
}

// Expect: when the temporary file cannot be made, opening says why, the query stays
// closed, and it opens once there is room again (on a server the read's transaction
// has ended: the connection still works).
void tst_QueryBatches::noRoomForTheFileGivesAClearError()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMQuery q;
    setUp(q, *loc, bookingsSql(), 5, 0);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    QTemporaryDir dir;
    QFile notAFolder(QDir(dir.path()).filePath(QStringLiteral("file")));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // A folder that is a file (no file can be made in it, not even by root) and one
    // that does not exist.
    for (const QString &temp : {notAFolder.fileName(), QDir(dir.path()).filePath(QStringLiteral("missing"))}) {
        qputenv("TMPDIR", temp.toLocal8Bit());
        QString message;
        try {
            q.open();
        } catch (const EDatabaseError &e) {
            message = e.message();
        }
        QVERIFY2(message.startsWith(QLatin1String("Cannot keep the records of the query in a temporary file")),
                 qPrintable(temp + u": " + message));
        QVERIFY(!q.active());
    }
    if (oldTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
    // Writing works: no read-only transaction was left behind on the connection.
    TDBISAMTable people;
    people.setDatabaseName(loc->location());
    people.setTableName(QStringLiteral("People.DAT"));
    people.open();
    people.edit();
    people.fieldByName(QStringLiteral("LastName"))->setValue(QStringLiteral("Written"));
    people.post();
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) == QStringList{QStringLiteral("file")});
    q.open();
    QVERIFY(q.recordCount() > 100);
    q.last();
    QCOMPARE(q.recNo(), q.recordCount());
}

QTEST_GUILESS_MAIN(tst_QueryBatches)
#include "tst_querybatches.moc"
