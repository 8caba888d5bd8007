#include "designer/mainwindow/recoveryschedule.h"

#include <QTest>

// When recovery copies fall due: after a pause in the changes, and within the longest
// wait while changes go on without one. Times are milliseconds on the caller's clock.
class tst_RecoverySchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void due_data()
    {
        QTest::addColumn<QList<qint64>>("changes");   // times of the changes, in order
        QTest::addColumn<qint64>("dueIn");            // after the last one
        const qint64 quiet = RecoverySchedule::kQuietMs;
        const qint64 longest = RecoverySchedule::kLongestMs;
        QTest::newRow("one change waits for the pause") << QList<qint64>{1000} << quiet;
        QTest::newRow("each key restarts the pause") << QList<qint64>{0, 500, 900} << quiet;
        QTest::newRow("a minute of keys: due at the minute")
            << QList<qint64>{0, 30000, longest - 500} << qint64(500);
        QTest::newRow("past the minute: due at once") << QList<qint64>{0, longest + 10} << qint64(0);
    }
    // Expect: the copy is due a pause after the last change, never later than the longest
    // wait after the first change not yet copied.
    void due()
    {
        QFETCH(QList<qint64>, changes);
        QFETCH(qint64, dueIn);
        RecoverySchedule schedule;
        qint64 last = -1;
        for (qint64 at : changes)
            last = schedule.changed(at);
        QCOMPARE(last, dueIn);
    }

    // Expect: after a copy the next change waits a whole pause again, however long the
    // report was edited before.
    void copyStartsAfresh()
    {
        RecoverySchedule schedule;
        schedule.changed(0);
        schedule.changed(RecoverySchedule::kLongestMs);
        schedule.copied();
        QVERIFY(!schedule.waiting());
        QCOMPARE(schedule.changed(RecoverySchedule::kLongestMs + 100), RecoverySchedule::kQuietMs);
        QVERIFY(schedule.waiting());
    }
};

QTEST_APPLESS_MAIN(tst_RecoverySchedule)
#include "tst_recoveryschedule.moc"
