/*
 * Runs the installer in a prepared folder tree and checks what it leaves behind: messages, files,
 * menu entries, registry values and the file count. Each test starts from a SetupFixture, changes
 * its configuration or archives, queues answers for the message boxes, runs the installation and
 * then inspects the result. Some tests drive SetupRun directly to see its outcome and destination,
 * while the others go through the fixture's install. Archives, configuration and answers have to
 * be in place before the run, because the messages are asked while it is going on.
 */
#include "setupfixture.h"

#include "installer/installmanifest.h"
#include "installer/setuprun.h"

#include "platform/inifile.h"
#include "platform/registrystore.h"
#include "platform/scripteduserinteraction.h"
#include "scriptedboxes.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Answer = UserInteraction::Answer;

// Answers from a script, and lets a test act when a message is asked, as a person
// would (inserting the second disk before pressing OK).
class ActingInteraction final : public UserInteraction
{
public:
    // Holds the queued answers and the record of the questions. Tests reach into it directly, both
    // to queue answers before the run and to read the messages afterwards.
    ScriptedUserInteraction script;
    // Receives the text of the message being asked. Left empty, it is skipped and the class only
    // passes things on.
    std::function<void(const QString &)> onMessage;

    Answer message(Kind kind, const QString &text, Buttons buttons, const QString &title) override
    {
        // The callback comes before the script answers, so a file it writes is already there when
        // the installer gets the answer and looks again.
        if (onMessage)
            onMessage(text);
        return script.message(kind, text, buttons, title);
    }
    // The other dialogs go straight to the script, so only messages can trigger the callback.
    std::optional<QString> inputBox(const QString &t, const QString &p, const QString &d) override { return script.inputBox(t, p, d); }
    std::optional<QString> chooseOpenFile(const QString &t, const QString &f, const QString &x) override { return script.chooseOpenFile(t, f, x); }
    std::optional<QString> chooseSaveFile(const QString &t, const QString &f, const QString &x) override { return script.chooseSaveFile(t, f, x); }
    std::optional<QString> chooseFolder(const QString &t, const QString &f) override { return script.chooseFolder(t, f); }
    std::optional<QFont> chooseFont(const QFont &f) override { return script.chooseFont(f); }
    std::optional<qint32> chooseColor(qint32 c) override { return script.chooseColor(c); }
};

// Reads one value from the product's uninstall key. The string starts empty and the result of the
// read is not checked, so callers see an empty string when nothing was filled in; the network test
// takes that as the sign that no uninstall entry was made.
QString registryValue(const SetupFixture &f, const QString &name)
{
    QString value;
    RegistryStore(f.registryFolder())
        .readString(QStringLiteral("HKEY_LOCAL_MACHINE"), SetupRun::uninstallKey() + QStringLiteral("Quillon"), name, value);
    return value;
}

// These texts are compared letter for letter with what the installer shows, so a change of wording
// has to be made in both places. The 3 is the number of files the fixture's main archive delivers.
const QString kComplete3 = QStringLiteral("3 files extracted.  Installation Complete.");
const QString kIncomplete = QStringLiteral("An error occured.  Setup is incomplete.");
}

// A slot ending in _data fills the table for the test of the same name, and Qt Test runs that test
// once for each row.
class tst_SetupRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheConfiguration();
    void destinationGetsOneTrailingSeparator_data();
    void destinationGetsOneTrailingSeparator();
    void stopsBeforeWriting_data();
    void stopsBeforeWriting();
    void installsEverything();
    void secondArchive_data();
    void secondArchive();
    void networkArgument_data();
    void networkArgument();
    void missingShortcutTargets();
    void archivesThatKeepNewerFiles();
    void extractionErrorsLeaveItIncomplete_data();
    void extractionErrorsLeaveItIncomplete();
    void allUsersShareDataAndReports();
};

// Expect: missing keys take their defaults; the group name follows the product name.
void tst_SetupRun::readsTheConfiguration()
{
    SetupFixture f;
    // Each icon line reads target=name, and the shortcuts come back in the order of the lines, so
    // index 1 below is the help file.
    QVERIFY(f.writeConfig({QStringLiteral("ZipName2=disk2.zip")}, {QStringLiteral("quillon=Quillon Designer"),
                                                                   QStringLiteral("Help.txt=Help")}));
    SetupConfig c = f.config();
    QCOMPARE(c.appName, QStringLiteral("Quillon"));
    QCOMPARE(c.groupName, QStringLiteral("Quillon"));
    QCOMPARE(c.defaultDestination, f.env.programFilesFolder + QStringLiteral("/Quillon"));
    QCOMPARE(c.mainArchive, f.source + QStringLiteral("main.zip"));
    // The second archive stays the bare name from the configuration, while the main archive above
    // already carries the source folder.
    QCOMPARE(c.zipName2, QStringLiteral("disk2.zip"));
    QCOMPARE(c.shortcuts.size(), 2);
    QCOMPARE(c.shortcuts[1].target, QStringLiteral("Help.txt"));
    QCOMPARE(c.shortcuts[1].name, QStringLiteral("Help"));

    // The third list names keys to leave out of the configuration. Without ZipName the archive
    // path has to be empty, not the source folder alone, so that a missing name can be told from a
    // name.
    QVERIFY(f.writeConfig({QStringLiteral("GroupName=Tavora Tools")}, {}, {QStringLiteral("ZipName")}));
    c = f.config();
    QCOMPARE(c.groupName, QStringLiteral("Tavora Tools"));
    QVERIFY(c.mainArchive.isEmpty());
    QVERIFY(c.dontReplace.isEmpty());
}

// Expect: a separator is added when the destination lacks one, never a second one.
void tst_SetupRun::destinationGetsOneTrailingSeparator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("without a separator") << "/srv/Quillon" << "/srv/Quillon/";
    QTest::newRow("with a separator") << "/srv/Quillon/" << "/srv/Quillon/";
    // A backslash counts as a separator too, so no slash is put after it and the path stays
    // exactly as typed.
    QTest::newRow("with a backslash") << "/srv/Quillon\\" << "/srv/Quillon\\";
}

void tst_SetupRun::destinationGetsOneTrailingSeparator()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    SetupFixture f;
    ScriptedBoxes ui;
    // Cancelling the confirmation ends the run early. The destination is settled by then, so both
    // destination() and the message can show it without anything being installed.
    ui->answerMessage(Answer::Cancel);
    SetupRun run(f.config(), f.env);
    QCOMPARE(run.install(typed, {}), SetupRun::Outcome::Stopped);
    QCOMPARE(run.destination(), expected);
    // The list must hold this one message, which also shows that nothing more is asked after the
    // cancel.
    QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Installing Quillon on ") + expected});
}

// Expect: each check before the installation stops it with its message, the window
// stays, and nothing is made.
void tst_SetupRun::stopsBeforeWriting_data()
{
    QTest::addColumn<QString>("zipName");        // empty: the key is left out
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("destinationBlocked");   // a file stands where a folder is needed
    QTest::addColumn<QStringList>("messages");       // "%1" stands for the destination

    // Neither archive row expects an "Installing" message: the archive is looked for before the
    // user is asked to confirm.
    QTest::newRow("no archive named") << QString() << true << false << QStringList{QStringLiteral("Could Not Locate Zip File")};
    QTest::newRow("archive not on the medium") << "absent.zip" << true << false
                                               << QStringList{QStringLiteral("Could Not Locate Zip File")};
    QTest::newRow("confirmation cancelled") << "main.zip" << false << false
                                            << QStringList{QStringLiteral("Installing Quillon on %1")};
    // The folder is made only after the user has agreed, so the confirmation comes first and the
    // failure second.
    QTest::newRow("destination cannot be made") << "main.zip" << true << true
                                                << QStringList{QStringLiteral("Installing Quillon on %1"),
                                                               QStringLiteral("Could not create %1")};
}

void tst_SetupRun::stopsBeforeWriting()
{
    QFETCH(QString, zipName);
    QFETCH(bool, confirm);
    QFETCH(bool, destinationBlocked);
    QFETCH(QStringList, messages);
    SetupFixture f;
    // The default ZipName is dropped in every row, so the row's own value, if it has one, is the
    // only one in the configuration.
    QVERIFY(f.writeConfig(zipName.isEmpty() ? QStringList() : QStringList{QStringLiteral("ZipName=") + zipName}, {},
                          {QStringLiteral("ZipName")}));
    QString destination = f.destination;
    if (destinationBlocked) {
        QVERIFY(SetupFixture::write(f.destination, "a file"));
        // A folder cannot be made below a plain file, whatever rights the user has, so the row
        // fails in the same way for an administrator.
        destination += QStringLiteral("/sub");
    }
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    // Rows that stop at the archive check never ask for confirmation, so no answer is queued for
    // them.
    if (messages.size() > 0 && messages[0].startsWith(QLatin1String("Installing")))
        ui->answerMessage(confirm ? Answer::Ok : Answer::Cancel);

    SetupRun run(f.config(), f.env);
    QCOMPARE(run.install(destination, {}), SetupRun::Outcome::Stopped);
    QStringList expected;
    // The run adds the separator, so "%1" becomes the destination plus a slash: ".../sub" is
    // expected as ".../sub/". The text is copied first because replace() changes the string it is
    // called on.
    for (const QString &m : messages)
        expected << QString(m).replace(QLatin1String("%1"), destination + u'/');
    QCOMPARE(ui->messageTexts(), expected);
    // In the blocked row this looks at the path below the file, not at the file itself, which does
    // exist.
    QCOMPARE(QFileInfo(destination).exists(), false);
    // Not even a true followed by a false is recorded, so the hourglass may appear only after the
    // last of these checks has passed.
    QVERIFY(f.busy.isEmpty());
    QVERIFY(f.opened.isEmpty());
}

// Expect: archives, registration file, configuration and uninstaller in the destination;
// a menu entry per icon line with the program's path; the uninstall entry naming the
// installed uninstaller; a manifest; the read-me opened; the hourglass shown and removed.
void tst_SetupRun::installsEverything()
{
    SetupFixture f;
    ScriptedUserInteraction ui;
    int count = 0;
    QVERIFY(f.install(ui, {}, {}, &count));
    QCOMPARE(ui.messageTexts(), (QStringList{QStringLiteral("Installing Quillon on ") + f.destination + u'/', kComplete3}));
    QCOMPARE(count, 3);
    // Seven files are found but the count is 3, because files such as the manifest and the
    // uninstaller are not extracted from an archive. The lists are compared in order, capitals
    // before small letters, so a new name for the manifest may move its place here.
    QCOMPARE(SetupFixture::filesBelow(f.destination),
             (QStringList{QStringLiteral("Data/Users.Dat"), QStringLiteral("Help.txt"), QStringLiteral("Quillon.reg"),
                          QStringLiteral("Setup.Cfg"), InstallManifest::fileName(), QStringLiteral("quillon"),
                          QStringLiteral("quillon-setup")}));
    // The uninstall entry checked below starts this file directly, so it needs the executable bit.
    QVERIFY(QFileInfo(f.destination + QStringLiteral("/quillon-setup")).isExecutable());

    const QString entry = f.menuGroup() + QStringLiteral("/Quillon Designer.desktop");
    const QByteArray text = SetupFixture::read(entry);
    // The line breaks on both sides make the pattern match a whole line and not part of a longer
    // one. The quotes keep a path with spaces together, and %f is where a desktop puts the file
    // being opened.
    QVERIFY2(text.contains(QByteArray("\nExec=\"" + f.destination.toUtf8() + "/quillon\" %f\n")), text.constData());
    QVERIFY(text.contains("\nName=Quillon Designer\n"));
    QVERIFY(text.contains(QByteArray("\nPath=" + f.destination.toUtf8() + "\n")));
    QVERIFY(text.contains("\nMimeType=application/x-quillon-report;\n"));
    QVERIFY(QFileInfo(f.machine + QStringLiteral("mime/packages/quillon-report.xml")).isFile());
    // One refresh is expected, and for the mime folder itself, not for the packages folder below
    // it that holds the new file.
    QCOMPARE(f.fileTypeRefreshes, QStringList{f.machine + QStringLiteral("mime")});

    QCOMPARE(registryValue(f, QStringLiteral("DisplayName")), QStringLiteral("Quillon"));
    // arg() fills both %1 places with the same destination. The uninstaller is given the folder
    // with its trailing separator.
    QCOMPARE(registryValue(f, QStringLiteral("UninstallString")),
             QStringLiteral("\"%1/quillon-setup\" --uninstall \"%1/\"").arg(f.destination));
    QCOMPARE(f.opened, QStringList{f.source + QStringLiteral("ReadMe.txt")});
    QCOMPARE(f.busy, (QList<bool>{true, false}));
}

// Expect: without a second archive no prompt; one that arrives after the prompt is
// extracted and counted; cancelling the prompt leaves the installation incomplete even
// though the first archive was extracted.
void tst_SetupRun::secondArchive_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("onMedium");
    QTest::addColumn<QList<int>>("answers");   // to the disk prompts: 1 OK, 0 Cancel
    QTest::addColumn<bool>("insertOnPrompt");
    QTest::addColumn<QString>("completion");
    QTest::addColumn<int>("count");

    QTest::newRow("none named") << false << false << QList<int>{} << false << kComplete3 << 3;
    // The second archive holds one file, so 3 from the main archive and 1 from this one make 4, in
    // the text as well as in the count.
    QTest::newRow("already beside the first") << true << true << QList<int>{} << false
                                              << QStringLiteral("4 files extracted.  Installation Complete.") << 4;
    QTest::newRow("arrives after the prompt") << true << false << QList<int>{1} << true
                                              << QStringLiteral("4 files extracted.  Installation Complete.") << 4;
    // The count is -1 once the disk prompt has been cancelled, although the main archive's files
    // are in place. An archive that fails is different: extractionErrorsLeaveItIncomplete still
    // expects 3.
    QTest::newRow("asked again until it arrives") << true << false << QList<int>{1, 1} << false << kIncomplete << -1;
    QTest::newRow("prompt cancelled") << true << false << QList<int>{0} << false << kIncomplete << -1;
}

void tst_SetupRun::secondArchive()
{
    QFETCH(bool, named);
    QFETCH(bool, onMedium);
    QFETCH(QList<int>, answers);
    QFETCH(bool, insertOnPrompt);
    QFETCH(QString, completion);
    QFETCH(int, count);
    SetupFixture f;
    const QList<TestEntry> disk2{TestEntry::file(QStringLiteral("Reports/Second.QR2"), "second")};
    QVERIFY(f.writeConfig(named ? QStringList{QStringLiteral("ZipName2=disk2.zip")} : QStringList{}));
    // Written before the run, the archive is found at once and no prompt appears.
    if (onMedium)
        QVERIFY(f.writeArchive(QStringLiteral("disk2.zip"), disk2));

    ActingInteraction ui;
    // Lets the closing notice pass without an answer of its own, so the queue needs only the
    // confirmation and the disk prompts.
    ui.script.setAcknowledgeNotices(true);
    // SetupRun is not handed an interaction object. The scope makes this one current, so it has to
    // be set up before the run and outlive it.
    UserInteractionScope scope(ui);
    // The confirmation is the first message, so its answer goes first in the queue and the disk
    // prompts take the ones after it.
    ui.script.answerMessage(Answer::Ok);
    for (int a : answers)
        ui.script.answerMessage(a ? Answer::Ok : Answer::Cancel);
    // In the last row, the disk never comes: the third prompt is cancelled.
    if (answers == QList<int>{1, 1})
        ui.script.answerMessage(Answer::Cancel);
    // Puts the archive in place while the prompt is still waiting for its answer. The lambda
    // refers to local variables, all of which live until the run is over.
    ui.onMessage = [&](const QString &text) {
        if (insertOnPrompt && text == QLatin1String("Please Insert Disk 2"))
            QVERIFY(f.writeArchive(QStringLiteral("disk2.zip"), disk2));
    };

    SetupRun run(f.config(), f.env);
    // Finished means that the run reached its end, not that everything was installed; the
    // cancelled rows expect it too. The closing message and the count tell the two apart.
    QCOMPARE(run.install(f.destination, {}), SetupRun::Outcome::Finished);
    QCOMPARE(run.count(), count);
    QCOMPARE(ui.script.messageTexts().last(), completion);
    const int prompts = int(ui.script.messageTexts().count(QStringLiteral("Please Insert Disk 2")));
    // Each queued answer belongs to one prompt, and the row with {1, 1} has the added cancel as
    // well: 2 + 1 = 3 prompts.
    QCOMPARE(prompts, answers.size() + (answers == QList<int>{1, 1} ? 1 : 0));
    for (const auto &q : ui.script.questions())
        if (q.text == QLatin1String("Please Insert Disk 2")) {
            QCOMPARE(q.title, QStringLiteral("Insert Disk 2"));
            QCOMPARE(q.buttons, UserInteraction::Buttons::OkCancel);
        }
    // The program from the main archive must be there in every row, including those where the
    // prompt was cancelled.
    QCOMPARE(SetupFixture::read(f.destination + QStringLiteral("/quillon")).isEmpty(), false);
    // A count of 4 is the one case in which the second archive was extracted; with 3 or -1 its
    // file must be absent.
    QCOMPARE(QFileInfo::exists(f.destination + QStringLiteral("/Reports/Second.QR2")), count == 4);
}

// Expect: "network" (in any case) installs the files but makes no menu entries and no
// uninstall entry; any other argument changes nothing.
void tst_SetupRun::networkArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("entries");
    QTest::newRow("network") << QStringList{QStringLiteral("network")} << false;
    QTest::newRow("in capitals") << QStringList{QStringLiteral("NetWork")} << false;
    QTest::newRow("another word") << QStringList{QStringLiteral("local")} << true;
    // Only the first argument decides, so the same word in second place still gives the full
    // installation.
    QTest::newRow("network second") << QStringList{QStringLiteral("x"), QStringLiteral("network")} << true;
}

void tst_SetupRun::networkArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, entries);
    SetupFixture f;
    ScriptedUserInteraction ui;
    QVERIFY(f.install(ui, arguments));
    QCOMPARE(ui.messageTexts().last(), kComplete3);
    QVERIFY(QFileInfo::exists(f.destination + QStringLiteral("/quillon")));
    // The manifest is written for a network installation too, even though no uninstall entry is
    // made.
    QVERIFY(QFileInfo::exists(f.destination + u'/' + InstallManifest::fileName()));
    QCOMPARE(QFileInfo::exists(f.menuGroup() + QStringLiteral("/Quillon Designer.desktop")), entries);
    QCOMPARE(registryValue(f, QStringLiteral("DisplayName")).isEmpty(), !entries);
}

// Expect: each icon line whose target is not installed, or lies outside the
// destination, gives one "Missing file: " message titled "Error" and no entry; the
// other lines still get theirs.
void tst_SetupRun::missingShortcutTargets()
{
    SetupFixture f;
    // Puts a real file where "../outside.txt" leads, so that icon line is refused for its place
    // and not because the file is missing.
    QVERIFY(SetupFixture::write(f.machine + QStringLiteral("../install/outside.txt"), "not ours"));
    QVERIFY(f.writeConfig({}, {QStringLiteral("absent=Ghost"), QStringLiteral("quillon=Quillon Designer"),
                               QStringLiteral("../outside.txt=Escape"), QStringLiteral("Help.txt=Help/Me")}));
    ScriptedUserInteraction ui;
    // The completion notice takes a queued answer too, when one waits.
    QVERIFY(f.install(ui, {}, {Answer::Ok, Answer::Cancel, Answer::Ok}));
    const QString d = f.destination + u'/';
    // The queued answers go to the completion notice (OK), the first missing file (Cancel) and the
    // second (OK). The outside file is still reported after the Cancel, so cancelling one message
    // does not end the work on the remaining icon lines.
    QCOMPARE(ui.messageTexts(), (QStringList{QStringLiteral("Installing Quillon on ") + d, kComplete3,
                                             QStringLiteral("Missing file: ") + d + QStringLiteral("absent"),
                                             QStringLiteral("Missing file: ") + d + QStringLiteral("../outside.txt")}));
    QCOMPARE(ui.questions()[2].title, QStringLiteral("Error"));
    QCOMPARE(ui.questions()[2].buttons, UserInteraction::Buttons::OkCancel);
    // A name with a separator stays one file in the group.
    QCOMPARE(SetupFixture::filesBelow(f.menuGroup()),
             (QStringList{QStringLiteral("Help_Me.desktop"), QStringLiteral("Quillon Designer.desktop")}));
    const QByteArray help = SetupFixture::read(f.menuGroup() + QStringLiteral("/Help_Me.desktop"));
    // A document is handed to xdg-open, while the program's entry in installsEverything runs the
    // program itself.
    QVERIFY2(help.contains(QByteArray("\nExec=xdg-open \"" + d.toUtf8() + "Help.txt\"\n")), help.constData());
    // Only the program opens reports, so the help entry must not claim their file type.
    QVERIFY(!help.contains("MimeType"));
}

// Expect: DontReplace keeps newer files in its folder, and older ones that no
// installation recorded (they are the user's); DontReplace2 goes into "Reports" only
// while its marker folder is missing, so a second installation leaves the user's reports
// alone.
void tst_SetupRun::archivesThatKeepNewerFiles()
{
    SetupFixture f;
    // A fixed time for the shipped files makes the comparisons exact: 100 seconds more is newer
    // and 100 less is older, far beyond the two-second steps of zip times.
    const qint64 shipped = 1600000000;
    QVERIFY(f.writeArchive(QStringLiteral("Data.zip"), {TestEntry::file(QStringLiteral("Users.Dat"), "demo users", shipped),
                                                        TestEntry::file(QStringLiteral("Rooms.Dat"), "demo rooms", shipped)}));
    // This archive is unpacked into Reports; the Samples folder checked at the end is the marker
    // that it has been done.
    QVERIFY(f.writeArchive(QStringLiteral("Samples.zip"), {TestEntry::file(QStringLiteral("List.QR2"), "shipped list", shipped)}));
    QVERIFY(f.writeArchive(QStringLiteral("main.zip"), {TestEntry::file(QStringLiteral("quillon"), "program")}));
    QVERIFY(f.writeConfig({QStringLiteral("DontReplace=Data.zip"), QStringLiteral("DontReplace2=Samples.zip")}));
    // Both files are written before the first installation, so no manifest knows them. One is
    // newer than the shipped file and the other older, and both have to survive.
    QVERIFY(SetupFixture::write(f.destination + QStringLiteral("/Data/Users.Dat"), "the users' own", shipped + 100));
    QVERIFY(SetupFixture::write(f.destination + QStringLiteral("/Data/Rooms.Dat"), "stale rooms", shipped - 100));

    for (int pass = 0; pass < 2; ++pass) {
        ScriptedUserInteraction ui;
        int count = 0;
        QVERIFY(f.install(ui, {}, {}, &count));
        // The first pass extracts the program and the sample list, 1 + 1 = 2, and nothing from
        // Data.zip, as both its files are kept. The second pass extracts only the program, because
        // the marker folder now exists.
        QCOMPARE(count, pass == 0 ? 2 : 1);
        // The changed report is dated before the shipped one, so its time alone would not protect
        // it in the second pass.
        if (pass == 0)
            QVERIFY(SetupFixture::write(f.destination + QStringLiteral("/Reports/List.QR2"), "changed by the user", shipped - 100));
    }
    QCOMPARE(SetupFixture::read(f.destination + QStringLiteral("/Data/Users.Dat")), QByteArray("the users' own"));
    QCOMPARE(SetupFixture::read(f.destination + QStringLiteral("/Data/Rooms.Dat")), QByteArray("stale rooms"));
    QVERIFY(QFileInfo(f.destination + QStringLiteral("/Samples")).isDir());
    QCOMPARE(SetupFixture::read(f.destination + QStringLiteral("/Reports/List.QR2")), QByteArray("changed by the user"));
}

// Expect: an archive that fails shows the step's message with the reason on a second
// line, the next archives are still tried, and the end says the setup is incomplete
// even though files were extracted.
void tst_SetupRun::extractionErrorsLeaveItIncomplete_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged main archive") << QString() << "Error in Extract; Fatal DLL Exception in mainunit" << "../evil";
    // The text for this step has "main unit" in two words and the other rows have it in one. Each
    // is compared exactly, so the difference has to stay.
    QTest::newRow("missing DontReplace archive") << "DontReplace=absent.zip"
                                                 << "Error in Extract; Fatal DLL Exception in main unit" << "absent.zip";
    QTest::newRow("missing DontReplace2 archive") << "DontReplace2=absent.zip"
                                                  << "Error in Extract; Fatal DLL Exception in mainunit" << "absent.zip";
}

void tst_SetupRun::extractionErrorsLeaveItIncomplete()
{
    QFETCH(QString, setting);
    QFETCH(QString, errorText);
    QFETCH(QString, reason);
    SetupFixture f;
    // An empty setting marks the row that spoils the main archive; the other rows keep that
    // archive and name one that is not there.
    if (setting.isEmpty())
        QVERIFY(f.writeArchive(QStringLiteral("main.zip"), SetupFixture::mainArchiveEntries()
                                                               << TestEntry::file(QStringLiteral("../evil"), "x")));
    else
        QVERIFY(f.writeConfig({setting}));
    ScriptedUserInteraction ui;
    int count = 0;
    QVERIFY(f.install(ui, {}, {}, &count));
    // The main archive's three ordinary files are extracted in each row. The refused "../evil" is
    // not counted.
    QCOMPARE(count, 3);
    const QStringList texts = ui.messageTexts();
    // One confirmation, one error and one closing message: a failed step reports once.
    QCOMPARE(texts.size(), 3);
    // section() splits at the line break: the first piece is the step's message, and everything
    // after it is the reason.
    QCOMPARE(texts[1].section(u'\n', 0, 0), errorText);
    QVERIFY2(texts[1].section(u'\n', 1).contains(reason), qPrintable(texts[1]));
    QCOMPARE(texts[2], kIncomplete);
    QVERIFY(!QFileInfo::exists(f.destination + QStringLiteral("/../evil")));
}

// Expect: an installation for all users leaves the data and report folders to the
// shared group, with the folders passing the group on to what users add.
void tst_SetupRun::allUsersShareDataAndReports()
{
    if (geteuid() != 0)
        QSKIP("changing a folder's group needs the administrator");
    const struct group *users = getgrnam("users");
    if (!users)
        QSKIP("this machine has no group \"users\"");
    SetupFixture f;
    f.env.allUsers = true;
    // The default archive brings no report, so one is added to have a report folder whose sharing
    // can be checked.
    QVERIFY(f.writeArchive(QStringLiteral("main.zip"), SetupFixture::mainArchiveEntries()
                                                           << TestEntry::file(QStringLiteral("Reports/List.QR2"), "list")));
    ScriptedUserInteraction ui;
    QVERIFY(f.install(ui));

    struct Expect {
        const char *path;
        mode_t mode;
        bool shared;
    };
    // In 02775 the leading 2 is the set-group-ID bit, which makes new files in the folder take its
    // group, and 775 lets the group write. 0664 does the same for a file, while 0755 leaves the
    // program writable by its owner only.
    const Expect expectations[] = {
        {"/Data", 02775, true}, {"/Data/Users.Dat", 0664, true}, {"/Reports", 02775, true},
        {"/Reports/List.QR2", 0664, true}, {"/quillon", 0755, false},
    };
    for (const Expect &e : expectations) {
        struct stat st;
        QVERIFY(stat(QFile::encodeName(f.destination + QLatin1String(e.path)).constData(), &st) == 0);
        // The mask keeps the permission and special bits and drops the file type, which st_mode
        // also holds.
        QCOMPARE(st.st_mode & 07777, e.mode);
        // An unshared file normally has another group. When the test itself runs with "users" as
        // its group, the program belongs to that group as well, so the right side allows for it.
        QCOMPARE(st.st_gid == users->gr_gid, e.shared || users->gr_gid == getegid());
    }
}

QTEST_GUILESS_MAIN(tst_SetupRun)
#include "tst_setuprun.moc"
