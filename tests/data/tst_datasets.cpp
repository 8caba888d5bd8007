/*
 * Runs table and query datasets against SQLite and PostgreSQL and checks what they show against
 * counts and values fetched by separate SQL. Tests take the backend name from their data rows,
 * have demo() make a database, pass it through REQUIRE_LOCATION, and only then point datasets at
 * its location. countBySql() is the yardstick: it opens a query of its own, so a table's filter,
 * index or master cannot influence the expected number. Names, filters, indexes and masters are
 * mostly set before open(), and several tests then change them on an open dataset to see that it
 * follows. Failure tests check both that EDatabaseError is raised and that the state afterwards is
 * the one from before.
 */
#include "testlocation.h"

#include "data/database.h"
#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/query.h"
#include "data/registerdata.h"
#include "data/session.h"
#include "data/table.h"

#include <QTest>

#include <ctime>

#include <memory>

// The dataset behaviour the reports rely on, run against each backend over a small demo
// database made the same way as the real one.
class tst_Datasets : public QObject
{
    Q_OBJECT

private:
    // The small demo database in a fresh location.
    std::unique_ptr<TestLocation> demo(const QString &backend);
    int countBySql(const QString &location, const QString &sql, const QVariantList &values = {});

private Q_SLOTS:
    void initTestCase();
    void tableReadsEveryRecordInOrder_data() { TestLocation::addBackendRows(); }
    void tableReadsEveryRecordInOrder();
    void typedFieldValues_data() { TestLocation::addBackendRows(); }
    void typedFieldValues();
    void indexDefsAndIndexOrder_data() { TestLocation::addBackendRows(); }
    void indexDefsAndIndexOrder();
    void filters_data();
    void filters();
    void badFilterKeepsDataset_data() { TestLocation::addBackendRows(); }
    void badFilterKeepsDataset();
    void editAppendDeleteReachTheDatabase_data() { TestLocation::addBackendRows(); }
    void editAppendDeleteReachTheDatabase();
    void failedConversionLeavesRecord_data() { TestLocation::addBackendRows(); }
    void failedConversionLeavesRecord();
    void detailFollowsMaster_data() { TestLocation::addBackendRows(); }
    void detailFollowsMaster();
    void calculatedAndLookupFields_data() { TestLocation::addBackendRows(); }
    void calculatedAndLookupFields();
    void queryWithParameters_data() { TestLocation::addBackendRows(); }
    void queryWithParameters();
    void unboundParameterTakesMasterField_data() { TestLocation::addBackendRows(); }
    void unboundParameterTakesMasterField();
    void badSqlAndBadParameter_data() { TestLocation::addBackendRows(); }
    void badSqlAndBadParameter();
    void sessionListsTables_data() { TestLocation::addBackendRows(); }
    void sessionListsTables();
};

void tst_Datasets::initTestCase()
{
    registerDataClasses();
    // A zone away from UTC, so a wall time shifted anywhere on its way shows.
    qputenv("TZ", "America/New_York");
    // Changing the environment variable alone is not enough: tzset() makes the C library read TZ
    // again.
    tzset();
}

// Each caller owns the location it gets, so records edited or deleted by one test are not seen by
// the next. The arguments shape the data, and some tests hold fixed figures about it, such as 15
// topics, so check those before changing them.
std::unique_ptr<TestLocation> tst_Datasets::demo(const QString &backend)
{
    return TestLocation::withDemo(backend, 150, 20, 3);
}

// Values are bound by position, in the order the query lists its parameters: {person} with ":p"
// fills params()[0]. Pass no more values than the text has markers, since the index is not checked
// here. The result is the first column of the first record, which is where open() leaves the
// query, so the SQL should be a single count.
int tst_Datasets::countBySql(const QString &location, const QString &sql, const QVariantList &values)
{
    TDBISAMQuery q;
    q.setDatabaseName(location);
    q.setSqlText(sql);
    int i = 0;
    for (const QVariant &v : values)
        q.params()[i++].setValue(v);
    q.open();
    return int(q.field(0)->asInteger());
}

// Expect: a table shows every record once, Eof/Bof behave as the class library's.
void tst_Datasets::tableReadsEveryRecordInOrder()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(QStringLiteral("BOOKINGS.dat"));   // any case finds the file
    t.open();
    const int total = countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"bookings.DAT\""));
    QCOMPARE(t.recordCount(), total);
    // No first() is needed before this: open() itself puts the table on its first record with Bof
    // set.
    QVERIFY(t.bof());
    QVERIFY(!t.eof());
    int seen = 0;
    qint64 lastId = 0;
    // The strict comparison does two jobs: it proves the order and, because an equal id would fail
    // too, that no record comes twice. Starting lastId at 0 also demands that the first id is
    // positive.
    for (t.first(); !t.eof(); t.next()) {
        const qint64 id = t.fieldByName(QStringLiteral("BookingID"))->asInteger();
        QVERIFY2(id > lastId, "primary index order");
        lastId = id;
        ++seen;
    }
    QCOMPARE(seen, total);
    // The loop has already ended at Eof; one more next() must stay there and not raise.
    t.next();
    QVERIFY(t.eof());
    // last() sets Eof at once although the cursor stands on a real record. With 10 records recNo
    // is 10 after last(), and prior() goes to 9, not back to 10, and clears Eof.
    t.last();
    QVERIFY(t.eof());
    QCOMPARE(t.recNo(), total);
    t.prior();
    QCOMPARE(t.recNo(), total - 1);
    QVERIFY(!t.eof());
    // The mirror case: prior() on the first record does not move, so recNo stays 1 and Bof is set.
    t.first();
    t.prior();
    QVERIFY(t.bof());
    QCOMPARE(t.recNo(), 1);
}

// Expect: every field class reads the stored value as its own type.
void tst_Datasets::typedFieldValues()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(QStringLiteral("bookings.DAT"));
    t.open();
    QCOMPARE(t.fieldByName(QStringLiteral("BookDate"))->dataType(), Db::ftDate);
    QCOMPARE(t.fieldByName(QStringLiteral("StartTime"))->dataType(), Db::ftTime);
    QCOMPARE(t.fieldByName(QStringLiteral("Created"))->dataType(), Db::ftDateTime);
    QCOMPARE(t.fieldByName(QStringLiteral("Confirmed"))->dataType(), Db::ftBoolean);
    QCOMPARE(t.fieldByName(QStringLiteral("Price"))->dataType(), Db::ftCurrency);
    QCOMPARE(t.fieldByName(QStringLiteral("Persons"))->dataType(), Db::ftSmallint);
    QCOMPARE(t.fieldByName(QStringLiteral("Notes"))->dataType(), Db::ftMemo);
    QCOMPARE(t.fieldByName(QStringLiteral("Room"))->size(), 10);
    // Field names are found in any case, here "room" for "Room". qobject_cast gives null for any
    // other field class, so this also checks the class that was created.
    QVERIFY(qobject_cast<TStringField *>(t.fieldByName(QStringLiteral("room"))));
    // The table has not moved since it opened, so its first booking is expected to carry the
    // earliest date. This rests on the demo data giving the lowest BookingID the first day.
    TDBISAMQuery firstDay;
    firstDay.setDatabaseName(loc->location());
    firstDay.setSqlText(QStringLiteral("SELECT MIN(\"BookDate\") FROM \"bookings.DAT\""));
    firstDay.open();
    QCOMPARE(t.fieldByName(QStringLiteral("BookDate"))->asString(), firstDay.field(0)->asString());
    QCOMPARE(t.fieldByName(QStringLiteral("BookDate"))->asDateTime().date(),
             QDate::fromString(firstDay.field(0)->asString(), Qt::ISODate));
    // A timestamp reads the same wall time through a table and through a query.
    TDBISAMQuery created;
    created.setDatabaseName(loc->location());
    created.setSqlText(QStringLiteral("SELECT \"Created\" FROM \"bookings.DAT\" WHERE \"BookingID\" = 1"));
    created.open();
    QCOMPARE(created.field(0)->asDateTime(), t.fieldByName(QStringLiteral("Created"))->asDateTime());
    // Comparing two QDateTime values compares instants, so 12:00 at UTC-5 equals 17:00 UTC.
    // Comparing the time parts as well catches a value that is the same instant but shows another
    // wall time.
    QCOMPARE(created.field(0)->asDateTime().time(), t.fieldByName(QStringLiteral("Created"))->asDateTime().time());
    QVERIFY(t.fieldByName(QStringLiteral("StartTime"))->value().toTime().isValid());
    QVERIFY(t.fieldByName(QStringLiteral("Price"))->asFloat() > 0);
    // A booking may have no RecurID; the null test comes first so that the number is only looked
    // at when there is one.
    QVERIFY(t.fieldByName(QStringLiteral("RecurID"))->isNull() || t.fieldByName(QStringLiteral("RecurID"))->asInteger() > 0);

    TDBISAMTable clients;
    clients.setDatabaseName(loc->location());
    clients.setTableName(QStringLiteral("Clients.DAT"));
    clients.open();
    // locate() moves the cursor, and the Logo and Notes checks below read the client it lands on.
    QVERIFY(clients.locate(QStringLiteral("ClientID"), {3}));
    QCOMPARE(clients.fieldByName(QStringLiteral("Logo"))->dataType(), Db::ftGraphic);
    // The four bytes are the start of the PNG signature, so the picture arrives as raw bytes,
    // without text conversion.
    QVERIFY(clients.fieldByName(QStringLiteral("Logo"))->asBytes().startsWith("\x89PNG"));
    QVERIFY(clients.fieldByName(QStringLiteral("Notes"))->asString().contains(QLatin1String("\r\n")));
    // The two ways to look up a field differ for an unknown name: fieldByName() raises,
    // findField() returns null. Use the second where a missing field is an expected case.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, clients.fieldByName(QStringLiteral("NoSuchField")));
    QCOMPARE(clients.findField(QStringLiteral("NoSuchField")), nullptr);
}

// Expect: the primary index comes first without a name; IndexName orders the records.
void tst_Datasets::indexDefsAndIndexOrder()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(QStringLiteral("bookings.DAT"));
    // The definitions are read while the table is still closed; open() is not called until an
    // index has been chosen.
    t.updateIndexDefs();
    QCOMPARE(t.indexDefs().count(), 4);
    QVERIFY(t.indexDefs().at(0).isPrimary());
    QCOMPARE(t.indexDefs().at(0).name, QString());
    QCOMPARE(t.indexDefs().at(0).fields, QStringLiteral("BookingID"));
    // The primary index is at position 0 with an empty name, so mid(1) leaves the three named
    // ones. They are compared as an ordered list, so their order counts too.
    QCOMPARE(t.indexDefs().names().mid(1), QStringList({"ByDate", "ByPerson", "ByRoom"}));
    // Index names are found in any case, and the fields of a compound index are joined by
    // semicolons in key order.
    QCOMPARE(t.indexDefs().find(QStringLiteral("byroom"))->fields, QStringLiteral("Room;BookDate;StartTime"));

    t.setIndexName(QStringLiteral("ByRoom"));
    t.open();
    QString lastKey;
    for (t.first(); !t.eof(); t.next()) {
        // The key repeats the index's fields in its order, Room, then BookDate, then StartTime.
        // Dates are written year first, so comparing them as text puts them in date order. Two
        // bookings with the same key are allowed, hence <= and not <.
        const QString key = t.fieldByName(QStringLiteral("Room"))->asString() + u'|'
            + t.fieldByName(QStringLiteral("BookDate"))->asString() + u'|' + t.fieldByName(QStringLiteral("StartTime"))->asString();
        QVERIFY2(lastKey <= key, qPrintable(lastKey + QStringLiteral(" > ") + key));
        lastKey = key;
    }
    // Switching the index on an open table re-orders it.
    t.setIndexName(QString());
    // Moving to the first record makes the check independent of where the switch of index leaves
    // the cursor.
    t.first();
    QCOMPARE(t.fieldByName(QStringLiteral("BookingID"))->asInteger(), 1);
    t.close();
    // Setting an unknown name on a closed table must not raise by itself, because this line stands
    // outside the exception check. The error is due at open(), which looks the index up.
    t.setIndexName(QStringLiteral("NoSuchIndex"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.open());
    QVERIFY(!t.active());
}

// Each case is written twice, as a dataset filter and as SQL with quoted column names, and added
// once for each backend. The table is a column too, because the case with a quote in the name
// needs People.DAT.
void tst_Datasets::filters_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("where");      // the same condition in SQL for the count
    for (const char *backend : {"sqlite", "postgres"}) {
        const QString b = QString::fromLatin1(backend);
        QTest::addRow("%s: text equality", backend) << b << "bookings.DAT" << "Room = 'A1'" << "\"Room\" = 'A1'";
        // Inside a literal two quotes stand for one, so this looks for the name O'Neil.
        QTest::addRow("%s: doubled quote", backend) << b << "People.DAT" << "LastName = 'O''Neil'" << "\"LastName\" = 'O''Neil'";
        // The parentheses matter, since AND binds tighter than OR. A booking of room A1 for 2
        // persons is refused here, but would pass without them, because Room = 'A1' alone would
        // then be enough.
        QTest::addRow("%s: and/or/parens", backend) << b << "bookings.DAT" << "(Room = 'A1' or Room = 'B2') and Persons >= 6"
                                                    << "(\"Room\" = 'A1' OR \"Room\" = 'B2') AND \"Persons\" >= 6";
        QTest::addRow("%s: date literal", backend) << b << "bookings.DAT" << "BookDate < '2024-03-01'" << "\"BookDate\" < '2024-03-01'";
        QTest::addRow("%s: is null", backend) << b << "bookings.DAT" << "ClientID IS NULL" << "\"ClientID\" IS NULL";
        QTest::addRow("%s: not and boolean", backend) << b << "bookings.DAT" << "NOT Confirmed" << "NOT \"Confirmed\"";
        QTest::addRow("%s: case matters", backend) << b << "bookings.DAT" << "Room = 'a1'" << "\"Room\" = 'a1'";
        // An empty filter has no SQL counterpart, as WHERE needs a condition, so one that is true
        // for every record takes its place.
        QTest::addRow("%s: empty filter shows all", backend) << b << "bookings.DAT" << "" << "1 = 1";
    }
}

// Expect: a filter shows exactly the records the same condition selects in SQL.
void tst_Datasets::filters()
{
    QFETCH(QString, backend);
    QFETCH(QString, table);
    QFETCH(QString, filter);
    QFETCH(QString, where);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(table);
    t.open();
    const int all = t.recordCount();
    // The text alone changes nothing while Filtered is false; setFiltered(true) puts it in force
    // on the open table.
    t.setFilter(filter);
    t.setFiltered(true);
    // The two-argument arg() fills both places in one pass, so a percent sign in the condition
    // would not be taken for a place marker.
    const int expected = countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where));
    QCOMPARE(t.recordCount(), expected);
    // recordCount() and the walk are checked separately, so that a count that honours the filter
    // cannot hide a navigation that does not, or the reverse.
    int walked = 0;
    for (t.first(); !t.eof(); t.next())
        ++walked;
    QCOMPARE(walked, expected);
    t.setFiltered(false);
    QCOMPARE(t.recordCount(), all);
}

// Expect: a filter the engine rejects raises with its position and changes nothing.
void tst_Datasets::badFilterKeepsDataset()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(QStringLiteral("People.DAT"));
    t.open();
    const int all = t.recordCount();
    // The quote after O ends the literal, which leaves Neil' as stray text. The filter is not in
    // force yet, so the text is accepted here and refused only by setFiltered(true).
    t.setFilter(QStringLiteral("LastName = 'O'Neil'"));
    try {
        t.setFiltered(true);
        // QFAIL leaves the test function, and is reached only if the line before did not throw.
        QFAIL("no error raised");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("position")), qPrintable(e.message()));
    }
    // The flag must fall back to false, or the next reader of the table would believe that a
    // filter is in force.
    QVERIFY(!t.filtered());
    QCOMPARE(t.recordCount(), all);
    // This one is well formed but names an unknown field, so it fails for another reason than the
    // broken literal above.
    t.setFilter(QStringLiteral("NoSuchField = 1"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.setFiltered(true));
    // In force at open: the open fails and the table stays closed.
    t.close();
    // On a closed table there is nothing to check the filter against, so switching it on succeeds.
    // The text is still "NoSuchField = 1", and open() is where it fails.
    t.setFiltered(true);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.open());
    QVERIFY(!t.active());
}

// Expect: edits, new records and deletions are in the database for the next reader.
void tst_Datasets::editAppendDeleteReachTheDatabase()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    {
        // The inner scope destroys this table before the second one opens, so the checks below
        // read what was stored and not what the first dataset still held.
        TDBISAMTable t;
        t.setDatabaseName(loc->location());
        t.setTableName(QStringLiteral("Topics.DAT"));
        t.open();
        QVERIFY(t.locate(QStringLiteral("TopicID"), {2}));
        t.edit();
        QCOMPARE(t.state(), Db::dsEdit);
        // The quotes in the value must be stored as data and not end a literal in the update.
        t.fieldByName(QStringLiteral("Topic"))->setAsString(QStringLiteral("Renamed 'topic'"));
        t.post();
        QCOMPARE(t.state(), Db::dsBrowse);
        QCOMPARE(t.fieldByName(QStringLiteral("Topic"))->asString(), QStringLiteral("Renamed 'topic'"));

        // TopicID is deliberately left unset. After post() the cursor is on the new record and
        // already shows the key the engine gave it, which must lie above the 15 topics of the demo
        // data.
        t.append();
        t.fieldByName(QStringLiteral("Topic"))->setAsString(QStringLiteral("Brand new"));
        t.fieldByName(QStringLiteral("Category"))->clear();
        t.post();
        QVERIFY(t.fieldByName(QStringLiteral("TopicID"))->asInteger() > 15);   // filled by the engine

        QVERIFY(t.locate(QStringLiteral("TopicID"), {5}));
        t.deleteRecord();
        // The table is back in browse state after the deletion, and a field can be set only after
        // edit() or append().
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.fieldByName(QStringLiteral("Topic"))->setAsString(QStringLiteral("x")));
    }
    TDBISAMTable again;
    again.setDatabaseName(loc->location());
    again.setTableName(QStringLiteral("Topics.DAT"));
    again.open();
    QCOMPARE(again.recordCount(), 15);   // one added, one deleted
    QVERIFY(again.locate(QStringLiteral("TopicID"), {2}));
    QCOMPARE(again.fieldByName(QStringLiteral("Topic"))->asString(), QStringLiteral("Renamed 'topic'"));
    QVERIFY(!again.locate(QStringLiteral("TopicID"), {5}));
    // The last argument makes locate() ignore case, so "brand NEW" finds the stored "Brand new".
    QVERIFY(again.locate(QStringLiteral("Topic"), {QStringLiteral("brand NEW")}, true));
    QVERIFY(again.fieldByName(QStringLiteral("Category"))->isNull());
}

// Expect: a value that does not convert raises and leaves the record and the file as
// they were; cancel drops typed values.
void tst_Datasets::failedConversionLeavesRecord()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMTable t;
    t.setDatabaseName(loc->location());
    t.setTableName(QStringLiteral("bookings.DAT"));
    t.open();
    const QString before = t.fieldByName(QStringLiteral("Persons"))->asString();
    t.edit();
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.fieldByName(QStringLiteral("Persons"))->setAsString(QStringLiteral("many")));
    // Persons is a 16-bit field with 32767 as its largest value, so 70000 must be refused and not
    // cut down to fit.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.fieldByName(QStringLiteral("Persons"))->setAsInteger(70000));
    // A well-formed date that does not exist: February 2024 had 29 days.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.fieldByName(QStringLiteral("BookDate"))->setAsString(QStringLiteral("2024-02-30")));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.fieldByName(QStringLiteral("Confirmed"))->setAsString(QStringLiteral("perhaps")));
    // The table is still in edit state after the four refused values, and the field shows what it
    // had before the first of them.
    QCOMPARE(t.fieldByName(QStringLiteral("Persons"))->asString(), before);
    // A valid value goes in first, so that cancel() has something to drop. Reopening afterwards
    // shows that it was not stored either.
    t.fieldByName(QStringLiteral("Persons"))->setAsString(QStringLiteral("3"));
    t.cancel();
    QCOMPARE(t.fieldByName(QStringLiteral("Persons"))->asString(), before);
    t.close();
    t.open();
    QCOMPARE(t.fieldByName(QStringLiteral("Persons"))->asString(), before);
}

// Expect: the detail shows the master's records over the index fields and follows it.
void tst_Datasets::detailFollowsMaster()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    Component form;
    auto *people = new TDBISAMTable(&form);
    people->setDatabaseName(loc->location());
    people->setTableName(QStringLiteral("People.DAT"));
    auto *source = new TDataSource(&form);
    source->setDataSet(people);
    auto *bookings = new TDBISAMTable(&form);
    bookings->setDatabaseName(loc->location());
    bookings->setTableName(QStringLiteral("bookings.DAT"));
    // The master's PersonID is matched against the fields of the detail's current index, so the
    // index must begin with the detail's person field.
    bookings->setIndexName(QStringLiteral("ByPerson"));
    bookings->setMasterSource(source);
    bookings->setMasterFields(QStringLiteral("PersonID"));
    people->open();
    bookings->open();
    int checked = 0;
    // Only the master is moved; bookings is never reopened or refreshed here. Six people are
    // enough, and the test on Eof covers a smaller table.
    for (people->first(); !people->eof() && checked < 6; people->next(), ++checked) {
        const qint64 person = people->fieldByName(QStringLiteral("PersonID"))->asInteger();
        const int expected = countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"bookings.DAT\" WHERE \"PersonID\" = :p"), {person});
        QCOMPARE(bookings->recordCount(), expected);
        for (bookings->first(); !bookings->eof(); bookings->next())
            QCOMPARE(bookings->fieldByName(QStringLiteral("PersonID"))->asInteger(), person);
    }
    // A new detail record takes the master's key.
    people->first();
    const qint64 person = people->fieldByName(QStringLiteral("PersonID"))->asInteger();
    const int before = bookings->recordCount();
    // PersonID is not set by hand, and the count taken under the same master must grow by one, so
    // the record has to arrive with the master's key.
    bookings->append();
    bookings->fieldByName(QStringLiteral("Room"))->setAsString(QStringLiteral("A1"));
    // With a valid date, an invalid QTime counts as midnight, so only the day matters here.
    bookings->fieldByName(QStringLiteral("BookDate"))->setAsDateTime(QDateTime(QDate(2025, 5, 5), QTime()));
    bookings->post();
    QCOMPARE(bookings->recordCount(), before + 1);
    QCOMPARE(bookings->fieldByName(QStringLiteral("PersonID"))->asInteger(), person);
    // Without a master the detail shows everything.
    bookings->setMasterSource(nullptr);
    QCOMPARE(bookings->recordCount(), countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"bookings.DAT\"")));
}

// Expect: calculated fields are filled by OnCalcFields per record, lookup fields from
// their lookup dataset; persistent fields keep their order and labels.
void tst_Datasets::calculatedAndLookupFields()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    Component form;
    auto *topics = new TDBISAMTable(&form);
    topics->setDatabaseName(loc->location());
    topics->setTableName(QStringLiteral("Topics.DAT"));
    auto *bookings = new TDBISAMTable(&form);
    bookings->setName(QStringLiteral("Bookings"));
    bookings->setDatabaseName(loc->location());
    bookings->setTableName(QStringLiteral("bookings.DAT"));
    // Fields created before open() are persistent, and defaultFields() turns false. The form
    // becomes their owner, not the table.
    bookings->createFieldsFromDefs(&form);
    QCOMPARE(bookings->fieldCount(), 14);
    QVERIFY(!bookings->defaultFields());
    QCOMPARE(bookings->field(0)->owner(), &form);
    bookings->fieldByName(QStringLiteral("Room"))->setDisplayLabel(QStringLiteral("Meeting room"));
    // Moving Room to the front pushes BookingID to position 1. BookingID was given no label, so
    // its display label falls back to the field name.
    bookings->fieldByName(QStringLiteral("Room"))->setIndex(0);
    QCOMPARE(bookings->field(0)->fieldName(), QStringLiteral("Room"));
    QCOMPARE(bookings->field(0)->displayLabel(), QStringLiteral("Meeting room"));
    QCOMPARE(bookings->field(1)->displayLabel(), QStringLiteral("BookingID"));

    // Hours has no column in the table. The kind is set before the field joins the dataset, so the
    // dataset never has it as an ordinary data field.
    auto *hours = new TFloatField(&form);
    hours->setFieldName(QStringLiteral("Hours"));
    hours->setFieldKind(Db::fkCalculated);
    hours->setDataSet(bookings);
    auto *topicName = new TStringField(&form);
    topicName->setFieldName(QStringLiteral("TopicName"));
    topicName->setFieldKind(Db::fkLookup);
    topicName->setLookupDataSet(topics);
    // KeyFields names the field in bookings, LookupKeyFields the one it is matched with in topics,
    // and the result field the value to show. A booking with TopicID 4 thus shows the Topic text
    // of topic 4.
    topicName->setKeyFields(QStringLiteral("TopicID"));
    topicName->setLookupKeyFields(QStringLiteral("TopicID"));
    topicName->setLookupResultField(QStringLiteral("Topic"));
    topicName->setDataSet(bookings);
    int calls = 0;
    bookings->OnCalcFields.setHandler([&](TDataSet *ds) {
        ++calls;
        const QTime start = ds->fieldByName(QStringLiteral("StartTime"))->value().toTime();
        const QTime end = ds->fieldByName(QStringLiteral("EndTime"))->value().toTime();
        // The result is in hours: 09:00 to 10:30 is 5400 seconds, which gives 1.5.
        ds->fieldByName(QStringLiteral("Hours"))->setAsFloat(start.secsTo(end) / 3600.0);
    });
    // The lookup dataset is opened first, so that its records are there when bookings fills its
    // lookup field.
    topics->open();
    bookings->open();
    int rows = 0;
    for (bookings->first(); !bookings->eof() && rows < 20; bookings->next(), ++rows) {
        const QTime start = bookings->fieldByName(QStringLiteral("StartTime"))->value().toTime();
        const QTime end = bookings->fieldByName(QStringLiteral("EndTime"))->value().toTime();
        QCOMPARE(hours->asFloat(), start.secsTo(end) / 3600.0);
        const QVariant expected = topics->lookup(QStringLiteral("TopicID"), {bookings->fieldByName(QStringLiteral("TopicID"))->value()},
                                                 QStringLiteral("Topic"));
        QVERIFY(!expected.isNull());
        QCOMPARE(topicName->asString(), expected.toString());
    }
    // At least one call for each record walked; the dataset may calculate a record more than once,
    // so an exact number would be too strict.
    QVERIFY(calls >= rows);
    // Calculated values are the dataset's to set only while it calculates or edits.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, hours->setAsFloat(1));
    // Freeing a persistent field of an open dataset closes it safely.
    delete hours;
    QVERIFY(!bookings->active());
    // The handler asks for Hours by name, and fieldByName() raises for a field that is gone, so it
    // has to be removed before the table opens again.
    bookings->OnCalcFields.clear();
    bookings->open();
    QVERIFY(bookings->findField(QStringLiteral("Hours")) == nullptr);
}

// Expect: ":name" markers become parameters; values are bound, a quote in a value is data.
void tst_Datasets::queryWithParameters()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMQuery q;
    q.setDatabaseName(loc->location());
    // Only :name and :first count as parameters. The third marker stands in a comment, which ends
    // at the line break, and the fourth inside a literal, so neither may be found or replaced.
    q.setSqlText(QStringLiteral("SELECT Q1.\"LastName\", Q1.\"PersonID\" FROM \"People.DAT\" Q1\n"
                                "WHERE Q1.\"LastName\" = :name AND Q1.\"PersonID\" >= :first -- :notaparam\n"
                                "AND Q1.\"Email\" <> ':notaparam either'"));
    QCOMPARE(q.paramCount(), 2);
    QCOMPARE(q.params().at(0).name(), QStringLiteral("name"));
    QVERIFY(!q.params().at(0).bound());
    // The columns can be had without opening.
    q.updateFieldDefs();
    QVERIFY(!q.active());
    QCOMPARE(q.fieldDefs().names(), (QStringList{"LastName", "PersonID"}));
    // Parameter names are found in any case. The quote goes in undoubled, because the value is
    // bound and not written into the SQL.
    q.paramByName(QStringLiteral("NAME")).setAsString(QStringLiteral("O'Neil"));
    q.paramByName(QStringLiteral("first")).setValue(1);
    QVERIFY(q.params().at(0).bound());
    q.open();
    QVERIFY(q.recordCount() >= 1);
    QCOMPARE(q.fieldByName(QStringLiteral("LastName"))->asString(), QStringLiteral("O'Neil"));
    QCOMPARE(q.fieldByName(QStringLiteral("PersonID"))->dataType(), Db::ftInteger);
    // Changing the text closes the query and keeps values of surviving parameters.
    q.setSqlText(QStringLiteral("SELECT * FROM \"People.DAT\" WHERE \"LastName\" = :name"));
    QVERIFY(!q.active());
    QCOMPARE(q.paramCount(), 1);
    QCOMPARE(q.params().at(0).asString(), QStringLiteral("O'Neil"));
    q.open();
    QVERIFY(q.recordCount() >= 1);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.paramByName(QStringLiteral("missing")));

    // A folder query names its tables as the report files do: in single quotes.
    if (!loc->isServer()) {
        TDBISAMQuery quoted;
        quoted.setDatabaseName(loc->location());
        // Single quotes do two jobs in this text: around bookings.DAT and Room they mark names,
        // around A1 a value. The count with ordinary quoting shows whether each was taken the
        // right way.
        quoted.setSqlText(QStringLiteral("SELECT * FROM 'bookings.DAT' Q1 WHERE (Q1.'Room' = 'A1')"));
        quoted.open();
        QCOMPARE(quoted.recordCount(), countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"bookings.DAT\" WHERE \"Room\" = 'A1'")));
        QCOMPARE(quoted.fieldByName(QStringLiteral("BookDate"))->dataType(), Db::ftDate);
    }
}

// Expect: an unbound parameter takes the master's field of the same name and the query
// follows the master.
void tst_Datasets::unboundParameterTakesMasterField()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    Component form;
    auto *people = new TDBISAMTable(&form);
    people->setDatabaseName(loc->location());
    people->setTableName(QStringLiteral("People.DAT"));
    auto *source = new TDataSource(&form);
    source->setDataSet(people);
    auto *q = new TDBISAMQuery(&form);
    q->setDatabaseName(loc->location());
    q->setSqlText(QStringLiteral("SELECT \"BookingID\", \"PersonID\" FROM \"bookings.DAT\" WHERE \"PersonID\" = :PersonID"));
    q->setDataSource(source);
    // The master opens first, so that it stands on a record when the query needs a value for
    // :PersonID.
    people->open();
    q->open();
    for (int i = 0; i < 4; ++i, people->next()) {
        const qint64 person = people->fieldByName(QStringLiteral("PersonID"))->asInteger();
        QCOMPARE(q->recordCount(), countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"bookings.DAT\" WHERE \"PersonID\" = :p"), {person}));
        // A person may have no bookings; the empty result then has no record whose PersonID could
        // be compared.
        if (!q->isEmpty())
            QCOMPARE(q->fieldByName(QStringLiteral("PersonID"))->asInteger(), person);
    }
    // A bound value wins over the master.
    q->paramByName(QStringLiteral("PersonID")).setValue(3);
    q->close();
    q->open();
    QCOMPARE(q->recordCount(), countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"bookings.DAT\" WHERE \"PersonID\" = 3")));
}

// Expect: SQL the engine rejects and values that do not convert give clear errors.
void tst_Datasets::badSqlAndBadParameter()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    TDBISAMQuery q;
    q.setDatabaseName(loc->location());
    q.setSqlText(QStringLiteral("SELEC * FROM \"People.DAT\""));
    try {
        q.open();
        QFAIL("no error raised");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("syntax")), qPrintable(e.message()));
    }
    QVERIFY(!q.active());
    q.setSqlText(QStringLiteral("SELECT * FROM \"NoSuchTable.DAT\""));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.open());
    // Opening a statement that is no query fails and changes nothing.
    const int topics = countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"Topics.DAT\""));
    q.setSqlText(QStringLiteral("DELETE FROM \"Topics.DAT\""));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.open());
    QCOMPARE(countBySql(loc->location(), QStringLiteral("SELECT COUNT(*) FROM \"Topics.DAT\"")), topics);
    q.setSqlText(QStringLiteral("SELECT * FROM \"People.DAT\" WHERE \"PersonID\" = :id"));
    // Once the parameter has a type, setAsString() converts at once, so the error comes from the
    // assignment and not from open(), and the parameter stays unbound.
    q.params()[0].setDataType(Db::ftInteger);
    try {
        q.params()[0].setAsString(QStringLiteral("twelve"));
        QFAIL("no error raised");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().contains(QLatin1String("'twelve' is not a valid integer value")), qPrintable(e.message()));
    }
    QVERIFY(!q.params().at(0).bound());
    // A value meant to break out of the SQL text is only a value.
    q.params()[0].setDataType(Db::ftUnknown);
    q.params()[0].setAsString(QStringLiteral("1 OR 1=1"));
    // If the text became part of the SQL, 1=1 would select everybody. As a bound value the server
    // refuses it for an integer column, while SQLite compares it as text, which equals no integer,
    // and finds nothing.
    if (loc->isServer()) {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.open());
    } else {
        q.open();
        QCOMPARE(q.recordCount(), 0);
    }
}

// Expect: a session lists its databases and their tables, with the file names as stored.
void tst_Datasets::sessionListsTables()
{
    QFETCH(QString, backend);
    auto loc = demo(backend);
    REQUIRE_LOCATION(*loc);
    Component module;
    auto *session = new TDBISAMSession(&module);
    // The name contains the backend, so the runs for the two backends do not use the same session
    // name.
    session->setSessionName(QStringLiteral("TestSession%1").arg(backend));
    auto *db = new TDBISAMDatabase(&module);
    // The database joins the session by name, not by pointer. DatabaseName is then an alias that
    // datasets of this session can use in place of the location.
    db->setSessionName(session->sessionName());
    db->setDatabaseName(QStringLiteral("Tavora"));
    db->setDirectory(loc->location());
    QCOMPARE(session->databaseNames(), QStringList{QStringLiteral("Tavora")});
    QStringList tables = session->tableNames(QStringLiteral("tavora"));
    QStringList expected = DemoDatabase::tableNames();
    // tableNames() of the session is expected sorted without regard to case, so the demo's own
    // list is put in that order before the two are compared.
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(tables, expected);
    // A table in the session's database by name.
    TDBISAMTable t;
    // The alias belongs to the session, so the table needs the session's name as well as the
    // database's.
    t.setSessionName(session->sessionName());
    t.setDatabaseName(QStringLiteral("Tavora"));
    t.setTableName(QStringLiteral("users.dat"));
    t.open();
    QCOMPARE(t.recordCount(), 2);
    QVERIFY(!db->displayLocation().contains(QLatin1String(":secret@")));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Datasets)
#include "tst_datasets.moc"
