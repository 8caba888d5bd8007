#include "platform/inifile.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Ini files as other editors leave them, and as an attacker would: byte-order marks,
// UTF-16 with and without one, bytes that are no text at all, and files too large to be
// read again for every key.
class tst_IniHostile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_counter = 0;
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("h%1.ini").arg(m_counter++));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write the fixture");
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static QByteArray utf16(const QString &text, QStringConverter::Encoding encoding, bool bom)
    {
        QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return encoder.encode(text);
    }

private Q_SLOTS:
    void decoding_data();
    void decoding();
    void nonLatinTextSurvivesAWrite();
    void encodingIsKeptOnWrite_data();
    void encodingIsKeptOnWrite();
    void fileIsReadOnce();
};

// Expect: a file is decoded as what it is before its sections are looked for; bytes that
// are not text in any encoding it could be in read as no keys at all, and say so.
void tst_IniHostile::decoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");   // [User] Name, or "<missing>"
    QTest::addColumn<bool>("decodable");
    const QString text = QStringLiteral("[User]\r\nName=Zoë Ελένη\r\n");
    QTest::newRow("UTF-8 byte-order mark before the first section")
        << ("\xEF\xBB\xBF" + text.toUtf8()) << QStringLiteral("Zoë Ελένη") << true;
    QTest::newRow("UTF-16 little-endian with its mark")
        << utf16(text, QStringConverter::Utf16LE, true) << QStringLiteral("Zoë Ελένη") << true;
    QTest::newRow("UTF-16 big-endian with its mark")
        << utf16(text, QStringConverter::Utf16BE, true) << QStringLiteral("Zoë Ελένη") << true;
    QTest::newRow("UTF-16 little-endian without a mark")
        << utf16(QStringLiteral("[User]\r\nName=plain\r\n"), QStringConverter::Utf16LE, false) << QStringLiteral("plain") << true;
    QTest::newRow("UTF-16 big-endian without a mark")
        << utf16(QStringLiteral("[User]\r\nName=plain\r\n"), QStringConverter::Utf16BE, false) << QStringLiteral("plain") << true;
    QTest::newRow("Windows-1252 without a mark stays Windows-1252")
        << QByteArray("[User]\r\nName=Zo\xeb\r\n") << QStringLiteral("Zoë") << true;
    QTest::newRow("UTF-8 mark with bytes that are not UTF-8")
        << QByteArray("\xEF\xBB\xBF[User]\r\nName=\xff\xfe\xfd\r\n") << QStringLiteral("<missing>") << false;
    QTest::newRow("UTF-16 mark with an odd number of bytes")
        << (utf16(text, QStringConverter::Utf16LE, true) + 'x') << QStringLiteral("<missing>") << false;
    QTest::newRow("UTF-16 with a lone surrogate")
        << (utf16(QStringLiteral("[User]\r\nName="), QStringConverter::Utf16LE, true) + QByteArray("\x00\xD8" "a\x00", 4))
        << QStringLiteral("<missing>") << false;
    QTest::newRow("NUL bytes in no UTF-16 pattern")
        << QByteArray("[User]\r\nName=a\0\0b\r\n", 17) << QStringLiteral("<missing>") << false;
    QTest::newRow("a NUL inside UTF-16 text")
        << utf16(QStringLiteral("[User]\r\nName=a") + QChar(0) + QStringLiteral("b\r\n"), QStringConverter::Utf16LE, true)
        << QStringLiteral("<missing>") << false;
}

void tst_IniHostile::decoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QFETCH(bool, decodable);
    const QString path = write(file);
    IniFile ini(path);
    QCOMPARE(ini.readString(QStringLiteral("user"), QStringLiteral("NAME"), QStringLiteral("<missing>")), expected);
    QCOMPARE(ini.decodable(), decodable);
    if (!decodable) {
        // Writing the one key would lose what the file holds.
        QVERIFY(!ini.writeString(QStringLiteral("User"), QStringLiteral("Other"), QStringLiteral("1")));
        QCOMPARE(read(path), file);
    }
}

// Expect: a value the Windows-1252 code page cannot hold is written so that it reads
// back whole (the file becomes UTF-8 with its mark), and the characters that were there
// in Windows-1252 stay what they were.
void tst_IniHostile::nonLatinTextSurvivesAWrite()
{
    const QString path = write("[General]\r\nCaf\xe9=cr\xe8me\r\n");
    const QString name = QStringLiteral("/home/anna/Отчёты/日程表.QR2");
    QVERIFY(IniFile(path).writeString(QStringLiteral("History"), QStringLiteral("History1"), name));
    QVERIFY(read(path).startsWith("\xEF\xBB\xBF"));
    const IniFile again(path);
    QCOMPARE(again.readString(QStringLiteral("History"), QStringLiteral("History1"), QString()), name);
    QCOMPARE(again.readString(QStringLiteral("General"), QStringLiteral("Café"), QString()), QStringLiteral("crème"));

    // Text the code page holds keeps the file in it, byte for byte.
    const QString plain = write("[General]\r\nCaf\xe9=cr\xe8me\r\n");
    QVERIFY(IniFile(plain).writeString(QStringLiteral("General"), QStringLiteral("K"), QStringLiteral("Zoë")));
    QCOMPARE(read(plain), QByteArray("[General]\r\nCaf\xe9=cr\xe8me\r\nK=Zo\xeb\r\n"));
}

// Expect: a file in UTF-8 or UTF-16 is written back in its own encoding.
void tst_IniHostile::encodingIsKeptOnWrite_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("start");   // the first bytes after the write
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF[A]\r\nB=1\r\n") << QByteArray("\xEF\xBB\xBF[A]");
    QTest::newRow("UTF-16 LE with mark") << utf16(QStringLiteral("[A]\r\nB=1\r\n"), QStringConverter::Utf16LE, true)
                                         << QByteArray("\xFF\xFE[\0A\0]\0", 8);
    QTest::newRow("UTF-16 LE without mark") << utf16(QStringLiteral("[A]\r\nB=1\r\n"), QStringConverter::Utf16LE, false)
                                            << QByteArray("\xFF\xFE[\0A\0]\0", 8);
}

void tst_IniHostile::encodingIsKeptOnWrite()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, start);
    const QString path = write(file);
    QVERIFY(IniFile(path).writeString(QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("Ελένη")));
    QVERIFY2(read(path).startsWith(start), read(path).toHex().constData());
    const IniFile again(path);
    QCOMPARE(again.readString(QStringLiteral("A"), QStringLiteral("B"), QString()), QStringLiteral("1"));
    QCOMPARE(again.readString(QStringLiteral("A"), QStringLiteral("C"), QString()), QStringLiteral("Ελένη"));
}

// Expect: one IniFile reads its file once, however many keys it is asked for (a large
// file read again for every key made the start take seconds); what it wrote itself it
// sees, what another program writes later a new IniFile sees.
void tst_IniHostile::fileIsReadOnce()
{
    QByteArray big = "[Editor]\r\nGridSizeX=8\r\n";
    for (int i = 0; i < 20000; ++i)
        big += "[Filler" + QByteArray::number(i) + "]\r\nKey=" + QByteArray(40, 'x') + "\r\n";
    big += "[User]\r\nAllowSQLEdit=0\r\n";
    const QString path = write(big);
    IniFile ini(path);
    QCOMPARE(ini.readInteger(QStringLiteral("Editor"), QStringLiteral("GridSizeX"), 0), 8);
    QVERIFY(QFile::remove(path));
    QCOMPARE(ini.readInteger(QStringLiteral("User"), QStringLiteral("AllowSQLEdit"), 1), 0);
    QCOMPARE(ini.readSections().size(), 20002);
    QCOMPARE(ini.readString(QStringLiteral("Filler19999"), QStringLiteral("Key"), QString()), QString(40, u'x'));

    QVERIFY(ini.writeInteger(QStringLiteral("Editor"), QStringLiteral("GridSizeX"), 4));
    QCOMPARE(ini.readInteger(QStringLiteral("Editor"), QStringLiteral("GridSizeX"), 0), 4);
    QCOMPARE(IniFile(path).readInteger(QStringLiteral("User"), QStringLiteral("AllowSQLEdit"), 1), 0);
    write("[Editor]\r\nGridSizeX=6\r\n");
    QFile::remove(path);
    QFile::rename(m_dir.filePath(QStringLiteral("h%1.ini").arg(m_counter - 1)), path);
    QCOMPARE(IniFile(path).readInteger(QStringLiteral("Editor"), QStringLiteral("GridSizeX"), 0), 6);
}

QTEST_MAIN(tst_IniHostile)
#include "tst_inihostile.moc"
