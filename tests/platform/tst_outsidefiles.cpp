#include "platform/boundedfile.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Files named from outside (a report's READINI, an ini setting) that are no ordinary
// files: each is refused at once with its reason, nothing waits or grows, and an ini file
// that was not read is never written.
class tst_OutsideFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hostileFiles_data();
    void hostileFiles();
    void limitIsExact();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void tst_OutsideFiles::initTestCase()
{
    QVERIFY(::mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600) == 0);
    QVERIFY(QFile::link(path("fifo.ini"), path("link-to-fifo.ini")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("link-to-zero.ini")));
    // Sparse: larger than an ini file may be, without taking the room.
    QFile large(path("large.ini"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    large.write("[Options]\r\nTitle=x\r\n");
    QVERIFY(large.resize(IniFile::kMaxFileBytes + 1));
    large.close();
    QFile small(path("small.ini"));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write("[Options]\r\nTitle=Rooms\r\n");
    small.close();
    QVERIFY(QDir(m_dir.path()).mkdir("folder.ini"));
}

void tst_OutsideFiles::hostileFiles_data()
{
    QTest::addColumn<QString>("file");          // under the test folder, or absolute
    QTest::addColumn<int>("status");            // BoundedFile::Status
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("title");         // what the ini file gives for Options/Title
    using S = BoundedFile::Status;
    QTest::newRow("FIFO no writer opens") << "fifo.ini" << int(S::NotRegular) << "it is not a regular file" << "<default>";
    QTest::newRow("link to a FIFO") << "link-to-fifo.ini" << int(S::NotRegular) << "it is not a regular file" << "<default>";
    QTest::newRow("endless device") << "/dev/zero" << int(S::NotRegular) << "it is not a regular file" << "<default>";
    QTest::newRow("link to an endless device") << "link-to-zero.ini" << int(S::NotRegular) << "it is not a regular file"
                                               << "<default>";
    QTest::newRow("folder") << "folder.ini" << int(S::NotRegular) << "it is not a regular file" << "<default>";
    QTest::newRow("larger than an ini file may be") << "large.ini" << int(S::TooLarge) << "it is larger than 16 MB"
                                                    << "<default>";
    QTest::newRow("missing file") << "missing.ini" << int(S::Missing) << "it does not exist" << "<default>";
    QTest::newRow("ordinary file") << "small.ini" << int(S::Read) << "" << "Rooms";
}

void tst_OutsideFiles::hostileFiles()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, problem);
    QFETCH(QString, title);
    const QString name = file.startsWith(u'/') ? file : path(file);
    const BoundedFile::Result r = BoundedFile::read(name, IniFile::kMaxFileBytes);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.problem, problem);
    QVERIFY(r.bytes.size() <= IniFile::kMaxFileBytes);

    IniFile ini(name);
    QCOMPARE(ini.readString("Options", "Title", "<default>"), title);
    const bool unread = status != int(BoundedFile::Status::Read) && status != int(BoundedFile::Status::Missing);
    QCOMPARE(ini.errorString().isEmpty(), !unread);
    if (unread)
        QVERIFY2(ini.errorString().contains(problem), qPrintable(ini.errorString()));
    if (unread) {
        // Never written: the FIFO stays a FIFO, the large file keeps its size.
        const QFileInfo before(name);
        QVERIFY(!ini.writeString("Options", "Title", "changed"));
        QCOMPARE(QFileInfo(name).size(), before.size());
        QCOMPARE(QFileInfo(name).isFile(), before.isFile());
    }
}

// Expect: a file of exactly the limit is read whole; one byte more is too large, and the
// caller gets the part that fits.
void tst_OutsideFiles::limitIsExact()
{
    QFile f(path("exact.bin"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    f.close();
    const BoundedFile::Result exact = BoundedFile::read(path("exact.bin"), 100);
    QCOMPARE(exact.status, BoundedFile::Status::Read);
    QCOMPARE(exact.bytes, QByteArray(100, 'x'));
    const BoundedFile::Result over = BoundedFile::read(path("exact.bin"), 99);
    QCOMPARE(over.status, BoundedFile::Status::TooLarge);
    QCOMPARE(over.bytes, QByteArray(99, 'x'));
    QCOMPARE(over.problem, QStringLiteral("it is larger than 99 bytes"));
}

QTEST_MAIN(tst_OutsideFiles)
#include "tst_outsidefiles.moc"
