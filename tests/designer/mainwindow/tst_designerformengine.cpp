#include "designerfixture.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/designerdialogs.h"
#include "designer/mainwindow/reportdesignerdialog.h"
#include "designer/mainwindow/reportdesignerform.h"

#include "core/propertyaccess.h"
#include "platform/scripteduserinteraction.h"
#include "programfixture.h"
#include "widgets/language.h"
#include "widgets/settings/designerinifile.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Dialog = DesignerDialogs::Dialog;
using Outcome = DesignerDialogs::Outcome;

// The designer window on the engine: the menu entries run the engine's commands, undo
// has the ini file's depth and a Redo, File ▸ New offers the wizard where the program has
// one, the properties dialog comes through the engine, and the language choice is kept.
class tst_DesignerFormEngine : public QObject
{
    Q_OBJECT

private:
    // The program over a folder whose "VARAZERA.INI" holds `ini`.
    void startProgram(const QString &ini = QString())
    {
        m_program.reset();
        m_program = std::make_unique<ProgramFixture>(ProgramFolderContents().withDesignerIni(ini));
        m_ui = m_program->ui();
        m_ui->setAcknowledgeNotices(false);
        m_ui->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
        m_requests.clear();
    }
    DesignerWindow makeWindow() { return m_program->newDesignerWindow(); }
    // Puts the test's answer in place of the program's dialog, recording each request.
    void answerDialog(Dialog dialog, std::function<Outcome(const DesignerDialogs::Request &)> answer)
    {
        m_program->program().dialogs().add(dialog, [this, answer](const DesignerDialogs::Request &request) {
            m_requests << request;
            return answer(request);
        });
    }
    Component *find(TReportDesignerForm &w, const char *name)
    {
        return w.document()->form()->findComponent(QString::fromLatin1(name));
    }
    QAction *action(TReportDesignerForm &w, const char *name)
    {
        return w.findChild<QAction *>(QString::fromLatin1(name));
    }

    std::unique_ptr<ProgramFixture> m_program;
    ScriptedUserInteraction *m_ui = nullptr;
    QList<DesignerDialogs::Request> m_requests;

private Q_SLOTS:
    void init();
    void cleanup();
    void menuEntriesRunEngineCommands();
    void undoDepthFromIniAndRedo();
    void newOffersWizard_data();
    void newOffersWizard();
    void propertiesDialogThroughEngine();
    void languageChoiceKept();
    void hostSettingsReachEngine();
};

void tst_DesignerFormEngine::init()
{
    startProgram();
}

void tst_DesignerFormEngine::cleanup()
{
    if (m_ui)
        QCOMPARE(m_ui->pendingAnswers(), 0);
    m_ui = nullptr;
    m_program.reset();
}

// Expect: with two elements selected, Align ▸ Left moves the second to the first's left
// edge; Delete removes the selection; both mark the report modified; the entries are
// disabled when nothing is selected.
void tst_DesignerFormEngine::menuEntriesRunEngineCommands()
{
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    auto *room = qobject_cast<TQRModelObject *>(find(*w, "RoomLabel"));
    auto *price = qobject_cast<TQRModelObject *>(find(*w, "PriceExpr"));
    w->designer()->SelectComponent(true, room);
    w->designer()->SelectComponent(false, price);
    QVERIFY(action(*w, "AlignLeftMI")->isEnabled());
    action(*w, "AlignLeftMI")->trigger();
    QCOMPARE(price->left(), room->left());
    QVERIFY(w->document()->isModified());

    w->document()->select(find(*w, "DateField"));
    action(*w, "DeleteMI")->trigger();
    QVERIFY(!find(*w, "DateField"));
    QCOMPARE(w->document()->selectionCount(), 0);
    QVERIFY(!action(*w, "DeleteMI")->isEnabled());
    QVERIFY(!action(*w, "CopyMI")->isEnabled());
}

// Expect: [Editor] UndoLevels=2 lets Undo take back two of three deletes and no more;
// Redo brings the last undone one back and is disabled when there is nothing to redo.
void tst_DesignerFormEngine::undoDepthFromIniAndRedo()
{
    startProgram(QStringLiteral("[Editor]\nUndoLevels=2\n"));
    auto w = makeWindow();
    QCOMPARE(w->designer()->undoLevels(), 2);
    BuildSmallReport(*w->document());
    for (const char *name : {"RoomLabel", "PriceExpr", "DateField"}) {
        w->document()->select(find(*w, name));
        action(*w, "DeleteMI")->trigger();
    }
    QVERIFY(!action(*w, "RedoMI")->isEnabled());
    action(*w, "UndoMI")->trigger();
    action(*w, "UndoMI")->trigger();
    w->undo();   // a third: nothing left
    QVERIFY(find(*w, "DateField") && find(*w, "PriceExpr"));
    QVERIFY(!find(*w, "RoomLabel"));
    QCOMPARE(w->statusMessage(), QStringLiteral("Nothing to undo."));
    QVERIFY(action(*w, "RedoMI")->isEnabled());
    action(*w, "RedoMI")->trigger();
    QVERIFY(!find(*w, "PriceExpr"));
    QVERIFY(find(*w, "DateField"));
}

void tst_DesignerFormEngine::newOffersWizard_data()
{
    QTest::addColumn<int>("wizard");   // -1: a program without it; else the wizard's outcome
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("status");
    QTest::newRow("no wizard: a blank report")
        << -1 << false << QStringLiteral("The report wizard is not available yet: a blank report is ready.");
    QTest::newRow("wizard confirmed: its report, unsaved") << int(Outcome::Confirmed) << true << QString();
    QTest::newRow("wizard cancelled: a blank report") << int(Outcome::Cancelled) << false << QString();
}

// Expect: File ▸ New empties the report (title too); the wizard gets the window's engine
// and what it builds is the new report.
void tst_DesignerFormEngine::newOffersWizard()
{
    QFETCH(int, wizard);
    QFETCH(bool, modified);
    QFETCH(QString, status);
    auto w = makeWindow();
    BuildSmallReport(*w->document(), QStringLiteral("Old"));
    if (wizard >= 0) {
        answerDialog(Dialog::ReportWizard, [&](const DesignerDialogs::Request &request) {
            if (Outcome(wizard) == Outcome::Confirmed)
                request.designer->report()->setReportTitle(QStringLiteral("From the wizard"));
            return Outcome(wizard);
        });
    } else {
        m_program->program().dialogs().remove(Dialog::ReportWizard);
    }
    QVERIFY(w->newReport());
    QVERIFY(!find(*w, "RoomLabel"));
    QCOMPARE(w->document()->isModified(), modified);
    QCOMPARE(w->document()->report()->reportTitle(), modified ? QStringLiteral("From the wizard") : QString());
    if (wizard >= 0) {
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests.first().designer, w->designer());
    } else {
        QCOMPARE(w->statusMessage(), status);
    }
}

// Expect: a double click on the status line's element box opens the properties dialog
// through the engine for the selected element; a confirmed dialog is an undoable change;
// an element with "BlockEdit" opens nothing.
void tst_DesignerFormEngine::propertiesDialogThroughEngine()
{
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    answerDialog(Dialog::ElementProperties, [](const DesignerDialogs::Request &request) {
        // As every dialog does on OK: the undo step first, then the change.
        request.designer->SetModified(true);
        SetStrProperty(request.subject, QStringLiteral("Caption"), QStringLiteral("Edited"));
        return Outcome::Confirmed;
    });
    auto *panel = w->findChild<QWidget *>(QStringLiteral("Panel2"));
    QVERIFY(panel);
    w->document()->select(find(*w, "LockedLabel"));
    QTest::mouseDClick(panel, Qt::LeftButton);
    QVERIFY(m_requests.isEmpty());
    QVERIFY(!w->document()->isModified());

    w->document()->select(find(*w, "RoomLabel"));
    QTest::mouseDClick(panel, Qt::LeftButton);
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests.first().subject, find(*w, "RoomLabel"));
    QCOMPARE(GetStrProperty(find(*w, "RoomLabel"), QStringLiteral("Caption")), QStringLiteral("Edited"));
    QVERIFY(w->document()->isModified());
    action(*w, "UndoMI")->trigger();
    QCOMPARE(GetStrProperty(find(*w, "RoomLabel"), QStringLiteral("Caption")), QStringLiteral("Room"));
}

// Expect: the language chosen in View ▸ Language is written to the ini file when chosen
// and at closing, and is the language of the next window.
void tst_DesignerFormEngine::languageChoiceKept()
{
    // The program folder holds the shipped language files.
    const QString german = m_program->filePath(QStringLiteral("Languages/Deutsch.lng"));
    {
        auto w = makeWindow();
        w->chooseLanguage(german);
        QCOMPARE(Language::fileName(), german);
        // Written when chosen, so that a program ended before its closing keeps it.
        DesignerSettings chosen;
        DesignerIniFile(m_program->programFolder()).read(chosen);
        QCOMPARE(chosen.window.languageFile.value_or(QString()), german);
        QVERIFY(w->close());
    }
    DesignerSettings settings;
    DesignerIniFile(m_program->programFolder()).read(settings);
    QCOMPARE(settings.window.languageFile.value_or(QString()), german);
    auto next = makeWindow();
    QCOMPARE(next->languageFile(), german);
    Language::setFileName(QString());
}

// Expect: the host's user and editor settings are the engine's, over the ini file's.
void tst_DesignerFormEngine::hostSettingsReachEngine()
{
    startProgram(QStringLiteral("[User]\nAllowBlockEdit=1\nAllowSQLEdit=1\n"));
    // The host sets its own after the program did, as a host program does.
    auto w = makeWindow();
    TReportDesignerDialog &dialog = w.dialog();
    dialog.setUserSettings(settingBit(AllowDatasetEdit) | settingBit(QueriesOnlyInExpert));
    dialog.setEditorSettings(settingBit(UndoEnabled) | settingBit(DatafieldsSorted));
    dialog.AvailableTableNames().add(QStringLiteral("Rooms"));
    dialog.ApplySettings();
    const TQRepDesigner *engine = w->designer();
    QVERIFY(!engine->allowBlockEdit());
    QVERIFY(!engine->allowSQLEdit());
    QVERIFY(engine->queriesOnlyInExpert());
    QVERIFY(!engine->autoEditAfterInsert());
    QVERIFY(engine->datafieldsSortedProperty());
    QVERIFY(engine->undoEnabled());
    QCOMPARE(engine->availableTableNames()->count(), 1);
}

QTEST_MAIN(tst_DesignerFormEngine)
#include "tst_designerformengine.moc"
