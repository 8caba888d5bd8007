/*
 * Runs PageBatches::write over pages 2 to 8 with three recording callbacks: one readies a page and
 * names its file, one writes it, one hears the progress. Each table row sets the thread count and
 * where to fail or cancel, then gives the exact trace expected.
 */
#include "export/pagebatches.h"

#include <QMutex>
#include <QTest>

// Pages written a batch at a time on several threads: every page once, progress in page
// order, the first failing page's reason, a cancel between batches.
class tst_PageBatches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writes_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("failingPage");   // 0: none
        QTest::addColumn<int>("cancelAfter");   // progress answers no after this many pages; 0: never
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("placed");    // pages readied, in order
        QTest::addColumn<int>("progressSeen");  // progress calls
        QTest::addColumn<QString>("error");
        QTest::newRow("one thread, all pages") << 1 << 0 << 0 << true << "2 3 4 5 6 7 8" << 7 << "";
        // Three threads make the batches 2 3 4, 5 6 7 and 8.
        QTest::newRow("batches of three, the last one short") << 3 << 0 << 0 << true << "2 3 4 5 6 7 8" << 7 << "";
        QTest::newRow("more threads than pages") << 16 << 0 << 0 << true << "2 3 4 5 6 7 8" << 7 << "";
        // The second batch, 5 6 7, is readied whole before page 6 fails. Progress is told for 2 3
        // 4 and then 5, four calls, and 8 is never readied.
        QTest::newRow("a page fails: pages before it told, no batch after, its reason kept")
            << 3 << 6 << 0 << false << "2 3 4 5 6 7" << 4 << "page 6 failed";
        // The answer is no at the second page, when 2 3 4 are already readied; page 4 is not told.
        QTest::newRow("cancelled: no batch after the one told") << 3 << 0 << 2 << false << "2 3 4" << 2 << "";
    }
    void writes()
    {
        QFETCH(int, threads);
        QFETCH(int, failingPage);
        QFETCH(int, cancelAfter);
        QFETCH(bool, result);
        QFETCH(QString, placed);
        QFETCH(int, progressSeen);
        QFETCH(QString, error);
        QStringList order;
        QMutex lock;
        QList<int> written;
        int told = 0;
        QList<int> toldDone;
        // Appends to `order` without the lock, so it relies on pages being readied one at a time;
        // only `write` guards its list.
        const auto place = [&](int page, QString *) {
            order << QString::number(page);
            return QStringLiteral("file-%1").arg(page);
        };
        const auto write = [&](int page, const QString &path, QString *why) {
            // Fails the run if a page is handed a path that was readied for another.
            if (path != QStringLiteral("file-%1").arg(page))
                return false;
            if (page == failingPage) {
                *why = QStringLiteral("page %1 failed").arg(page);
                return false;
            }
            QMutexLocker locker(&lock);
            written << page;
            return true;
        };
        const auto progress = [&](int done, int total) {
            ++told;
            toldDone << done;
            // A wrong total also answers no, which makes the run fail where success is expected.
            return total == 7 && (cancelAfter == 0 || done < cancelAfter);
        };
        // Starts non-empty so that a cancelled run must clear it: the expected reason there is
        // empty.
        QString reason = QStringLiteral("unset");
        QCOMPARE(PageBatches::write(2, 8, place, write, progress, &reason, threads), result);
        QCOMPARE(order.join(QLatin1Char(' ')), placed);
        QCOMPARE(told, progressSeen);
        for (int i = 0; i < toldDone.size(); ++i)
            QCOMPARE(toldDone[i], i + 1);
        QCOMPARE(result ? QString() : reason, error);
        if (result) {
            // Threads finish in no fixed order, so only the set of pages can be compared; a page
            // written twice would still show.
            std::sort(written.begin(), written.end());
            QCOMPARE(written, QList<int>({2, 3, 4, 5, 6, 7, 8}));
        }
    }

    // Expect: big pictures run fewer at once, never none.
    void threadsFollowThePictureSize()
    {
        QCOMPARE(PageBatches::threadsFor(qint64(1) << 40), 1);
        QVERIFY(PageBatches::threadsFor(35 * 1024 * 1024) <= 3);
        QVERIFY(PageBatches::threadsFor(1024) >= 1);
    }
};

QTEST_MAIN(tst_PageBatches)
#include "tst_pagebatches.moc"
