/*
 * Runs an installation inside a fixture's folders, uninstalls it, and compares what is left on
 * disk and in the registry store with what should be left. Most of the work follows one order:
 * install, change files or the manifest, call UninstallInstallation, then look at the result and
 * the folders. The manifest in the destination links the two halves: its lines name what was
 * installed, with a digest that tells an untouched file from a changed one. The last test skips
 * the installation and checks that the uninstaller then refuses to act.
 */
#include "setupfixture.h"

#include "installer/installmanifest.h"
#include "installer/setuprun.h"
#include "installer/uninstaller.h"

#include "platform/registrystore.h"
#include "platform/scripteduserinteraction.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {
// Uses a fresh scripted interaction with no answers queued, which lasts for this one run, so a
// second call on the same fixture starts clean.
bool install(SetupFixture &f)
{
    ScriptedUserInteraction ui;
    return f.install(ui);
}

// Opens a new store on the registry folder at each call, so the answer comes from what is stored
// there. The product name is joined to uninstallKey() with nothing between them.
bool uninstallKeyExists(const SetupFixture &f)
{
    return RegistryStore(f.registryFolder())
        .keyExists(QStringLiteral("HKEY_LOCAL_MACHINE"), SetupRun::uninstallKey() + QStringLiteral("Quillon"));
}

// Appends, so the genuine lines stay and the uninstaller still has real work to do. The caller
// supplies the line break. The file is closed on return, before the uninstaller reads it; a failed
// open or a short write gives false.
bool appendToManifest(const QString &destination, const QByteArray &lines)
{
    QFile file(destination + u'/' + InstallManifest::fileName());
    return file.open(QIODevice::Append) && file.write(lines) == lines.size();
}
}

class tst_Uninstaller : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void removesExactlyTheInstalledFiles();
    void reinstallingThenUninstalling();
    void distrustsItsManifest_data();
    void distrustsItsManifest();
    void nothingInstalled();
};

// Expect: every installed file, the menu entries, their group, the file type and the
// uninstall entry go; what the user made or changed, and what was there before, stays.
void tst_Uninstaller::removesExactlyTheInstalledFiles()
{
    SetupFixture f;
    // Two reports are installed: List.QR2 stays untouched and must go, while Form.QR2 is changed
    // later and must stay.
    QVERIFY(f.writeArchive(QStringLiteral("main.zip"), SetupFixture::mainArchiveEntries()
                                                           << TestEntry::file(QStringLiteral("Reports/List.QR2"), "list")
                                                           << TestEntry::file(QStringLiteral("Reports/Form.QR2"), "form")));
    QVERIFY(f.writeConfig({}, {QStringLiteral("quillon=Quillon Designer"), QStringLiteral("Help.txt=Help")}));
    // Written before the installation, so the file is in the destination without being the
    // installer's.
    QVERIFY(SetupFixture::write(f.destination + QStringLiteral("/notes.txt"), "there before"));
    QVERIFY(install(f));
    QVERIFY(QFileInfo::exists(f.menuGroup() + QStringLiteral("/Help.desktop")));
    QVERIFY(uninstallKeyExists(f));
    // The new content no longer matches the digest recorded at installation. Mine.QR2, written
    // next, was never installed at all.
    QVERIFY(SetupFixture::write(f.destination + QStringLiteral("/Reports/Form.QR2"), "changed by the user"));
    QVERIFY(SetupFixture::write(f.destination + QStringLiteral("/Reports/Mine.QR2"), "made by the user"));

    const UninstallResult result = UninstallInstallation(f.destination, f.registryFolder(), f.env.refreshFileTypes);
    QVERIFY2(result.ok(), qPrintable(result.problems.join(u'\n')));
    // The full listing is compared, so a leftover file would show. Capitals sort before small
    // letters, which puts Reports before notes.txt.
    QCOMPARE(SetupFixture::filesBelow(f.destination),
             (QStringList{QStringLiteral("Reports/Form.QR2"), QStringLiteral("Reports/Mine.QR2"), QStringLiteral("notes.txt")}));
    // Only the installed file that was changed is reported as kept; notes.txt and Mine.QR2 stay as
    // well but are not listed.
    QCOMPARE(result.keptFiles, QStringList{f.destination + QStringLiteral("/Reports/Form.QR2")});
    // The program, the data file, help, a report, the registration file, the
    // configuration and the uninstaller.
    QCOMPARE(result.filesRemoved, 7);
    QVERIFY(!QFileInfo::exists(f.destination + QStringLiteral("/Data")));
    QVERIFY(!QFileInfo::exists(f.menuGroup()));
    QVERIFY(!QFileInfo::exists(f.machine + QStringLiteral("mime/packages/quillon-report.xml")));
    // The fixture's callback serves both runs: the installation and the uninstallation together
    // make two refreshes.
    QCOMPARE(f.fileTypeRefreshes.size(), 2);
    QVERIFY(!uninstallKeyExists(f));
}

// Expect: a second installation over the first adds to the manifest, so one uninstall
// still removes everything, the destination folder included.
void tst_Uninstaller::reinstallingThenUninstalling()
{
    SetupFixture f;
    QVERIFY(install(f));
    // The second archive has only these two entries, so what the first run alone installed must
    // still be known from the manifest when the uninstaller runs.
    QVERIFY(f.writeArchive(QStringLiteral("main.zip"), {TestEntry::file(QStringLiteral("quillon"), "newer program"),
                                                        TestEntry::file(QStringLiteral("Extra/New.txt"), "new")}));
    QVERIFY(install(f));
    const UninstallResult result = UninstallInstallation(f.destination, f.registryFolder());
    QVERIFY2(result.ok(), qPrintable(result.problems.join(u'\n')));
    // The program now holds "newer program". Were only the first run's digest known, the file
    // would look changed by the user and be kept here.
    QVERIFY(result.keptFiles.isEmpty());
    QVERIFY(!QFileInfo::exists(f.destination));
}

// Expect: lines of a tampered manifest that point outside the destination, through a
// link, or at files the installer did not write, touch nothing.
void tst_Uninstaller::distrustsItsManifest_data()
{
    QTest::addColumn<QString>("victim");      // relative to the fixture's machine folder
    QTest::addColumn<QString>("line");        // "%1": the victim's digest, "%2": its absolute path
    // Two steps up from the destination lead to the folder that holds "machine". The digest is the
    // victim's real one, so it is the path that has to be refused.
    QTest::newRow("climbing out") << "victim.txt" << "file\t%1\t../../machine/victim.txt";
    QTest::newRow("absolute path inside the list") << "victim.txt" << "file\t%1\t%2";
    QTest::newRow("through a link") << "victim.txt" << "file\t%1\tlink/victim.txt";
    // The digest is right here too, so a matching digest must not be enough for a file outside the
    // destination.
    QTest::newRow("outside file that is no menu entry") << "victim.txt" << "outside\t%1\t%2";
    QTest::newRow("menu entry the installer did not write") << "applications/Other/other.desktop" << "outside\t0000\t%2";
    // The victim file plays no part in this row; the key Software\Other, checked at the end of the
    // test, does.
    QTest::newRow("registry key of another program") << "victim.txt"
                                                     << "registry\tHKEY_CURRENT_USER\tSoftware\\Other";
}

void tst_Uninstaller::distrustsItsManifest()
{
    QFETCH(QString, victim);
    QFETCH(QString, line);
    SetupFixture f;
    QVERIFY(install(f));
    const QString victimPath = f.machine + victim;
    QVERIFY(SetupFixture::write(victimPath, "not the installer's"));
    // The link and the registry value below are made for every row, though only one row uses each,
    // so the same checks can follow for all of them.
    QVERIFY(QFile::link(f.machine, f.destination + QStringLiteral("/link")));
    RegistryStore registry(f.registryFolder());
    QVERIFY(registry.writeString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Other"),
                                 QStringLiteral("Keep"), QStringLiteral("me")));
    const QString text = line.arg(QString::fromLatin1(InstallManifest::digestOf(victimPath)), victimPath);
    QVERIFY(appendToManifest(f.destination, text.toUtf8() + '\n'));

    UninstallInstallation(f.destination, f.registryFolder());
    QCOMPARE(SetupFixture::read(victimPath), QByteArray("not the installer's"));
    QVERIFY(registry.keyExists(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Other")));
    // The program is gone, which shows that the uninstaller worked through the genuine lines and
    // did not simply stop at the added one.
    QVERIFY(!QFileInfo::exists(f.destination + QStringLiteral("/quillon")));
}

// Expect: a folder without a manifest is reported and left alone.
void tst_Uninstaller::nothingInstalled()
{
    SetupFixture f;
    // The file has the name of the installed program, so a familiar name alone must not lead to
    // its removal.
    QVERIFY(SetupFixture::write(f.destination + QStringLiteral("/quillon"), "someone else's"));
    const UninstallResult result = UninstallInstallation(f.destination, f.registryFolder());
    QVERIFY(!result.ok());
    QVERIFY(result.problems.first().startsWith(QLatin1String("No installation was found in")));
    QCOMPARE(SetupFixture::filesBelow(f.destination), QStringList{QStringLiteral("quillon")});
}

// Nothing here needs a window, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(tst_Uninstaller)
#include "tst_uninstaller.moc"
