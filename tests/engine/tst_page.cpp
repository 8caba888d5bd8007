#include "engine/page/pagedump.h"
#include "engine/page/pagemodel.h"

#include "goldenfile.h"

#include <QImage>
#include <QTest>

#include <atomic>
#include <thread>

// The page model: its text dump, its compact encoding, its bounded memory and its sharing
// between the thread that fills it and one that reads it.
class tst_Page : public QObject
{
    Q_OBJECT

private:
    static PrintedPage samplePage()
    {
        PrintedPage p;
        p.size = QSizeF(595.28, 841.89);
        FontSpec bold;
        bold.bold = true;
        bold.pointSize = 12;
        p.items << DrawItem::makeText(QRectF(56.7, 42.5, 200, 14), QStringLiteral("Bookings \"A1\"\nsecond line"),
                                      bold, 0xff000080, TextAlign::Center);
        DrawItem back = DrawItem::makeText(QRectF(10, 10, 50, 12), QStringLiteral("x"), FontSpec(), 0xff000000,
                                           TextAlign::Right, false);
        back.brush = {0xffffff00, Qt::SolidPattern};
        p.items << back;
        DrawItem rotated = DrawItem::makeText(QRectF(0, 0, 20, 80), QStringLiteral("up"), FontSpec(), 0xff000000);
        rotated.angle = 900;
        rotated.origin = QPointF(2, 78);
        p.items << rotated;
        p.items << DrawItem::makeLine(QLineF(0, 100, 595.28, 100), PenSpec{0xff000000, 1.5, Qt::DashLine});
        p.items << DrawItem::makeRectangle(QRectF(1, 2, 3, 4), PenSpec(), BrushSpec{0xffff0000, Qt::SolidPattern});
        p.items << DrawItem::makeEllipse(QRectF(-0.001, 2, 3, 4), PenSpec{0, 0, Qt::NoPen}, BrushSpec());
        QImage img(4, 2, QImage::Format_RGB32);
        img.fill(Qt::blue);
        DrawItem image = DrawItem::makeImage(QRectF(5, 5, 40, 20), img);
        image.clip = true;
        image.clipRect = QRectF(5, 5, 30, 20);
        p.items << image;
        p.items << DrawItem::makeRichText(QRectF(0, 200, 300, 50), QStringLiteral("<p><b>Rich</b> text</p>"));
        p.items << DrawItem::makeFrame(QRectF(0, 0, 100, 20), FrameTop | FrameRight, PenSpec{0x80ff0000, 0.75, Qt::DotLine});
        return p;
    }

private Q_SLOTS:
    // Expect: every kind of item dumps to one stable, readable line.
    void dumpShowsEveryKind()
    {
        COMPARE_WITH_GOLDEN(dumpPage(samplePage(), 1), QStringLiteral("page_items"));
    }

    // Expect: encoding and decoding a page changes nothing the dump can see.
    void encodingRoundTrips()
    {
        const PrintedPage original = samplePage();
        PrintedPage decoded;
        QVERIFY(PageModel::decode(PageModel::encode(original), decoded));
        QCOMPARE(dumpPage(decoded, 1), dumpPage(original, 1));
        QCOMPARE(decoded.items.at(6).image, original.items.at(6).image);
    }

    void corruptEncodingIsRefused_data()
    {
        QTest::addColumn<int>("keep");   // bytes kept of the encoded page; -1: flip the version
        QTest::newRow("empty") << 0;
        QTest::newRow("header only") << 5;
        QTest::newRow("cut in the middle") << 120;
        QTest::newRow("wrong version") << -1;
    }
    // Expect: a damaged encoding decodes to false, never crashes or reads past the end.
    void corruptEncodingIsRefused()
    {
        QFETCH(int, keep);
        QByteArray data = PageModel::encode(samplePage());
        if (keep < 0)
            data[0] = char(99);
        else
            data.truncate(keep);
        PrintedPage p;
        QVERIFY(!PageModel::decode(data, p));
    }

    // Expect: past the memory budget older pages move to the spill file; every page still
    // reads back as it was appended, in any order.
    void pagesSpillBeyondTheBudget()
    {
        const qint64 budget = 8 * 1024;
        PageModel model(budget);
        for (int i = 0; i < 300; ++i) {
            PrintedPage p;
            p.size = QSizeF(100 + i, 200);
            for (int k = 0; k < 5; ++k)
                p.items << DrawItem::makeText(QRectF(k, i, 50, 10), QStringLiteral("page %1 item %2").arg(i).arg(k),
                                              FontSpec(), 0xff000000);
            model.appendPage(p);
        }
        QCOMPARE(model.pageCount(), 300);
        QVERIFY(model.bytesSpilled() > 0);
        QVERIFY2(model.bytesInMemory() <= budget + 2048, qPrintable(QString::number(model.bytesInMemory())));
        for (int i : {299, 0, 150, 151, 0, 42}) {
            const PrintedPage p = model.page(i);
            QCOMPARE(p.size, QSizeF(100 + i, 200));
            QCOMPARE(p.items.size(), 5);
            QCOMPARE(p.items.at(4).text, QStringLiteral("page %1 item 4").arg(i));
            QCOMPARE(model.pageSize(i), QSizeF(100 + i, 200));
        }
    }

    void pageOutOfRangeIsEmpty_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("one past the end") << 1;
    }
    // Expect: asking for a page that does not exist gives an empty page, not a crash.
    void pageOutOfRangeIsEmpty()
    {
        QFETCH(int, index);
        PageModel model;
        model.appendPage(samplePage());
        QVERIFY(model.page(index).items.isEmpty());
        QVERIFY(model.pageSize(index).isEmpty());
    }

    // Expect: the dump of a model numbers its pages from 1 in order.
    void modelDumpNumbersPages()
    {
        PageModel model;
        PrintedPage a;
        a.size = QSizeF(10, 20);
        model.appendPage(a);
        model.appendPage(a);
        QCOMPARE(model.dumpAsText(), QStringLiteral("page 1 10.00 x 20.00\npage 2 10.00 x 20.00\n"));
    }

    void readerFollowsTheAppendingThread_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("readAhead");
        QTest::addColumn<bool>("keepReadPages");
        const qint64 ample = PageModel::kDefaultMemoryBudget;
        QTest::newRow("no pages") << 0 << ample << 0 << true;
        QTest::newRow("pages in memory") << 40 << ample << 0 << true;
        QTest::newRow("pages spilling while read") << 400 << qint64(4 * 1024) << 0 << true;
        QTest::newRow("read ahead bounded, in memory") << 200 << ample << 3 << true;
        QTest::newRow("read ahead bounded, read pages spilled") << 400 << qint64(4 * 1024) << 1 << true;
        QTest::newRow("read ahead bounded, no memory") << 100 << qint64(0) << 8 << true;
        QTest::newRow("handed over only") << 300 << ample << 4 << false;
        QTest::newRow("handed over only, no memory") << 100 << qint64(0) << 2 << false;
    }
    // Expect: a reader on another thread gets every page, in order and whole, while they are
    // appended (and spilled); with a bounded read-ahead the appending side is never more
    // than that many pages ahead of it (one more while the reader is inside page()), and
    // every page reads back the same afterwards (or, handed over only, reads back empty
    // with its size); once the model is finished, waiting for a page past the end returns
    // instead of blocking.
    void readerFollowsTheAppendingThread()
    {
        QFETCH(int, pages);
        QFETCH(qint64, budget);
        QFETCH(int, readAhead);
        QFETCH(bool, keepReadPages);
        PageModel model(budget);
        model.setReadAhead(readAhead);
        model.setKeepReadPages(keepReadPages);
        QStringList read;
        std::atomic<int> taken{0};
        std::thread reader([&] {
            for (int i = 0; model.waitForPage(i); ++i) {
                const PrintedPage p = model.page(i);
                ++taken;
                read << (p.items.isEmpty() ? QString() : p.items.first().text) + QLatin1Char('/')
                        + QString::number(p.size.width());
            }
        });
        QStringList written;
        int furthestAhead = 0;
        for (int i = 0; i < pages; ++i) {
            PrintedPage p;
            p.size = QSizeF(100 + i, 200);
            for (int k = 0; k < 4; ++k)
                p.items << DrawItem::makeText(QRectF(k, i, 50, 10), QStringLiteral("page %1").arg(i), FontSpec(), 0xff000000);
            model.appendPage(p);
            furthestAhead = qMax(furthestAhead, i + 1 - taken);
            written << QStringLiteral("page %1/%2").arg(i).arg(100 + i);
        }
        model.finish();
        reader.join();
        QCOMPARE(read, written);
        if (readAhead > 0)
            QVERIFY2(furthestAhead <= readAhead + 1, qPrintable(QString::number(furthestAhead)));
        QStringList again;
        for (int i = 0; i < pages; ++i)
            again << model.page(i).items.value(3).text + QLatin1Char('/') + QString::number(model.pageSize(i).width());
        QStringList dropped;
        for (int i = 0; i < pages; ++i)
            dropped << QStringLiteral("/%1").arg(100 + i);
        // The last page read stays at hand.
        if (!keepReadPages && pages > 0)
            dropped.last() = written.last();
        QCOMPARE(again, keepReadPages ? written : dropped);
        QVERIFY(!model.waitForPage(pages));
        QVERIFY(!model.waitForPage(-1));
    }

    // Expect: a reader that stops reading does not hold the appending side for ever: it
    // goes on after a pause, and every page is kept.
    void readerThatStopsIsNotWaitedFor()
    {
        PageModel model;
        model.setReadAhead(2);
        model.appendPage(samplePage());
        QVERIFY(!model.page(0).items.isEmpty());
        for (int i = 0; i < 8; ++i)
            model.appendPage(samplePage());
        model.finish();
        QCOMPARE(model.pageCount(), 9);
        QCOMPARE(model.page(8).items.size(), samplePage().items.size());
    }

    // Expect: clearing a finished model starts it over unfinished and forgets its pages,
    // also the one last read.
    void clearStartsOver()
    {
        PageModel model;
        model.appendPage(samplePage());
        QVERIFY(!model.page(0).items.isEmpty());
        model.finish();
        QVERIFY(model.finished());
        model.clear();
        QVERIFY(!model.finished());
        QCOMPARE(model.pageCount(), 0);
        QVERIFY(model.page(0).items.isEmpty());
        PrintedPage other;
        other.size = QSizeF(10, 10);
        model.appendPage(other);
        QCOMPARE(model.page(0).size, QSizeF(10, 10));
        QVERIFY(model.page(0).items.isEmpty());
    }
};

QTEST_MAIN(tst_Page)
#include "tst_page.moc"
