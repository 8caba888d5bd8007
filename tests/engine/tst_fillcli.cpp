#include <poppler-qt6.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// quillon-cli render-demo: a PDF of the bookings list, PNGs on request, clear failures.
class tst_FillCli : public QObject
{
    Q_OBJECT

private:
    static int cli(const QStringList &args, QString *errorText = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(QUILLON_CLI), args);
        if (!p.waitForFinished(120000))
            return -1;
        if (errorText)
            *errorText = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

private Q_SLOTS:
    // Expect: without --data the demo database is made on the fly; the PDF starts with the
    // title and column titles and ends with the page number; PNGs come one per page.
    void rendersTheDemo()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("demo.pdf"));
        QCOMPARE(cli({QStringLiteral("render-demo"), QStringLiteral("--pdf"), pdf, QStringLiteral("--png-prefix"),
                      dir.filePath(QStringLiteral("p"))}), 0);
        auto doc = Poppler::Document::load(pdf);
        QVERIFY(doc);
        QVERIFY(doc->numPages() > 10);
        const QString first = doc->page(0)->text(QRectF());
        QVERIFY(first.contains(QLatin1String("Bookings by room")));
        QVERIFY(first.contains(QLatin1String("Persons")));
        QVERIFY(first.contains(QLatin1String("Page 1")));
        const QString last = doc->page(doc->numPages() - 1)->text(QRectF());
        QVERIFY(last.contains(QLatin1String("All bookings: ")));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("p%1.png").arg(doc->numPages()))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("p%1.png").arg(doc->numPages() + 1))));
    }

    void failsClearly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no --pdf") << QStringList{} << 2 << "usage:";
        QTest::newRow("option without value") << QStringList{"--pdf"} << 2 << "usage:";
        QTest::newRow("unknown option") << QStringList{"--pdf", "x.pdf", "--zoom", "2"} << 2 << "usage:";
        QTest::newRow("missing data folder") << QStringList{"--pdf", "x.pdf", "--data", "/no/such/folder"} << 1
                                             << "does not exist";
        QTest::newRow("folder without the table") << QStringList{"--pdf", "x.pdf", "--data", "@empty"} << 1
                                                  << "no bookings table";
    }
    // Expect: wrong usage and wrong folders end with a message and a non-zero code, no PDF.
    void failsClearly()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        for (QString &a : args) {
            if (a == QLatin1String("@empty"))
                a = dir.path();
            else if (a == QLatin1String("x.pdf"))
                a = dir.filePath(a);
        }
        QString error;
        QCOMPARE(cli(QStringList{QStringLiteral("render-demo")} + args, &error), exitCode);
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
    }
};

QTEST_MAIN(tst_FillCli)
#include "tst_fillcli.moc"
