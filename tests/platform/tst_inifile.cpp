/*
 * Exercises IniFile on real files: a test puts known bytes on disk, opens an IniFile over that
 * path, and checks either what the reading calls return or the exact bytes left behind. Several
 * tests share one hand-written sample whose odd lines feed particular checks, so changing a line
 * of it can shift expected results in more than one place. The helpers of the test class make a
 * new file per call, so no test depends on what another one wrote. The later tests turn to writes
 * that must be refused and check that the old content survives.
 */
#include "platform/inifile.h"

#include "../support/ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A file written by hand: odd case, duplicate keys and sections, comments, spaces,
// quotes, a Windows-1252 character, no final line break.
static const QByteArray kHandWritten =
    "; Tavora settings\r\n"
    "[General]\r\n"
    "  Language = Deutsch \r\n"
    "LANGUAGE=English\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Number=42\r\n"
    "Hex=0x1F\r\n"
    "Negative=-7\r\n"
    "Trailing=12abc\r\n"
    "Empty=\r\n"
    "Huge=99999999999\r\n"
    "Caf\xe9=cr\xe8me\r\n"
    "\r\n"
    "[general]\r\n"
    "Second=ignored\r\n"
    "[History]\r\n"
    "History1=C:\\Reports\\a.QR2";

class tst_IniFile : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the files of all rows stay side by side until the run
    // ends; QTemporaryDir then removes the folder.
    QTemporaryDir m_dir;
    // Puts the bytes into a file of its own and returns its path: the first call makes t0.ini, the
    // next t1.ini. The QFile closes when the function returns, so the content is on disk before an
    // IniFile opens the path.
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("t%1.ini").arg(m_counter++));
        QFile f(path);
        // Opened without QIODevice::Text, so "\r\n" and the Windows-1252 bytes reach the disk
        // exactly as given on every platform.
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // Raw bytes again, with no line break translation, so that comparisons notice a changed line
    // end or a missing final break.
    QByteArray read(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    int m_counter = 0;

private Q_SLOTS:
    // QTest runs strings() once for each row that strings_data() adds, pairing the two by the
    // "_data" ending; renaming one of them alone breaks the pair.
    void strings_data();
    void strings();
    void integers_data();
    void integers();
    void missingFileGivesDefaults();
    void sections();
    void readingNeverWrites();
    void writeKeepsTheRest();
    void writeCreatesFileAndSection();
    void writeFailureLeavesFile();
    void deleteAndErase();
    void lineBreaksAreRefused_data();
    void lineBreaksAreRefused();
    void readFailureWritesNothing();
};

void tst_IniFile::strings_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Both the section and the key differ in case from the file. "  Language = Deutsch " comes
    // before "LANGUAGE=English", so the result is "Deutsch" without the surrounding spaces.
    QTest::newRow("first occurrence wins, trimmed") << "general" << "language" << "Deutsch";
    // Trimming stops at the quotes: only the quotes themselves go, and the two spaces on either
    // side of the word stay.
    QTest::newRow("outer quotes removed, inside kept") << "GENERAL" << "Quoted" << "  padded  ";
    QTest::newRow("empty value is empty, not default") << "General" << "Empty" << "";
    // "Second" stands under the later "[general]". Lookup ends with the first section whose name
    // matches, "[General]", so the key counts as missing.
    QTest::newRow("second section of same name not read") << "General" << "Second" << "<default>";
    QTest::newRow("missing key") << "General" << "Nope" << "<default>";
    QTest::newRow("missing section") << "Nope" << "Language" << "<default>";
    // The file holds byte e9 in the key and e8 in the value. The key must be decoded before it is
    // compared, or this lookup would miss.
    QTest::newRow("cp1252 key and value") << "General" << QStringLiteral("Caf\u00e9") << QStringLiteral("cr\u00e8me");
    QTest::newRow("last line without break") << "History" << "History1" << "C:\\Reports\\a.QR2";
}

void tst_IniFile::strings()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // "<default>" occurs nowhere in the sample, which separates a missing key from one that is
    // present but empty.
    const IniFile ini(write(kHandWritten));
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
}

void tst_IniFile::integers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "Number" << 42;
    // 0x1F is 1 * 16 + 15 = 31.
    QTest::newRow("hexadecimal") << "Hex" << 31;
    QTest::newRow("negative") << "Negative" << -7;
    // The whole value has to be a number; "12abc" is not cut down to 12.
    QTest::newRow("trailing letters give default") << "Trailing" << -1;
    QTest::newRow("empty gives default") << "Empty" << -1;
    QTest::newRow("text gives default") << "Language" << -1;
    // 99999999999 lies above the largest int, 2147483647, and must give the default rather than a
    // wrapped number.
    QTest::newRow("out of range gives default") << "Huge" << -1;
    QTest::newRow("missing gives default") << "Missing" << -1;
}

void tst_IniFile::integers()
{
    QFETCH(QString, key);
    QFETCH(int, expected);
    const IniFile ini(write(kHandWritten));
    QCOMPARE(ini.readInteger(QStringLiteral("General"), key, -1), expected);
    // Rows that fall back expect -1, and -1 != 0 is true, which equals the default passed here;
    // the rows with a number hold non-zero values and so read as true as well.
    QCOMPARE(ini.readBool(QStringLiteral("General"), key, true), expected != 0);
}

void tst_IniFile::missingFileGivesDefaults()
{
    // Not even the folder "absent" exists, so the reads must cope with a path that cannot be
    // opened.
    const IniFile ini(m_dir.filePath(QStringLiteral("absent/none.ini")));
    QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("B"), 5), 5);
    QVERIFY(!ini.sectionExists(QStringLiteral("A")));
    QVERIFY(ini.readSections().isEmpty());
}

void tst_IniFile::sections()
{
    const IniFile ini(write(kHandWritten));
    // "[general]" repeats "[General]" in another case, so it is listed once, in the first spelling
    // and in file order.
    QCOMPARE(ini.readSections(), (QStringList{"General", "History"}));
    QVERIFY(ini.sectionExists(QStringLiteral("HISTORY")));
    QCOMPARE(ini.readSection(QStringLiteral("general")).first(), QStringLiteral("Language"));
    // QStringList::contains is case-sensitive by default, so this fails only if the duplicate key
    // is listed in its own spelling.
    QVERIFY(!ini.readSection(QStringLiteral("general")).contains(QStringLiteral("LANGUAGE")));
    QVERIFY(ini.valueExists(QStringLiteral("General"), QStringLiteral("empty")));
}

// Expect: no read changes a byte of the file.
void tst_IniFile::readingNeverWrites()
{
    const QString path = write(kHandWritten);
    const IniFile ini(path);
    ini.readString(QStringLiteral("General"), QStringLiteral("Language"), QString());
    ini.readInteger(QStringLiteral("Nope"), QStringLiteral("Nope"), 1);
    ini.readSections();
    QCOMPARE(read(path), kHandWritten);
}

// Expect: writing replaces only the first matching line and keeps comments, order,
// spacing and the other sections.
void tst_IniFile::writeKeepsTheRest()
{
    const QString path = write(kHandWritten);
    IniFile ini(path);
    // The names given differ in case from the file. The rewritten line keeps the file's "Language"
    // and loses the spaces around the name and the value.
    QVERIFY(ini.writeString(QStringLiteral("GENERAL"), QStringLiteral("language"), QStringLiteral("Fran\u00e7ais")));
    // History2 is new, and the sample's last line has no line break, so one must be added first or
    // both entries would run together.
    QVERIFY(ini.writeInteger(QStringLiteral("History"), QStringLiteral("History2"), 7));
    const QByteArray after = read(path);
    // The literal is split after \xe7 because a hexadecimal escape takes as many digits as follow;
    // the "a" of "ais" would otherwise become part of it.
    QVERIFY(after.startsWith("; Tavora settings\r\n[General]\r\nLanguage=Fran\xe7" "ais\r\nLANGUAGE=English\r\n"));
    QVERIFY(after.contains("[general]\r\nSecond=ignored\r\n"));
    QVERIFY(after.endsWith("History1=C:\\Reports\\a.QR2\r\nHistory2=7\r\n"));
    QCOMPARE(ini.readString(QStringLiteral("General"), QStringLiteral("Language"), QString()), QStringLiteral("Fran\u00e7ais"));
}

void tst_IniFile::writeCreatesFileAndSection()
{
    const QString path = m_dir.filePath(QStringLiteral("new.ini"));
    IniFile ini(path);
    QVERIFY(ini.writeBool(QStringLiteral("Options"), QStringLiteral("Flag"), true));
    QVERIFY(ini.writeString(QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("v")));
    // Finds "[Options]" despite the case and goes at the end of that section, before the blank
    // line that separates it from "[Other]".
    QVERIFY(ini.writeString(QStringLiteral("options"), QStringLiteral("Second"), QStringLiteral("2")));
    QCOMPARE(read(path), QByteArray("[Options]\r\nFlag=1\r\nSecond=2\r\n\r\n[Other]\r\nKey=v\r\n"));
}

// Expect: a write that cannot happen reports false and leaves the old file as it was.
void tst_IniFile::writeFailureLeavesFile()
{
    // Root is not held back by permission bits, so the write would succeed and the expectation
    // would not apply.
    if (geteuid() == 0)
        QSKIP("root may write into a read-only folder");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ro.ini"));
    {
        // The inner block closes the file, which flushes its bytes, before the permissions are
        // taken away.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\nB=1\r\n");
    }
    // Without write permission on the folder no replacement file can be created in it; the
    // read-only file set next rules out overwriting in place. Both ways of saving are thus closed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    IniFile ini(path);
    QVERIFY(!ini.writeString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2")));
    QCOMPARE(read(path), QByteArray("[A]\r\nB=1\r\n"));
    // Removing the folder's entry for the file needs write permission on the folder, so it is
    // given back before QTemporaryDir cleans up.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void tst_IniFile::deleteAndErase()
{
    const QString path = write("[A]\r\nX=1\r\nY=2\r\n[B]\r\nZ=3\r\n");
    IniFile ini(path);
    // Names match in any case here too. Only the line "X=1" goes, while erasing "b" takes its
    // header and its key together.
    QVERIFY(ini.deleteKey(QStringLiteral("a"), QStringLiteral("x")));
    QVERIFY(ini.eraseSection(QStringLiteral("b")));
    QCOMPARE(read(path), QByteArray("[A]\r\nY=2\r\n"));
}

// Expect: a section, key or value holding a line break is refused (it would start a
// section or key of its own), the file stays as it was and the reason is given.
void tst_IniFile::lineBreaksAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Written as it stands, this value would read back as B=x followed by a section "[Evil]" with
    // a key Run.
    QTest::newRow("value starts a section") << "A" << "B" << "x\r\n[Evil]\r\nRun=1";
    QTest::newRow("value with a line feed") << "A" << "B" << "x\nY=2";
    QTest::newRow("value with a carriage return") << "A" << "B" << "x\rY=2";
    QTest::newRow("key with a line break") << "A" << "B\r\n[Evil]" << "1";
    QTest::newRow("section with a line break") << "A]\n[Evil" << "B" << "1";
    QTest::newRow("new section with a line break") << "New\nX=1" << "B" << "1";
}

void tst_IniFile::lineBreaksAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray before = "[A]\r\nB=1\r\n";
    const QString path = write(before);
    IniFile ini(path);
    QVERIFY(!ini.writeString(section, key, value));
    // Checking the reason shows that the write was refused for its content and not for some
    // failure to open or save.
    QVERIFY2(ini.errorString().contains(QLatin1String("line break")), qPrintable(ini.errorString()));
    QCOMPARE(read(path), before);
    QVERIFY(!ini.sectionExists(QStringLiteral("Evil")));
}

// Expect: when an existing file cannot be read, writing, deleting and erasing change
// nothing (writing the one key would lose all the others) and say why.
void tst_IniFile::readFailureWritesNothing()
{
    QTemporaryDir dir;
    // QTemporaryDir gives access to its owner alone. Opening the folder to others leaves the
    // file's missing read permission as the obstacle under test.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString path = dir.filePath(QStringLiteral("unreadable.ini"));
    const QByteArray before = "[A]\r\nB=1\r\nC=2\r\n[D]\r\nE=3\r\n";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Write permission without read permission is the dangerous case: saving could succeed
    // although the existing keys were never seen.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    {
        // Stays in force to the end of this block; the permissions are restored and the bytes
        // compared after it is gone.
        const OrdinaryUser user;
        IniFile ini(path);
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("default")), QStringLiteral("default"));
        QVERIFY(!ini.writeString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("9")));
        QVERIFY2(ini.errorString().startsWith(QLatin1String("Cannot read")), qPrintable(ini.errorString()));
        QVERIFY(!ini.writeInteger(QStringLiteral("New"), QStringLiteral("K"), 1));
        QVERIFY(!ini.deleteKey(QStringLiteral("A"), QStringLiteral("C")));
        QVERIFY(!ini.eraseSection(QStringLiteral("D")));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(read(path), before);
    // Hidden files are listed too, so a temporary file left over from a refused save would show
    // up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("unreadable.ini")});
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
