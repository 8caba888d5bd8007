/*
 * Builds small sets of datasets, fields, parameters and a data source under a root component,
 * writes them to bytes and reads those into a second, empty root. Objects are then looked up by
 * name in the new root and compared with what was set. The class registration in initTestCase
 * comes before all the round trips, and each test builds its own roots, so no test depends on what
 * another leaves behind.
 */
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "data/registerdata.h"
#include "data/table.h"

#include <QTest>

// Datasets, data sources and persistent fields as a report file stores them: every
// published property survives a component stream.
class tst_DataStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once, before the first test function, so the registration is in
    // place for every reader below.
    void initTestCase() { registerDataClasses(); }
    void datasetsAndFieldsRoundTrip();
    void fieldsTravelAsChildrenOfTheirDataset();
    void parametersKeepTypeValueAndFlags();
};

// Expect: what is written is read back with the same values, references and kinds.
void tst_DataStream::datasetsAndFieldsRoundTrip()
{
    Component form;
    auto *table = new TDBISAMTable(&form);
    table->setName(QStringLiteral("bookings_Table1"));
    table->setDatabaseName(QStringLiteral("Tavora"));
    table->setSessionName(QStringLiteral("TavoraRepSession"));
    table->setTableName(QStringLiteral("bookings.DAT"));
    table->setIndexName(QStringLiteral("ByRoom"));
    table->setLockRetryCount(15);
    table->setLockWaitTime(250);
    table->setFilter(QStringLiteral("Room = 'A1'"));
    table->setFiltered(true);
    auto *source = new TDataSource(&form);
    source->setName(QStringLiteral("DataSource1"));
    source->setDataSet(table);
    auto *room = new TStringField(&form);
    room->setName(QStringLiteral("bookings_Table1Room"));
    room->setFieldName(QStringLiteral("Room"));
    room->setSize(10);
    room->setDisplayLabel(QStringLiteral("Meeting room"));
    // Binding order matters: room is attached before hours, and the field list of the table read
    // back is compared in that order.
    room->setDataSet(table);
    auto *hours = new TFloatField(&form);
    hours->setName(QStringLiteral("bookings_Table1Hours"));
    hours->setFieldName(QStringLiteral("Hours"));
    hours->setFieldKind(Db::fkCalculated);
    hours->setDisplayFormat(QStringLiteral("0.00"));
    hours->setPrecision(8);
    hours->setVisible(false);
    hours->setDataSet(table);
    auto *query = new TDBISAMQuery(&form);
    query->setName(QStringLiteral("Query1"));
    query->setDatabaseName(QStringLiteral("Tavora"));
    // The parameter is never added by hand: the single :PersonID marker in this text accounts for
    // the paramCount() of 1 expected after reading. The line break checks that multi-line text
    // survives as well.
    query->setSqlText(QStringLiteral("SELECT * FROM 'People.DAT' Q1\nWHERE Q1.'PersonID' = :PersonID"));
    query->setDataSource(source);
    auto *topic = new TStringField(&form);
    topic->setName(QStringLiteral("Query1Topic"));
    topic->setFieldName(QStringLiteral("Topic"));
    topic->setFieldKind(Db::fkLookup);
    // This reference crosses datasets: the field belongs to the query but looks up in the table,
    // so it must be restored separately from the field's own dataset link.
    topic->setLookupDataSet(table);
    topic->setKeyFields(QStringLiteral("TopicID"));
    topic->setLookupKeyFields(QStringLiteral("TopicID"));
    topic->setLookupResultField(QStringLiteral("Topic"));
    topic->setDataSet(query);

    // One writer collects all three components into one byte stream. The fields are not passed to
    // it because they are written inside their datasets. The source goes first although it refers
    // to the table, so its reference names an object that appears later in the stream.
    ComponentWriter writer(&form);
    // The report file's order: each data source, then its dataset with its fields inside.
    for (Component *c : {static_cast<Component *>(source), static_cast<Component *>(table), static_cast<Component *>(query)})
        writer.writeComponent(c);
    // Closes the list of top-level components after the last one; it must come before bytes() is
    // handed to the reader.
    writer.writeEndOfList();

    // The new root starts empty, so whatever is found in it by name below came from the stream and
    // not from the original form.
    Component copy;
    ComponentReader reader(&copy, nullptr);
    QVERIFY2(reader.read(writer.bytes()), qPrintable(reader.error().message));
    // Faults are kept apart from the result of read(), so a read that succeeds must also leave
    // this list empty.
    QVERIFY(reader.faults().isEmpty());

    auto *table2 = qobject_cast<TDBISAMTable *>(copy.findComponent(QStringLiteral("bookings_Table1")));
    auto *source2 = qobject_cast<TDataSource *>(copy.findComponent(QStringLiteral("DataSource1")));
    auto *query2 = qobject_cast<TDBISAMQuery *>(copy.findComponent(QStringLiteral("Query1")));
    auto *room2 = qobject_cast<TStringField *>(copy.findComponent(QStringLiteral("bookings_Table1Room")));
    auto *hours2 = qobject_cast<TFloatField *>(copy.findComponent(QStringLiteral("bookings_Table1Hours")));
    auto *topic2 = qobject_cast<TStringField *>(copy.findComponent(QStringLiteral("Query1Topic")));
    // qobject_cast gives null for a missing name or a different class, so this check covers both
    // and ends the test before any pointer is used.
    QVERIFY(table2 && source2 && query2 && room2 && hours2 && topic2);
    QCOMPARE(table2->databaseName(), QStringLiteral("Tavora"));
    QCOMPARE(table2->sessionName(), QStringLiteral("TavoraRepSession"));
    QCOMPARE(table2->tableName(), QStringLiteral("bookings.DAT"));
    QCOMPARE(table2->indexName(), QStringLiteral("ByRoom"));
    QCOMPARE(table2->lockWaitTime(), 250);
    QCOMPARE(table2->filter(), QStringLiteral("Room = 'A1'"));
    QVERIFY(table2->filtered());
    // Comparing addresses proves that the reference leads to the newly read table, not merely to
    // one with equal properties. The cast gives QCOMPARE two operands of the same type.
    QCOMPARE(source2->dataSet(), static_cast<TDataSet *>(table2));
    QCOMPARE(query2->sqlText(), query->sqlText());
    QCOMPARE(query2->paramCount(), 1);
    QCOMPARE(query2->dataSource(), source2);
    QCOMPARE(room2->dataSet(), static_cast<TDataSet *>(table2));
    QCOMPARE(room2->size(), 10);
    QCOMPARE(room2->displayLabel(), QStringLiteral("Meeting room"));
    QCOMPARE(hours2->fieldKind(), Db::fkCalculated);
    QCOMPARE(hours2->displayFormat(), QStringLiteral("0.00"));
    QCOMPARE(hours2->precision(), 8);
    QVERIFY(!hours2->visible());
    QCOMPARE(table2->fields(), (QList<TField *>{room2, hours2}));
    QCOMPARE(topic2->fieldKind(), Db::fkLookup);
    QCOMPARE(topic2->lookupDataSet(), static_cast<TDataSet *>(table2));
    QCOMPARE(topic2->lookupResultField(), QStringLiteral("Topic"));
    QCOMPARE(topic2->dataSet(), static_cast<TDataSet *>(query2));
}

// Expect: fields owned by the form are written inside their dataset and come back bound
// to it in the same order; default fields (owned by the dataset) are not written.
void tst_DataStream::fieldsTravelAsChildrenOfTheirDataset()
{
    Component form;
    auto *table = new TDBISAMTable(&form);
    table->setName(QStringLiteral("People"));
    table->setTableName(QStringLiteral("People.DAT"));
    // The names are deliberately out of alphabetical order, so a sorted list would fail the
    // comparison below. The components become PeopleLastName and PeopleFirstName, while the field
    // names stay LastName and FirstName.
    for (const char *name : {"LastName", "FirstName"}) {
        auto *f = new TStringField(&form);
        f->setName(QStringLiteral("People") + QString::fromLatin1(name));
        f->setFieldName(QString::fromLatin1(name));
        f->setDataSet(table);
    }
    const QByteArray bytes = writeComponentStream(table, &form);
    Component copy;
    ComponentReader reader(&copy, nullptr);
    QVERIFY2(reader.read(bytes), qPrintable(reader.error().message));
    auto *table2 = qobject_cast<TDBISAMTable *>(copy.findComponent(QStringLiteral("People")));
    QVERIFY(table2);
    QCOMPARE(table2->fieldNames(), (QStringList{"LastName", "FirstName"}));
    // The owner must be the new root and not the dataset, since ownership by the root is what gets
    // a field written the next time.
    QCOMPARE(table2->field(0)->owner(), &copy);
}

// Expect: a bound value, a parameter asked for before printing (bound, null) and one
// taken from the master (not bound) come back as they were, with their types.
void tst_DataStream::parametersKeepTypeValueAndFlags()
{
    Component form;
    auto *query = new TDBISAMQuery(&form);
    query->setName(QStringLiteral("Query1"));
    query->setSqlText(QStringLiteral("SELECT * FROM 'bookings.DAT' WHERE Room = :room AND BookDate >= :from AND PersonID = :PersonID"));
    query->paramByName(QStringLiteral("room")).setDataType(Db::ftString);
    query->paramByName(QStringLiteral("room")).setAsString(QStringLiteral("A1"));
    query->paramByName(QStringLiteral("from")).setDataType(Db::ftDate);
    // Clearing leaves the parameter null yet bound, whereas PersonID below gets only a type and
    // stays unbound. The two states must remain distinct after reading.
    query->paramByName(QStringLiteral("from")).clear();
    query->paramByName(QStringLiteral("PersonID")).setDataType(Db::ftInteger);
    const QByteArray bytes = writeComponentStream(query, &form);
    Component copy;
    ComponentReader reader(&copy, nullptr);
    QVERIFY2(reader.read(bytes), qPrintable(reader.error().message));
    QVERIFY(reader.faults().isEmpty());
    auto *query2 = qobject_cast<TDBISAMQuery *>(copy.findComponent(QStringLiteral("Query1")));
    QVERIFY(query2);
    QCOMPARE(query2->paramCount(), 3);
    const TParam &room = query2->paramByName(QStringLiteral("room"));
    QCOMPARE(room.dataType(), Db::ftString);
    QVERIFY(room.bound());
    QCOMPARE(room.asString(), QStringLiteral("A1"));
    const TParam &from = query2->paramByName(QStringLiteral("from"));
    QCOMPARE(from.dataType(), Db::ftDate);
    QVERIFY(from.bound());
    QVERIFY(from.isNull());
    const TParam &person = query2->paramByName(QStringLiteral("PersonID"));
    QCOMPARE(person.dataType(), Db::ftInteger);
    QVERIFY(!person.bound());

    // A date value travels as the class library's day number.
    query->paramByName(QStringLiteral("from")).setAsString(QStringLiteral("2025-03-01"));
    // A fresh root keeps this second Query1 apart from the one already read into copy.
    Component copy2;
    ComponentReader reader2(&copy2, nullptr);
    QVERIFY(reader2.read(writeComponentStream(query, &form)));
    auto *query3 = qobject_cast<TDBISAMQuery *>(copy2.findComponent(QStringLiteral("Query1")));
    QCOMPARE(query3->paramByName(QStringLiteral("from")).asString(), QStringLiteral("2025-03-01"));
}

// Supplies a main() with a core application and no GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_DataStream)
#include "tst_datastream.moc"
