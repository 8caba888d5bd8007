/*
 * Checks two ways into the designer: the data module's creation, which runs it modally over a demo
 * database, and a TReportDesignerDialog used on its own. The first test feeds the module a fixed
 * user name and a clock it can move, looks at the open window from a driver callback while
 * DataModule1Create is still running, and afterwards reads the stored login and logout times from
 * Users.Dat. The other tests set up the dialog on a temporary folder and read the outcome from the
 * form it makes, such as the file extension, visible menu entries and current file name.
 */
#include "designerfixture.h"
#include "designerwindowdriver.h"
#include "programfixture.h"

#include "app/config.h"
#include "app/datamodule.h"
#include "app/designerlaunch.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"
#include "designer/mainwindow/reportdesignerdialog.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "platform/scripteduserinteraction.h"
#include "scriptedboxes.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The program from start to end over a demo database: the data module logs the user in,
// runs the designer (on a new report, or on the report file given to the program), and
// closing the designer logs the user out. The designer dialog's own settings reach the
// window.
class tst_DesignerStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, and its namesake
    // then runs once for each row.
    void startToLogOut_data();
    void startToLogOut();
    void dialogSettingsReachTheWindow_data();
    void dialogSettingsReachTheWindow();
    void executeLoadsTheFileBeforeTakingItsName();
};

void tst_DesignerStartup::startToLogOut_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::newRow("a new report") << false;
    QTest::newRow("the report file given to the program") << true;
}

// Expect: LastIn is the start time and LastOut empty while the designer is open; the
// designer opens on the "Reports" folder and the report asked for; closing it writes
// LastOut.
void tst_DesignerStartup::startToLogOut()
{
    QFETCH(bool, withFile);
    ProgramFixture program(ProgramFolderContents().withBookings(20));
    program.ui()->setAcknowledgeNotices(false);
    // QFAIL returns only from this lambda, so the test is marked as failed while the code that
    // called the handler carries on.
    program.ui()->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    const QString dataPath = program.program().config().DataPath;
    const QString file = program.filePath(QStringLiteral("Reports/Rooms.QR2"));
    QVERIFY(WriteSmallReport(file));
    QTemporaryDir recovery;
    // The launcher has to be in place before DataModule1Create, because the designer opens during
    // that call.
    InstallDesignerLauncher(program.program(), withFile ? file : QString(), recovery.path());

    const QDateTime in(QDate(2026, 5, 4), QTime(8, 30));
    const QDateTime out(QDate(2026, 5, 4), QTime(17, 15));
    // Declared before the module, so the clock lambda's reference stays valid even when a failed
    // check leaves the test early and the locals are destroyed in reverse order.
    QDateTime clock = in;
    auto module = std::make_unique<TDataModule1>();
    module->setUserNameSource([] { return QStringLiteral("mrossi"); });
    module->setClock([&clock] { return clock; });

    struct Seen {
        bool window = false;
        QString fileName;
        QString openFolder;
        // A starting value no table would give: an empty lastOut later proves that the row of
        // mrossi was found and read, not that the loop missed it.
        QString lastOut = QStringLiteral("unread");
    } seen;
    // The designer runs modally inside the module's creation: look at it and close it
    // from the event loop, as the user would.
    DesignerWindowDriver user([&](TReportDesignerForm *designer) {
        seen.window = true;
        seen.fileName = designer->currentFileName();
        seen.openFolder = designer->openFolder();
        TDBISAMTable users;
        users.setDatabaseName(dataPath);
        users.setTableName(QStringLiteral("Users.Dat"));
        users.open();
        for (users.first(); !users.eof(); users.next())
            if (users.fieldByName(QStringLiteral("LoginID"))->asString() == QLatin1String("mrossi"))
                seen.lastOut = users.fieldByName(QStringLiteral("LastOut"))->asString();
        // Moved on only after the window has been inspected, so the login keeps 8:30 and whatever
        // reads the clock from here on gets 17:15.
        clock = out;
    });
    // Returns only after the designer has closed, so the driver must already exist here and the
    // fields of seen are final afterwards.
    QVERIFY(module->DataModule1Create());
    QVERIFY(seen.window);
    QCOMPARE(seen.lastOut, QString());
    QCOMPARE(seen.fileName, withFile ? file : QString());
    // Both sides go through QDir so that a trailing separator or a differently written path does
    // not count as a difference.
    QCOMPARE(QDir(seen.openFolder).absolutePath(), QDir(program.filePath(QStringLiteral("Reports"))).absolutePath());
    module.reset();

    TDBISAMTable users;
    users.setDatabaseName(dataPath);
    users.setTableName(QStringLiteral("Users.Dat"));
    users.open();
    int found = 0;
    for (users.first(); !users.eof(); users.next()) {
        if (users.fieldByName(QStringLiteral("LoginID"))->asString() != QLatin1String("mrossi"))
            continue;
        ++found;
        QCOMPARE(users.fieldByName(QStringLiteral("LastIn"))->asDateTime(), in);
        QCOMPARE(users.fieldByName(QStringLiteral("LastOut"))->asDateTime(), out);
    }
    // Without this count the comparisons in the loop would pass unnoticed if no row matched; it
    // also rules out a second row for the same login.
    QCOMPARE(found, 1);
}

void tst_DesignerStartup::dialogSettingsReachTheWindow_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<quint32>("editor");
    QTest::addColumn<quint32>("user");
    QTest::addColumn<QString>("expectedExtension");
    QTest::addColumn<QString>("expectedFilter");
    QTest::addColumn<bool>("undoShown");
    QTest::addColumn<bool>("datasetsShown");
    const quint32 all = 0x7f;
    // Only the undo bit is set for the editor, which is enough to show the undo entry.
    QTest::newRow("*.abc gives the extension .abc") << "*.abc" << "Mine|*.abc" << settingBit(UndoEnabled) << all
                                                    << ".abc" << "Mine|*.abc" << true << true;
    // The filter falls back to the default by itself: it stays at *.QR2 although the extension
    // becomes .abc.
    QTest::newRow("abc without a dot is .abc") << "abc" << "" << 0u << all << ".abc" << "Reports|*.QR2" << false << true;
    // The filter given here is dropped along with the empty extension, so both defaults remain.
    // User settings of 0 also hide the datasets entry.
    QTest::newRow("an empty extension leaves the filter") << "" << "Other|*.x" << 0u << 0u << ".QR2"
                                                          << "Reports|*.QR2" << false << false;
}

void tst_DesignerStartup::dialogSettingsReachTheWindow()
{
    QFETCH(QString, extension);
    QFETCH(QString, filter);
    QFETCH(quint32, editor);
    QFETCH(quint32, user);
    QFETCH(QString, expectedExtension);
    QFETCH(QString, expectedFilter);
    QFETCH(bool, undoShown);
    QFETCH(bool, datasetsShown);
    QTemporaryDir program;
    TReportDesignerDialog dialog;
    dialog.setProgramFolder(program.path());
    dialog.setRecoveryFolder(program.filePath(QStringLiteral("recovery")));
    dialog.setDefaultFileExtension(extension);
    dialog.setDefaultFileFilter(filter);
    dialog.setEditorSettings(editor);
    dialog.setUserSettings(user);
    int created = 0;
    dialog.AfterReportFormCreated.setHandler([&](QObject *, Component *) { ++created; });
    dialog.CreateDesignerForm();
    TReportDesignerForm *form = dialog.Form();
    QVERIFY(form);
    // Exactly one call: 0 would mean the event was not raised, 2 that it was raised twice for one
    // form.
    QCOMPARE(created, 1);
    QCOMPARE(form->fileExtension(), expectedExtension);
    QCOMPARE(form->fileFilter(), expectedFilter);
    // An action's visibility is its own flag, so it can be checked although the test does not show
    // the form.
    QCOMPARE(form->findChild<QAction *>(QStringLiteral("UndoMI"))->isVisible(), undoShown);
    QCOMPARE(form->findChild<QAction *>(QStringLiteral("Databases1"))->isVisible(), datasetsShown);
    QCOMPARE(QDir(form->saveFolder()).absolutePath(), QDir(program.path()).absolutePath());
    QCOMPARE(dialog.version(), QStringLiteral("1.22"));
    // Setting the version has no effect: the property, read by name through the meta-object, still
    // gives 1.22.
    dialog.setVersion(QStringLiteral("9.9"));
    QCOMPARE(dialog.property("Version").toString(), QStringLiteral("1.22"));
}

// Expect: Execute's file is read before it becomes the save target; a file that cannot be
// read leaves the window without a name, so Save asks where to write.
void tst_DesignerStartup::executeLoadsTheFileBeforeTakingItsName()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    QTemporaryDir program;
    const QString good = program.filePath(QStringLiteral("Good.QR2"));
    QVERIFY(WriteSmallReport(good, QStringLiteral("Good")));
    TReportDesignerDialog dialog;
    dialog.setProgramFolder(program.path());
    dialog.setRecoveryFolder(program.filePath(QStringLiteral("recovery")));
    // Loading a good file first gives the window a name, so the second call has something to
    // clear.
    dialog.PrepareDesignerForm(good, false);
    QCOMPARE(dialog.Form()->currentFileName(), good);
    QCOMPARE(dialog.Form()->document()->report()->reportTitle(), QStringLiteral("Good"));

    dialog.PrepareDesignerForm(program.filePath(QStringLiteral("Missing.QR2")), false);
    // Had Good.QR2 stayed as the name, a later Save could overwrite that report.
    QCOMPARE(dialog.Form()->currentFileName(), QString());
    QVERIFY(!ui->messageTexts().isEmpty());
}

QTEST_MAIN(tst_DesignerStartup)
#include "tst_designerstartup.moc"
