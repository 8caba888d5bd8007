/*
 * Drives the field list dialog of a dataset, and the dialogs it opens, by pressing buttons from
 * code and then checking both the list and the dataset's field objects. A test builds a
 * FieldsFixture, opens the list through fieldList and, where a button starts a further dialog,
 * first registers a whenModal handler that fills in and closes that dialog. The click runs through
 * the handler before it returns, so results can be checked right after it. Widgets are found by
 * object name, so renaming one in a dialog breaks these tests.
 */
#include "datasetupfixture.h"

#include "datasetup/fieldpropertyform.h"

#include "data/field.h"
#include "scriptedboxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Bookings with persistent fields (Room labelled "Meeting room") and People beside it.
struct FieldsFixture : DatasetupFixture {
    // Members are initialised in the order they are declared, so bookings has to stay above table,
    // which is read from it.
    TDataSource *bookings = addTable("Bookings", "bookings.DAT", false);
    TDataSource *people = addTable("People", "People.DAT");
    TDataSet *table = bookings->dataSet();

    // The definitions are read first because the field objects are made from them. The label set
    // here also serves later tests as a mark: if it is still there, the Room field kept its
    // settings.
    FieldsFixture()
    {
        table->updateFieldDefs();
        table->createFieldsFromDefs(&form);
        table->findField("Room")->setDisplayLabel("Meeting room");
        table->open();
    }

    // The form works on the live table, so a test has to bring the table into its starting state
    // before calling this. People is handed over too, as the lookup tests choose it as their
    // dataset.
    std::unique_ptr<TFieldPropertyForm> fieldList(bool editable = true)
    {
        designer->setAllowNewCalcFields(true);
        return std::make_unique<TFieldPropertyForm>(*designer, table, QList<TDataSource *>{bookings, people}, editable);
    }
};

// Serves the field list and the dialog behind its Add button alike, since both call their list
// ListBox1.
QListWidget *listOf(QWidget *dialog)
{
    return dialog->findChild<QListWidget *>("ListBox1");
}

// QPushButton::click does nothing on a disabled button, so callers have to check the effect rather
// than rely on the call. If the button opens a modal dialog, the call returns after that dialog
// has closed.
void click(QWidget *dialog, const char *name)
{
    dialog->findChild<QPushButton *>(name)->click();
}

// A line edit of that name is tried first, then a combo box, where the text is typed without
// picking a list entry. If neither exists, nothing happens.
void setText(QWidget *dialog, const char *name, const QString &text)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(name))
        edit->setText(text);
    else if (auto *combo = dialog->findChild<QComboBox *>(name))
        combo->setEditText(text);
}

} // namespace

class tst_FieldEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once, ahead of the first test.
    void initTestCase() { registerProgramClasses(); }
    void newColumnOfferedHidden();
    void deletedDataFieldComesBackWithItsLabel();
    void reorderingChangesTheDatasetsOrder();
    void calculatedFieldSize_data();
    void calculatedFieldSize();
    void calculatedFieldNameTaken();
    void lookupField_data();
    void lookupField();
    void otherContainersFieldsOnlyShown();
};

// Expect: a column that has no field object yet gets one, hidden, and "Add" offers it.
void tst_FieldEditors::newColumnOfferedHidden()
{
    FieldsFixture f;
    f.table->close();
    // Leaves one column without a field object while the others keep theirs, like a column added
    // to the table after its fields were made.
    delete f.table->findField("Persons");
    f.table->open();
    auto dialog = f.fieldList();
    TField *made = f.table->findField("Persons");
    QVERIFY(made);
    QVERIFY(!made->visible());
    QVERIFY(!lines(listOf(dialog.get())).contains("Persons"));
    QVERIFY(dialog->findChild<QPushButton *>("AddButton")->isEnabled());
    QStringList offered;
    // The handler has to be registered before the click, which blocks while the dialog is open.
    // The names are copied out because the list cannot be read once the dialog is gone, and
    // rejecting adds nothing.
    whenModal([&](QDialog *select) {
        offered = lines(listOf(select));
        select->reject();
    });
    click(dialog.get(), "AddButton");
    // Comparing the whole list also shows that fields already in the field list are not offered
    // again.
    QCOMPARE(offered, QStringList{"Persons"});
}

// Expect: deleting a data field only hides it; adding it again brings back its label.
void tst_FieldEditors::deletedDataFieldComesBackWithItsLabel()
{
    FieldsFixture f;
    auto dialog = f.fieldList();
    QListWidget *list = listOf(dialog.get());
    const int count = list->count();
    list->setCurrentRow(int(lines(list).indexOf("Room")));
    click(dialog.get(), "DeleteButton");
    QCOMPARE(list->count(), count - 1);
    // The field object can still be found after the deletion; just its visible flag has changed.
    QVERIFY(!f.table->findField("Room")->visible());
    whenModal([](QDialog *select) {
        auto *choices = listOf(select);
        // The entry is selected by its name, so the test does not depend on where the dialog lists
        // it.
        choices->findItems("Room", Qt::MatchExactly).first()->setSelected(true);
        select->accept();
    });
    click(dialog.get(), "AddButton");
    // The field returns at the end of the list, not at its former position.
    QCOMPARE(lines(list).last(), QStringLiteral("Room"));
    QVERIFY(f.table->findField("Room")->visible());
    QCOMPARE(f.table->findField("Room")->displayLabel(), QStringLiteral("Meeting room"));
}

// Expect: moving an entry and pressing OK changes the order of the dataset's fields.
void tst_FieldEditors::reorderingChangesTheDatasetsOrder()
{
    FieldsFixture f;
    // Both names are noted before the dialog exists, since the checks below compare with the
    // original order.
    const QString first = f.table->fields().at(0)->fieldName();
    const QString second = f.table->fields().at(1)->fieldName();
    auto dialog = f.fieldList();
    listOf(dialog.get())->setCurrentRow(0);
    click(dialog.get(), "DownButton");
    // Moving row 0 down swaps the first two entries, so first, second becomes second, first.
    QCOMPARE(lines(listOf(dialog.get())).mid(0, 2), (QStringList{second, first}));
    QCOMPARE(f.table->fields().at(0)->fieldName(), first);   // nothing before OK
    click(dialog.get(), "OKButton");
    QCOMPARE(f.table->fields().at(0)->fieldName(), second);
    QCOMPARE(f.table->fields().at(1)->fieldName(), first);
}

// Sizes are given as text because they are typed into the dialog. For strings, 30 stays 30, while
// 300 and an empty size both end as 255; for the float field the typed 40 is dropped and the size
// is 0.
void tst_FieldEditors::calculatedFieldSize_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("expected");

    QTest::newRow("string of 30") << "StringField" << "30" << 30;
    QTest::newRow("string over 255 capped") << "StringField" << "300" << 255;
    QTest::newRow("string without a size") << "StringField" << "" << 255;
    QTest::newRow("number has no size") << "FloatField" << "40" << 0;
}

// Expect: a new calculated field gets the Part's size rules and the chosen class.
void tst_FieldEditors::calculatedFieldSize()
{
    QFETCH(QString, type);
    QFETCH(QString, size);
    QFETCH(int, expected);
    FieldsFixture f;
    auto dialog = f.fieldList();
    whenModal([&](QDialog *calc) {
        setText(calc, "NameEdit", "Extra");
        calc->findChild<QComboBox *>("TypeCombo")->setCurrentText(type);
        setText(calc, "SizeEdit", size);
        setText(calc, "LabelEdit", "Extra value");
        calc->accept();
    });
    click(dialog.get(), "AddCalcButton");
    TField *made = f.table->findField("Extra");
    QVERIFY(made);
    QVERIFY(made->isCalculated());
    QCOMPARE(made->size(), expected);
    // The type combo shows class names without their leading T, so StringField has to yield a
    // TStringField.
    QCOMPARE(QString::fromLatin1(made->metaObject()->className()), u'T' + type);
    QCOMPARE(made->displayLabel(), QStringLiteral("Extra value"));
    QCOMPARE(lines(listOf(dialog.get())).last(), QStringLiteral("Extra"));
    // Adding the field must leave the table open and the settings of the other fields as they
    // were, which the Room label shows.
    QVERIFY(f.table->active());
    QCOMPARE(f.table->findField("Room")->displayLabel(), QStringLiteral("Meeting room"));
}

// Expect: a calculated field named like an existing field is refused and that field stays
// as it was; the dialog comes back with what was typed.
void tst_FieldEditors::calculatedFieldNameTaken()
{
    FieldsFixture f;
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    auto dialog = f.fieldList();
    const int count = listOf(dialog.get())->count();
    // The second handler is registered inside the first, after accept, so that it meets the dialog
    // that returns once the notice is acknowledged. Rejecting that one ends the loop of asking
    // again.
    whenModal([](QDialog *calc) {
        setText(calc, "NameEdit", "Room");
        setText(calc, "LabelEdit", "Changed");
        calc->accept();
        whenModal([](QDialog *again) {
            QCOMPARE(again->findChild<QLineEdit *>("NameEdit")->text(), QStringLiteral("Room"));
            again->reject();
        });
    });
    click(dialog.get(), "AddCalcButton");
    QCOMPARE(ui->messageTexts(), QStringList{"Calculated field Room could not be created!"});
    // The typed label Changed must not reach the existing Room field.
    QCOMPARE(f.table->findField("Room")->displayLabel(), QStringLiteral("Meeting room"));
    QVERIFY(!f.table->findField("Room")->isCalculated());
    QCOMPARE(listOf(dialog.get())->count(), count);
}

void tst_FieldEditors::lookupField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("chooseDataset");
    QTest::addColumn<QString>("lookupKey");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");

    // The first row is valid and has an empty message, which marks it as the accepted case. The
    // rows after it differ from it in one input, so the expected message can be traced to that
    // input.
    QTest::newRow("made and looked up") << "PersonName" << true << "PersonID" << "LastName" << "";
    QTest::newRow("empty name") << "" << true << "PersonID" << "LastName" << "Invalid name";
    QTest::newRow("no dataset") << "PersonName" << false << "PersonID" << "LastName" << "Invalid dataset";
    QTest::newRow("result field the lookup lacks")
        << "PersonName" << true << "PersonID" << "Nowhere" << "People has no field Nowhere.";
    QTest::newRow("name already a field") << "Room" << true << "PersonID" << "LastName"
                                          << "The dataset has a field named Room already.";
}

// Expect: a lookup definition is checked before anything changes; a refused one is
// reported, keeps the dialog open and makes no field.
void tst_FieldEditors::lookupField()
{
    QFETCH(QString, name);
    QFETCH(bool, chooseDataset);
    QFETCH(QString, lookupKey);
    QFETCH(QString, result);
    QFETCH(QString, message);
    FieldsFixture f;
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    auto dialog = f.fieldList();
    const int fields = f.table->fieldCount();
    bool stayedOpen = false;
    whenModal([&](QDialog *lookup) {
        setText(lookup, "NameEdit", name);
        auto *datasets = lookup->findChild<QComboBox *>("DatasetCombo");
        if (chooseDataset) {
            datasets->setCurrentIndex(datasets->findText("People"));
            // Setting the index from code does not emit activated, which Qt sends for a choice
            // made by the user, so the signal is raised by hand.
            QMetaObject::invokeMethod(datasets, "activated", Q_ARG(int, datasets->currentIndex()));
        }
        setText(lookup, "KeyFieldCombo", "PersonID");
        setText(lookup, "LookupKeyCombo", lookupKey);
        setText(lookup, "ResultFieldCombo", result);
        lookup->findChild<QPushButton *>("btOK")->click();
        // An accepted dialog is hidden by the time the click returns, so one still visible was
        // refused. It then has to be rejected here, or the click on AddLookupButton would not
        // return.
        stayedOpen = lookup->isVisible();
        if (stayedOpen)
            lookup->reject();
    });
    click(dialog.get(), "AddLookupButton");
    // Rows with a message end in this branch; what follows applies to the accepted row.
    if (!message.isEmpty()) {
        QVERIFY(stayedOpen);
        QCOMPARE(ui->messageTexts(), QStringList{message});
        QCOMPARE(f.table->fieldCount(), fields);
        return;
    }
    QVERIFY(!stayedOpen);
    TField *made = f.table->findField("PersonName");
    QVERIFY(made);
    QVERIFY(made->isLookup());
    QVERIFY(lines(listOf(dialog.get())).contains("PersonName"));
    f.table->first();
    TDataSet *peopleTable = f.people->dataSet();
    // The expected name is worked out independently: People is moved to the person of the first
    // booking, and its LastName must equal what the lookup field shows.
    QVERIFY(peopleTable->locate("PersonID", {f.table->findField("PersonID")->value()}));
    QCOMPARE(made->asString(), peopleTable->findField("LastName")->asString());
}

// Expect: the fields of another container's dataset can be seen, not changed.
void tst_FieldEditors::otherContainersFieldsOnlyShown()
{
    FieldsFixture f;
    auto dialog = f.fieldList(false);
    // The button's name is passed as the failure text, so a failing run tells which one was
    // enabled.
    for (const char *name : {"EditButton", "AddButton", "DeleteButton", "AddCalcButton", "AddLookupButton"})
        QVERIFY2(!dialog->findChild<QPushButton *>(name)->isEnabled(), name);
    QVERIFY(listOf(dialog.get())->count() > 0);
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(tst_FieldEditors)
#include "tst_fieldeditors.moc"
