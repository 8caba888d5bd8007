#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// quillon-cli render on one core and on all of them: the PDF (written beside the fill) and
// the pictures of the pages (written a batch at a time on every core) are the same bytes,
// with the creation time fixed.
class tst_RenderBytes : public QObject
{
    Q_OBJECT

private:
    // Runs the command line tool, on processor 0 alone when `oneCore`.
    static int cli(const QStringList &args, bool oneCore, QString *errorText = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
        env.remove(QStringLiteral("QUILLON_PDF_WRITER"));
        p.setProcessEnvironment(env);
        if (oneCore)
            p.start(QStringLiteral("taskset"), QStringList{QStringLiteral("-c"), QStringLiteral("0"), QStringLiteral(QUILLON_CLI)} + args);
        else
            p.start(QStringLiteral(QUILLON_CLI), args);
        if (!p.waitForFinished(120000))
            return -1;
        if (errorText)
            *errorText = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    // The bytes of every file in `folder`, by name.
    static QStringList digests(const QString &folder)
    {
        QStringList out;
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                out << name + QLatin1Char(' ')
                           + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
        return out;
    }

private Q_SLOTS:
    void sameBytesOnOneCoreAndOnAll_data()
    {
        QTest::addColumn<QStringList>("output");   // arguments after FILE --data FOLDER; OUT stands for the folder
        QTest::newRow("PDF beside the fill") << QStringList{"--pdf", "OUT/report.pdf"};
        QTest::newRow("pictures of the pages") << QStringList{"--format", "png", "--dpi", "60", "--out", "OUT/page.png"};
        QTest::newRow("PDF export") << QStringList{"--format", "pdf", "--out", "OUT/export.pdf"};
    }
    // Expect: the files of a run on one core are byte for byte those of a run on all cores.
    void sameBytesOnOneCoreAndOnAll()
    {
        QFETCH(QStringList, output);
        if (QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty())
            QSKIP("taskset is not installed");
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data")), report = dir.filePath(QStringLiteral("elements.QR2"));
        QString error;
        QCOMPARE(cli({QStringLiteral("demo-data"), data}, false, &error), 0);
        QCOMPARE(cli({QStringLiteral("save-demo"), report}, false, &error), 0);
        QStringList runs;
        for (const bool oneCore : {true, false}) {
            const QString out = dir.filePath(oneCore ? QStringLiteral("one") : QStringLiteral("all"));
            QVERIFY(QDir().mkpath(out));
            QStringList args = {QStringLiteral("render"), report, QStringLiteral("--data"), data};
            for (const QString &a : output)
                args << QString(a).replace(QLatin1String("OUT"), out);
            QVERIFY2(cli(args, oneCore, &error) == 0, qPrintable(error));
            const QStringList files = digests(out);
            QVERIFY(!files.isEmpty());
            runs << files.join(QLatin1Char('\n'));
        }
        QCOMPARE(runs[0], runs[1]);
    }
};

QTEST_MAIN(tst_RenderBytes)
#include "tst_renderbytes.moc"
