/*
 * Opens the script editor through editScript on a fresh report for each test and works its pages
 * and buttons as a user would. The handler given to edit() acts while the dialog is open and must
 * close it with OK or Cancel. What it saw is kept in locals, and afterwards the tests compare
 * these, the report's script lines and the messages recorded by the scripted user interaction.
 * Every test starts from the lines of kScript.
 */
#include "exprwindows/expressionbuilder.h"
#include "exprwindows/expressionwindows.h"
#include "exprwindows/scriptcodeedit.h"
#include "exprwindows/scripteditform.h"

#include "platform/scripteduserinteraction.h"

#include "exprwindowsfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ExprWindowsTesting;

class tst_ScriptEditForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pagesShowTheSections_data();
    void pagesShowTheSections();
    void okStoresSectionsAtTheEnd();
    void cancelAndUnchangedChangeNothing();
    void refusedWhenScriptsMayNotBeEdited_data();
    void refusedWhenScriptsMayNotBeEdited();
    void namelessBandHasNoScripts();
    void checkJumpsToTheFirstFault();
    void longCheckCanBeStopped();
    void bracketLineRefusedOnOk();
    void insertExpressionLeavesTheClipboardAlone();

private:
    // Opens the editor for `subject`, lets `act` work on it and gives editScript's result.
    bool edit(Component *subject, std::function<void(TScriptEditForm *)> act, int *changes = nullptr)
    {
        // The handler has to be in place before editScript is called, since that returns only when
        // the dialog has closed.
        onModal<TScriptEditForm>(std::move(act));
        int calls = 0;
        const bool result = editScript(nullptr, *m_report->loader, subject, [&calls] { ++calls; });
        if (changes)
            *changes = calls;
        return result;
    }
    static void press(QWidget *form, const char *name)
    {
        // Buttons are looked up by object name and not by caption, as the caption of the Check
        // button changes while a check runs. The name must exist: the result is used without a
        // test for null.
        QTest::mouseClick(form->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }

    QStringList script() const { return m_report->loader->script()->lines(); }

    std::unique_ptr<ReportFixture> m_report;
    // Borrowed from m_report->program, so it is valid only as long as m_report lives.
    ScriptedUserInteraction *m_answers = nullptr;   // the program's
};

// The report's own section, two sections of the band and one of a component that no test edits.
// The last one shows whether storing leaves other components' sections alone.
const QStringList kScript{"[QuickReport.BeforePrint]", "SETVAR('n', 0)", "[Detail.BeforePrint]", "IF (TRUE)",
                          "RETURN(TRUE)", "ENDIF", "[Detail.AfterPrint]", "SETVAR('n', GETVAR('n') + 1)",
                          "[Other.AfterPrint]", "EXIT"};

void tst_ScriptEditForm::initTestCase()
{
    setUp();
}

void tst_ScriptEditForm::init()
{
    // Qt Test calls init() before each data row too, so no row sees the changes of the one before.
    m_report = std::make_unique<ReportFixture>();
    m_answers = m_report->program.ui();
    m_answers->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    // Notices are closed without an answer being prepared for them; their texts can still be read
    // from messageTexts().
    m_answers->setAcknowledgeNotices(true);
    m_report->loader->script()->setLines(kScript);
}

void tst_ScriptEditForm::cleanup()
{
    m_report.reset();
    m_answers = nullptr;
}

void tst_ScriptEditForm::pagesShowTheSections_data()
{
    QTest::addColumn<bool>("forBand");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("firstPageLines");
    QTest::addColumn<QStringList>("secondPageLines");
    // The second page is empty because kScript has no [QuickReport.AfterPrint] section.
    QTest::newRow("report: five events") << false
                                         << QStringList{"Before Print", "After Print", "After Preview", "On start page",
                                                        "On end page"}
                                         << QStringList{"SETVAR('n', 0)"} << QStringList{};
    QTest::newRow("band: before and after print") << true << QStringList{"Before Print", "After Print"}
                                                  << QStringList{"IF (TRUE)", "RETURN(TRUE)", "ENDIF"}
                                                  << QStringList{"SETVAR('n', GETVAR('n') + 1)"};
}

// Expect: one page per event of the component, each holding its section's lines.
void tst_ScriptEditForm::pagesShowTheSections()
{
    QFETCH(bool, forBand);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, firstPageLines);
    QFETCH(QStringList, secondPageLines);
    // Filled by the handler while the dialog is open and compared after edit() has returned.
    QStringList captions;
    QStringList first, second;
    QVERIFY(!edit(forBand ? static_cast<Component *>(m_report->detail) : nullptr, [&](TScriptEditForm *form) {
        auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("ScriptPages"));
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(tabs->currentIndex(), 0);
        first = form->findChild<ScriptCodeEdit *>(QStringLiteral("BeforePrintMemo"))->lines();
        second = form->findChild<ScriptCodeEdit *>(QStringLiteral("AfterPrintMemo"))->lines();
        press(form, "CancelButton");
    }));
    QCOMPARE(captions, pages);
    QCOMPARE(first, firstPageLines);
    QCOMPARE(second, secondPageLines);
}

// Expect: OK takes the component's sections out, puts the non-empty pages back at the
// end in page order, and an emptied page drops its section.
void tst_ScriptEditForm::okStoresSectionsAtTheEnd()
{
    int changes = 0;
    QVERIFY(edit(m_report->detail, [](TScriptEditForm *form) {
        form->page(0)->clear();
        // The final line break makes an empty third line on the page, which is not expected in the
        // stored section.
        form->page(1)->setPlainText(QStringLiteral("SETVAR('a', 1)\nSETVAR('b', 2)\n"));
        press(form, "OKButton");
    }, &changes));
    // Two pages were changed, but the change is reported once for the whole dialog.
    QCOMPARE(changes, 1);
    // The band's six lines leave the ten of kScript, the other four keep their order, and the new
    // section of three lines follows them.
    QCOMPARE(script(), (QStringList{"[QuickReport.BeforePrint]", "SETVAR('n', 0)", "[Other.AfterPrint]", "EXIT",
                                    "[Detail.AfterPrint]", "SETVAR('a', 1)", "SETVAR('b', 2)"}));

    // This works on the result of the first edit. Page 4 is "On end page", stored as EndPage. The
    // untouched BeforePrint page moves to the end as well, ahead of it, because all the
    // component's sections are taken out and put back together.
    QVERIFY(edit(nullptr, [](TScriptEditForm *form) {
        form->page(4)->setPlainText(QStringLiteral("NEWPAGE"));
        press(form, "OKButton");
    }));
    QCOMPARE(script().mid(script().size() - 4),
             (QStringList{"[QuickReport.BeforePrint]", "SETVAR('n', 0)", "[QuickReport.EndPage]", "NEWPAGE"}));
}

// Expect: Cancel after edits, and OK without a change, leave the script and the
// modified state alone.
void tst_ScriptEditForm::cancelAndUnchangedChangeNothing()
{
    int changes = 0;
    QVERIFY(!edit(nullptr, [](TScriptEditForm *form) {
        form->page(0)->setPlainText(QStringLiteral("EXIT"));
        press(form, "CancelButton");
    }, &changes));
    // If OK stored unchanged pages, the Detail sections would move behind [Other.AfterPrint] and
    // the comparison with kScript would fail.
    QVERIFY(!edit(m_report->detail, [](TScriptEditForm *form) { press(form, "OKButton"); }, &changes));
    QCOMPARE(changes, 0);
    QCOMPARE(script(), kScript);
}

void tst_ScriptEditForm::refusedWhenScriptsMayNotBeEdited_data()
{
    QTest::addColumn<bool>("scriptsEnabled");
    QTest::addColumn<QVariant>("editByUser");
    QTest::newRow("scripts off") << false << QVariant(true);
    QTest::newRow("user may not edit") << true << QVariant(false);
    // An invalid QVariant removes a dynamic property in Qt, so this row stands for a permission
    // that nobody has set, which must count as a refusal.
    QTest::newRow("no designer to say so") << true << QVariant();
}

// Expect: no window opens and nothing changes.
void tst_ScriptEditForm::refusedWhenScriptsMayNotBeEdited()
{
    QFETCH(bool, scriptsEnabled);
    QFETCH(QVariant, editByUser);
    m_report->loader->setScriptsEnabled(scriptsEnabled);
    m_report->loader->setProperty("ScriptEditByUser", editByUser);
    QVERIFY(!scriptEditingAllowed(*m_report->loader));
    // Called directly and without a modal handler, since no dialog is expected that would need
    // closing.
    QVERIFY(!editScript(nullptr, *m_report->loader, nullptr));
    QCOMPARE(script(), kScript);
}

// Expect: a band without a name would share its sections with every other nameless one,
// so its scripts are refused with a word why.
void tst_ScriptEditForm::namelessBandHasNoScripts()
{
    m_report->detail->setName(QString());
    QVERIFY(!editScript(nullptr, *m_report->loader, m_report->detail));
    // The whole list is compared, so exactly one notice may appear.
    QCOMPARE(m_answers->messageTexts(), QStringList{"A band without a name cannot have scripts."});
    QCOMPARE(script(), kScript);
}

// Expect: Check names the first fault by its line on the page and selects that line.
void tst_ScriptEditForm::checkJumpsToTheFirstFault()
{
    int selectedLine = -1;
    QString selectedText;
    edit(m_report->detail, [&](TScriptEditForm *form) {
        // The page to be checked is brought to the front first; the message gives a line number
        // but no page.
        form->findChild<QTabWidget *>(QStringLiteral("ScriptPages"))->setCurrentIndex(1);
        // The loop is sound, as EXIT leaves it. ELSE is the fifth line, block 4, so the message
        // says 5 and the cursor 4. The ENDIF after it has no IF either but is not reported.
        form->page(1)->setPlainText(QStringLiteral("// count\nLOOP\n  EXIT\nENDLOOP\nELSE\nENDIF"));
        press(form, "CheckButton");
        // The cursor must be read before the next setPlainText, which replaces the text and resets
        // it.
        selectedLine = form->page(1)->textCursor().blockNumber();
        selectedText = form->page(1)->textCursor().selectedText();
        form->page(1)->setPlainText(QStringLiteral("EXIT"));
        press(form, "CheckButton");
        press(form, "CancelButton");
    });
    QCOMPARE(m_answers->messageTexts(), (QStringList{"Line 5: ELSE without IF", "No errors found."}));
    QCOMPARE(selectedLine, 4);
    // The selection covers the line's text without its line break.
    QCOMPARE(selectedText, QStringLiteral("ELSE"));
}

// Expect: pressing the button again during a long check stops it, quietly.
void tst_ScriptEditForm::longCheckCanBeStopped()
{
    // This loop has no way out, so a check that ran to its end would report a fault. That no
    // message appears shows that the check really stopped early.
    QStringList lines{"LOOP"};
    for (int i = 0; i < 100000; ++i)
        lines << QStringLiteral("SETVAR('x', %1)").arg(i);
    lines << "ENDLOOP";
    QString captionWhileChecking, captionAfter;
    bool pagesUsable = false;
    edit(nullptr, [&](TScriptEditForm *form) {
        form->page(0)->setLines(lines);
        auto *check = form->findChild<QPushButton *>(QStringLiteral("CheckButton"));
        // The timer must be set before the click below, because that click returns only when the
        // check is over. The timer fires when the running check lets events through, reads the
        // caption of that moment and presses the same button again.
        QTimer::singleShot(0, check, [&captionWhileChecking, check] {
            captionWhileChecking = check->text();
            check->click();
        });
        check->click();
        captionAfter = check->text();
        // The pages must be usable again after a stopped check.
        pagesUsable = form->findChild<QTabWidget *>(QStringLiteral("ScriptPages"))->isEnabled();
        press(form, "CancelButton");
    });
    QCOMPARE(captionWhileChecking, QStringLiteral("&Stop"));
    QCOMPARE(captionAfter, QStringLiteral("Chec&k"));
    QVERIFY(pagesUsable);
    QVERIFY(m_answers->messageTexts().isEmpty());
}

// Expect: a line beginning with "[" would cut the section short, so OK shows it and stays.
void tst_ScriptEditForm::bracketLineRefusedOnOk()
{
    bool stayed = false;
    int page = -1;
    QVERIFY(!edit(nullptr, [&](TScriptEditForm *form) {
        // Page 2 is not the one in front when the dialog opens, so finding it current afterwards
        // shows that OK turned to the page at fault.
        form->page(2)->setPlainText(QStringLiteral("SETVAR('a', 1)\n[x] + 1"));
        press(form, "OKButton");
        // Read after OK and before Cancel: a dialog that had accepted the page would be closed by
        // now.
        stayed = form->isVisible();
        page = form->findChild<QTabWidget *>(QStringLiteral("ScriptPages"))->currentIndex();
        press(form, "CancelButton");
    }));
    QVERIFY(stayed);
    QCOMPARE(page, 2);
    QCOMPARE(m_answers->messageTexts().size(), 1);
    QVERIFY(m_answers->messageTexts().first().startsWith(QLatin1String("Line 2: ")));
    QCOMPARE(script(), kScript);
}

// Expect: the builder's expression replaces the page's selection; the clipboard keeps
// what the user copied.
void tst_ScriptEditForm::insertExpressionLeavesTheClipboardAlone()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("{QRDComp}"));
    QString startedWith;
    edit(nullptr, [&](TScriptEditForm *form) {
        form->page(0)->setPlainText(QStringLiteral("SETVAR('n', 0)"));
        QTextCursor c = form->page(0)->textCursor();
        // In SETVAR('n', 0) the 0 stands between positions 12 and 13, so only that character is
        // selected.
        c.setPosition(12);
        c.setPosition(13, QTextCursor::KeepAnchor);
        form->page(0)->setTextCursor(c);
        // The builder opens from inside the editor's handler, so its own handler has to be set
        // before the Insert button is pressed.
        onModal<TQRDExpressionBuilder>([&startedWith](TQRDExpressionBuilder *b) {
            startedWith = b->expression();
            // The text takes the place of the 0 that the builder opened with: the page ends up
            // with Customers.Amount and not 0Customers.Amount.
            b->insertAtCursor(QStringLiteral("Customers.Amount"));
            b->accept();
        });
        press(form, "BeforePrintInsertButton");
        QCOMPARE(form->page(0)->toPlainText(), QStringLiteral("SETVAR('n', Customers.Amount)"));
        press(form, "CancelButton");
    });
    QCOMPARE(startedWith, QStringLiteral("0"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("{QRDComp}"));
}

// Dialogs, mouse clicks and the clipboard need a full GUI application.
QTEST_MAIN(tst_ScriptEditForm)
#include "tst_scripteditform.moc"
