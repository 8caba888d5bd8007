/*
 * Exercises the dialog that sets up a table, and the dialog that links index fields to master
 * fields. TableDialogFixture supplies two open tables and shows the dialog without a modal loop,
 * so a test can fill in widgets, press OK and look at dialog and table in turn. Whether the dialog
 * is still visible afterwards tells a refusal from an acceptance. Other tests cover which
 * databases are offered, tables that belong to another container, and what text the filter
 * accepts.
 */
#include "datasetupfixture.h"

#include "datasetup/linkfieldsform.h"
#include "datasetup/tabledialog.h"

#include "data/field.h"
#include "scriptedboxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

struct TableDialogFixture : DatasetupFixture {
    TDataSource *bookings = addTable("Bookings", "bookings.DAT");
    TDataSource *people = addTable("People", "People.DAT");
    // Has to stay below bookings, since members are initialised in the order of their declaration.
    TDBISAMTable *table = qobject_cast<TDBISAMTable *>(bookings->dataSet());

    // Using show instead of exec returns control to the test at once. The caller owns the dialog
    // and can build a second one later to see how stored values are read back.
    std::unique_ptr<TDBSetupForm2> dialogFor(TDataSource *source)
    {
        auto dialog = std::make_unique<TDBSetupForm2>(*designer, source, QList<TDataSource *>{bookings, people},
                                                      QStringLiteral("caption"));
        dialog->show();
        return dialog;
    }
};

// Gives null if no child has both this name and this type, so a wrong type in a call looks the
// same as a missing widget.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(name);
}

// Returns with the dialog hidden if the input was accepted, and still visible if it was refused.
void ok(QWidget *dialog)
{
    child<QPushButton>(dialog, "OKButton")->click();
}

} // namespace

class tst_TableDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void refusedInputsChangeNothing_data();
    void refusedInputsChangeNothing();
    void emptyNameTakesTheNextTableName();
    void indexAndMasterLink();
    void databaseTypedInAnotherCase();
    void databaseRestrictions();
    void tableOfAnotherContainerIsReadOnly();
    void linkDialog();
    void typedTextStaysStorable_data();
    void typedTextStaysStorable();
};

// An empty message means that the wording is not compared; the test then asks just for a single
// message.
void tst_TableDialog::refusedInputsChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("message");

    QTest::newRow("name of another component") << "People" << "" << "Error: Can not rename to People!";
    QTest::newRow("name that is no identifier") << "Two words" << "" << "Error: Can not rename to Two words!";
    // The name is valid in this row and the next, so they show that a good name is not applied
    // when the filter is refused.
    QTest::newRow("filter that does not parse") << "Renamed" << "Room = " << "";
    QTest::newRow("filter naming no field") << "Renamed" << "Nowhere = 1" << "";
}

// Expect: a refused input shows its error, keeps the dialog open with what was typed, and
// changes nothing of the table: not its name, index, master, filter, nor the modified flag.
void tst_TableDialog::refusedInputsChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, message);
    TableDialogFixture f;
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    auto dialog = f.dialogFor(f.bookings);
    child<QLineEdit>(dialog.get(), "NameEdit")->setText(name);
    child<QLineEdit>(dialog.get(), "D32FilterEdit")->setText(filter);
    auto *index = child<QComboBox>(dialog.get(), "IndexComboBox");
    // A valid index is chosen along with the bad input, so that applying the inputs one by one
    // would show up as a changed index name.
    index->setCurrentIndex(index->findText("ByRoom"));
    child<QComboBox>(dialog.get(), "MasterComboBox")->setCurrentIndex(2);
    ok(dialog.get());

    QVERIFY(dialog->isVisible());
    // Exactly one message: the refusal is reported once, without further errors after it.
    QCOMPARE(ui->messageTexts().size(), 1);
    if (!message.isEmpty())
        QCOMPARE(ui->messageTexts().first(), message);
    QCOMPARE(child<QLineEdit>(dialog.get(), "NameEdit")->text(), name);
    QCOMPARE(f.table->name(), QStringLiteral("Bookings"));
    QCOMPARE(f.table->indexName(), QString());
    QCOMPARE(f.table->masterSource(), nullptr);
    QCOMPARE(f.table->filter(), QString());
    QVERIFY(!f.designer->modified());
}

// Expect: an emptied name gives the table "Table" and the first free number.
void tst_TableDialog::emptyNameTakesTheNextTableName()
{
    TableDialogFixture f;
    // Takes Table1 away, so the first free number is 2 and the emptied name has to become Table2.
    f.people->dataSet()->setName("Table1");
    auto dialog = f.dialogFor(f.bookings);
    child<QLineEdit>(dialog.get(), "NameEdit")->clear();
    ok(dialog.get());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.table->name(), QStringLiteral("Table2"));
    QVERIFY(f.designer->modified());
}

// Expect: index, filter and master link are applied together; the link is typed as
// labels and stored as field names; the table then shows the master's records only.
void tst_TableDialog::indexAndMasterLink()
{
    TableDialogFixture f;
    f.people->dataSet()->close();
    // People gets field objects of its own so that one of them can carry a label that differs from
    // its field name. The table is closed while they are made and opened again afterwards.
    f.people->dataSet()->createFieldsFromDefs(&f.form);
    f.people->dataSet()->findField("PersonID")->setDisplayLabel("Person");
    f.people->dataSet()->open();
    auto dialog = f.dialogFor(f.bookings);
    auto *index = child<QComboBox>(dialog.get(), "IndexComboBox");
    QCOMPARE(index->itemText(0), QStringLiteral("PRIMARY INDEX"));
    QVERIFY(items(index).contains("ByPerson"));
    index->setCurrentIndex(index->findText("ByPerson"));
    auto *master = child<QComboBox>(dialog.get(), "MasterComboBox");
    // The table being edited is left out, so Bookings cannot become its own master, and People
    // stands at index 1.
    QCOMPARE(items(master), (QStringList{"(NONE)", "People"}));
    master->setCurrentIndex(1);
    // Typed as the label Person, this has to be stored as the field name PersonID, as checked
    // below.
    child<QLineEdit>(dialog.get(), "LinkEdit")->setText("Person");
    child<QLineEdit>(dialog.get(), "D32FilterEdit")->setText("Persons >= 1");
    ok(dialog.get());

    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.table->indexName(), QStringLiteral("ByPerson"));
    QCOMPARE(f.table->masterSource(), f.people);
    QCOMPARE(f.table->masterFields(), QStringLiteral("PersonID"));
    QVERIFY(f.table->filtered());
    QVERIFY(f.table->active());
    // The master's current record decides which bookings are visible, so its PersonID is the value
    // expected in the rows that the loop visits.
    const QVariant person = f.people->dataSet()->findField("PersonID")->value();
    f.table->first();
    while (!f.table->eof()) {
        QCOMPARE(f.table->findField("PersonID")->value(), person);
        f.table->next();
    }

    auto again = f.dialogFor(f.bookings);   // the link shows as labels again
    QCOMPARE(child<QLineEdit>(again.get(), "LinkEdit")->text(), QStringLiteral("Person"));
}

// Expect: a database typed in another case selects the list's entry and lists its
// tables; a folder typed lists its table files.
void tst_TableDialog::databaseTypedInAnotherCase()
{
    TableDialogFixture f;
    auto dialog = f.dialogFor(f.bookings);
    auto *database = child<QComboBox>(dialog.get(), "DatabaseComboBox");
    auto *tables = child<QComboBox>(dialog.get(), "TableNameComboBox");
    QVERIFY(items(database).contains("Tavora"));
    database->setEditText("tavora");
    // Text set from code does not raise editingFinished, which Qt sends when the user leaves the
    // field or presses Enter, so it is raised by hand.
    QMetaObject::invokeMethod(database->lineEdit(), "editingFinished");
    // The entry's own spelling replaces the typed one, so tavora turns into Tavora.
    QCOMPARE(database->currentText(), QStringLiteral("Tavora"));
    QVERIFY(items(tables).contains("People.DAT"));
    // A folder path is not an entry of the list, yet it is accepted as a database and its files
    // are offered.
    database->setEditText(DemoFolder::path());
    QMetaObject::invokeMethod(database->lineEdit(), "editingFinished");
    QVERIFY(items(tables).contains("bookings.DAT"));
}

// Expect: AvailableDatabaseNames replaces the session's databases in both choosers, and
// DefaultDatabaseOnly fixes the table's database.
void tst_TableDialog::databaseRestrictions()
{
    TableDialogFixture f;
    TDBISAMDatabase other;
    // The second database joins the session that the designer's tables use, otherwise the dialog
    // would have no reason to list it.
    other.setSessionName(ProgramIdentity::sessionName());
    other.setDatabaseName("Archive");
    other.setDirectory(DemoFolder::path());
    {
        // This dialog shows the unrestricted list for comparison. The block ends its life before
        // the restrictions are set.
        auto dialog = f.dialogFor(f.bookings);
        QCOMPARE(items(child<QComboBox>(dialog.get(), "DatabaseComboBox")), (QStringList{"Archive", "Tavora"}));
    }
    TStringList allowed;
    allowed.add("Tavora");
    // The list is passed by address. It is declared before the second dialog, so it is destroyed
    // after it.
    f.designer->SetAvailableDatabaseNames(&allowed);
    f.designer->setDefaultDatabaseOnly(true);
    auto dialog = f.dialogFor(f.bookings);
    auto *database = child<QComboBox>(dialog.get(), "DatabaseComboBox");
    QCOMPARE(items(database), QStringList{"Tavora"});
    // With the database fixed its box is disabled, while the table can still be chosen within it.
    QVERIFY(!database->isEnabled());
    QVERIFY(child<QComboBox>(dialog.get(), "TableNameComboBox")->isEnabled());
}

// Expect: a table of a data module is shown with every input disabled.
void tst_TableDialog::tableOfAnotherContainerIsReadOnly()
{
    TableDialogFixture f;
    // A separate form of the data module kind owns the table and its source, which makes them
    // foreign to the report's form that the designer works on.
    Form module(nullptr, Form::Kind::DataModule);
    auto *table = new TDBISAMTable(&module);
    table->setName("ModuleTable");
    table->setSessionName(ProgramIdentity::sessionName());
    table->setDatabaseName("Tavora");
    table->setTableName("Topics.DAT");
    auto *source = new TDataSource(&module);
    source->setDataSet(table);
    auto dialog = f.dialogFor(source);
    // The widgets are of several classes, so they are looked up as plain QWidget, which matches
    // them all by name.
    for (const char *name : {"NameEdit", "DatabaseComboBox", "TableNameComboBox", "SearchTableButton", "D32FilterEdit",
                             "IndexComboBox", "MasterComboBox", "LinkEdit", "Button1"})
        QVERIFY2(!child<QWidget>(dialog.get(), name)->isEnabled(), name);
    // Pressing OK must leave the foreign table's name alone.
    ok(dialog.get());
    QCOMPARE(table->name(), QStringLiteral("ModuleTable"));
}

// Expect: the link dialog pairs the index fields with master fields and returns them.
void tst_TableDialog::linkDialog()
{
    // The last argument is the existing link. Name pairs with the first index field, giving
    // PersonID -> Name, so BookDate is the next to be paired and the master fields still on offer
    // are ID and Day.
    TDBSetupFieldlistForm dialog("Bookings -> People", {"PersonID", "BookDate"}, {"ID", "Name", "Day"}, "Name");
    auto *joined = dialog.findChild<QListWidget *>("JoinedFieldsListBox");
    auto *detail = dialog.findChild<QLineEdit *>("DetailFieldEdit");
    auto *master = dialog.findChild<QComboBox *>("MasterFieldComboBox");
    auto *add = dialog.findChild<QPushButton *>("AddButton");
    QCOMPARE(joined->item(0)->text(), QStringLiteral("PersonID -> Name"));
    QCOMPARE(detail->text(), QStringLiteral("BookDate"));
    QCOMPARE(items(master), (QStringList{"ID", "Day"}));
    // Index 1 of the remaining fields is Day, so Add makes the pair BookDate -> Day. The result
    // lists the master fields in the order of the index fields: Name;Day.
    master->setCurrentIndex(1);
    add->click();
    QCOMPARE(dialog.result(), QStringLiteral("Name;Day"));
    // Both index fields are paired now, so nothing is left to add until the pairs are cleared.
    QVERIFY(!add->isEnabled());
    QCOMPARE(detail->text(), QString());
    dialog.findChild<QPushButton *>("ClearButton")->click();
    QCOMPARE(joined->count(), 0);
    QVERIFY(add->isEnabled());
    saveScreenshot(&dialog, "linkdialog");
}

// In the second row the letter Ω is dropped and the A after it stays. In the third, 300 letters
// are typed and the last 45 are refused, leaving 255.
void tst_TableDialog::typedTextStaysStorable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("code page letters kept") << QString::fromUtf8("Room = 'Café €'") << QString::fromUtf8("Room = 'Café €'");
    QTest::newRow("letters outside the code page refused") << QString::fromUtf8("Room = 'ΩA'") << "Room = 'A'";
    QTest::newRow("no more than 255 characters") << QString(300, u'x') << QString(255, u'x');
}

// Expect: what is typed can be stored in the report file as it is: characters the file's
// code page lacks, and characters past 255, are refused as they are typed.
void tst_TableDialog::typedTextStaysStorable()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TableDialogFixture f;
    auto dialog = f.dialogFor(f.bookings);
    auto *filter = child<QLineEdit>(dialog.get(), "D32FilterEdit");
    // Starts from an empty filter, as insert adds at the cursor to whatever is there.
    filter->clear();
    // A refused character leaves the text so far as it is and the next one is tried by itself.
    // Inserting the whole string at once would not test that.
    for (const QChar ch : typed)   // as typed, one character at a time
        filter->insert(QString(ch));
    QCOMPARE(filter->text(), kept);
}

QTEST_MAIN(tst_TableDialog)
#include "tst_tabledialog.moc"
