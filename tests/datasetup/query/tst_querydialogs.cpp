// The query windows driven through their widgets: the SQL wizard against the command
// line's SQL and a real database, the query dialog's checks and parameters, the switch
// between the two kinds, and the prompt for parameter values when the report runs.

#include "querytables.h"
#include "querywindows.h"
#include "../undosteps.h"
#include "../../designer/engine/designerfixture.h"

#include "datasetup/query/dbsetupform3.h"
#include "datasetup/query/dbsetupform4.h"
#include "datasetup/query/installquerydialogs.h"
#include "datasetup/querydialoghooks.h"
#include "datasetup/query/querypreviewview.h"
#include "datasetup/query/wizqueryeditform.h"

#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTabWidget>

// How the host's query editor (the designer's OnEditQuery) answers in a test.
enum class HostEditor { None, Cancels, EditsText, MovesAndRenames };
// Lets Qt Test keep a HostEditor inside a QVariant, which is how addColumn<HostEditor> stores a
// row's value and QFETCH reads it back.
Q_DECLARE_METATYPE(HostEditor)


class tst_QueryDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the program's classes are registered
    // before a form, query or dialog is made.
    void initTestCase() { registerProgramClasses(); }

    // Qt Test pairs the two slots by name: it runs the _data slot first and then the test once for
    // each row added there. Renaming one without the other breaks the pair.
    void wizardMatchesCommandLine_data();
    void wizardMatchesCommandLine();
    void wizardNeedsTable();
    void wizardCancelKeepsQuery();

    void notSelectKeepsDialogOpen();
    void cancelDiscardsParameters();
    void parameterDialogMessages();
    void switchBothWays();
    void wizardButtonWithHostEditor_data();
    void wizardButtonWithHostEditor();
    void askedParameterIsPrompted();
    void testButtonShowsFirstRecords();

private:
    // Runs the command line program with "wizard-sql" and the given arguments and returns the
    // non-empty lines of its standard output. A timeout or a nonzero exit code only logs what the
    // program wrote to standard error; whatever it printed is still returned, and the caller's
    // comparison decides the test.
    static QStringList cliWizardSql(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(QUILLON_CLI), QStringList{QStringLiteral("wizard-sql")} + args);
        // The exit code is read only once the process has ended, because || stops at a failed
        // wait. The limit is 60000 ms, one minute.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qWarning() << p.readAllStandardError();
        // Skipping empty parts drops the piece after the last line break: "a\nb\n" gives two
        // lines, not three, and can then equal the query's own list of lines.
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// Expect: the choices made in the wizard's window give exactly the statement the command
// line prints for them, and it runs: a hostile value stays a value (nothing found, every
// table whole), on a folder and on the server.
void tst_QueryDialogs::wizardMatchesCommandLine_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("found");
    // Two backends with three values each make six rows. The values that match no name find 0
    // records although the conditions are joined with OR, so "Guests is greater than 9" finds
    // nobody either; the 2 records for "Sm" come from the Name condition alone.
    for (const char *backend : {"sqlite", "postgres"}) {
        QTest::addRow("%s: plain value", backend) << backend << "Sm" << 2;
        // The quote would end a string literal and the bracket a condition, so a value pasted in
        // unquoted would leave the DELETE standing as a statement of its own.
        QTest::addRow("%s: quote and statement", backend) << backend << "x'); DELETE FROM \"canary.DAT\"; --" << 0;
        QTest::addRow("%s: comment marker", backend) << backend << "Sm' /*" << 0;
    }
}

void tst_QueryDialogs::wizardMatchesCommandLine()
{
    QFETCH(QString, backend);
    QFETCH(QString, value);
    QFETCH(int, found);
    TestLocation loc(backend);
    REQUIRE_LOCATION(loc);
    fillQueryTables(loc.location());

    DesignerForm f;
    // The backend decides the delimiters in two places, here for the window and below in the
    // arguments for the command line. Both must name the same kind, or the two statements differ
    // in their quoting.
    const bool server = loc.isServer();
    f.designer->sqlSettingsObject()->setDelimiterType(server ? TQRDatabaseSettings::delOracle
                                                             : TQRDatabaseSettings::delSingleQuotes);
    auto *query = new TWizQuery(&f.form);
    query->setName(QStringLiteral("Wiz1"));
    // The designer's delimiter type has to be set before this assign, which is what hands the
    // settings on to the query.
    query->sqlSettings()->assign(f.designer->sqlSettingsObject());
    query->setDatabaseName(loc.location());
    query->setTableName(QStringLiteral("people.DAT"));

    // The handler is registered before RunSQLWizard, since that call returns only with the
    // dialog's result. Everything the user would do in the window has to happen in here, ending
    // with the click that closes it.
    whenModal([&](QDialog *d) {
        auto *pages = child<QTabWidget>(d, QStringLiteral("PageControl1"));
        pages->setCurrentWidget(child<QWidget>(d, QStringLiteral("FilterPage")));
        choose(child<QComboBox>(d, QStringLiteral("FieldComboBox1")), QStringLiteral("Guests"));
        choose(child<QComboBox>(d, QStringLiteral("CompComboBox1")), QStringLiteral("is greater than"));
        type(child<QLineEdit>(d, QStringLiteral("ValueEdit1")), QStringLiteral("9"));
        // The second row is filled after the first: as wizardNeedsTable checks, the second field
        // box is disabled while the first row has no field.
        choose(child<QComboBox>(d, QStringLiteral("FieldComboBox2")), QStringLiteral("Name"));
        choose(child<QComboBox>(d, QStringLiteral("BoolOpComboBox1")), QStringLiteral("OR"));
        choose(child<QComboBox>(d, QStringLiteral("CompComboBox2")), QStringLiteral("is like"));
        type(child<QLineEdit>(d, QStringLiteral("ValueEdit2")), value);
        pages->setCurrentWidget(child<QWidget>(d, QStringLiteral("SortPage")));
        choose(child<QComboBox>(d, QStringLiteral("SortFieldComboBox1")), QStringLiteral("Day"));
        child<QRadioButton>(d, QStringLiteral("DescendingRadioButton1"))->click();
        pages->setCurrentWidget(child<QWidget>(d, QStringLiteral("SQLPage")));
        saveScreenshot(d, QStringLiteral("wizard-sql-") + backend);
        child<QPushButton>(d, QStringLiteral("OKButton"))->click();
    });
    QCOMPARE(RunSQLWizard(nullptr, *query, *f.designer, WizardPages(), true), int(QDialog::Accepted));

    // These arguments repeat the clicks above: Guests against 9, OR, Name against the row's value,
    // then Day descending, written as "-Day". A change to the choices in the window needs the same
    // change here.
    const QStringList expected = cliWizardSql(
        {QStringLiteral("--table"), QStringLiteral("people.DAT"), QStringLiteral("--delimiters"),
         server ? QStringLiteral("delOracle") : QStringLiteral("delSingleQuotes"),
         QStringLiteral("--cond"), QStringLiteral("Guests"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("9"),
         QStringLiteral("--or"), QStringLiteral("--cond"), QStringLiteral("Name"), QStringLiteral("5"), QStringLiteral("1"),
         value, QStringLiteral("--order=-Day")});
    QCOMPARE(query->sql()->lines(), expected);
    QVERIFY(f.designer->modified());
    // If the statement did not open, the texts the designer reported become the failure message,
    // joined with "|".
    QVERIFY2(query->active(), qPrintable(f.questions.messageTexts().join(QLatin1Char('|'))));
    QCOMPARE(query->recordCount(), found);
    query->close();
    // The record count alone would not show that a second statement had run, so the tables
    // themselves are checked after the query is closed.
    QVERIFY(queryTablesWhole(loc.location()));
}

// Expect: without a table name the other pages cannot be reached; a table that does not
// open keeps the wizard on its page with the message.
void tst_QueryDialogs::wizardNeedsTable()
{
    QTemporaryDir dir;
    fillQueryTables(dir.path());
    DesignerForm f;
    f.questions.setAcknowledgeNotices(true);
    // The query is declared after the fixture and the wizard form after the query, so on leaving
    // the test they are destroyed in reverse: the form first, then the query it refers to, then
    // the designer.
    TWizQuery query(&f.form);
    query.setDatabaseName(dir.path());
    TWizQueryEditForm form(*f.designer, query, WizardPages(), true);
    auto *pages = child<QTabWidget>(&form, QStringLiteral("PageControl1"));
    // Asking for page 2 without a table name puts the tabs back on page 0. This attempt brings no
    // message: the count checked after the next attempt is 1 in total.
    pages->setCurrentIndex(2);
    QCOMPARE(pages->currentIndex(), 0);

    // The name is set as text because it is not one of the tables to choose from; choose() would
    // end the program with qFatal on an item that is not in the list.
    child<QComboBox>(&form, QStringLiteral("TableNameComboBox"))->setCurrentText(QStringLiteral("nosuch.DAT"));
    pages->setCurrentIndex(2);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(f.questions.messageTexts().size(), 1);

    child<QComboBox>(&form, QStringLiteral("TableNameComboBox"))->setCurrentText(QStringLiteral("people.DAT"));
    pages->setCurrentIndex(2);
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(child<QComboBox>(&form, QStringLiteral("FieldComboBox1"))->count(), 4);
    // The first row has no field yet, so the second stays locked.
    QVERIFY(!child<QComboBox>(&form, QStringLiteral("FieldComboBox2"))->isEnabled());
}

// Expect: the preview page shows what the choices find; Cancel then leaves the query,
// its SQL and the report as they were.
void tst_QueryDialogs::wizardCancelKeepsQuery()
{
    QTemporaryDir dir;
    fillQueryTables(dir.path());
    DesignerForm f;
    TWizQuery query(&f.form);
    query.setDatabaseName(dir.path());
    query.setTableName(QStringLiteral("people.DAT"));
    // Builds the statement from the table name first, so that the lines kept for the later
    // comparison are the wizard's own SQL.
    BuildWizardSQL(query);
    const QStringList before = query.sql()->lines();
    // Starts at a value no row count can have, so a handler that never ran cannot pass for an
    // empty preview.
    int previewRows = -1;
    whenModal([&](QDialog *d) {
        auto *pages = child<QTabWidget>(d, QStringLiteral("PageControl1"));
        pages->setCurrentIndex(2);
        // No comparison is chosen, so the row keeps the one the wizard starts with. switchBothWays
        // makes the same choices and gets "= 'Smith'", which is why exactly one preview row is
        // expected.
        choose(child<QComboBox>(d, QStringLiteral("FieldComboBox1")), QStringLiteral("Name"));
        type(child<QLineEdit>(d, QStringLiteral("ValueEdit1")), QStringLiteral("Smith"));
        pages->setCurrentIndex(4);
        auto *view = d->findChild<QueryPreviewView *>();
        // The spy is connected before the state is read. Waiting is done only while the preview is
        // running: wait() needs a new signal, so after a run that had already ended it would sit
        // out the whole minute.
        QSignalSpy finished(view, &QueryPreviewView::finished);
        if (view->isRunning())
            finished.wait(60000);
        previewRows = child<QTableWidget>(d, QStringLiteral("DBGrid1"))->rowCount();
        child<QPushButton>(d, QStringLiteral("CancelButton"))->click();
    });
    QCOMPARE(RunSQLWizard(nullptr, query, *f.designer, WizardPages(), true), int(QDialog::Rejected));
    QCOMPARE(previewRows, 1);
    QCOMPARE(query.sql()->lines(), before);
    QVERIFY(query.filters().isEmpty());
    QVERIFY(!f.designer->modified());
}

// Expect: OK on a text that is not a SELECT says "Error activating query!" and keeps the
// dialog open with the text as typed; the query is untouched until an OK succeeds.
void tst_QueryDialogs::notSelectKeepsDialogOpen()
{
    QTemporaryDir dir;
    fillQueryTables(dir.path());
    DesignerForm f;
    f.questions.setAcknowledgeNotices(true);
    TQRDWQuery *query = newTypedQuery(&f.form, dir.path(), QStringLiteral("SELECT * FROM people WHERE Guests > 2"));
    // The query keeps two texts: originalSql with the %% placeholders as typed, and sql with them
    // worked out, here "Guests > 2" for %%1+1%%. The dialog shows and edits the first.
    query->originalSql()->setLines({QStringLiteral("SELECT * FROM people WHERE Guests > %%1+1%%")});

    TDBSetupForm3 form(*f.designer, *query, QString());
    auto *memo = child<QPlainTextEdit>(&form, QStringLiteral("SQLMemo"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("SELECT * FROM people WHERE Guests > %%1+1%%"));
    // Shown without exec(), so the test goes on at once and can press OK twice on the same dialog
    // and look at it in between.
    form.show();
    memo->setPlainText(QStringLiteral("DELETE FROM canary"));
    child<QPushButton>(&form, QStringLiteral("OKButton"))->click();
    QVERIFY(form.isVisible());
    QCOMPARE(f.questions.messageTexts(), QStringList{"Error activating query!"});
    QCOMPARE(memo->toPlainText(), QStringLiteral("DELETE FROM canary"));
    QCOMPARE(query->originalSql()->lines(), QStringList{"SELECT * FROM people WHERE Guests > %%1+1%%"});

    // The lower-case "select" has to pass the check too. %%2*2%% becomes 4 in sql, and two people
    // have more than 4 guests.
    memo->setPlainText(QStringLiteral("select * from people where Guests > %%2*2%%"));
    child<QPushButton>(&form, QStringLiteral("OKButton"))->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(query->sql()->lines(), QStringList{"select * from people where Guests > 4"});
    QCOMPARE(query->recordCount(), 2);
}

// Expect: parameters set in the parameters dialog are gone when the query dialog is
// cancelled; the query's text is not touched by opening the parameters.
void tst_QueryDialogs::cancelDiscardsParameters()
{
    QTemporaryDir dir;
    fillQueryTables(dir.path());
    DesignerForm f;
    TQRDWQuery *query = newTypedQuery(&f.form, dir.path(), QStringLiteral("SELECT * FROM people"));

    TDBSetupForm3 form(*f.designer, *query, QString());
    form.show();
    child<QPlainTextEdit>(&form, QStringLiteral("SQLMemo"))->setPlainText(QStringLiteral("SELECT * FROM people WHERE Guests > :least"));
    // Button1 opens the parameters dialog from within its own click, so the handler must be in
    // place before the click below.
    whenModal([&](QDialog *d) {
        choose(child<QComboBox>(d, QStringLiteral("ComboBox1")), QStringLiteral("Integer"));
        child<QRadioButton>(d, QStringLiteral("ValueRadioButton"))->click();
        type(child<QLineEdit>(d, QStringLiteral("Edit1")), QStringLiteral("3"));
        child<QPushButton>(d, QStringLiteral("Button2"))->click();
    });
    child<QPushButton>(&form, QStringLiteral("Button1"))->click();
    // values() is the dialog's own working state. It already holds the parameter, with the typed
    // "3" turned into a 64-bit integer, while the query still has its old text and no parameters.
    QCOMPARE(form.values().params.count(), 1);
    QCOMPARE(form.values().params.at(0).value(), QVariant(qlonglong(3)));
    QCOMPARE(query->sql()->lines(), QStringList{"SELECT * FROM people"});
    QCOMPARE(query->paramCount(), 0);
    child<QPushButton>(&form, QStringLiteral("CancelButton"))->click();
    QCOMPARE(query->sql()->lines(), QStringList{"SELECT * FROM people"});
    QCOMPARE(query->paramCount(), 0);
    QVERIFY(!f.designer->modified());
}

// Expect: the parameters dialog's messages: none in the text, a value that does not fit
// its type (the dialog stays open, the list keeps its place), and OK only once it fits.
void tst_QueryDialogs::parameterDialogMessages()
{
    DesignerForm f;
    f.questions.setAcknowledgeNotices(true);
    // The query gets no database and no tables are filled: the parameters are found from the text
    // in the memo alone.
    auto *query = new TQRDWQuery(&f.form);
    TDBSetupForm3 form(*f.designer, *query, QString());
    form.show();
    auto *memo = child<QPlainTextEdit>(&form, QStringLiteral("SQLMemo"));
    memo->setPlainText(QStringLiteral("SELECT * FROM people"));
    child<QPushButton>(&form, QStringLiteral("Button1"))->click();
    QCOMPARE(f.questions.messageTexts(), QStringList{"The SQL Statement has no parameters!"});

    // The list follows the order in the text, so row 0 is "who" and row 1 is "least". Picking row
    // 1 lets the test tell a kept place from a list that fell back to its first row.
    memo->setPlainText(QStringLiteral("SELECT * FROM people WHERE Name = :who AND Guests > :least"));
    bool stayedOpen = false;
    int selectedAfterMessage = -1;
    whenModal([&](QDialog *d) {
        auto *list = child<QListWidget>(d, QStringLiteral("ListBox1"));
        list->setCurrentRow(1);
        choose(child<QComboBox>(d, QStringLiteral("ComboBox1")), QStringLiteral("Integer"));
        child<QRadioButton>(d, QStringLiteral("ValueRadioButton"))->click();
        type(child<QLineEdit>(d, QStringLiteral("Edit1")), QStringLiteral("many"));
        // "many" is not an Integer, so this click must leave the dialog open. What it shows
        // afterwards is copied to locals and checked outside, because a failing QCOMPARE in a
        // lambda returns from the lambda and not from the test.
        child<QPushButton>(d, QStringLiteral("Button2"))->click();
        stayedOpen = d->isVisible();
        selectedAfterMessage = list->currentRow();
        saveScreenshot(d, QStringLiteral("parameters"));
        type(child<QLineEdit>(d, QStringLiteral("Edit1")), QStringLiteral("4"));
        child<QPushButton>(d, QStringLiteral("Button2"))->click();
    });
    child<QPushButton>(&form, QStringLiteral("Button1"))->click();
    QVERIFY(stayedOpen);
    QCOMPARE(selectedAfterMessage, 1);
    const QStringList messages = f.questions.messageTexts();
    // Two messages in all: the earlier one about no parameters and one for "many". Leaving "who"
    // without a value and the final OK with 4 add none.
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(1).startsWith(QLatin1String("Value is invalid for selected datatype!")), qPrintable(messages.at(1)));
    QVERIFY2(messages.at(1).contains(QLatin1String("least")), qPrintable(messages.at(1)));
    QCOMPARE(form.values().params.at(1).value(), QVariant(qlonglong(4)));
}

// Expect: opened from the Datasets dialog's hook, query dialog -> "Query Wizard..." ->
// wizard -> "Edit" -> query dialog -> OK keeps the component name and the data source on
// the query, and ends confirmed.
void tst_QueryDialogs::switchBothWays()
{
    QTemporaryDir dir;
    fillQueryTables(dir.path());
    DesignerForm f;
    TQRDWQuery *query = newTypedQuery(&f.form, dir.path(), QStringLiteral("SELECT * FROM people"), QStringLiteral("People"));
    TDataSource *source = newSource(&f.form, query, QStringLiteral("PeopleSource"));

    // The handlers are nested in the order the windows appear: query dialog, wizard, query dialog.
    // Each next one is registered after the click, because that click only closes its window with
    // the wish to switch; the next window is opened once the first has ended.
    whenModal([&](QDialog *d) {
        QCOMPARE(d->objectName(), QStringLiteral("DBSetupForm3"));
        saveScreenshot(d, QStringLiteral("query"));
        child<QPushButton>(d, QStringLiteral("Button4"))->click();
        whenModal([&](QDialog *w) {
            QCOMPARE(w->objectName(), QStringLiteral("WizQueryEditForm"));
            child<QComboBox>(w, QStringLiteral("TableNameComboBox"))->setCurrentText(QStringLiteral("people.DAT"));
            child<QTabWidget>(w, QStringLiteral("PageControl1"))->setCurrentIndex(2);
            choose(child<QComboBox>(w, QStringLiteral("FieldComboBox1")), QStringLiteral("Name"));
            type(child<QLineEdit>(w, QStringLiteral("ValueEdit1")), QStringLiteral("Smith"));
            child<QTabWidget>(w, QStringLiteral("PageControl1"))->setCurrentIndex(3);
            child<QPushButton>(w, QStringLiteral("SQLEditButton"))->click();
            whenModal([&](QDialog *d2) {
                QCOMPARE(d2->objectName(), QStringLiteral("DBSetupForm3"));
                child<QPushButton>(d2, QStringLiteral("OKButton"))->click();
            });
        });
    });
    // Puts the real dialogs into the hooks, so the test goes the way the Datasets dialog does. The
    // hooks are shared by the whole program and are emptied again after the call, so that later
    // tests start without them.
    installQueryDialogs();
    QueryDialogRequest request;
    request.designer = f.designer;
    request.source = source;
    request.caption = QStringLiteral("Query");
    QVERIFY(queryDialogHooks().editTypedQuery(request));
    queryDialogHooks() = QueryDialogHooks();
    // The data set is read again from the source instead of using the pointer from the start,
    // since the kind of query changed twice on the way. The name and the source are what must
    // survive.
    auto *typed = qobject_cast<TQRDWQuery *>(source->dataSet());
    QVERIFY(typed);
    QCOMPARE(typed->name(), QStringLiteral("People"));
    // The statement the wizard built arrives as the typed query's text, one list entry per line.
    QCOMPARE(typed->originalSql()->lines(),
             (QStringList{"SELECT * FROM 'people.DAT' Q1", "WHERE (Q1.'Name' = 'Smith')"}));
    QCOMPARE(typed->recordCount(), 1);
}

void tst_QueryDialogs::wizardButtonWithHostEditor_data()
{
    QTest::addColumn<HostEditor>("host");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("shownOtherDatabase");
    QTest::addColumn<QString>("shownSql");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("records");

    const QString typed = QStringLiteral("SELECT Name FROM people");
    // With staysOpen false the test returns right after checking the result and that no host was
    // called, so the columns that follow have no effect in this row.
    QTest::newRow("no host editor: the wizard") << HostEditor::None << false << "Guests" << false << typed << true << 0;
    QTest::newRow("host cancels: all as typed") << HostEditor::Cancels << true << "Guests" << false << typed << false << 3;
    // The host left the name and database alone: what the user typed there stays.
    QTest::newRow("host edits the text") << HostEditor::EditsText << true << "Guests" << false
                                         << "SELECT Day FROM people WHERE Guests > :least" << true << 2;
    // The host leaves the SQL alone, so the typed text stays in the memo, while the name and
    // database come from the host. The 3 records are then read from the second folder.
    QTest::newRow("host moves and renames") << HostEditor::MovesAndRenames << true << "Visitors" << true << typed
                                            << true << 3;
}

// Expect: with a host's query editor, "Query Wizard..." hands it the query as stored
// (not the typed text) and keeps the dialog open. Unless the host cancelled, the report
// is marked modified (one undo step) and the dialog shows what the host changed (its
// text, parameters, name, database) beside what the user typed elsewhere; OK then
// confirms that. A cancel changes nothing. Without a host editor it switches to the wizard.
void tst_QueryDialogs::wizardButtonWithHostEditor()
{
    QFETCH(HostEditor, host);
    QFETCH(bool, staysOpen);
    QFETCH(QString, shownName);
    QFETCH(bool, shownOtherDatabase);
    QFETCH(QString, shownSql);
    QFETCH(bool, modified);
    QFETCH(int, records);
    QTemporaryDir dir;
    QTemporaryDir otherDir;
    fillQueryTables(dir.path());
    fillQueryTables(otherDir.path());
    DesignerForm f;
    TQRDWQuery *query = newTypedQuery(&f.form, dir.path(), QStringLiteral("SELECT * FROM people"), QStringLiteral("People"));
    newSource(&f.form, query, QStringLiteral("PeopleSource"));
    TDBISAMQuery *received = nullptr;
    QStringList receivedSql;
    // No handler is set for None, because having one is what makes the button ask the host instead
    // of switching to the wizard.
    if (host != HostEditor::None)
        f.designer->OnEditQuery.setHandler([&](TDBISAMQuery *q, bool &doCancel) {
            received = q;
            // Copied during the call, since the host may replace the text a few lines further on.
            receivedSql = q->sql()->lines();
            switch (host) {
            case HostEditor::Cancels:
                doCancel = true;
                break;
            case HostEditor::EditsText: {
                // The text comes first, because it is what brings in the parameter looked up next.
                // With the value 3 the statement finds 2 people, the count expected in the data
                // row.
                q->setSqlText(QStringLiteral("SELECT Day FROM people WHERE Guests > :least"));
                TParam &least = q->params().paramByName(QStringLiteral("least"));
                least.setDataType(Db::ftInteger);
                least.setValue(3);
                least.setBound(true);
                break;
            }
            case HostEditor::MovesAndRenames:
                q->setName(QStringLiteral("Visitors"));
                q->setDatabaseName(otherDir.path());
                break;
            // Never reached, as no handler is set for this value; it keeps the switch complete
            // over the enum.
            case HostEditor::None:
                break;
            }
        });

    TDBSetupForm3 form(*f.designer, *query, QString());
    form.show();
    auto *name = child<QLineEdit>(&form, QStringLiteral("NameEdit"));
    auto *memo = child<QPlainTextEdit>(&form, QStringLiteral("SQLMemo"));
    // The name and SQL typed here are not confirmed when the button is pressed. They differ from
    // the stored ones, so the checks can tell what the host received from what the dialog still
    // shows.
    type(name, QStringLiteral("Guests"));
    memo->setPlainText(QStringLiteral("SELECT Name FROM people"));
    child<QPushButton>(&form, QStringLiteral("Button4"))->click();

    QCOMPARE(form.isVisible(), staysOpen);
    if (!staysOpen) {
        QCOMPARE(form.result(), int(TDBSetupForm3::SwitchKind));
        QVERIFY(!received);
        return;
    }
    QCOMPARE(received, static_cast<TDBISAMQuery *>(query));
    QCOMPARE(receivedSql, QStringList{"SELECT * FROM people"});
    QCOMPARE(name->text(), shownName);
    QCOMPARE(child<QComboBox>(&form, QStringLiteral("DatabaseComboBox"))->currentText(),
             shownOtherDatabase ? otherDir.path() : dir.path());
    QCOMPARE(memo->toPlainText(), shownSql);
    QCOMPARE(f.designer->modified(), modified);
    // The host may change several things at once, such as name and database, yet they make up a
    // single undo step; a cancel leaves none.
    QCOMPARE(undoSteps(*f.designer), modified ? 1 : 0);
    if (host == HostEditor::Cancels)
        QCOMPARE(query->sql()->lines(), QStringList{"SELECT * FROM people"});

    // OK has to store the mix on show: what the host changed together with what the user typed in
    // the other fields.
    child<QPushButton>(&form, QStringLiteral("OKButton"))->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(query->name(), shownName);
    QCOMPARE(query->originalSql()->lines(), QStringList{shownSql});
    QCOMPARE(query->recordCount(), records);
    QVERIFY2(f.unexpected.isEmpty(), qPrintable(f.unexpected.join(QLatin1Char('\n'))));
}

// Expect: a parameter set to "Ask for value before printing" is asked for when the
// report runs, and the query runs with the answer.
void tst_QueryDialogs::askedParameterIsPrompted()
{
    QTemporaryDir dir;
    fillQueryTables(dir.path());
    DesignerForm f;
    TQRDWQuery *query = newTypedQuery(&f.form, dir.path(), QString());
    newSource(&f.form, query, QStringLiteral("QuerySource"));

    TDBSetupForm3 form(*f.designer, *query, QString());
    form.show();
    child<QPlainTextEdit>(&form, QStringLiteral("SQLMemo"))->setPlainText(QStringLiteral("SELECT * FROM people WHERE Guests > :least"));
    whenModal([&](QDialog *d) {
        choose(child<QComboBox>(d, QStringLiteral("ComboBox1")), QStringLiteral("Integer"));
        child<QRadioButton>(d, QStringLiteral("AskRadioButton"))->click();
        child<QPushButton>(d, QStringLiteral("Button2"))->click();
    });
    child<QPushButton>(&form, QStringLiteral("Button1"))->click();
    child<QPushButton>(&form, QStringLiteral("OKButton"))->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));

    // The answer is laid ready before the query parameters are prepared, since the question is put
    // and answered within that call.
    f.questions.answerInput(QStringLiteral("4"));
    QVERIFY(f.designer->PrepareQueryParameters());
    QCOMPARE(f.questions.questions().size(), 1);
    QVERIFY2(f.questions.questions().first().text.contains(QLatin1String("least")),
             qPrintable(f.questions.questions().first().text));
    // Closed and opened again so that the records counted come from a run with the answer: 2
    // people have more than 4 guests.
    query->close();
    query->open();
    QCOMPARE(query->recordCount(), 2);
    f.designer->RestoreQueryParameters();
}

// Expect: "Test" asks for the parameters asked before printing and shows what the text
// as typed (placeholders expanded) finds, before anything reaches the query; a text that
// is not a SELECT is refused without running.
void tst_QueryDialogs::testButtonShowsFirstRecords()
{
    QTemporaryDir dir;
    fillQueryTables(dir.path());
    DesignerForm f;
    f.questions.setAcknowledgeNotices(true);
    TQRDWQuery *query = newTypedQuery(&f.form, dir.path(), QStringLiteral("SELECT * FROM people"));
    TDBSetupForm3 form(*f.designer, *query, QString());
    form.show();
    auto *memo = child<QPlainTextEdit>(&form, QStringLiteral("SQLMemo"));
    memo->setPlainText(QStringLiteral("DELETE FROM canary"));
    child<QPushButton>(&form, QStringLiteral("TestButton"))->click();
    QCOMPARE(f.questions.messageTexts(), QStringList{"Error activating query!"});

    // The placeholder %%'x'%% is worked out to x, so the condition reads Name <> 'x' and excludes
    // nobody here. Left as typed, its inner quotes would break the string literal.
    memo->setPlainText(QStringLiteral("SELECT Name FROM people WHERE Guests > :least AND Name <> '%%'x'%%'"));
    whenModal([&](QDialog *d) {
        choose(child<QComboBox>(d, QStringLiteral("ComboBox1")), QStringLiteral("Integer"));
        child<QRadioButton>(d, QStringLiteral("AskRadioButton"))->click();
        child<QPushButton>(d, QStringLiteral("Button2"))->click();
    });
    child<QPushButton>(&form, QStringLiteral("Button1"))->click();

    // The value for "least" is asked through the designer's questions and not in a dialog of its
    // own, so the handler below meets the window with the results.
    f.questions.answerInput(QStringLiteral("3"));
    QStringList shown;
    whenModal([&](QDialog *d) {
        auto *view = d->findChild<QueryPreviewView *>();
        QSignalSpy finished(view, &QueryPreviewView::finished);
        if (view->isRunning())
            finished.wait(60000);
        for (const QVector<QVariant> &row : view->lastRows().rows)
            shown.append(row.value(0).toString());
        // An error text joins the list, so a failed run shows its reason in the comparison instead
        // of just an empty list.
        if (!view->lastRows().error.isEmpty())
            shown.append(view->lastRows().error);
        saveScreenshot(d, QStringLiteral("query-test"));
        child<QPushButton>(d, QStringLiteral("CloseButton"))->click();
    });
    child<QPushButton>(&form, QStringLiteral("TestButton"))->click();
    QCOMPARE(shown, (QStringList{"O'Neil", "Smythe"}));
    // The test ran the memo's text, yet the query still has the statement it started with, because
    // OK was never pressed.
    QCOMPARE(query->sql()->lines(), QStringList{"SELECT * FROM people"});
}

// Supplies main() with the application object the widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_QueryDialogs)
#include "tst_querydialogs.moc"
