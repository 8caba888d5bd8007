#include "designerfixture.h"

#include "designer/mainwindow/helpwindow.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/mainwindow/designerreport.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designsurface.h"
#include "engine/bands.h"
#include "core/propertyaccess.h"

#include "data/datasource.h"
#include "data/table.h"
#include "platform/inifile.h"
#include "platform/scripteduserinteraction.h"
#include "programfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Answer = UserInteraction::Answer;

// The designer window, headless: files and their confirmations, the file history, zoom,
// the palette, the property panel, the status line, closing, help and recovery copies.
// Every question is answered by the scripted interaction; an unexpected one fails.
class tst_ReportDesignerForm : public QObject
{
    Q_OBJECT

private:
    DesignerWindow makeWindow() { return m_program->newDesignerWindow(); }
    QAction *action(TReportDesignerForm &w, const char *name);
    QString reportFile(const QString &name) const { return m_program->filePath(name); }
    void selectByName(TReportDesignerForm &w, const QString &name);
    void crashOnceCopied(TReportDesignerForm &w);

    std::unique_ptr<ProgramFixture> m_program;
    ScriptedUserInteraction *m_ui = nullptr;

private Q_SLOTS:
    void init();
    void cleanup();

    void modifiedConfirmations_data();
    void modifiedConfirmations();
    void openKeepsReportWhenFileDoesNotLoad();
    void saveAndSaveAs();
    void saveAsksWhenFileChangedOnDisk();
    void saveThroughLinkAndOntoReadOnlyFile();
    void historyAfterFiveSaves();
    void historyEntryCaptionsAndOpening();
    void zoomSteps();
    void paletteKeepsToolWithShift_data();
    void paletteKeepsToolWithShift();
    void propertyPanelFollowsSelection();
    void propertyPanelEditsAreChangesThatUndo();
    void statusLineInReportUnits_data();
    void statusLineInReportUnits();
    void closing_data();
    void closing();
    void missingDialogSaysSoInStatusLine();
    void settingsRemembered();
    void helpOpensAtSection();
    void reportFileCannotConnectElsewhereUnasked_data();
    void reportFileCannotConnectElsewhereUnasked();
    void recoveryAfterCrash();
    void recoveryDeclinedRemovesCopy();
    void recoveryCopyHoldsTheLastChange();
};

void tst_ReportDesignerForm::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_ui = m_program->ui();
    m_ui->setAcknowledgeNotices(false);
    m_ui->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    // File ▸ New offers the program's report wizard; the user here cancels it and so
    // starts from a blank report.
    m_program->program().dialogs().add(DesignerDialogs::Dialog::ReportWizard,
                                       [](const DesignerDialogs::Request &) { return DesignerDialogs::Outcome::Cancelled; });
}

void tst_ReportDesignerForm::cleanup()
{
    if (m_ui)
        QCOMPARE(m_ui->pendingAnswers(), 0);
    m_ui = nullptr;
    m_program.reset();
}

QAction *tst_ReportDesignerForm::action(TReportDesignerForm &w, const char *name)
{
    auto *a = w.findChild<QAction *>(QString::fromLatin1(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}

// Waits for the recovery copy (its two files), then ends the window as a crash would:
// gone without closeEvent, so nothing is cleaned up.
void tst_ReportDesignerForm::crashOnceCopied(TReportDesignerForm &w)
{
    QTRY_COMPARE_WITH_TIMEOUT(QDir(m_program->filePath(QStringLiteral("recovery"))).entryList(QDir::Files).size(),
                              qsizetype(2), 10000);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.hide();
}

void tst_ReportDesignerForm::selectByName(TReportDesignerForm &w, const QString &name)
{
    w.document()->select(w.document()->form()->findComponent(name));
    QCoreApplication::processEvents();   // the tool bars lay out what they show
}

void tst_ReportDesignerForm::modifiedConfirmations_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");      // to "Report not saved"; -1: not asked
    QTest::addColumn<bool>("replaced");   // the report was replaced by another
    QTest::newRow("New on an unmodified report asks nothing") << "NewMI" << false << -1 << true;
    QTest::newRow("New on a modified report, Cancel keeps it") << "NewMI" << true << int(Answer::Cancel) << false;
    QTest::newRow("New on a modified report, OK replaces it") << "NewMI" << true << int(Answer::Ok) << true;
    QTest::newRow("Open on a modified report, Cancel keeps it") << "LoadMI" << true << int(Answer::Cancel) << false;
    QTest::newRow("Open on a modified report, OK opens") << "LoadMI" << true << int(Answer::Ok) << true;
    QTest::newRow("Open on an unmodified report asks nothing") << "LoadMI" << false << -1 << true;
}

void tst_ReportDesignerForm::modifiedConfirmations()
{
    QFETCH(QString, command);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QVERIFY(WriteSmallReport(reportFile(QStringLiteral("Other.QR2")), QStringLiteral("Other")));
    auto w = makeWindow();
    BuildSmallReport(*w->document(), QStringLiteral("Mine"));
    w->document()->setModified(modified);
    if (answer >= 0)
        m_ui->answerMessage(Answer(answer));
    if (replaced && command == QLatin1String("LoadMI"))
        m_ui->answerOpenFile(reportFile(QStringLiteral("Other.QR2")));
    action(*w, qPrintable(command))->trigger();

    const QString title = w->document()->report()->reportTitle();
    if (!replaced) {
        QCOMPARE(title, QStringLiteral("Mine"));
        QVERIFY(w->document()->isModified());
    } else {
        QCOMPARE(title, command == QLatin1String("NewMI") ? QString() : QStringLiteral("Other"));
        QVERIFY(!w->document()->isModified());
    }
    if (answer >= 0)
        QCOMPARE(m_ui->questions().first().text, QStringLiteral("You have not saved the current report! Continue anyway?"));
}

// Expect: a file that does not load leaves the report, its name and the history as they
// were, so that the next Save writes the report to its own file, not over the bad one.
void tst_ReportDesignerForm::openKeepsReportWhenFileDoesNotLoad()
{
    const QString good = reportFile(QStringLiteral("Good.QR2"));
    const QString bad = reportFile(QStringLiteral("Bad.QR2"));
    QVERIFY(WriteSmallReport(good, QStringLiteral("Good")));
    QFile damaged(bad);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("not a report at all"));
    damaged.close();

    auto w = makeWindow();
    QVERIFY(w->openReportFile(good));
    m_ui->setAcknowledgeNotices(true);
    m_ui->answerOpenFile(bad);
    QVERIFY(!w->openReport());
    QCOMPARE(w->currentFileName(), good);
    QCOMPARE(w->document()->report()->reportTitle(), QStringLiteral("Good"));
    QCOMPARE(w->fileHistory().names(), QStringList{good});
    QVERIFY(!m_ui->messageTexts().isEmpty());
    QFile check(bad);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("not a report at all"));
}

void tst_ReportDesignerForm::saveAndSaveAs()
{
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->document()->setModified(true);
    QVERIFY(w->isWindowModified());

    // A report without a name asks for one; the extension is added when left out.
    m_ui->answerSaveFile(reportFile(QStringLiteral("Plan")));
    action(*w, "SaveMI")->trigger();
    const QString plan = reportFile(QStringLiteral("Plan.QR2"));
    QCOMPARE(w->currentFileName(), plan);
    QVERIFY(QFile::exists(plan));
    QVERIFY(!w->document()->isModified());
    QVERIFY(!w->isWindowModified());
    QVERIFY(w->windowTitle().contains(QStringLiteral("Plan.QR2")));

    // Save with a name asks nothing; the previous version becomes the backup.
    w->document()->setModified(true);
    action(*w, "SaveMI")->trigger();
    QVERIFY(QFile::exists(reportFile(QStringLiteral("Plan.BAK"))));

    // Save as, cancelled: nothing changes.
    w->document()->setModified(true);
    m_ui->answerSaveFile(std::nullopt);
    QVERIFY(!w->saveReportAs());
    QCOMPARE(w->currentFileName(), plan);
    QVERIFY(w->document()->isModified());

    m_ui->answerSaveFile(reportFile(QStringLiteral("Copy.QR2")));
    action(*w, "SaveAsMI")->trigger();
    QCOMPARE(w->currentFileName(), reportFile(QStringLiteral("Copy.QR2")));

    auto reread = makeWindow();
    QVERIFY(reread->openReportFile(reportFile(QStringLiteral("Copy.QR2"))));
    QVERIFY(reread->document()->form()->findComponent(QStringLiteral("LockedLabel")));
}

// Expect: someone else saved the file after we opened it: Save asks, No keeps their file.
void tst_ReportDesignerForm::saveAsksWhenFileChangedOnDisk()
{
    const QString shared = reportFile(QStringLiteral("Shared.QR2"));
    QVERIFY(WriteSmallReport(shared, QStringLiteral("Ours")));
    auto w = makeWindow();
    QVERIFY(w->openReportFile(shared));
    QVERIFY(WriteSmallReport(shared, QStringLiteral("Theirs")));
    QVERIFY(TouchFile(shared, 5));

    w->document()->setModified(true);
    m_ui->answerMessage(Answer::No);
    QVERIFY(!w->saveReport());
    QVERIFY(m_ui->questions().last().text.contains(QStringLiteral("changed on disk")));
    auto check = makeWindow();
    QVERIFY(check->openReportFile(shared));
    QCOMPARE(check->document()->report()->reportTitle(), QStringLiteral("Theirs"));

    m_ui->answerMessage(Answer::Yes);
    QVERIFY(w->saveReport());
    QVERIFY(check->openReportFile(shared));
    QCOMPARE(check->document()->report()->reportTitle(), QStringLiteral("Ours"));
    // Once written, the next save does not ask again.
    w->document()->setModified(true);
    QVERIFY(w->saveReport());
}

// Expect: a report opened through a symbolic link is saved into the file the link names,
// the link stays; Save as onto a file marked read-only is refused with a message that
// says so, and the report stays unsaved in the window.
void tst_ReportDesignerForm::saveThroughLinkAndOntoReadOnlyFile()
{
    QVERIFY(QDir(m_program->programFolder()).mkdir(QStringLiteral("shared")));
    const QString real = reportFile(QStringLiteral("shared/Plan.QR2"));
    const QString link = reportFile(QStringLiteral("Plan.QR2"));
    QVERIFY(WriteSmallReport(real, QStringLiteral("Before")));
    QVERIFY(QFile::link(real, link));
    auto w = makeWindow();
    QVERIFY(w->openReportFile(link));
    w->document()->report()->setReportTitle(QStringLiteral("After"));
    w->document()->setModified(true);
    action(*w, "SaveMI")->trigger();
    QVERIFY(!w->document()->isModified());
    QVERIFY(QFileInfo(link).isSymLink());
    auto check = makeWindow();
    QVERIFY(check->openReportFile(real));
    QCOMPARE(check->document()->report()->reportTitle(), QStringLiteral("After"));

    const QString locked = reportFile(QStringLiteral("Locked.QR2"));
    QVERIFY(WriteSmallReport(locked, QStringLiteral("Theirs")));
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    w->document()->setModified(true);
    m_ui->answerSaveFile(locked);
    m_ui->answerMessage(Answer::Ok);
    action(*w, "SaveAsMI")->trigger();
    QCOMPARE(m_ui->questions().last().text,
             QStringLiteral("The report file %1 is read-only. Save it under another name.").arg(locked));
    QVERIFY(w->document()->isModified());
    QVERIFY(check->openReportFile(locked));
    QCOMPARE(check->document()->report()->reportTitle(), QStringLiteral("Theirs"));
}

// Expect: after saves under six names (one of them twice) the history holds the names
// most recent first without duplicates; closing writes History1..History5; a new window
// reads them back in the same order.
void tst_ReportDesignerForm::historyAfterFiveSaves()
{
    QStringList names;
    {
        auto w = makeWindow();
        BuildSmallReport(*w->document());
        for (const char *n : {"a", "b", "c", "b", "d", "e", "f"}) {
            const QString name = reportFile(QString::fromLatin1(n) + QStringLiteral(".QR2"));
            m_ui->answerSaveFile(name);
            QVERIFY(w->saveReportAs());
        }
        names = w->fileHistory().names();
        QCOMPARE(names.size(), 6);
        QCOMPARE(names.mid(0, 3), (QStringList{reportFile("f.QR2"), reportFile("e.QR2"), reportFile("d.QR2")}));
        QCOMPARE(names.count(reportFile("b.QR2")), 1);
        QVERIFY(w->close());
    }
    IniFile ini(m_program->filePath(QStringLiteral("VARAZERA.INI")));
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(ini.readString(QStringLiteral("History"), QStringLiteral("History%1").arg(n), {}), names.at(n - 1));
    QVERIFY(!ini.valueExists(QStringLiteral("History"), QStringLiteral("History6")));

    auto again = makeWindow();
    QCOMPARE(again->fileHistory().names(), names.mid(0, 5));
}

// Expect: the entries show "&n name" with a "&" of the path doubled, keep the path as
// their data, and open that file; a modified report is confirmed first.
void tst_ReportDesignerForm::historyEntryCaptionsAndOpening()
{
    const QString first = reportFile(QStringLiteral("Sales & Rooms.QR2"));
    const QString second = reportFile(QStringLiteral("Second.QR2"));
    QVERIFY(WriteSmallReport(first, QStringLiteral("First")));
    QVERIFY(WriteSmallReport(second, QStringLiteral("Second")));
    auto w = makeWindow();
    QVERIFY(w->openReportFile(first));
    QVERIFY(w->openReportFile(second));
    QMenu *file = w->findChild<QMenu *>(QStringLiteral("FileMenu"));
    Q_EMIT file->aboutToShow();
    QVERIFY(action(*w, "FileHistory0")->isVisible());
    QCOMPARE(action(*w, "FileHistory2")->text(), QStringLiteral("&2 ") + QDir::toNativeSeparators(first).replace("&", "&&"));
    QCOMPARE(action(*w, "FileHistory2")->data().toString(), first);
    QVERIFY(!action(*w, "FileHistory3")->isVisible());

    w->document()->setModified(true);
    m_ui->answerMessage(Answer::Cancel);
    action(*w, "FileHistory2")->trigger();
    QCOMPARE(w->currentFileName(), second);
    m_ui->answerMessage(Answer::Ok);
    action(*w, "FileHistory2")->trigger();
    QCOMPARE(w->currentFileName(), first);
    QCOMPARE(w->document()->report()->reportTitle(), QStringLiteral("First"));
    QCOMPARE(w->fileHistory().name(0), first);
}

// Expect: Increase twice gives 200 then 300 and stays; Decrease from 100 gives 50, 25,
// 12 and stays; Ctrl+0 is the default size; the page grows with the zoom.
void tst_ReportDesignerForm::zoomSteps()
{
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto zoom = [&] { return w->document()->report()->zoom(); };
    const int width100 = w->surface()->width();
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        action(*w, "Vergrern1")->trigger();
        seen << zoom();
    }
    QCOMPARE(seen, (QList<int>{200, 300, 300}));
    QVERIFY(w->surface()->width() > 2 * width100);
    QTest::keyClick(w.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(zoom(), 100);
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        action(*w, "Verkleinern1")->trigger();
        seen << zoom();
    }
    QCOMPARE(seen, (QList<int>{50, 25, 12, 12}));
    QTest::keyClick(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(zoom(), 24);
    QTest::keyClick(w.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(zoom(), 12);
}

void tst_ReportDesignerForm::paletteKeepsToolWithShift_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("toolAfterInsert");
    QTest::newRow("without Shift the tool goes back to select") << false << 0;
    QTest::newRow("with Shift the tool stays for the next insert") << true << 3;
}

void tst_ReportDesignerForm::paletteKeepsToolWithShift()
{
    QFETCH(bool, shift);
    QFETCH(int, toolAfterInsert);
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *labelButton = w->findChild<QToolButton *>(QStringLiteral("LabelSpeedButton"));
    QVERIFY(labelButton);
    QTest::mouseClick(labelButton, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(w->designer()->designState(), 3);
    QCOMPARE(w->designer()->keepTool(), shift);
    QVERIFY(labelButton->isChecked());

    auto *detail = qobject_cast<TQRBasePanel *>(w->document()->form()->findComponent(QStringLiteral("DetailBand1")));
    const QRect band = w->surface()->layout().bandRect(qobject_cast<TQRCustomBand *>(detail));
    auto onDetail = [&] {
        int n = 0;
        for (Component *c : w->document()->form()->components())
            if (auto *e = qobject_cast<TQRModelObject *>(c); e && e->parentPanel() == detail)
                ++n;
        return n;
    };
    const int before = onDetail();
    // The program opens the new element's properties; the user confirms them.
    int propertiesShown = 0;
    m_program->program().dialogs().add(DesignerDialogs::Dialog::ElementProperties, [&](const DesignerDialogs::Request &) {
        ++propertiesShown;
        return DesignerDialogs::Outcome::Confirmed;
    });
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, band.center() + QPoint(100, 0));
    QCOMPARE(propertiesShown, 1);
    QCOMPARE(onDetail(), before + 1);
    QVERIFY(w->document()->isModified());
    QCOMPARE(w->designer()->designState(), toolAfterInsert);
    QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("NormalSpeedButton"))->isChecked(), !shift);
    auto *inserted = w->document()->selected();
    QVERIFY(inserted && inserted->inherits("TVARazeraLabel"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("AllEdit"))->text(),
             GetStrProperty(inserted, QStringLiteral("Caption")));
}

void tst_ReportDesignerForm::propertyPanelFollowsSelection()
{
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *edit = w->findChild<QLineEdit *>(QStringLiteral("AllEdit"));
    auto *list = w->findChild<QComboBox *>(QStringLiteral("AllComboBox"));
    auto *type = w->findChild<QLabel *>(QStringLiteral("TypeLabel"));

    w->document()->select(nullptr);
    QCOMPARE(type->text(), QStringLiteral("Report"));
    QVERIFY(!edit->isVisible() && !list->isVisible());

    selectByName(*w, QStringLiteral("RoomLabel"));
    QCOMPARE(type->text(), QStringLiteral("Label"));
    QVERIFY(edit->isVisible());
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), QStringLiteral("Room"));

    selectByName(*w, QStringLiteral("LockedLabel"));
    QVERIFY(edit->isVisible());
    QVERIFY(!edit->isEnabled());

    selectByName(*w, QStringLiteral("Frame"));
    QVERIFY(list->isVisible() && !edit->isVisible());
    QCOMPARE(list->currentIndex(), 1);   // horizontal line
    QCOMPARE(list->count(), 6);

    selectByName(*w, QStringLiteral("TitleBand1"));
    QCOMPARE(list->currentIndex(), 7);   // title
    QCOMPARE(list->itemText(1), QStringLiteral("Detail"));
}

// Expect: typing in the panel changes the element at once, marks the report modified (so
// closing asks), and one Undo brings back the text as it was before the edit.
void tst_ReportDesignerForm::propertyPanelEditsAreChangesThatUndo()
{
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    selectByName(*w, QStringLiteral("RoomLabel"));
    auto *edit = w->findChild<QLineEdit *>(QStringLiteral("AllEdit"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Hall"));
    auto *label = qobject_cast<TVARazeraLabel *>(w->document()->form()->findComponent(QStringLiteral("RoomLabel")));
    QCOMPARE(label->caption(), QStringLiteral("Hall"));
    QVERIFY(w->document()->isModified());

    selectByName(*w, QStringLiteral("Frame"));
    auto *list = w->findChild<QComboBox *>(QStringLiteral("AllComboBox"));
    QVERIFY(QMetaObject::invokeMethod(list, "activated", Q_ARG(int, 2)));
    auto *shape = qobject_cast<TVARazeraShape *>(w->document()->form()->findComponent(QStringLiteral("Frame")));
    QCOMPARE(shape->shape(), QR::qrsRectangle);

    action(*w, "UndoMI")->trigger();
    shape = qobject_cast<TVARazeraShape *>(w->document()->form()->findComponent(QStringLiteral("Frame")));
    QCOMPARE(shape->shape(), QR::qrsHorLine);
    label = qobject_cast<TVARazeraLabel *>(w->document()->form()->findComponent(QStringLiteral("RoomLabel")));
    QCOMPARE(label->caption(), QStringLiteral("Hall"));
    QVERIFY(w->document()->isModified());

    // A protected element cannot be changed from the panel.
    selectByName(*w, QStringLiteral("LockedLabel"));
    QVERIFY(!edit->isEnabled());
}

void tst_ReportDesignerForm::statusLineInReportUnits_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    // RoomLabel sits 48 design pixels from its band's left, 4 from its top.
    QTest::newRow("inches") << int(QR::Inches) << "48 (0.50 Inches)" << "4 (0.04 Inches)";
    QTest::newRow("millimetres") << int(QR::MM) << "48 (12.70 mm)" << "4 (1.06 mm)";
    QTest::newRow("pixels have no unit text") << int(QR::Pixels) << "48 (48.00)" << "4 (4.00)";
}

void tst_ReportDesignerForm::statusLineInReportUnits()
{
    QFETCH(int, units);
    QFETCH(QString, x);
    QFETCH(QString, y);
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->document()->report()->setUnits(QR::TQRUnit(units));
    selectByName(*w, QStringLiteral("RoomLabel"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("XPosLabel"))->text(), x);
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("YPosLabel"))->text(), y);
    QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("ElementsComboBox"))->currentText(), QStringLiteral("RoomLabel"));

    // A band is not printable: no position.
    selectByName(*w, QStringLiteral("DetailBand1"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("XPosLabel"))->text(), QString());
    w->document()->select(nullptr);
    QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("ElementsComboBox"))->count(), 0);
}

void tst_ReportDesignerForm::closing_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");            // to "Save report"; -1: not asked
    QTest::addColumn<bool>("saveChosen");       // the save dialog gives a name
    QTest::addColumn<bool>("folderWritable");   // the save can work
    QTest::addColumn<bool>("closes");
    QTest::newRow("unmodified closes without a question") << false << -1 << false << true << true;
    QTest::newRow("Cancel keeps the window") << true << int(Answer::Cancel) << false << true << false;
    QTest::newRow("No closes without saving") << true << int(Answer::No) << false << true << true;
    QTest::newRow("Yes with the save dialog cancelled keeps the window")
        << true << int(Answer::Yes) << false << true << false;
    QTest::newRow("Yes and a save that fails keeps the window") << true << int(Answer::Yes) << true << false << false;
    QTest::newRow("Yes and a save that works closes") << true << int(Answer::Yes) << true << true << true;
}

void tst_ReportDesignerForm::closing()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, saveChosen);
    QFETCH(bool, folderWritable);
    QFETCH(bool, closes);
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->document()->setModified(modified);
    const QString target = folderWritable ? reportFile(QStringLiteral("Closing.QR2"))
                                          : reportFile(QStringLiteral("no/such/folder/Closing.QR2"));
    if (answer >= 0)
        m_ui->answerMessage(Answer(answer));
    if (answer == int(Answer::Yes))
        m_ui->answerSaveFile(saveChosen ? std::optional<QString>(target) : std::nullopt);
    m_ui->setAcknowledgeNotices(true);
    QSignalSpy closed(w.get(), &TReportDesignerForm::closed);
    QCOMPARE(w->close(), closes);
    QCOMPARE(closed.count(), closes ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(m_ui->questions().first().buttons, UserInteraction::Buttons::YesNoCancel);
    if (!closes)
        QVERIFY(w->document()->isModified());
}

void tst_ReportDesignerForm::missingDialogSaysSoInStatusLine()
{
    // A program built without these dialogs.
    for (auto dialog : {DesignerDialogs::Dialog::Datasets, DesignerDialogs::Dialog::ReportOptions,
                        DesignerDialogs::Dialog::ReportWizard})
        m_program->program().dialogs().remove(dialog);
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    action(*w, "Databases1")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("The datasets dialog is not available yet."));
    action(*w, "Options1")->trigger();
    QCOMPARE(w->statusMessage(), QStringLiteral("The report options dialog is not available yet."));
    QVERIFY(!w->document()->isModified());
    w->newReport();
    QVERIFY(w->statusMessage().contains(QStringLiteral("report wizard is not available yet")));
}

// Expect: the tool bar places and the hidden status line come back in the next window;
// the data field list follows the program's editor settings, which hold it shown.
void tst_ReportDesignerForm::settingsRemembered()
{
    {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        action(*w, "PropMenuBottom")->trigger();
        action(*w, "TopElementPanelMI")->trigger();
        action(*w, "Statusline1")->trigger();
        action(*w, "DatafieldsListbox")->trigger();
        QVERIFY(w->close());
    }
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *panel = w->findChild<QToolBar *>(QStringLiteral("PropertyPanel"));
    auto *palette = w->findChild<QToolBar *>(QStringLiteral("ElementPanel"));
    QCOMPARE(w->toolBarArea(panel), Qt::BottomToolBarArea);
    QCOMPARE(w->toolBarArea(palette), Qt::TopToolBarArea);
    QVERIFY(action(*w, "PropMenuBottom")->isChecked());
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("StatusPanel"))->isVisible());
    QVERIFY(action(*w, "DatafieldsListbox")->isChecked());
}

void tst_ReportDesignerForm::helpOpensAtSection()
{
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTest::keyClick(w.get(), Qt::Key_F1);
    auto *help = qobject_cast<HelpWindow *>(HelpWindow::showSection(QStringLiteral("the-designer-window")));
    QVERIFY(help && help->isVisible());
    QVERIFY(help->headings().contains(QStringLiteral("The designer window")));
    QVERIFY(help->headings().contains(QStringLiteral("Report files")));
    QVERIFY(help->goToSection(QStringLiteral("Report files")));
    QVERIFY(!help->goToSection(QStringLiteral("no such section")));
    help->close();
}

void tst_ReportDesignerForm::reportFileCannotConnectElsewhereUnasked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("folderAfter");
    QTest::newRow("No: the program's database instead") << int(Answer::No) << "Tavora";
    QTest::newRow("Yes: the folder the file names") << int(Answer::Yes) << "/srv/elsewhere/data";
}

// Expect: a report file naming a folder and a server the program does not use asks before
// anything connects there; a password in the file is dropped whatever the answer; the
// program's own database and bare database names ask nothing and join the designer's
// session.
void tst_ReportDesignerForm::reportFileCannotConnectElsewhereUnasked()
{
    QFETCH(int, answer);
    QFETCH(QString, folderAfter);
    const QString file = reportFile(QStringLiteral("Foreign.QR2"));
    {
        DesignerReport document;
        BuildSmallReport(document);
        struct Source {
            const char *name;
            QString location;
        };
        for (const Source &s : {Source{"tblFolder", QStringLiteral("/srv/elsewhere/data")},
                                Source{"tblServer", QStringLiteral("postgresql://boss:secret@db.example.com/sales")},
                                Source{"tblOwn", m_program->filePath(QStringLiteral("Data"))},
                                Source{"tblNamed", QStringLiteral("Tavora")}}) {
            auto *table = new TDBISAMTable(document.form());
            table->setName(QString::fromLatin1(s.name));
            table->setDatabaseName(s.location);
            table->setTableName(QStringLiteral("bookings.DAT"));
            auto *source = new TDataSource(document.form());
            source->setName(QString::fromLatin1(s.name) + QStringLiteral("Source"));
            source->setDataSet(table);
        }
        QVERIFY(document.save(file));
    }
    auto w = makeWindow();
    w->document()->setTrustedDataLocations({m_program->filePath(QStringLiteral("Data"))});
    m_ui->setAcknowledgeNotices(true);   // tables that are not there say so
    m_ui->answerMessage(Answer(answer)).answerMessage(Answer(answer));
    QVERIFY(w->openReportFile(file));
    QStringList asked;
    for (const auto &q : m_ui->questions())
        if (q.kind == UserInteraction::Kind::Confirmation)
            asked << q.text;
    QCOMPARE(asked.size(), 2);
    const QString all = asked.join(u'\n');
    QVERIFY(all.contains(QStringLiteral("/srv/elsewhere/data")));
    QVERIFY(all.contains(QStringLiteral("postgresql://boss@db.example.com/sales")));
    QVERIFY(!all.contains(QStringLiteral("secret")));
    QVERIFY(!asked.contains(QStringLiteral("Tavora\n")));
    auto location = [&](const char *name) {
        return qobject_cast<TDBISAMTable *>(w->document()->form()->findComponent(QString::fromLatin1(name)))->databaseName();
    };
    QCOMPARE(location("tblFolder"), folderAfter);
    QVERIFY(!location("tblServer").contains(QStringLiteral("secret")));
    QCOMPARE(location("tblOwn"), m_program->filePath(QStringLiteral("Data")));
    QCOMPARE(location("tblNamed"), QStringLiteral("Tavora"));
    // The file's datasets join the designer's session, where the program's database is.
    auto *named = qobject_cast<TDBISAMTable *>(w->document()->form()->findComponent(QStringLiteral("tblNamed")));
    QCOMPARE(named->sessionName(), QStringLiteral("TavoraRepSession"));
}

// Expect: after a crash (the window gone without closing) the next window offers the
// recovery copy; Yes brings the unsaved work back, marked modified, under its file name.
void tst_ReportDesignerForm::recoveryAfterCrash()
{
    const QString file = reportFile(QStringLiteral("Crash.QR2"));
    QVERIFY(WriteSmallReport(file));
    QVERIFY(TouchFile(file, -120));
    {
        auto w = makeWindow();
        QVERIFY(w->openReportFile(file));
        selectByName(*w, QStringLiteral("RoomLabel"));
        w->show();
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("AllEdit"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Unsaved work"));
        // Copied once the typing pauses, with every key in it.
        crashOnceCopied(*w);
    }
    auto next = makeWindow();
    m_ui->answerMessage(Answer::Yes);
    QVERIFY(next->offerRecovery());
    QVERIFY(m_ui->questions().first().text.contains(QDir::toNativeSeparators(file)));
    QCOMPARE(next->currentFileName(), QFileInfo(file).absoluteFilePath());
    QVERIFY(next->document()->isModified());
    auto *label = qobject_cast<TVARazeraLabel *>(next->document()->form()->findComponent(QStringLiteral("RoomLabel")));
    QCOMPARE(label->caption(), QStringLiteral("Unsaved work"));
    // Saving cleanly removes every copy.
    QVERIFY(next->saveReport());
    QCOMPARE(QDir(m_program->filePath(QStringLiteral("recovery"))).entryList(QDir::Files), QStringList());
    auto third = makeWindow();
    QVERIFY(!third->offerRecovery());
}

void tst_ReportDesignerForm::recoveryDeclinedRemovesCopy()
{
    {
        auto w = makeWindow();
        BuildSmallReport(*w->document());
        w->document()->setModified(true);   // untitled, never saved
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(m_program->filePath(QStringLiteral("recovery"))).entryList(QDir::Files).isEmpty(),
                                 10000);
    }
    auto next = makeWindow();
    m_ui->answerMessage(Answer::No);
    QVERIFY(!next->offerRecovery());
    QVERIFY(m_ui->questions().first().text.contains(QStringLiteral("never saved")));
    QCOMPARE(QDir(m_program->filePath(QStringLiteral("recovery"))).entryList(QDir::Files), QStringList());
}

// Expect: three presses of Right on a label of a saved report, then the program killed:
// the copy (written once the keys pause) holds the label where the keys put it, and the
// question says when the copy and the report file were written.
void tst_ReportDesignerForm::recoveryCopyHoldsTheLastChange()
{
    const QString file = reportFile(QStringLiteral("Moved.QR2"));
    QVERIFY(WriteSmallReport(file));
    QVERIFY(TouchFile(file, -120));
    int movedTo = 0;
    {
        auto w = makeWindow();
        QVERIFY(w->openReportFile(file));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        selectByName(*w, QStringLiteral("RoomLabel"));
        auto *label = qobject_cast<TVARazeraLabel *>(w->document()->form()->findComponent(QStringLiteral("RoomLabel")));
        const int before = label->left();
        auto *surface = w->findChild<DesignSurface *>();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(surface, Qt::Key_Right);
        movedTo = label->left();
        QVERIFY2(movedTo > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(movedTo)));
        QVERIFY(w->document()->isModified());
        crashOnceCopied(*w);
    }
    auto next = makeWindow();
    m_ui->answerMessage(Answer::Yes);
    QVERIFY(next->offerRecovery());
    auto *label = qobject_cast<TVARazeraLabel *>(next->document()->form()->findComponent(QStringLiteral("RoomLabel")));
    QCOMPARE(label->left(), movedTo);
    const QString question = m_ui->questions().first().text;
    QVERIFY2(question.contains(QStringLiteral("written on")) && question.contains(QStringLiteral("last saved on"))
                 && !question.contains(QStringLiteral("newer than")),
             qPrintable(question));
    QVERIFY(next->saveReport());
}

QTEST_MAIN(tst_ReportDesignerForm)
#include "tst_reportdesignerform.moc"
