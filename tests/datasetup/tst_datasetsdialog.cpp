#include "datasetupfixture.h"

#include "datasetup/dbsetupform.h"
#include "datasetup/querydialoghooks.h"

#include "data/field.h"
#include "elements/designtextelements.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"
#include "scriptedboxes.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

// A control of the dialog itself, not of a dialog it owns (the open-table dialog has a
// ListBox1 too).
template <typename T>
T *own(QWidget *dialog, const char *name)
{
    for (T *child : dialog->findChildren<T *>(name))
        if (child->window() == dialog)
            return child;
    return nullptr;
}

void click(QWidget *dialog, const char *name)
{
    auto *button = own<QPushButton>(dialog, name);
    QVERIFY2(button, name);
    button->click();
}

QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class tst_DatasetsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerAllClasses(); }
    void cleanup() { queryDialogHooks() = QueryDialogHooks(); }
    void firstTableBecomesMain();
    void tableThatCannotOpenIsNotAdded();
    void deletingTheMainDatasetIsRefused();
    void deletingClearsEveryReference();
    void datasetsOfDataModules();
    void queryButtons_data();
    void queryButtons();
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
