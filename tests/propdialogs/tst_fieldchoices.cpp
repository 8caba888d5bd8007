/*
 * Checks which dataset fields the dialogs of a data-bound image and rich text element offer. Each
 * data row names an element kind and the expected fields; the test binds that element to an
 * in-memory dataset of five field types, opens its dialog, copies the combo box entries while it
 * is open and cancels. The comparison runs after the dialog has closed.
 */
#include "propdialogsfixture.h"

#include "core/propertyaccess.h"
#include "data/datasource.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"

#include <QTest>

// The field lists of the database picture and rich text dialogs offer the fields that
// can hold what the element shows: pictures from graphic and binary fields, rich text from
// memo and binary fields.
class tst_FieldChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void offeredFields_data();
    void offeredFields();
};

void tst_FieldChoices::offeredFields_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("a picture from a data field") << "image" << QStringList{"Photo", "Scan"};
    QTest::newRow("rich text from a data field") << "richtext" << QStringList{"Notes", "Scan"};
}

// Expect: the dialog's field list holds those fields and no others.
void tst_FieldChoices::offeredFields()
{
    QFETCH(QString, element);
    QFETCH(QStringList, offered);
    DesignerForm f;
    // Scan is a blob and so is expected in both rows, while Room and Seats, a string and an
    // integer, belong in neither, so an unfiltered list would fail.
    auto *data = new MemoryDataSet(&f.form, QStringLiteral("rooms"),
                                   {column(QStringLiteral("Room"), Db::ftString, 10),
                                    column(QStringLiteral("Photo"), Db::ftGraphic),
                                    column(QStringLiteral("Notes"), Db::ftMemo),
                                    column(QStringLiteral("Seats"), Db::ftInteger),
                                    column(QStringLiteral("Scan"), Db::ftBlob)},
                                   {});
    data->open();
    auto *source = new TDataSource(&f.form);
    source->setName(QStringLiteral("roomsSource"));
    source->setDataSet(data);
    TVARazeraBand *band = f.band(QStringLiteral("Detail"), 0, 100);
    TQRModelObject *subject = nullptr;
    if (element == "image")
        subject = f.place<TVARazeraDBImage>(band, QStringLiteral("P"), QRect(10, 10, 50, 20));
    else
        subject = f.place<TVARazeraDBRichtext>(band, QStringLiteral("R"), QRect(10, 10, 50, 20));
    // Set by property name because subject is held as the common base type of the two elements.
    SetObjectProperty(subject, QStringLiteral("DataSet"), data);
    QStringList seen;
    editWith(f, subject, [&seen](QDialog *d) {
        auto *fields = d->findChild<QComboBox *>(QStringLiteral("DataFieldComboBox"));
        // If the combo box is not found the loop is skipped, seen stays empty and the comparison
        // fails.
        for (int i = 0; fields && i < fields->count(); ++i)
            seen << fields->itemText(i);
        clickCancel(d);
    });
    QCOMPARE(seen, offered);
}

QTEST_MAIN(tst_FieldChoices)
#include "tst_fieldchoices.moc"
