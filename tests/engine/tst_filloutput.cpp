#include "tst_fill_fixture.h"

#include "engine/fill/overlappedoutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// A fill with its PDF written beside it: what reaches the file when the PDF, the fill or
// its records fail.
class tst_FillOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expect: an overlapped fill into a folder that does not exist still fills, and reports
    // the PDF's failure with the folder in its message.
    void overlappedOutputReportsAFailedPdf()
    {
        ReportFixture f;
        f.longList();
        PageModel pages;
        FillRun run(f.report);
        bool ok = true;
        QString error;
        QCOMPARE(OverlappedOutput::fillToPdf(run, pages, QStringLiteral("/no/such/folder/out.pdf"), &ok, &error),
                 FillRun::Outcome::Finished);
        QVERIFY(!ok);
        QVERIFY2(error.contains(QLatin1String("does not exist")), qPrintable(error));
        QVERIFY(pages.pageCount() > 10);
    }

    // Expect: a fill that raises after pages went out passes its error on, and the PDF of an
    // earlier run under the same name stays as it was (no half-written file replaces it).
    void overlappedOutputKeepsAnEarlierFileWhenTheFillRaises()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bookings.pdf"));
        {
            ReportFixture f;
            f.longList();
            PageModel pages;
            FillRun run(f.report);
            bool ok = false;
            QString error;
            OverlappedOutput::fillToPdf(run, pages, file, &ok, &error);
            QVERIFY2(ok, qPrintable(error));
        }
        const QByteArray earlier = readAll(file);
        QVERIFY(earlier.startsWith("%PDF"));

        ReportFixture f;
        f.longList();
        f.band(QR::rbSummary, 20)->BeforePrint.setHandler([](TQRCustomBand *, bool &) {
            throw std::runtime_error("summary failed");
        });
        PageModel pages;
        FillRun run(f.report);
        bool ok = true;
        QString error;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, OverlappedOutput::fillToPdf(run, pages, file, &ok, &error));
        QVERIFY(pages.finished());
        QVERIFY(pages.pageCount() > 10);
        QCOMPARE(readAll(file), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bookings.pdf")});
    }

    // Expect: records that break off (a dataset failing while moving, here an event that
    // raises on the 31st record) leave the pages printed so far and say why in
    // interruption(); the overlapped output then writes the file only when asked to keep
    // interrupted runs. A run without trouble, or one the user stopped, has no interruption.
    void brokenOffRecordsAreReported_data()
    {
        QTest::addColumn<int>("failAt");   // 0: never
        QTest::addColumn<int>("cancelAfterPages");
        QTest::addColumn<bool>("keepInterrupted");
        QTest::addColumn<bool>("interrupted");
        QTest::newRow("whole run") << 0 << 0 << false << false;
        QTest::newRow("broken off, file dropped") << 31 << 0 << false << true;
        QTest::newRow("broken off, file kept") << 31 << 0 << true << true;
        QTest::newRow("stopped by the user") << 0 << 3 << false << false;
    }
    void brokenOffRecordsAreReported()
    {
        QFETCH(int, failAt);
        QFETCH(int, cancelAfterPages);
        QFETCH(bool, keepInterrupted);
        QFETCH(bool, interrupted);
        ReportFixture f;
        f.listBreakingOff(400, failAt, "Bookings: the table is locked by another user");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        PageModel pages;
        FillRun run(f.report);
        run.setProgressHandler([&](const FillProgress &p) { return cancelAfterPages == 0 || p.pages < cancelAfterPages; });
        bool ok = false;
        QString error;
        const FillRun::Outcome outcome = OverlappedOutput::fillToPdf(run, pages, file, &ok, &error, QString(), keepInterrupted);
        QCOMPARE(outcome, cancelAfterPages ? FillRun::Outcome::Cancelled : FillRun::Outcome::Finished);
        QCOMPARE(run.interruption(), interrupted ? QStringLiteral("Bookings: the table is locked by another user") : QString());
        QVERIFY(pages.pageCount() >= 1);
        QCOMPARE(QFileInfo::exists(file), !interrupted || keepInterrupted);
        QCOMPARE(ok, !interrupted || keepInterrupted);
    }
};

QTEST_MAIN(tst_FillOutput)
#include "tst_filloutput.moc"
