/*
 * Drives the two installer windows as a user would, with mouse clicks and typed keys on widgets
 * looked up by object name, then checks texts, visibility and files on disk. Each main form test
 * builds its own SetupFixture for the configuration, environment and destination, so no test
 * depends on what another left. Where a box or a folder chooser is expected, a ScriptedBoxes
 * object is set up before the click to give the answers and record what was asked. The OK and
 * Cancel tests also count the form's ended signal.
 */
#include "setupfixture.h"

#include "installer/setupmainform.h"
#include "installer/splashform.h"

#include "platform/scripteduserinteraction.h"
#include "scriptedboxes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
using Answer = UserInteraction::Answer;

template <typename T>
T *child(QWidget &window, const char *name)
{
    // The search covers all descendants and needs both the object name and the type T to match;
    // otherwise the result is null.
    return window.findChild<T *>(QLatin1String(name));
}

// Where screenshots go, for a person to look at.
QString screenshotFolder()
{
    // The name is fixed, so a later run replaces the pictures of an earlier one. mkpath also
    // succeeds when the folder is already there.
    const QString folder = QDir::tempPath() + QStringLiteral("/quillon-setup-screenshots");
    QDir().mkpath(folder);
    return folder;
}
}

class tst_SetupWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splashShowsProductAndVersion();
    void mainFormShowsItsTexts();
    void browseReplacesTheFolder_data();
    void browseReplacesTheFolder();
    void okInstallsAndCloses();
    void okThatStopsKeepsTheForm();
    void cancelCloses();
};

// Expect: no border, the caption and label the product gives.
void tst_SetupWindows::splashShowsProductAndVersion()
{
    SplashForm splash(QStringLiteral("Quillon"), QStringLiteral("1.0"));
    splash.resize(800, 500);
    splash.show();
    // Waits until the window is on screen, so that the label position and the screenshot below
    // come from a window that has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.windowTitle(), QStringLiteral("Quillon Installation"));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QLabel *label = child<QLabel>(splash, "ProductLabel");
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Quillon 1.0"));
    // geometry() is relative to the label's parent. A label at 20, 30 passes; one at 20, 50 does
    // not.
    QVERIFY(label->geometry().top() < 50 && label->geometry().left() < 50);
    QVERIFY(splash.grab().save(screenshotFolder() + QStringLiteral("/splash.png")));
}

// Expect: caption, heading, note and explanation word for word; the default
// destination in the edit; always on top.
void tst_SetupWindows::mainFormShowsItsTexts()
{
    SetupFixture f;
    SetupMainForm form(f.config(), f.env, {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillon Setup"));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(child<QLabel>(form, "HeadingLabel")->text(), QStringLiteral("Select Destination Folder"));
    QCOMPARE(child<QLabel>(form, "NoteLabel")->text(),
             QStringLiteral("To prevent any conflicts close down all currently running applications."));
    QCOMPARE(child<QLabel>(form, "ExplanationLabel")->text(),
             QStringLiteral("Enter the folder location  to install Quillon or hit the Browse button to select a parent directory."));
    // The default comes from the fixture's environment, not from the real program folder of the
    // machine running the test.
    QCOMPARE(child<QLineEdit>(form, "DestinationEdit")->text(), f.env.programFilesFolder + QStringLiteral("/Quillon"));
    QCOMPARE(child<QPushButton>(form, "BrowseButton")->text(), QStringLiteral("&Browse..."));
    QCOMPARE(child<QPushButton>(form, "OKButton")->text(), QStringLiteral("&OK"));
    QCOMPARE(child<QPushButton>(form, "CancelButton")->text(), QStringLiteral("&Cancel"));
    QVERIFY(form.grab().save(screenshotFolder() + QStringLiteral("/mainform.png")));
}

// Expect: a chosen folder replaces the edit's text; cancelling the chooser keeps it.
void tst_SetupWindows::browseReplacesTheFolder_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("folder chosen") << true;
    QTest::newRow("chooser cancelled") << false;
}

void tst_SetupWindows::browseReplacesTheFolder()
{
    QFETCH(bool, chosen);
    SetupFixture f;
    ScriptedBoxes ui;
    // An empty optional stands for a cancelled chooser. The answer must be queued before the
    // click, because the chooser is asked while mouseClick is still running.
    ui->answerFolder(chosen ? std::optional<QString>(QStringLiteral("/srv/apps")) : std::nullopt);
    SetupMainForm form(f.config(), f.env, {});
    form.show();
    QTest::mouseClick(child<QPushButton>(form, "BrowseButton"), Qt::LeftButton);
    // A failed QCOMPARE leaves the test, so the index on the next line stays in range. The
    // question's text is expected to be the working directory, not the folder standing in the
    // edit.
    QCOMPARE(ui->questions().size(), 1);
    QCOMPARE(ui->questions()[0].text, QDir::currentPath());
    // A chosen folder is taken as it is: "/srv/apps" does not become "/srv/apps/Quillon".
    QCOMPARE(child<QLineEdit>(form, "DestinationEdit")->text(),
             chosen ? QStringLiteral("/srv/apps") : f.env.programFilesFolder + QStringLiteral("/Quillon"));
}

// Expect: OK with a typed folder installs there, then the form hides and ends.
void tst_SetupWindows::okInstallsAndCloses()
{
    SetupFixture f;
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    ui->answerMessage(Answer::Ok);
    // With "network" in the list, the test expects the files to be installed but no menu group to
    // be made.
    SetupMainForm form(f.config(), f.env, {QStringLiteral("network")});
    QSignalSpy ended(&form, &SetupMainForm::ended);
    form.show();
    QLineEdit *edit = child<QLineEdit>(form, "DestinationEdit");
    // The edit opens with the default destination; without clearing it, the typed path would be
    // mixed into that text.
    edit->clear();
    QTest::keyClicks(edit, f.destination);
    QTest::mouseClick(child<QPushButton>(form, "OKButton"), Qt::LeftButton);
    // Nothing waits between the click and this check, so the whole installation has to finish
    // inside mouseClick.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!form.isVisible());
    QVERIFY(QFileInfo::exists(f.destination + QStringLiteral("/quillon")));
    QVERIFY(!QFileInfo::exists(f.menuGroup()));
    QCOMPARE(ui->messageTexts().last(), QStringLiteral("3 files extracted.  Installation Complete."));
    // overrideCursor() is null only when each override cursor set during the installation has been
    // restored.
    QVERIFY(!QApplication::overrideCursor());
}

// Expect: when a check stops the installation the form stays for another try.
void tst_SetupWindows::okThatStopsKeepsTheForm()
{
    SetupFixture f;
    // This configuration is what makes the check fail, with the message about the zip file
    // compared below.
    QVERIFY(f.writeConfig({}, {}, {QStringLiteral("ZipName")}));
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    SetupMainForm form(f.config(), f.env, {});
    QSignalSpy ended(&form, &SetupMainForm::ended);
    form.show();
    QTest::mouseClick(child<QPushButton>(form, "OKButton"), Qt::LeftButton);
    // The whole list is compared, so a second message after the first would fail the test too.
    QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Could Not Locate Zip File")});
    QCOMPARE(ended.count(), 0);
    QVERIFY(form.isVisible());
}

// Expect: Cancel ends the form once, hides it and does not create the destination folder.
void tst_SetupWindows::cancelCloses()
{
    SetupFixture f;
    SetupMainForm form(f.config(), f.env, {});
    QSignalSpy ended(&form, &SetupMainForm::ended);
    form.show();
    QTest::mouseClick(child<QPushButton>(form, "CancelButton"), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!form.isVisible());
    QVERIFY(!QFileInfo::exists(f.destination));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_SetupWindows)
#include "tst_setupwindows.moc"
