/*
 * Builds ordinary and hostile zip archives, extracts them with ExtractArchive and checks the
 * count, the reported problems and the files on disk. Each test works in its own Sandbox, a
 * temporary folder with a destination and a neighbouring folder that must stay untouched. The
 * hostile archives come from a table of functions, and one test runs them by index, comparing a
 * listing of the surroundings taken before and after. The full-disk test extracts in a child
 * process, so that the limit on file size does not reach the test program itself.
 */
#include "setupfixture.h"
#include "testarchive.h"

#include "installer/zipextractor.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// A file that cannot be opened gives "<missing>" and not an empty array, so an absent file does
// not pass for an empty one in a comparison.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Makes the parent folders as needed and replaces an existing file. A time of 0 leaves the file
// with the time of writing.
bool writeFile(const QString &path, const QByteArray &data, time_t mtime = 0)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // The flush has to come before the time is set: data still in the buffer would be written on
    // closing and change the time again.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size() || !f.flush())
        return false;
    return !mtime || f.setFileTime(QDateTime::fromSecsSinceEpoch(mtime), QFileDevice::FileModificationTime);
}

// A destination with one file installed before, beside a folder that stands for the
// rest of the disk. Everything under the sandbox is listed, links not followed, so that
// anything written outside the destination shows.
struct Sandbox {
    // Deleted with everything in it when the sandbox goes. The paths below are built from it and
    // from each other in the order of declaration, so that order has to stay.
    QTemporaryDir tmp;
    QString root = tmp.path();
    QString dest = root + QStringLiteral("/dest");
    QString outside = root + QStringLiteral("/outside");
    QString archive = root + QStringLiteral("/archive.zip");

    // keep.txt shows whether an extraction harms what was there before, and target.txt gives a
    // hostile link something to point at.
    Sandbox()
    {
        QDir().mkpath(dest);
        QDir().mkpath(outside);
        writeFile(dest + QStringLiteral("/keep.txt"), "installed before");
        writeFile(outside + QStringLiteral("/target.txt"), "outside");
    }

    // Gives one "path:content" line for each entry, so changed content shows as well as a new
    // name. A folder cannot be read as a file and is listed with "<missing>", the same each time.
    QStringList outsideListing() const
    {
        QStringList list;
        // Hidden and System bring in dot files, pipes and broken links, which would otherwise be
        // left out of the listing.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(root).relativeFilePath(path);
            // The slash in "dest/" matters: a neighbour with a name such as "dest2" is still
            // listed.
            if (!relative.startsWith(QLatin1String("dest/")) && relative != QLatin1String("dest")
                && relative != QLatin1String("archive.zip"))
                list << relative + u':' + QString::fromUtf8(QFileInfo(path).isSymLink() ? "link" : readFile(path));
        }
        // The iterator promises no order, so the list is sorted to make two listings comparable.
        list.sort();
        return list;
    }

    QStringList destinationFiles() const { return SetupFixture::filesBelow(dest); }
};

const QByteArray kGood = "fine";

// One row of the table. A make function that returns false could not prepare its archive, and the
// row then fails before anything is extracted.
struct HostileCase {
    const char *name;
    // Makes the archive (and whatever the destination held before); may tighten limits.
    std::function<bool(Sandbox &, ExtractLimits &)> make;
    int count;                 // files that must be extracted
    const char *problem;       // a piece of the first problem reported
    QStringList destination;   // every file the destination holds afterwards
};

// Puts a harmless file in front of the hostile entries. If it arrives, only single entries were
// refused; if it does not, the archive was refused as a whole.
QList<TestEntry> withGood(QList<TestEntry> entries)
{
    entries.prepend(TestEntry::file(QStringLiteral("good.txt"), kGood));
    return entries;
}

// These are the two usual ends: the good file beside the old one when an entry is refused, or the
// old one alone when the archive is.
const QStringList kKeepAndGood = {QStringLiteral("good.txt"), QStringLiteral("keep.txt")};
const QStringList kKeepOnly = {QStringLiteral("keep.txt")};

// The list is built on the first call and lives until the program ends, so the references and row
// names taken from it stay valid.
const QList<HostileCase> &hostileCases()
{
    static const QList<HostileCase> cases = {
        {"absolute path",
         [](Sandbox &s, ExtractLimits &) {
             return WriteTestArchive(s.archive, withGood({TestEntry::file(s.outside + QStringLiteral("/evil.txt"), "x")}));
         },
         1, "absolute", kKeepAndGood},
        {"parent folder",
         [](Sandbox &s, ExtractLimits &) {
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("../evil.txt"), "x")}));
         },
         1, "\"..\"", kKeepAndGood},
        {"parent folder in the middle",
         [](Sandbox &s, ExtractLimits &) {
             // "sub/.." cancels out and the second ".." leaves the destination, so the name leads
             // to outside/evil.txt. A look at the start of the name alone would miss it.
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("sub/../../outside/evil.txt"), "x")}));
         },
         1, "\"..\"", kKeepAndGood},
        {"parent folder with backslashes",
         [](Sandbox &s, ExtractLimits &) {
             // Backslashes separate folders here too, so this name must be refused for the same
             // reason as the one with slashes.
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("..\\outside\\evil.txt"), "x")}));
         },
         1, "\"..\"", kKeepAndGood},
        {"drive letter",
         [](Sandbox &s, ExtractLimits &) {
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("C:\\evil.txt"), "x")}));
         },
         1, "drive", kKeepAndGood},
        {"control characters in the name",
         [](Sandbox &s, ExtractLimits &) {
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("evil\n.txt"), "x")}));
         },
         1, "control characters", kKeepAndGood},
        // The link is refused, so the file after it lands in a real folder inside.
        {"link to a folder outside, then a file through it",
         [](Sandbox &s, ExtractLimits &) {
             return WriteTestArchive(s.archive, withGood({TestEntry::link(QStringLiteral("out"), s.outside),
                                                          TestEntry::file(QStringLiteral("out/evil.txt"), "x")}));
         },
         2, "symbolic link", {QStringLiteral("good.txt"), QStringLiteral("keep.txt"), QStringLiteral("out/evil.txt")}},
        {"link to a file outside",
         [](Sandbox &s, ExtractLimits &) {
             return WriteTestArchive(s.archive, withGood({TestEntry::link(QStringLiteral("t.txt"), s.outside + QStringLiteral("/target.txt"))}));
         },
         1, "symbolic link", kKeepAndGood},
        {"link already in the destination leading out",
         [](Sandbox &s, ExtractLimits &) {
             // The name in the archive is harmless; only the link on the disk leads out. The link
             // itself does not appear in the list of destination files expected below.
             return QFile::link(s.outside, s.dest + QStringLiteral("/escape"))
                 && WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("escape/evil.txt"), "x")}));
         },
         1, "leads out of the destination", kKeepAndGood},
        {"named pipe",
         [](Sandbox &s, ExtractLimits &) {
             TestEntry fifo = TestEntry::file(QStringLiteral("pipe"), QByteArray());
             fifo.kind = TestEntry::Kind::Fifo;
             return WriteTestArchive(s.archive, withGood({fifo}));
         },
         1, "not a plain file", kKeepAndGood},
        {"not an archive at all",
         [](Sandbox &s, ExtractLimits &) {
             QFile f(s.archive);
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'z')) == 4096;
         },
         0, "cannot be read", kKeepOnly},
        {"truncated",
         [](Sandbox &s, ExtractLimits &) {
             QByteArray noise;
             for (int i = 0; i < 20000; ++i)
                 noise += char((i * 7919) % 251);
             // A zip file keeps its list of entries at the end, so cutting the archive loses it,
             // and not even good.txt can be extracted.
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("big.bin"), noise)}))
                 && TruncateToHalf(s.archive);
         },
         0, "cannot be read", kKeepOnly},
        // The damaged entry has the name of the file installed before, which must survive.
        {"damaged data",
         [](Sandbox &s, ExtractLimits &) {
             TestEntry damaged = TestEntry::file(QStringLiteral("keep.txt"), QByteArray(200, 'd'));
             damaged.stored = true;
             return WriteTestArchive(s.archive, withGood({damaged})) && DamageEntryData(s.archive, QStringLiteral("keep.txt"));
         },
         1, "keep.txt: not extracted", kKeepAndGood},
        {"compression bomb over the entry limit",
         [](Sandbox &s, ExtractLimits &limits) {
             // The limit is 8 MiB and the entry 32 MiB: 32 << 20 is 33554432, the number the
             // problem has to quote.
             limits.maxEntrySize = 8 << 20;
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("zeros.bin"), QByteArray(32 << 20, '\0'))}));
         },
         0, "claims 33554432 bytes", kKeepOnly},
        {"many files over the total limit",
         [](Sandbox &s, ExtractLimits &limits) {
             // The limit for the whole archive is 4 << 20 = 4194304 bytes. Six parts of 1 MiB make
             // 6 MiB, so it is their sum and no single part that goes over.
             limits.maxTotalSize = 4 << 20;
             QList<TestEntry> entries;
             for (int i = 0; i < 6; ++i)
                 entries << TestEntry::file(QStringLiteral("part%1.bin").arg(i), QByteArray(1 << 20, '\0'));
             return WriteTestArchive(s.archive, withGood(entries));
         },
         0, "claim more than 4194304 bytes", kKeepOnly},
        {"declared size far beyond the archive",
         [](Sandbox &s, ExtractLimits &limits) {
             // 0xfffffff0 is 4294967280, almost 4 GiB and above the limit of 1 GiB set here. It
             // stays below 0xffffffff, which the zip format reserves to say that the size is kept
             // elsewhere.
             limits.maxEntrySize = qint64(1) << 30;
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("liar.bin"), "small")}))
                 && SetDeclaredSize(s.archive, QStringLiteral("liar.bin"), 0xfffffff0u);
         },
         0, "claims 4294967280 bytes", kKeepOnly},
        {"zip bomb within the size limits",
         [](Sandbox &s, ExtractLimits &) {
             // The default limits stay in force, and 64 MiB of zeros pack into very little. The
             // problem expected is the suspicious compression, not a limit.
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("zeros.bin"), QByteArray(64 << 20, '\0'))}));
         },
         0, "as only a zip bomb does", kKeepOnly},
        {"a gigabyte declared for a few bytes",
         [](Sandbox &s, ExtractLimits &) {
             // The five bytes of "small" are declared as 1 << 30 = 1073741824, again without
             // touching the default limits.
             return WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("liar.bin"), "small")}))
                 && SetDeclaredSize(s.archive, QStringLiteral("liar.bin"), 1u << 30);
         },
         0, "as only a zip bomb does", kKeepOnly},
        {"declared size smaller than the data",
         [](Sandbox &s, ExtractLimits &) {
             // 5000 bytes are stored and 100 declared. The good file is still extracted, and
             // neither a short nor a full liar.bin may remain.
             TestEntry liar = TestEntry::file(QStringLiteral("liar.bin"), QByteArray(5000, 'q'));
             liar.stored = true;
             return WriteTestArchive(s.archive, withGood({liar})) && SetDeclaredSize(s.archive, QStringLiteral("liar.bin"), 100);
         },
         1, "liar.bin", kKeepAndGood},
        {"more than the free space",
         [](Sandbox &s, ExtractLimits &limits) {
             // Far beyond what the disk has, so that space others free meanwhile cannot change it.
             limits.freeSpaceReserve = QStorageInfo(s.dest).bytesAvailable() + (qint64(1) << 50);
             // The archive holds only good.txt with its four bytes, so it is the reserve that
             // cannot be met and not the size of the files.
             return WriteTestArchive(s.archive, withGood({}));
         },
         0, "Not enough free space", kKeepOnly},
        {"a file where a folder is needed",
         [](Sandbox &s, ExtractLimits &) {
             // The file named "sub" stands in the way of a folder. It must stay as it is, which is
             // why it is in the expected list.
             return writeFile(s.dest + QStringLiteral("/sub"), "a file")
                 && WriteTestArchive(s.archive, withGood({TestEntry::file(QStringLiteral("sub/x.txt"), "x")}));
         },
         1, "is a file, not a folder", {QStringLiteral("good.txt"), QStringLiteral("keep.txt"), QStringLiteral("sub")}},
    };
    return cases;
}
}

class tst_ZipExtractor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modes_data();
    void modes();
    void keepsFolderNamesTimesAndPermissions();
    void hostileArchives_data();
    void hostileArchives();
    void fullDisk();
};

// Expect: overwrite always writes; update writes only what is missing, or older and
// still as installed (a file the user's program wrote since is the user's, whatever its
// time).
void tst_ZipExtractor::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<qint64>("age");   // the existing file's time, relative to the entry's
    QTest::addColumn<int>("installed");   // the existing file is as installed: 1 yes, 0 no, -1 nobody can tell
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("count");

    const int overwrite = int(ExtractMode::Overwrite), update = int(ExtractMode::Update);
    QTest::newRow("overwrite writes a new file") << overwrite << false << qint64(0) << 1 << QByteArray("archive") << 1;
    QTest::newRow("overwrite replaces a newer file") << overwrite << true << qint64(3600) << 0 << QByteArray("archive") << 1;
    QTest::newRow("update writes a new file") << update << false << qint64(0) << 1 << QByteArray("archive") << 1;
    QTest::newRow("update replaces an older file as installed") << update << true << qint64(-3600) << 1 << QByteArray("archive") << 1;
    QTest::newRow("update keeps an older file the user changed") << update << true << qint64(-3600) << 0 << QByteArray("mine") << 0;
    QTest::newRow("update keeps an older file nobody recorded") << update << true << qint64(-3600) << -1 << QByteArray("mine") << 0;
    QTest::newRow("update keeps a newer file") << update << true << qint64(3600) << 1 << QByteArray("mine") << 0;
    // The same time does not count as older, so nothing is written. A repeated update depends on
    // this.
    QTest::newRow("update keeps a file of the same time") << update << true << qint64(0) << 1 << QByteArray("mine") << 0;
}

void tst_ZipExtractor::modes()
{
    QFETCH(int, mode);
    QFETCH(bool, existing);
    QFETCH(qint64, age);
    QFETCH(int, installed);
    QFETCH(QByteArray, expected);
    QFETCH(int, count);
    Sandbox s;
    const time_t entryTime = 1600000000;   // even, as zip times are kept to two seconds
    QVERIFY(WriteTestArchive(s.archive, {TestEntry::file(QStringLiteral("report.QR2"), "archive", entryTime)}));
    // The age is added to the entry's time: -3600 makes the existing file an hour older than the
    // entry, 3600 an hour newer.
    if (existing)
        QVERIFY(writeFile(s.dest + QStringLiteral("/report.QR2"), "mine", entryTime + age));

    QStringList asked;
    // Notes each name it is asked about, so the check at the end can see that the question came at
    // most once and used the path relative to the destination.
    const InstalledUnchanged unchanged = [&](const QString &relative) {
        asked << relative;
        return installed == 1;
    };
    // A negative value passes an empty function, which means that no record can be consulted. An
    // older file must then be kept, as if it had been changed.
    const ExtractResult result = ExtractArchive(s.archive, s.dest, ExtractMode(mode), {},
                                                installed < 0 ? InstalledUnchanged() : unchanged);
    // Keeping a file is not a problem: the result has to be ok also in the rows that extract
    // nothing.
    QVERIFY2(result.ok(), qPrintable(result.summary()));
    QCOMPARE(result.filesExtracted, count);
    QCOMPARE(readFile(s.dest + QStringLiteral("/report.QR2")), expected);
    QVERIFY(asked.isEmpty() || asked == QStringList{QStringLiteral("report.QR2")});
}

// Expect: folders are made as the names say, written files take the entry's time (so a
// second update writes nothing) and keep their executable bit, and folders do not count.
void tst_ZipExtractor::keepsFolderNamesTimesAndPermissions()
{
    Sandbox s;
    const time_t entryTime = 1500000000;
    TestEntry program = TestEntry::file(QStringLiteral("bin/quillon"), "#!/bin/sh\n", entryTime);
    program.permissions = 04755;   // the set-user-id bit must not survive
    // The slash at the end of the name is how a zip marks a folder.
    TestEntry folder{QStringLiteral("Reports/"), {}, TestEntry::Kind::Folder, entryTime, 0, false};
    // The backslash in this name has to become a folder separator: the file is expected as
    // Data/Users.Dat below.
    QVERIFY(WriteTestArchive(s.archive, {program, folder,
                                         TestEntry::file(QStringLiteral("Data\\Users.Dat"), "users", entryTime)}));

    ExtractResult result = ExtractArchive(s.archive, s.dest, ExtractMode::Update);
    QVERIFY2(result.ok(), qPrintable(result.summary()));
    // Three entries, but the Reports folder is not counted, which leaves 2.
    QCOMPARE(result.filesExtracted, 2);
    QCOMPARE(result.writtenFiles, (QStringList{QStringLiteral("bin/quillon"), QStringLiteral("Data/Users.Dat")}));
    QVERIFY(QFileInfo(s.dest + QStringLiteral("/Reports")).isDir());
    QCOMPARE(readFile(s.dest + QStringLiteral("/Data/Users.Dat")), QByteArray("users"));
    QCOMPARE(QFileInfo(s.dest + QStringLiteral("/bin/quillon")).lastModified().toSecsSinceEpoch(), qint64(entryTime));
    struct stat st;
    // stat() is used because QFileInfo does not report the set-user-id bit, and its absence is
    // what has to be shown.
    QCOMPARE(stat(QFile::encodeName(s.dest + QStringLiteral("/bin/quillon")).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0755));

    result = ExtractArchive(s.archive, s.dest, ExtractMode::Update);
    QVERIFY(result.ok());
    QCOMPARE(result.filesExtracted, 0);
}

// Expect: a hostile or damaged archive writes nothing outside the destination, the
// count leaves out what was refused or failed, the problem is named, and the file
// installed before is intact.
void tst_ZipExtractor::hostileArchives_data()
{
    QTest::addColumn<int>("index");
    // Only the index goes into the table; the test looks up the case and its function again by
    // that number.
    for (int i = 0; i < hostileCases().size(); ++i)
        QTest::newRow(hostileCases()[i].name) << i;
}

void tst_ZipExtractor::hostileArchives()
{
    QFETCH(int, index);
    const HostileCase &c = hostileCases()[index];
    Sandbox s;
    ExtractLimits limits;
    QVERIFY(c.make(s, limits));
    // Taken after the archive is made, so that links and files placed by the case belong to the
    // starting state and only the extraction can cause a difference.
    const QStringList before = s.outsideListing();

    const ExtractResult result = ExtractArchive(s.archive, s.dest, ExtractMode::Overwrite, limits);

    QCOMPARE(s.outsideListing(), before);
    QCOMPARE(result.filesExtracted, c.count);
    QVERIFY(!result.ok());
    // first() needs a list that is not empty, so the check that the result is not ok has to come
    // before it.
    QVERIFY2(result.problems.first().contains(QLatin1String(c.problem)), qPrintable(result.summary()));
    // The complete list is compared, so a partly written or temporary file left in the destination
    // would show as well.
    QCOMPARE(s.destinationFiles(), c.destination);
    QCOMPARE(readFile(s.dest + QStringLiteral("/keep.txt")), QByteArray("installed before"));
    if (c.count > 0)
        QCOMPARE(readFile(s.dest + QStringLiteral("/good.txt")), kGood);
}

// Expect: when the disk fills (a file-size limit in a child process), the file being
// written is not left behind, the file it would replace is intact, the count leaves it
// out, and the entries after it are still extracted.
void tst_ZipExtractor::fullDisk()
{
    Sandbox s;
    QByteArray noise;
    // Writes 2 << 20 = 2097152 bytes, twice the limit given to the child. The product wraps at 32
    // bits and its top byte is kept: 1 gives 158 and 2 gives 60, so neighbouring bytes differ
    // widely and the data does not shrink to a simple run.
    for (int i = 0; i < (2 << 20); ++i)
        noise += char((i * 2654435761u) >> 24);
    // The big file stands between two small ones, so the test sees both what came before the
    // failure and whether the work goes on after it.
    QVERIFY(WriteTestArchive(s.archive, {TestEntry::file(QStringLiteral("small.txt"), "small"),
                                         TestEntry::file(QStringLiteral("big.bin"), noise),
                                         TestEntry::file(QStringLiteral("after.txt"), "after")}));
    QVERIFY(writeFile(s.dest + QStringLiteral("/big.bin"), "old big"));

    QProcess child;
    // The helper's path comes in as a macro. Its last argument is the limit, 1 << 20 = 1048576
    // bytes, and it holds for the child alone, so this test can still write files of any size.
    child.start(QStringLiteral(EXTRACT_UNDER_LIMIT), {s.archive, s.dest, QString::number(1 << 20)});
    QVERIFY(child.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The helper has to end normally: a failed write is a result that it reports, not a reason to
    // break off.
    QCOMPARE(child.exitCode(), 0);
    // The first line is the count, small.txt and after.txt making 2, and the problems follow.
    // value() gives an empty string when a line is missing, so short output fails the comparison
    // and does not crash the test.
    QCOMPARE(lines.value(0), QStringLiteral("2"));
    QVERIFY2(lines.value(1).contains(QLatin1String("big.bin: not extracted")), qPrintable(lines.join(u'\n')));
    QCOMPARE(readFile(s.dest + QStringLiteral("/big.bin")), QByteArray("old big"));
    QCOMPARE(readFile(s.dest + QStringLiteral("/after.txt")), QByteArray("after"));
    // Comparing all the names also shows that no temporary file is left from the failed write.
    QCOMPARE(s.destinationFiles(), (QStringList{QStringLiteral("after.txt"), QStringLiteral("big.bin"),
                                               QStringLiteral("keep.txt"), QStringLiteral("small.txt")}));
}

QTEST_GUILESS_MAIN(tst_ZipExtractor)
#include "tst_zipextractor.moc"
