/*
 * Checks RegistryStore over a new temporary folder per test: values go in through the write calls
 * or a file written by hand, and come back through readString, which returns a status and fills
 * the text passed to it. Keys are addressed by root name, key path and value name.
 */
#include "platform/registrystore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_RegistryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatWasWritten();
    void namesIgnoreCase();
    void typesAndAbsence();
    void handWrittenFile();
};

void tst_RegistryStore::readsWhatWasWritten()
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    // Backslashes, inner quotes and a trailing space are what quoting or trimming in the stored
    // file could damage, so the value must come back exactly.
    QVERIFY(store.writeString("HKEY_CURRENT_USER", "Software\\Example\\Settings", "Path", "C:\\Reports \"q\" "));
    QString v;
    QCOMPARE(store.readString("HKEY_CURRENT_USER", "Software\\Example\\Settings", "Path", v), RegistryStore::ReadStatus::Ok);
    QCOMPARE(v, QStringLiteral("C:\\Reports \"q\" "));
    // Backslashes at either end of the key path make no difference.
    QVERIFY(store.keyExists("HKEY_CURRENT_USER", "\\Software\\Example\\Settings\\"));
    QVERIFY(store.deleteKey("HKEY_CURRENT_USER", "Software\\Example\\Settings"));
    QVERIFY(!store.keyExists("HKEY_CURRENT_USER", "Software\\Example\\Settings"));
}

void tst_RegistryStore::namesIgnoreCase()
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    QVERIFY(store.writeString("HKEY_LOCAL_MACHINE", "Software\\Example", "Path", "x"));
    QString v;
    QCOMPARE(store.readString("hkey_local_machine", "SOFTWARE\\example", "path", v), RegistryStore::ReadStatus::Ok);
    QCOMPARE(v, QStringLiteral("x"));
    QVERIFY(RegistryStore::isRootName("Hkey_Users"));
    QVERIFY(!RegistryStore::isRootName("HKEY_NOWHERE"));
}

void tst_RegistryStore::typesAndAbsence()
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    QVERIFY(store.writeDword("HKEY_CURRENT_USER", "K", "Count", 5));
    // Text that looks like a number entry must stay a string: the type is kept apart from the
    // characters.
    QVERIFY(store.writeString("HKEY_CURRENT_USER", "K", "Looks", "dword:5"));
    QString v;
    QCOMPARE(store.readString("HKEY_CURRENT_USER", "K", "Count", v), RegistryStore::ReadStatus::NotAString);
    QCOMPARE(store.readString("HKEY_CURRENT_USER", "K", "Looks", v), RegistryStore::ReadStatus::Ok);
    QCOMPARE(v, QStringLiteral("dword:5"));
    QCOMPARE(store.readString("HKEY_CURRENT_USER", "K", "Missing", v), RegistryStore::ReadStatus::NoKeyOrValue);
    QCOMPARE(store.readString("HKEY_CURRENT_USER", "Nope", "Count", v), RegistryStore::ReadStatus::NoKeyOrValue);
    // An unknown root reads like a missing key, while writing to it fails.
    QCOMPARE(store.readString("HKEY_BOGUS", "K", "Count", v), RegistryStore::ReadStatus::NoKeyOrValue);
    QVERIFY(!store.writeString("HKEY_BOGUS", "K", "x", "y"));
}

void tst_RegistryStore::handWrittenFile()
{
    QTemporaryDir dir;
    // A root's values live in a file named after it, with the ending ".reg".
    QFile f(dir.filePath("HKEY_USERS.reg"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Unlike a quoted entry, the value name is bare, with spaces around "=" and after the closing
    // quote.
    f.write("[Software\\Microsoft]\r\nTest = \"value\" \r\nBinary=hex:01,02\r\n");
    f.close();
    RegistryStore store(dir.path());
    QString v;
    QCOMPARE(store.readString("HKEY_USERS", "Software\\Microsoft", "Test", v), RegistryStore::ReadStatus::Ok);
    QCOMPARE(v, QStringLiteral("value"));
    QCOMPARE(store.readString("HKEY_USERS", "Software\\Microsoft", "Binary", v), RegistryStore::ReadStatus::NotAString);
}

QTEST_GUILESS_MAIN(tst_RegistryStore)
#include "tst_registrystore.moc"
