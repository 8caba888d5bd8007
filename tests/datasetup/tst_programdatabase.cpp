/*
 * Runs the table chooser, the table dialog and the SQL wizard against the alias Tavora, once for
 * each backend row that TestLocation supplies. A test fetches the row's backend, assembles a whole
 * program on that kind of location and works through the program's designer. What counts is that
 * both locations give the same result for the user, with differences such as the quoting of table
 * names settled on the way. An empty list of message texts stands for a run in which nothing was
 * refused.
 */
#include "datasetupfixture.h"

#include "datasetup/dbsetupform.h"
#include "datasetup/tabledialog.h"
#include "data/table.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/wizquery.h"
#include "datasetup/query/querypreviewview.h"
#include "datasetup/query/wizqueryeditform.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The program's own database "Tavora", as a user reaches it from the designer of the
// program: through the program's session, on either kind of data location.
class tst_ProgramDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
    // Sharing addBackendRows keeps the four tests on the same set of locations.
    void newTableByTheAlias_data() { TestLocation::addBackendRows(); }
    void newTableByTheAlias();
    void tableDialogOnTheAlias_data() { TestLocation::addBackendRows(); }
    void tableDialogOnTheAlias();
    void wizardQueryRunsOnEitherLocation_data() { TestLocation::addBackendRows(); }
    void wizardQueryRunsOnEitherLocation();
    void sqlWizardPreviewsTheAlias_data() { TestLocation::addBackendRows(); }
    void sqlWizardPreviewsTheAlias();
};

// Expect: Report ▸ Datasets ▸ New table, the preselected "Tavora", bookings.DAT: the
// table is added as ":Tavora:bookings.DAT" and nothing is refused.
void tst_ProgramDatabase::newTableByTheAlias()
{
    QFETCH(QString, backend);
    ProgramFixture program(ProgramFolderContents().onBackend(backend));
    REQUIRE_PROGRAM(program);
    TDBSetupForm dialog(*program.designer());
    whenModal([](QDialog *chooser) {
        auto *aliases = chooser->findChild<QComboBox *>("AliasComboBox");
        // The alias is checked, not chosen, because its being preselected is part of what is
        // tested.
        QCOMPARE(aliases->currentText(), QStringLiteral("Tavora"));
        auto *list = chooser->findChild<QListWidget *>("ListBox1");
        // MatchFixedString ignores case, so the list may show the file name in another case. The
        // check on the added entry further down is exact.
        const QList<QListWidgetItem *> found = list->findItems("bookings.DAT", Qt::MatchFixedString);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
        chooser->findChild<QPushButton *>("Button1")->click();
    });
    own<QPushButton>(&dialog, "NewTableButton")->click();
    QCOMPARE(program.ui()->messageTexts(), QStringList());
    auto *list = own<QListWidget>(&dialog, "ListBox1");
    QCOMPARE(list->count(), 1);
    // The entry has other text in front of the alias, so its end is compared.
    QVERIFY2(list->item(0)->text().endsWith(":Tavora:bookings.DAT"), qPrintable(list->item(0)->text()));
    // The cast gives null for a dataset of another class, so the check covers both the class and
    // the open state.
    auto *table = qobject_cast<TDBISAMTable *>(dialog.dataSources().first()->dataSet());
    QVERIFY(table && table->active());
}

// Expect: in the table dialog over a table of "Tavora", choosing "Tavora" offers the
// table's indexes and a filter on one of its fields is accepted.
void tst_ProgramDatabase::tableDialogOnTheAlias()
{
    QFETCH(QString, backend);
    ProgramFixture program(ProgramFolderContents().onBackend(backend));
    REQUIRE_PROGRAM(program);
    TQRepDesigner &designer = *program.designer();
    auto *source = new TDataSource(designer.owner());
    // The dataset starts on People.DAT so that typing bookings.DAT below is a real change of
    // table.
    source->setDataSet(CreateTableDataset(designer, "Bookings", "Tavora", false, "People.DAT"));
    TDBSetupForm2 dialog(designer, source, {source}, QStringLiteral("Bookings"));
    dialog.show();
    auto *database = own<QComboBox>(&dialog, "DatabaseComboBox");
    auto *tables = own<QComboBox>(&dialog, "TableNameComboBox");
    database->setCurrentIndex(database->findText("Tavora"));
    // Neither setCurrentIndex nor setEditText raises the signals that follow a user's input, so
    // activated and editingFinished are raised by hand, first for the database and then for the
    // table.
    QMetaObject::invokeMethod(database, "activated", Q_ARG(int, database->currentIndex()));
    tables->setEditText("bookings.DAT");
    QMetaObject::invokeMethod(tables->lineEdit(), "editingFinished");
    auto *index = own<QComboBox>(&dialog, "IndexComboBox");
    // ByRoom is an index of bookings.DAT, so finding it shows that the list followed the change of
    // table.
    QVERIFY2(items(index).contains("ByRoom"), qPrintable(items(index).join(u',')));
    own<QLineEdit>(&dialog, "D32FilterEdit")->setText("Room = 'A1'");
    own<QPushButton>(&dialog, "OKButton")->click();
    QCOMPARE(program.ui()->messageTexts(), QStringList());
    auto *table = qobject_cast<TDBISAMTable *>(source->dataSet());
    QCOMPARE(table->tableName(), QStringLiteral("bookings.DAT"));
    QCOMPARE(table->filter(), QStringLiteral("Room = 'A1'"));
}

// Expect: a query the SQL wizard builds over "Tavora" (a table, a text condition, an order)
// runs on either location, and the report keeps its single-quote settings.
void tst_ProgramDatabase::wizardQueryRunsOnEitherLocation()
{
    QFETCH(QString, backend);
    ProgramFixture program(ProgramFolderContents().onBackend(backend));
    REQUIRE_PROGRAM(program);
    TWizQuery *query = CreateWizardQuery(*program.designer(), "People", "Tavora");
    query->setTableName("People.DAT");
    TWizQueryFilter active;
    // Together with the order below this asks for people whose Department is not none, sorted by
    // LastName.
    active.FieldName = "Department";
    active.Operator = TWizQueryFilter::NotEqual;
    active.Value = "none";
    active.Query = query;
    query->filters().append(active);
    query->orderFields()->add("LastName");
    // The SQL text is built from the table, filters and order as they stand now, so they have to
    // be set before this call.
    BuildWizardSQL(*query);
    const QString sql = query->sql()->text();
    // The same definition is quoted by location: double quotes around the table name on a server,
    // single quotes otherwise.
    QVERIFY2(sql.contains(program.isServer() ? "\"People.DAT\"" : "'People.DAT'"), qPrintable(sql));
    query->open();
    QVERIFY(query->active());
    QVERIFY(query->recordCount() > 0);
    // The stored delimiter setting still says single quotes even where the SQL was written with
    // double quotes, so adapting to the server does not alter the report.
    QCOMPARE(query->sqlSettings()->delimiterType(), TQRDatabaseSettings::delSingleQuotes);
}

// Expect: the SQL wizard over "Tavora", People.DAT, shows the people on its preview page.
void tst_ProgramDatabase::sqlWizardPreviewsTheAlias()
{
    QFETCH(QString, backend);
    ProgramFixture program(ProgramFolderContents().onBackend(backend));
    REQUIRE_PROGRAM(program);
    TWizQuery *query = CreateWizardQuery(*program.designer(), "People", "Tavora");
    query->setTableName("People.DAT");
    // Stays -1 if the handler does not get as far as counting, so the final check on rows fails in
    // that case too.
    int rows = -1;
    QString status;
    whenModal([&](QDialog *d) {
        auto *pages = d->findChild<QTabWidget *>("PageControl1");
        // The preview is the last page, and switching to it by index avoids stepping through the
        // pages before it.
        pages->setCurrentIndex(pages->count() - 1);
        auto *view = d->findChild<QueryPreviewView *>();
        // The spy is created before isRunning is asked, so a preview that ends in between is not
        // missed. The wait processes events and gives up after 60000 ms, which is one minute.
        QSignalSpy finished(view, &QueryPreviewView::finished);
        if (view->isRunning())
            finished.wait(60000);
        rows = d->findChild<QTableWidget *>("DBGrid1")->rowCount();
        // A label that mentions SQL is taken as an error report. Its text is compared with an
        // empty string at the end, so a failing run prints it.
        for (QLabel *label : d->findChildren<QLabel *>())
            if (label->text().contains("SQL"))
                status = label->text();
        // Closes the wizard, without which RunSQLWizard would not return.
        d->findChild<QPushButton *>("CancelButton")->click();
    });
    RunSQLWizard(nullptr, *query, *program.designer(), WizardPages(), true);
    QCOMPARE(status, QString());
    QVERIFY(rows > 0);
}

QTEST_MAIN(tst_ProgramDatabase)
#include "tst_programdatabase.moc"
