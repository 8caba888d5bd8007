#include "setupfixture.h"

#include "installer/installmanifest.h"
#include "installer/setuprun.h"

#include "platform/scripteduserinteraction.h"
#include "scriptedboxes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Installations over what a careless user or an attacker left: data the user changed
// since the last installation, a destination that is no folder of its own, links planted
// in the destination, and archives that unpack to far more than they hold.
class tst_SetupHostile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reinstallKeepsTheUsersData_data();
    void reinstallKeepsTheUsersData();
    void destinationsRefused_data();
    void destinationsRefused();
    void plantedLinksAreNotFollowed();
    void zipBombIsNotCalledComplete();
};

namespace {
const QString kIncomplete = QStringLiteral("An error occured.  Setup is incomplete.");
constexpr qint64 kFirstMedium = 1600000000;
constexpr qint64 kNewerMedium = kFirstMedium + 86400 * 30;
}

// Expect: a second installation from a newer medium replaces a data file only when it is
// still as the first one laid it down; a file the user's program wrote since (even
// yesterday, before the medium was made) and one no installation recorded stay.
void tst_SetupHostile::reinstallKeepsTheUsersData_data()
{
    QTest::addColumn<QString>("between");   // what happens to Users.Dat between the installations
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("untouched: the newer demo data comes") << "nothing" << QByteArray("demo users 2");
    QTest::newRow("changed by the user before the medium was made") << "changed" << QByteArray("the users' own");
    QTest::newRow("installed before checksums were recorded") << "unrecorded" << QByteArray("demo users 1");
}

void tst_SetupHostile::reinstallKeepsTheUsersData()
{
    QFETCH(QString, between);
    QFETCH(QByteArray, expected);
    SetupFixture f;
    QVERIFY(f.writeArchive(QStringLiteral("main.zip"), {TestEntry::file(QStringLiteral("quillon"), "program")}));
    QVERIFY(f.writeArchive(QStringLiteral("Data.zip"), {TestEntry::file(QStringLiteral("Users.Dat"), "demo users 1", kFirstMedium)}));
    QVERIFY(f.writeConfig({QStringLiteral("DontReplace=Data.zip")}));
    {
        ScriptedUserInteraction ui;
        QVERIFY(f.install(ui));
    }
    const QString users = f.destination + QStringLiteral("/Data/Users.Dat");
    QCOMPARE(SetupFixture::read(users), QByteArray("demo users 1"));
    if (between == QLatin1String("changed")) {
        QVERIFY(SetupFixture::write(users, "the users' own", kNewerMedium - 86400));
    } else if (between == QLatin1String("unrecorded")) {
        // The manifest an older installer wrote: no line for the data file.
        const QString manifest = f.destination + u'/' + InstallManifest::fileName();
        QByteArray text = SetupFixture::read(manifest);
        QByteArray kept;
        for (const QByteArray &line : text.split('\n'))
            if (!line.endsWith("Data/Users.Dat") && !line.isEmpty())
                kept += line + '\n';
        QVERIFY(SetupFixture::write(manifest, kept));
    }
    QVERIFY(f.writeArchive(QStringLiteral("Data.zip"), {TestEntry::file(QStringLiteral("Users.Dat"), "demo users 2", kNewerMedium)}));
    ScriptedUserInteraction ui;
    QVERIFY(f.install(ui));
    QCOMPARE(SetupFixture::read(users), expected);
}

// Expect: a destination that is the top of the file system, or that climbs with "..",
// is refused with its message before anything is asked or made.
void tst_SetupHostile::destinationsRefused_data()
{
    QTest::addColumn<QString>("typed");     // <tmp> is a folder of the test
    QTest::addColumn<QString>("message");   // <typed> stands for what was typed, <dest> for the destination
    const QString root = QStringLiteral("The top folder of the system, <dest>, cannot take an installation. Please choose a folder of its own.");
    const QString climbs = QStringLiteral("The destination <typed> names a parent folder (\"..\"). Please type the folder itself.");
    QTest::newRow("the top of the file system") << "/" << root;
    QTest::newRow("the top, written twice") << "//" << root;
    QTest::newRow("the top, with a dot") << "/." << root;
    QTest::newRow("a link to the top") << "<tmp>/top" << root;
    QTest::newRow("the parent folder") << ".." << climbs;
    QTest::newRow("a parent in the middle") << "<tmp>/a/../b" << climbs;
    QTest::newRow("a parent with backslashes") << "<tmp>\\..\\b" << climbs;
}

void tst_SetupHostile::destinationsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    SetupFixture f;
    const QString tmp = QFileInfo(f.destination).path();
    QVERIFY(QDir().mkpath(tmp));
    QVERIFY(QFile::link(QStringLiteral("/"), tmp + QStringLiteral("/top")));
    typed.replace(QLatin1String("<tmp>"), tmp);
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    SetupRun run(f.config(), f.env);
    QCOMPARE(run.install(typed, {}), SetupRun::Outcome::Stopped);
    message.replace(QLatin1String("<typed>"), typed).replace(QLatin1String("<dest>"), run.destination());
    QCOMPARE(ui->messageTexts(), QStringList{message});
    QVERIFY(f.busy.isEmpty());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/") + InstallManifest::fileName()));
}

// Expect: a "Data" folder that is a link to elsewhere gets nothing (the step says why,
// the end says incomplete), and a manifest that is a link leaves its target alone and
// becomes a file of the installation.
void tst_SetupHostile::plantedLinksAreNotFollowed()
{
    SetupFixture f;
    const QString elsewhere = QFileInfo(f.destination).path() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(f.writeArchive(QStringLiteral("main.zip"), {TestEntry::file(QStringLiteral("quillon"), "program")}));
    QVERIFY(SetupFixture::write(elsewhere + QStringLiteral("/precious.txt"), "not the installer's"));
    QVERIFY(QDir().mkpath(f.destination));
    QVERIFY(QFile::link(elsewhere, f.destination + QStringLiteral("/Data")));
    QVERIFY(QFile::link(elsewhere + QStringLiteral("/precious.txt"), f.destination + u'/' + InstallManifest::fileName()));
    QVERIFY(f.writeArchive(QStringLiteral("Data.zip"), {TestEntry::file(QStringLiteral("Users.Dat"), "demo users", kFirstMedium)}));
    QVERIFY(f.writeConfig({QStringLiteral("DontReplace=Data.zip")}));

    ScriptedUserInteraction ui;
    QVERIFY(f.install(ui));
    const QStringList texts = ui.messageTexts();
    QVERIFY2(texts.size() == 3, qPrintable(texts.join(u'\n')));
    QCOMPARE(texts[1], QStringLiteral("Error in Extract; Fatal DLL Exception in main unit\nThe folder %1/Data is a link that "
                                      "leads out of the destination; nothing was extracted into it.").arg(f.destination));
    QCOMPARE(texts[2], kIncomplete);
    QCOMPARE(SetupFixture::filesBelow(elsewhere), QStringList{QStringLiteral("precious.txt")});
    QCOMPARE(SetupFixture::read(elsewhere + QStringLiteral("/precious.txt")), QByteArray("not the installer's"));
    const QFileInfo manifest(f.destination + u'/' + InstallManifest::fileName());
    QVERIFY(manifest.isFile() && !manifest.isSymLink());
    QVERIFY(!InstallManifest::load(f.destination).files().isEmpty());
}

// Expect: a medium whose archive would unpack to a thousand times its size installs
// nothing of it, names the reason, and never says "Installation Complete".
void tst_SetupHostile::zipBombIsNotCalledComplete()
{
    SetupFixture f;
    QVERIFY(f.writeArchive(QStringLiteral("main.zip"), SetupFixture::mainArchiveEntries()
                                                           << TestEntry::file(QStringLiteral("Data/zeros.bin"), QByteArray(64 << 20, '\0'))));
    ScriptedUserInteraction ui;
    int count = 0;
    // Without the program there is nothing for the menu entry to start: that is said too
    // (the answers: the refusal, the end, the missing file).
    QVERIFY(f.install(ui, {}, {UserInteraction::Answer::Ok, UserInteraction::Answer::Ok, UserInteraction::Answer::Ok}, &count));
    QCOMPARE(count, 0);
    const QStringList texts = ui.messageTexts();
    QVERIFY2(texts.size() == 4, qPrintable(texts.join(u'\n')));
    QVERIFY2(texts[3].startsWith(QLatin1String("Missing file: ")), qPrintable(texts[3]));
    QVERIFY2(texts[1].contains(QLatin1String("as only a zip bomb does")), qPrintable(texts[1]));
    QCOMPARE(texts[2], kIncomplete);
    QVERIFY(!QFileInfo::exists(f.destination + QStringLiteral("/Data/zeros.bin")));
}

QTEST_MAIN(tst_SetupHostile)
#include "tst_setuphostile.moc"
