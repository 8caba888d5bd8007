#include "datasetupfixture.h"

#include "datasetup/datasetlines.h"
#include "datasetup/linkpairs.h"

#include "data/field.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/qrdwquery.h"

#include <QDir>
#include <QTest>

class tst_DatasetLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void listLines_data();
    void listLines();
    void fieldNamesAndLabels_data();
    void fieldNamesAndLabels();
    void linkPairs_data();
    void linkPairs();
};

void tst_DatasetLines::listLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("expected");   // "<demo>" stands for the demo folder

    QTest::newRow("session database shown as :alias:")
        << "table" << "Bookings" << "Tavora" << true << "Bookings               :Tavora:bookings.DAT";
    QTest::newRow("alias found without regard to case")
        << "table" << "Bookings" << "tavora" << true << "Bookings               :tavora:bookings.DAT";
    QTest::newRow("folder gets a separator")
        << "table" << "Bookings" << "<demo>" << true << "Bookings               <demo>/bookings.DAT";
    QTest::newRow("folder with separator keeps one")
        << "table" << "Bookings" << "<demo>/" << true << "Bookings               <demo>/bookings.DAT";
    QTest::newRow("long table name cut to 20")
        << "table" << "AVeryLongDatasetNameIndeed" << "Tavora" << true
        << "AVeryLongDatasetName   :Tavora:bookings.DAT";
    QTest::newRow("closed table says so")
        << "table" << "Bookings" << "Tavora" << false << "Bookings               :Tavora:bookings.DAT (closed)";
    QTest::newRow("server password never shown")
        << "table" << "Remote" << "postgresql://ann:secret@db.example:5432/tavora" << false
        << "Remote                 postgresql://ann@db.example:5432/tavora bookings.DAT (closed)";
    QTest::newRow("long query name not cut")
        << "query" << "AVeryLongDatasetNameIndeed" << "Tavora" << false
        << "AVeryLongDatasetNameIndeed   SQL Query  (closed)";
    QTest::newRow("short query name padded")
        << "query" << "Query1" << "Tavora" << false << "Query1                 SQL Query  (closed)";
}

// Expect: the Datasets dialog's columns line up, and a server URL never shows its password.
void tst_DatasetLines::listLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, database);
    QFETCH(bool, open);
    QFETCH(QString, expected);
    DatasetupFixture f;
    const QString demo = QDir::toNativeSeparators(DemoFolder::path());
    database.replace(QLatin1String("<demo>"), DemoFolder::path());
    expected.replace(QLatin1String("<demo>"), demo);
    TDataSet *dataset = nullptr;
    if (kind == QLatin1String("table")) {
        auto *table = new TDBISAMTable(&f.form);
        table->setSessionName(f.designer->sessionName());
        table->setDatabaseName(database);
        table->setTableName("bookings.DAT");
        dataset = table;
    } else {
        dataset = CreateQueryDataset(*f.designer, QString(), database);
    }
    dataset->setName(name);
    if (open)
        dataset->open();
    QCOMPARE(DatasetListLine(*f.designer, dataset), expected);
}

void tst_DatasetLines::fieldNamesAndLabels_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("labels");

    QTest::newRow("each name to its label") << "Room;BookDate" << "Meeting room;Date";
    QTest::newRow("trailing separator dropped") << "Room;" << "Meeting room";
    QTest::newRow("unknown part kept") << "Room;Nowhere" << "Meeting room;Nowhere";
    QTest::newRow("field without label keeps its name") << "StartTime" << "StartTime";
    QTest::newRow("empty stays empty") << "" << "";
}

// Expect: link texts show labels to the user and go back to field names unchanged.
void tst_DatasetLines::fieldNamesAndLabels()
{
    QFETCH(QString, names);
    QFETCH(QString, labels);
    DatasetupFixture f;
    auto *table = qobject_cast<TDBISAMTable *>(f.addTable("Bookings", "bookings.DAT", false)->dataSet());
    table->updateFieldDefs();
    ApplyFieldDisplayLabels(*table, nullptr);
    table->findField("Room")->setDisplayLabel("Meeting room");
    table->findField("BookDate")->setDisplayLabel("Date");
    QCOMPARE(FieldNamesToLabels(table, names), labels);
    QCOMPARE(FieldLabelsToNames(table, labels), QString(names).remove(QRegularExpression(";$")));
}

void tst_DatasetLines::linkPairs_data()
{
    QTest::addColumn<QStringList>("detail");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("adds");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("next");

    const QStringList two{"PersonID", "BookDate"};
    QTest::newRow("starts from the link text") << two << "ID;Day" << QStringList{} << "ID;Day"
                                               << QStringList{"Name"} << "";
    QTest::newRow("unknown master part dropped") << two << "ID;Nothing" << QStringList{} << "ID"
                                                 << QStringList{"Day", "Name"} << "BookDate";
    QTest::newRow("never more pairs than detail fields") << QStringList{"PersonID"} << "ID;Day" << QStringList{"Name"}
                                                         << "ID" << QStringList{"Day", "Name"} << "";
    QTest::newRow("a master field is used once") << two << "" << QStringList{"ID", "ID"} << "ID"
                                                 << QStringList{"Day", "Name"} << "BookDate";
    QTest::newRow("adds pair in order") << two << "" << QStringList{"Name", "ID"} << "Name;ID"
                                        << QStringList{"Day"} << "";
}

// Expect: the link dialog pairs index fields with master fields, each master field once.
void tst_DatasetLines::linkPairs()
{
    QFETCH(QStringList, detail);
    QFETCH(QString, link);
    QFETCH(QStringList, adds);
    QFETCH(QString, result);
    QFETCH(QStringList, offered);
    QFETCH(QString, next);
    LinkPairs pairs(detail, {"ID", "Day", "Name"}, link);
    for (const QString &field : adds)
        pairs.add(field);
    QCOMPARE(pairs.result(), result);
    QCOMPARE(pairs.offeredMasters(), offered);
    QCOMPARE(pairs.nextDetail(), next);
    QCOMPARE(pairs.canAdd(), !next.isEmpty());
    pairs.clear();
    QCOMPARE(pairs.result(), QString());
    QVERIFY(!pairs.canClear());
}

QTEST_MAIN(tst_DatasetLines)
#include "tst_datasetlines.moc"
