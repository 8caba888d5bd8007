/*
 * Takes one medium through its whole life: a script builds it from the real build, SetupRun
 * installs it inside this process, and the installed programs are then run as separate processes
 * to render a report and to uninstall. Each stage works on what the stage before left on disk, so
 * their order is fixed. SetupFixture keeps the registry, menu and destination in a temporary
 * folder.
 */
#include "setupfixture.h"

#include "installer/setupconfig.h"
#include "installer/setuprun.h"

#include "platform/registrystore.h"
#include "platform/scripteduserinteraction.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Runs a program to its end; its output goes to the test log when it fails.
bool run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    // With the channels merged, the readAll below returns error output as well, in the order it
    // was written.
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // The limit is 240 seconds. A program that could not be started also ends up here, since
    // waitForFinished returns false for it too.
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        qWarning("%s did not finish", qPrintable(program));
        return false;
    }
    // A crash is checked separately because the exit code means nothing after one.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s %s failed:\n%s", qPrintable(program), qPrintable(arguments.join(u' ')), p.readAll().constData());
        return false;
    }
    return true;
}
}

class tst_MakeMedium : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installsRendersAndUninstalls();
};

// Expect: the medium made from this build installs into a folder, the installed
// command-line tool renders an installed report over the installed data, and the
// installed uninstaller removes the installation again.
void tst_MakeMedium::installsRendersAndUninstalls()
{
    SetupFixture f;   // for its machine folders; the medium comes from the script
    const QString medium = f.machine + QStringLiteral("medium");
    // The source folder comes from the environment at run time, while the build folder is compiled
    // in.
    const QString script = qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/scripts/make-medium.sh");
    QVERIFY(run(QStringLiteral("bash"), {script, medium, QStringLiteral(QUILLON_BUILD_DIR)}));
    for (const char *name : {"quillon-setup", "Setup.Cfg", "Quillon.zip", "Data.zip", "Reports.zip", "Quillon.reg", "ReadMe.txt"})
        QVERIFY2(QFileInfo::exists(medium + u'/' + QLatin1String(name)), name);

    // Replaces the fixture's own medium before install reads the configuration. The separator
    // belongs to the value, since file names are appended directly.
    f.env.sourceFolder = medium + u'/';
    f.env.setupProgram = medium + QStringLiteral("/quillon-setup");
    ScriptedUserInteraction ui;
    QVERIFY(f.install(ui));
    // The number is left open because it depends on what the build put into the archives.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ files extracted.  Installation Complete.$"))
                 .match(ui.messageTexts().last()).hasMatch(),
             qPrintable(ui.messageTexts().join(u'\n')));
    QCOMPARE(f.opened, QStringList{medium + QStringLiteral("/ReadMe.txt")});
    QCOMPARE(SetupFixture::filesBelow(f.menuGroup()),
             (QStringList{QStringLiteral("Quillon Read Me.desktop"), QStringLiteral("Tavora Reporter.desktop")}));
    const QByteArray entry = SetupFixture::read(f.menuGroup() + QStringLiteral("/Tavora Reporter.desktop"));
    QVERIFY(entry.contains(QByteArray("\nIcon=" + f.destination.toUtf8() + "/quillon.svg\n")));
    for (const char *name : {"quillon", "quillon-cli", "quillon-setup"})
        QVERIFY2(QFileInfo(f.destination + u'/' + QLatin1String(name)).isExecutable(), name);

    const QString pdf = f.machine + QStringLiteral("elements.pdf");
    QVERIFY(run(f.destination + QStringLiteral("/quillon-cli"),
                {QStringLiteral("render"), f.destination + QStringLiteral("/Reports/Elements Demo.QR2"), QStringLiteral("--data"),
                 f.destination + QStringLiteral("/Data"), QStringLiteral("--pdf"), pdf}));
    QVERIFY(SetupFixture::read(pdf).startsWith("%PDF"));

    // The uninstaller is another process and cannot see f.env, so the environment variable points
    // it at the registry store that install wrote to.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLON_REGISTRY_DIR"), f.registryFolder());
    QVERIFY(run(f.destination + QStringLiteral("/quillon-setup"), {QStringLiteral("--uninstall"), f.destination}, env));
    // The list includes quillon-setup, so the uninstaller has to remove the very program that is
    // running.
    for (const char *name : {"quillon", "quillon-cli", "quillon-setup", "Setup.Cfg", "Reports/Elements Demo.QR2"})
        QVERIFY2(!QFileInfo::exists(f.destination + u'/' + QLatin1String(name)), name);
    QVERIFY(!QFileInfo::exists(f.menuGroup()));
    QVERIFY(!RegistryStore(f.registryFolder())
                 .keyExists(QStringLiteral("HKEY_LOCAL_MACHINE"), SetupRun::uninstallKey() + QStringLiteral("Quillon")));
}

QTEST_GUILESS_MAIN(tst_MakeMedium)
#include "tst_makemedium.moc"
