#include "datasetupfixture.h"

#include "datasetup/dbsetupform.h"
#include "datasetup/querydialoghooks.h"

#include "data/field.h"
#include "elements/designtextelements.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"
#include "scriptedboxes.h"
#include "undosteps.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

// How the host's query editor (the designer's OnEditQuery) answers in a test.
enum class HostEditor { None, Cancels, Edits, Fails };
Q_DECLARE_METATYPE(HostEditor)

namespace {

// Answers the open-table dialog with the table of that name from its list.
void chooseTable(const QString &tableName)
{
    whenModal([tableName](QDialog *chooser) {
        auto *list = chooser->findChild<QListWidget *>("ListBox1");
        const QList<QListWidgetItem *> found = list->findItems(tableName, Qt::MatchExactly);
        if (found.isEmpty())
            return;
        list->setCurrentItem(found.first());
        chooser->findChild<QPushButton *>("Button1")->click();
    });
}

void click(QWidget *dialog, const char *name)
{
    auto *button = own<QPushButton>(dialog, name);
    QVERIFY2(button, name);
    button->click();
}

} // namespace

class tst_DatasetsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void cleanup() { queryDialogHooks() = QueryDialogHooks(); }
    void firstTableBecomesMain();
    void tableThatCannotOpenIsNotAdded();
    void deletingTheMainDatasetIsRefused();
    void deletingClearsEveryReference();
    void datasetsOfDataModules();
    void queryButtons_data();
    void queryButtons();
    void queryPropertiesThroughHook();
    void newQueryWithHostEditor_data();
    void newQueryWithHostEditor();
    void queryPropertiesWithHostEditor_data();
    void queryPropertiesWithHostEditor();
    void undoTakesBackDatasetChanges();
    void escapeStillFinishes();
    void fieldsButtonKeepsCalculatedFields();
    void previewIsReadOnly();
};

// Expect: with no datasets, the first table added becomes the main dataset; the second
// does not change it; each is named after its file.
void tst_DatasetsDialog::firstTableBecomesMain()
{
    DatasetupFixture f;
    f.designer->setDefaultDatabaseName("Tavora");
    TDBSetupForm dialog(*f.designer);
    auto *main = own<QComboBox>(&dialog, "MainDSComboBox");
    QCOMPARE(items(main), QStringList{"(NONE)"});

    chooseTable("bookings.DAT");
    click(&dialog, "NewTableButton");
    chooseTable("People.DAT");
    click(&dialog, "NewTableButton");

    QCOMPARE(items(main), (QStringList{"(NONE)", "bookings_Table1", "People_Table1"}));
    QCOMPARE(main->currentIndex(), 1);
    auto *list = own<QListWidget>(&dialog, "ListBox1");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("People_Table1          :Tavora:People.DAT"));
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(f.designer->modified());
    QCOMPARE(f.designer->CurrentDatabaseName(), QStringLiteral("Tavora"));
    dialog.finish();
    QCOMPARE(f.report->dataSet(), dialog.dataSources().first()->dataSet());
    QVERIFY(dialog.datasetsChanged());
}

// Expect: a file that is not a database gives "Error opening table ..." and leaves the
// report exactly as it was (no component, not even marked modified).
void tst_DatasetsDialog::tableThatCannotOpenIsNotAdded()
{
    QTemporaryDir folder;
    QFile broken(folder.filePath("broken.DAT"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("these are not the bytes of a database\n");
    broken.close();

    DatasetupFixture f;
    f.designer->setDefaultDatabaseName(folder.path());
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    const int components = int(f.form.components().size());
    TDBSetupForm dialog(*f.designer);
    chooseTable("broken.DAT");
    click(&dialog, "NewTableButton");
    QCOMPARE(ui->messageTexts(), QStringList{"Error opening table broken.DAT"});
    QCOMPARE(int(f.form.components().size()), components);
    QCOMPARE(own<QListWidget>(&dialog, "ListBox1")->count(), 0);
    QVERIFY(!f.designer->modified());
}

// Expect: the main dataset cannot be deleted; another one asks first and stays on Cancel.
void tst_DatasetsDialog::deletingTheMainDatasetIsRefused()
{
    DatasetupFixture f;
    TDataSource *bookings = f.addTable("Bookings", "bookings.DAT");
    f.addTable("People", "People.DAT");
    f.report->setDataSet(bookings->dataSet());
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    TDBSetupForm dialog(*f.designer);
    auto *list = own<QListWidget>(&dialog, "ListBox1");

    list->setCurrentRow(0);
    click(&dialog, "DeleteButton");
    QCOMPARE(ui->messageTexts().last(), QStringLiteral("The main report table can not be deleted. Please select "
                                                       "another main table for the report first."));
    QCOMPARE(list->count(), 2);

    list->setCurrentRow(1);
    ui->answerMessage(UserInteraction::Answer::Cancel);
    click(&dialog, "DeleteButton");
    QCOMPARE(list->count(), 2);
    QVERIFY(f.form.findComponent("People"));
    QVERIFY(!f.designer->modified());
}

// Expect: when a dataset goes, nothing of the report keeps pointing at it or its source.
void tst_DatasetsDialog::deletingClearsEveryReference()
{
    DatasetupFixture f;
    TDataSource *bookings = f.addTable("Bookings", "bookings.DAT");
    TDataSource *people = f.addTable("People", "People.DAT");
    f.report->setDataSet(bookings->dataSet());
    auto *peopleTable = people->dataSet();
    auto *element = new TVARazeraDBText(&f.form);
    element->setName("PersonText");
    element->setDataSet(peopleTable);
    element->setDataField("LastName");
    auto *follower = qobject_cast<TDBISAMTable *>(f.addTable("Follower", "bookings.DAT", false)->dataSet());
    follower->setIndexName("ByPerson");
    follower->setMasterSource(people);
    follower->setMasterFields("PersonID");
    auto *lookup = new TStringField(&f.form);
    lookup->setFieldName("PersonName");
    lookup->setLookup(true);
    lookup->setKeyFields("PersonID");
    lookup->setLookupKeyFields("PersonID");
    lookup->setLookupResultField("LastName");
    lookup->setLookupDataSet(peopleTable);

    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    TDBSetupForm dialog(*f.designer);
    own<QListWidget>(&dialog, "ListBox1")->setCurrentRow(1);
    ui->answerMessage(UserInteraction::Answer::Ok);
    click(&dialog, "DeleteButton");

    QVERIFY(!f.form.findComponent("People"));
    QCOMPARE(dialog.dataSources().size(), 2);
    QCOMPARE(items(own<QComboBox>(&dialog, "MainDSComboBox")), (QStringList{"(NONE)", "Bookings", "Follower"}));
    QCOMPARE(element->dataSet(), nullptr);
    QCOMPARE(follower->masterSource(), nullptr);
    QCOMPARE(follower->masterFields(), QString());
    QCOMPARE(lookup->lookupDataSet(), nullptr);
    QVERIFY(f.designer->modified());
    follower->open();   // the follower works on its own again
    QVERIFY(follower->recordCount() > 0);
}

// Expect: datasets of data modules are listed only when the designer uses data modules,
// only those AvailableDatasetNames names, and they cannot be deleted.
void tst_DatasetsDialog::datasetsOfDataModules()
{
    DatasetupFixture f;
    f.addTable("Bookings", "bookings.DAT", false);
    Form module(nullptr, Form::Kind::DataModule);
    for (const char *name : {"ModulePeople", "ModuleTopics"}) {
        auto *table = new TDBISAMTable(&module);
        table->setName(name);
        (new TDataSource(&module))->setDataSet(table);
    }
    auto *hidden = new TDataSource(&module);
    hidden->setName("__Internal");
    hidden->setDataSet(qobject_cast<TDataSet *>(module.findComponent("ModuleTopics")));

    QCOMPARE(TDBSetupForm(*f.designer).dataSources().size(), 1);
    f.designer->setUseDataModules(true);
    TStringList allowed;
    allowed.add("modulepeople");
    f.designer->SetAvailableDatasetNames(&allowed);
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    TDBSetupForm dialog(*f.designer);
    QCOMPARE(items(own<QComboBox>(&dialog, "MainDSComboBox")), (QStringList{"(NONE)", "Bookings", "ModulePeople"}));
    own<QListWidget>(&dialog, "ListBox1")->setCurrentRow(1);
    ui->answerMessage(UserInteraction::Answer::Ok);
    click(&dialog, "DeleteButton");
    QVERIFY(module.findComponent("ModulePeople"));
    QCOMPARE(dialog.dataSources().size(), 2);
}

void tst_DatasetsDialog::queryButtons_data()
{
    QTest::addColumn<bool>("hooked");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("wizardOnly");
    QTest::addColumn<QString>("called");
    QTest::addColumn<int>("added");

    QTest::newRow("no query dialogs yet") << false << true << false << "" << 0;
    QTest::newRow("typed query confirmed") << true << true << false << "newTyped" << 1;
    QTest::newRow("typed query cancelled") << true << false << false << "newTyped" << 0;
    QTest::newRow("new table makes a wizard query") << true << true << true << "newWizard" << 1;
}

// Expect: the query buttons open the query dialogs through the hooks; a cancelled new
// query leaves nothing behind; without hooks the user is told.
void tst_DatasetsDialog::queryButtons()
{
    QFETCH(bool, hooked);
    QFETCH(bool, confirm);
    QFETCH(bool, wizardOnly);
    QFETCH(QString, called);
    QFETCH(int, added);
    DatasetupFixture f;
    f.designer->setQueriesOnlyInDBSetup(wizardOnly);
    QString seen;
    QString seenClass;
    if (hooked) {
        auto record = [&](const QString &name) {
            return [&, name](const QueryDialogRequest &request) -> bool {
                seen = name;
                seenClass = QString::fromLatin1(request.source->dataSet()->metaObject()->className());
                return confirm && request.tableChooser;
            };
        };
        queryDialogHooks().newTypedQuery = record("newTyped");
        queryDialogHooks().newWizardQuery = record("newWizard");
    } else {
        // The program has the query dialogs; a host without them sees the buttons say so.
        queryDialogHooks() = QueryDialogHooks{};
    }
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    const int components = int(f.form.components().size());
    TDBSetupForm dialog(*f.designer);
    click(&dialog, wizardOnly ? "NewTableButton" : "NewQueryButton");
    QCOMPARE(seen, called);
    if (!called.isEmpty())
        QCOMPARE(seenClass, QString::fromLatin1(wizardOnly ? "TWizQuery" : "TQRDWQuery"));
    QCOMPARE(dialog.dataSources().size(), added);
    QCOMPARE(int(f.form.components().size()), components + 2 * added);
    QCOMPARE(f.designer->modified(), added > 0);
    if (!hooked)
        QCOMPARE(ui->messageTexts(), QStringList{"The query dialogs are not available yet."});
    if (added)
        QCOMPARE(own<QListWidget>(&dialog, "ListBox1")->item(0)->text(),
                 QStringLiteral("Query1                 SQL Query  (closed)"));
}

// Expect: Properties on a query opens the query dialog for it with its list line as
// caption; an error from the dialog is shown, and the line is refreshed either way.
void tst_DatasetsDialog::queryPropertiesThroughHook()
{
    DatasetupFixture f;
    auto *source = new TDataSource(&f.form);
    source->setDataSet(CreateQueryDataset(*f.designer, "Query1", "Tavora"));
    QString caption;
    queryDialogHooks().editTypedQuery = [&](const QueryDialogRequest &request) -> bool {
        caption = request.caption;
        request.source->dataSet()->setName("Renamed");
        throw std::runtime_error("The query dialog failed");
    };
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    TDBSetupForm dialog(*f.designer);
    click(&dialog, "PropertyButton");
    QCOMPARE(caption, QStringLiteral("Query1                 SQL Query  (closed)"));
    QCOMPARE(ui->messageTexts(), QStringList{"The query dialog failed"});
    QCOMPARE(own<QListWidget>(&dialog, "ListBox1")->item(0)->text(),
             QStringLiteral("Renamed                SQL Query  (closed)"));
    QCOMPARE(items(own<QComboBox>(&dialog, "MainDSComboBox")), (QStringList{"(NONE)", "Renamed"}));
}

void tst_DatasetsDialog::newQueryWithHostEditor_data()
{
    QTest::addColumn<HostEditor>("host");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("no host editor: the query dialog") << HostEditor::None << true << QStringList();
    QTest::newRow("host cancels") << HostEditor::Cancels << false << QStringList();
    QTest::newRow("host edits") << HostEditor::Edits << true << QStringList();
    QTest::newRow("host fails") << HostEditor::Fails << false << QStringList{"The host's editor failed"};
}

// Expect: "New query" hands a new typed query on the default database to the host's
// editor instead of the query dialog. What the host confirmed is added with the
// designer's field labels, marks the report modified and is one undo step; a cancelled
// or failed edit leaves no component behind and the report untouched.
void tst_DatasetsDialog::newQueryWithHostEditor()
{
    QFETCH(HostEditor, host);
    QFETCH(bool, added);
    QFETCH(QStringList, messages);
    DatasetupFixture f;
    f.designer->setUndoEnabled(true);
    f.designer->setDefaultDatabaseName("Tavora");
    f.designer->fieldDisplayLabelList()->setLines({"LastName=Surname"});
    bool dialogOpened = false;
    queryDialogHooks().newTypedQuery = [&](const QueryDialogRequest &) {
        dialogOpened = true;
        return true;
    };
    QPointer<TDBISAMQuery> received;
    QString receivedClass;
    if (host != HostEditor::None)
        f.designer->OnEditQuery.setHandler([&](TDBISAMQuery *query, bool &doCancel) {
            received = query;
            receivedClass = QString::fromLatin1(query->metaObject()->className());
            QCOMPARE(query->owner(), static_cast<Component *>(&f.form));
            QCOMPARE(query->databaseName(), QStringLiteral("Tavora"));
            QVERIFY(!doCancel);
            query->setSqlText("SELECT LastName FROM 'People.DAT'");
            query->updateFieldDefs();
            if (host == HostEditor::Fails)
                throw std::runtime_error("The host's editor failed");
            doCancel = host == HostEditor::Cancels;
        });
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    const QList<Component *> before = f.form.components();
    {
        TDBSetupForm dialog(*f.designer);
        click(&dialog, "NewQueryButton");
        QCOMPARE(dialogOpened, host == HostEditor::None);
        QCOMPARE(dialog.dataSources().size(), added ? 1 : 0);
        QCOMPARE(lines(own<QListWidget>(&dialog, "ListBox1")),
                 added ? QStringList{"Query1                 SQL Query  (closed)"} : QStringList());
        if (host != HostEditor::None) {
            QCOMPARE(receivedClass, QStringLiteral("TQRDWQuery"));
            QCOMPARE(received.isNull(), !added);
        }
        if (added && host == HostEditor::Edits) {
            TDataSet *query = dialog.dataSources().first()->dataSet();
            QCOMPARE(query, static_cast<TDataSet *>(received.data()));
            QCOMPARE(query->findField("LastName")->displayLabel(), QStringLiteral("Surname"));
        }
    }
    QCOMPARE(ui->messageTexts(), messages);
    if (!added)
        QCOMPARE(f.form.components(), before);
    QCOMPARE(f.designer->modified(), added);
    QCOMPARE(undoSteps(*f.designer), added ? 1 : 0);
}

void tst_DatasetsDialog::queryPropertiesWithHostEditor_data()
{
    QTest::addColumn<HostEditor>("host");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QStringList>("messages");

    const QString unchanged = "People                 SQL Query  (closed)";
    const QString renamed = "Surnames               SQL Query  (closed)";
    QTest::newRow("no host editor: the query dialog") << HostEditor::None << unchanged << true << QStringList();
    QTest::newRow("host cancels") << HostEditor::Cancels << unchanged << false << QStringList();
    QTest::newRow("host edits") << HostEditor::Edits << renamed << true << QStringList();
    // A failed edit may have changed the query in part: the report counts as changed.
    QTest::newRow("host fails") << HostEditor::Fails << renamed << true
                                << QStringList{"The host's editor failed"};
}

// Expect: Properties on a query hands that very query to the host's editor instead of
// the query dialog; the line and the main dataset choice show its new name, the field
// labels are applied, and the report is marked modified with one undo step unless the
// host cancelled (then nothing of the report changes, its modified flag included).
void tst_DatasetsDialog::queryPropertiesWithHostEditor()
{
    QFETCH(HostEditor, host);
    QFETCH(QString, line);
    QFETCH(bool, modified);
    QFETCH(QStringList, messages);
    DatasetupFixture f;
    f.designer->setUndoEnabled(true);
    f.designer->fieldDisplayLabelList()->setLines({"LastName=Surname"});
    auto *source = new TDataSource(&f.form);
    TQRDWQuery *people = CreateQueryDataset(*f.designer, "People", "Tavora");
    people->setSqlText("SELECT FirstName FROM 'People.DAT'");
    source->setDataSet(people);
    bool dialogOpened = false;
    queryDialogHooks().editTypedQuery = [&](const QueryDialogRequest &) {
        dialogOpened = true;
        return true;
    };
    TDBISAMQuery *received = nullptr;
    if (host != HostEditor::None)
        f.designer->OnEditQuery.setHandler([&](TDBISAMQuery *query, bool &doCancel) {
            received = query;
            if (host == HostEditor::Cancels) {
                doCancel = true;
                return;
            }
            query->setName("Surnames");
            query->setSqlText("SELECT LastName FROM 'People.DAT'");
            query->updateFieldDefs();
            if (host == HostEditor::Fails)
                throw std::runtime_error("The host's editor failed");
        });
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    {
        TDBSetupForm dialog(*f.designer);
        click(&dialog, "PropertyButton");
        QCOMPARE(dialogOpened, host == HostEditor::None);
        TDBISAMQuery *handedOver = host == HostEditor::None ? nullptr : people;
        QCOMPARE(received, handedOver);
        QCOMPARE(lines(own<QListWidget>(&dialog, "ListBox1")), QStringList{line});
        QCOMPARE(items(own<QComboBox>(&dialog, "MainDSComboBox")),
                 (QStringList{"(NONE)", line.section(QLatin1Char(' '), 0, 0)}));
        TField *surname = people->findField("LastName");
        QCOMPARE(surname ? surname->displayLabel() : QString(),
                 host == HostEditor::Edits || host == HostEditor::Fails ? QStringLiteral("Surname") : QString());
    }
    QCOMPARE(ui->messageTexts(), messages);
    QCOMPARE(f.designer->modified(), modified);
    QCOMPARE(undoSteps(*f.designer), modified ? 1 : 0);
}

// Expect: Undo after changing a query in the datasets dialog brings the query back as it
// was (its name and SQL), and Undo after adding one takes the new query away.
void tst_DatasetsDialog::undoTakesBackDatasetChanges()
{
    DatasetupFixture f;
    f.designer->setUndoEnabled(true);
    auto *source = new TDataSource(&f.form);
    TQRDWQuery *people = CreateQueryDataset(*f.designer, "People", "Tavora");
    people->setSqlText("SELECT FirstName FROM 'People.DAT'");
    source->setDataSet(people);
    f.designer->OnEditQuery.setHandler([](TDBISAMQuery *query, bool &) {
        query->setName(query->name() == QLatin1String("People") ? "Surnames" : "Added");
        query->setSqlText("SELECT LastName FROM 'People.DAT'");
    });
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    {
        TDBSetupForm dialog(*f.designer);
        click(&dialog, "PropertyButton");
    }
    QVERIFY(f.form.findComponent("Surnames"));
    f.designer->Undo();
    auto *back = qobject_cast<TDBISAMQuery *>(f.form.findComponent("People"));
    QVERIFY(back);
    QVERIFY(!f.form.findComponent("Surnames"));
    QCOMPARE(back->sqlText().trimmed(), QStringLiteral("SELECT FirstName FROM 'People.DAT'"));

    f.designer->SetModified(false);
    const int before = int(f.form.components().size());
    {
        TDBSetupForm dialog(*f.designer);
        click(&dialog, "NewQueryButton");
    }
    QVERIFY(f.form.components().size() > before);
    f.designer->Undo();
    QCOMPARE(int(f.form.components().size()), before);
    QVERIFY(f.form.findComponent("People"));
}

// Expect: Escape closes the dialog and still sets the main dataset and the captions.
void tst_DatasetsDialog::escapeStillFinishes()
{
    DatasetupFixture f;
    TDataSource *bookings = f.addTable("Bookings", "bookings.DAT");
    bookings->dataSet()->findField("Room")->setDisplayLabel("Meeting room");
    auto *element = new TVARazeraDBText(&f.form);
    element->setName("RoomText");
    element->setDataSet(bookings->dataSet());
    element->setDataField("Room");
    whenModal([](QDialog *dialog) {
        own<QComboBox>(dialog, "MainDSComboBox")->setCurrentIndex(1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(editDatasets(nullptr, *f.designer));
    QCOMPARE(f.report->dataSet(), bookings->dataSet());
    QCOMPARE(element->caption(), QStringLiteral("Meeting room"));
    QVERIFY(f.designer->modified());
}

// Expect: the Fields button on a closed dataset keeps its calculated field and the
// labels and visibility the user gave its data fields.
void tst_DatasetsDialog::fieldsButtonKeepsCalculatedFields()
{
    DatasetupFixture f;
    TDataSource *source = f.addTable("Bookings", "bookings.DAT");
    TDataSet *table = source->dataSet();
    table->close();
    table->createFieldsFromDefs(&f.form);
    const int before = int(table->fields().size());
    table->findField("Room")->setDisplayLabel("Meeting room");
    table->findField("BookDate")->setVisible(false);
    auto *calc = new TFloatField(&f.form);
    calc->setFieldName("Hours");
    calc->setCalculated(true);
    calc->setDataSet(table);
    TDBSetupForm dialog(*f.designer);
    whenModal([](QDialog *fields) { fields->accept(); });
    click(&dialog, "FieldButton");
    QCOMPARE(table->findField("Hours"), calc);
    QCOMPARE(int(table->fields().size()), before + 1);
    QCOMPARE(table->findField("Room")->displayLabel(), QStringLiteral("Meeting room"));
    QVERIFY(!table->findField("BookDate")->visible());
    QVERIFY(table->active());
}

// Expect: the preview shows the first records and cannot change them.
void tst_DatasetsDialog::previewIsReadOnly()
{
    DatasetupFixture f;
    TDataSource *source = f.addTable("People", "People.DAT", false);
    TDBSetupForm dialog(*f.designer);
    int rows = -1;
    bool editable = true;
    whenModal([&](QDialog *preview) {
        auto *grid = preview->findChild<QAbstractItemView *>("DataGrid");
        rows = grid->model()->rowCount();
        editable = grid->editTriggers() != QAbstractItemView::NoEditTriggers;
        saveScreenshot(preview, "datapreview");
        preview->accept();
    });
    click(&dialog, "PreviewButton");
    QVERIFY(rows > 0);
    QVERIFY(!editable);
    QVERIFY(!source->dataSet()->active());   // closed again as it was
}

QTEST_MAIN(tst_DatasetsDialog)
#include "tst_datasetsdialog.moc"
