/*
 * Checks which data folder and default-location flag TConfig takes from an ini file, and that
 * loading leaves the file alone. Each row of dataPath_data holds raw ini bytes, which dataPath
 * writes into a fresh temporary folder before loading and comparing. SetExeFolder comes before
 * LoadFromIni so that the load works against that folder.
 */
#include "app/config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>

// The program folder with "Orvex.Ini" written from a test row.
class tst_Config : public QObject
{
    Q_OBJECT

private:
    QString sep() const { return QString(QDir::separator()); }

private Q_SLOTS:
    void dataPath_data();
    void dataPath();
    void iniIsNeverWritten();
};

void tst_Config::dataPath_data()
{
    QTest::addColumn<QByteArray>("ini");         // empty: no file at all
    QTest::addColumn<QString>("expected");       // "<exe>" stands for the program folder
    QTest::addColumn<bool>("defaultLocation");

    QTest::newRow("no ini file: Data beside the program")
        << QByteArray() << "<exe>Data/" << true;
    QTest::newRow("own folder gets one separator")
        << QByteArray("[Options]\r\nDefaultDataLocation=0\r\nDataPath=/srv/tavora\r\n") << "/srv/tavora/" << false;
    // The folder falls back here but the flag stays false: the two results are checked separately,
    // and a fallback must not pass for the default location.
    QTest::newRow("no DataPath key: Data beside the program")
        << QByteArray("[Options]\r\nDefaultDataLocation=0\r\n") << "<exe>Data/" << false;
    QTest::newRow("default location ignores DataPath")
        << QByteArray("[Options]\r\nDefaultDataLocation=1\r\nDataPath=/srv/tavora\r\n") << "<exe>Data/" << true;
    QTest::newRow("trailing separator is not doubled")
        << QByteArray("[Options]\r\nDefaultDataLocation=0\r\nDataPath=/srv/tavora/\r\n") << "/srv/tavora/" << false;
    QTest::newRow("trailing backslash is kept as it is")
        << QByteArray("[Options]\r\nDefaultDataLocation=0\r\nDataPath=D:\\Data\\\r\n") << "D:\\Data\\" << false;
    QTest::newRow("empty DataPath means Data beside the program")
        << QByteArray("[Options]\r\nDefaultDataLocation=0\r\nDataPath=\r\n") << "<exe>Data/" << false;
    QTest::newRow("any non-zero number is true")
        << QByteArray("[Options]\r\nDefaultDataLocation=7\r\nDataPath=/x\r\n") << "<exe>Data/" << true;
    QTest::newRow("not a number gives the default (true)")
        << QByteArray("[Options]\r\nDefaultDataLocation=no\r\nDataPath=/x\r\n") << "<exe>Data/" << true;
    QTest::newRow("section and keys in odd case")
        << QByteArray("[oPTIONS]\r\ndefaultdatalocation=0\r\nDATAPATH=/srv/odd\r\n") << "/srv/odd/" << false;
    QTest::newRow("first of duplicate keys wins")
        << QByteArray("[Options]\r\nDefaultDataLocation=0\r\nDataPath=/first\r\nDataPath=/second\r\n") << "/first/" << false;
    QTest::newRow("server URL gets no separator")
        << QByteArray("[Options]\r\nDefaultDataLocation=0\r\nDataPath=postgresql://quillon@127.0.0.1:55432/tavora\r\n")
        << "postgresql://quillon@127.0.0.1:55432/tavora" << false;
    // The explicit length is needed because the data begins with a zero byte. Measured as a C
    // string it would be empty, and dataPath would then write no file at all.
    QTest::newRow("garbage file gives the defaults")
        << QByteArray("\x00\xff\xfe[[[=\n=\r\x01", 12) << "<exe>Data/" << true;
}

// Expect: the data folder resolves as the start-up rules say, whatever the ini holds.
void tst_Config::dataPath()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    QFETCH(bool, defaultLocation);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SetExeFolder(dir.path());
    if (!ini.isEmpty()) {
        // f lives only in this block, so its destructor flushes and closes the file before
        // LoadFromIni runs.
        QFile f(dir.filePath(QStringLiteral("Orvex.Ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    TConfig config;
    config.LoadFromIni();
    // Filled in at run time because the temporary folder's name differs on each run. ExeFolder()
    // already ends in a separator, so "<exe>Data/" has none between.
    expected.replace(QLatin1String("<exe>"), ExeFolder());
    QCOMPARE(config.DataPath, expected);
    QCOMPARE(config.DefaultDataLocation, defaultLocation);
    QCOMPARE(ExeFolder(), dir.path() + sep());
}

// Expect: reading the configuration leaves the file byte for byte as it was.
void tst_Config::iniIsNeverWritten()
{
    QTemporaryDir dir;
    SetExeFolder(dir.path());
    // The comment line, lower-case section and loose spaces are details that a parse and rewrite
    // could easily change.
    const QByteArray content("; comment\r\n[options]\r\nDefaultDataLocation = 0 \r\n");
    const QString path = dir.filePath(QStringLiteral("Orvex.Ini"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Taken after the block above has closed the file, so the test's own write cannot move the
    // time later.
    const QDateTime before = QFileInfo(path).lastModified();
    TConfig config;
    config.LoadFromIni();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
    // Catches a rewrite with identical bytes, which the content comparison would miss.
    QCOMPARE(QFileInfo(path).lastModified(), before);
    QCOMPARE(config.DataPath, ExeFolder() + QStringLiteral("Data/"));
}

QTEST_GUILESS_MAIN(tst_Config)
#include "tst_config.moc"
