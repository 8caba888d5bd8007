/*
 * Checks the functions that create, label, list and clear datasets for a report, calling them as
 * their host would. TestLoader, or a real TCompLoader in one test, supplies the form, session,
 * database, messages and labels, and the functions put what they make on that form. initTestCase()
 * first builds a demo database in a temporary folder and registers a session and a database by
 * name; later tests reach them through the names "ReportSession" and "Tavora". Tests that need
 * components build their own form, so leftovers can be found by listing its components, while the
 * demo data is shared and has to stay unchanged.
 */
#include "reportfile/datafieldlistwindow.h"
#include "reportfile/programclasses.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/fieldlists.h"
#include "reportfile/fieldsnapshots.h"
#include "reportfile/loaderinterface.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/registerreportfile.h"
#include "reportfile/reportclearing.h"
#include "reportfile/tablelists.h"
#include "reportfile/wizquery.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/registerdata.h"
#include "data/session.h"
#include "data/table.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/printersettings.h"
#include "engine/registerengine.h"
#include "scriptedboxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// A loader as the services see it; the designer's settings are switched on per test.
class TestLoader : public LoaderInterface
{
public:
    // Starts with the default catalogue, from which results such as "Table1" and "Error opening
    // table ..." come. The form is not owned and has to outlive the loader, so tests declare the
    // form first.
    explicit TestLoader(Component *form) : m_form(form) { MessageCatalogue::fillDefault(messages); }

    Component *reportForm() const override { return m_form; }
    // Returns the public member itself, so a test can replace the messages after construction and
    // the next service call sees them.
    const TStringList &catalogue() const override { return messages; }
    QString sessionName() const override { return session; }
    QString currentDatabaseName() const override { return currentDatabase; }
    const TStringList *fieldDisplayLabels() const override { return fieldLabels; }
    const TStringList *indexDisplayLabels() const override { return indexLabels; }
    bool datafieldsSorted() const override { return sorted; }
    // Plays the host's veto on single fields. An entry "Room" in hidden clears show for Room; an
    // entry "!Price" makes the call for Price throw. For other fields show is not touched, so the
    // caller's starting value stands.
    void showDatafield(TField *field, bool &show) const override
    {
        // The comparison is exact, including case: hidden entries need the field's own spelling,
        // not its label.
        if (hidden.contains(field->fieldName()))
            show = false;
        if (hidden.contains(u'!' + field->fieldName()))
            throw std::runtime_error("host failed");
    }
    const TQRDatabaseSettings *sqlSettings() const override { return settings; }

    TStringList messages;
    QString session;
    QString currentDatabase;
    // Null means that this loader has no label list; the tests use that state for a host without
    // designer settings.
    const TStringList *fieldLabels = nullptr;
    const TStringList *indexLabels = nullptr;
    bool sorted = false;
    QStringList hidden;
    // Not owned. While it is null, a wizard query keeps its own single-quote delimiters.
    const TQRDatabaseSettings *settings = nullptr;

private:
    Component *m_form;
};

// Reduces a choice to its visible texts in list order, so one comparison checks both content and
// order.
QStringList texts(const FieldChoice &choice)
{
    QStringList out;
    for (const FieldListItem &item : choice.items)
        out << item.text;
    return out;
}

// Lists the names in the order the form holds its components. Unnamed components give empty
// strings, which plainLoader() uses to count the fields of a table.
QStringList componentNames(const Component &form)
{
    QStringList out;
    for (const Component *c : form.components())
        out << c->name();
    return out;
}

// A closed table with persistent fields Room (label "Meeting room"), Persons (hidden),
// __Internal and Price.
TDBISAMTable *tableWithFields(Component &form, const QString &folder)
{
    // Table and fields are all owned by the form, so the caller deletes nothing and must keep the
    // form alive while it uses the table.
    auto *t = new TDBISAMTable(&form);
    t->setName("Bookings");
    t->setDatabaseName(folder);
    t->setTableName("bookings.DAT");
    // Gives the field its name, attaches it to the table and hands it back so that a label or
    // visibility can be chained. The order of these calls is the field order the unsorted rows of
    // fieldChoice() expect.
    const auto add = [&](TField *f, const QString &name) {
        f->setFieldName(name);
        f->setDataSet(t);
        return f;
    };
    add(new TStringField(&form), "Room")->setDisplayLabel("Meeting room");
    add(new TSmallintField(&form), "Persons")->setVisible(false);
    // Not hidden through setVisible(), so its absence from the lists comes from the "__" prefix
    // alone.
    add(new TStringField(&form), "__Internal");
    add(new TCurrencyField(&form), "Price");
    // The lower-case label tells the two ways of sorting apart: ignoring case "date" comes before
    // "Meeting room", while a case-sensitive sort would put it last.
    add(new TDateField(&form), "BookDate")->setDisplayLabel("date");
    return t;
}

} // namespace

// Holds the fixture shared by the test slots. Members are destroyed in reverse order of
// declaration, so the temporary folder goes last, after the database and session that work on
// files inside it.
class tst_LoaderServices : public QObject
{
    Q_OBJECT

private:
    // Removes the folder and its contents when it is destroyed.
    QTemporaryDir m_dir;
    QString m_data;   // the demo database's folder
    std::unique_ptr<TDBISAMSession> m_session;
    std::unique_ptr<TDBISAMDatabase> m_database;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void tableDatasetOpens();
    void tableDatasetNames_data();
    void tableDatasetNames();
    void tableThatCannotOpen_data();
    void tableThatCannotOpen();
    void tableLabels();
    void plainLoader();
    void queryDatasets();
    void wizardQueryHostileValues_data();
    void wizardQueryHostileValues();
    void dataSourcesAndSessions();
    void fieldChoice_data();
    void fieldChoice();
    void fieldLabels();
    void indexChoice_data();
    void indexChoice();
    void databaseTables();
    void tableFiles_data();
    void tableFiles();
    void snapshotsSurviveRebuild();
    void calculatedFields();
    void clearReport_data();
    void clearReport();
    void printerSettings();
    void datafieldListWindow();
};

// Runs once before the other slots. The session gets its name before the database refers to it,
// and the demo files exist before the database is pointed at their folder.
void tst_LoaderServices::initTestCase()
{
    registerProgramClasses();
    QVERIFY(m_dir.isValid());
    m_data = m_dir.filePath("data");
    // Tests compare record counts with zero or with a count taken earlier, not with these numbers.
    // They can be changed as long as bookings.DAT keeps at least one record.
    DemoDatabaseOptions small;
    small.bookings = 40;
    small.archived = 5;
    small.recurring = 2;
    DemoDatabase::create(m_data, small);
    m_session = std::make_unique<TDBISAMSession>();
    m_session->setSessionName("ReportSession");
    m_database = std::make_unique<TDBISAMDatabase>();
    // Session and database are tied together by this name, not by a pointer; it must match the
    // name given to m_session above.
    m_database->setSessionName("ReportSession");
    m_database->setDatabaseName("Tavora");
    m_database->setDirectory(m_data);
}

// Releases the database before the session it names, the reverse of their creation, and both while
// the temporary folder still exists.
void tst_LoaderServices::cleanupTestCase()
{
    m_database.reset();
    m_session.reset();
}

// Expect: an opened table is owned by the report form, runs in the loader's session and
// database, has persistent fields for every column and shows the demo records.
void tst_LoaderServices::tableDatasetOpens()
{
    Component form;
    TestLoader loader(&form);
    loader.session = "ReportSession";
    loader.currentDatabase = "Tavora";
    // The two empty strings are the wanted name and the database. The name then comes from the
    // catalogue's stem plus a number, the database from the loader's currentDatabase.
    TDBISAMTable *t = CreateTableDataset(loader, QString(), QString(), true, "bookings.DAT");
    QVERIFY(t);
    QCOMPARE(t->owner(), &form);
    QCOMPARE(t->name(), QStringLiteral("Table1"));
    QCOMPARE(t->sessionName(), QStringLiteral("ReportSession"));
    QCOMPARE(t->databaseName(), QStringLiteral("Tavora"));
    QVERIFY(t->active());
    // Opening has turned the columns into persistent fields, one for each field definition,
    // instead of leaving them to be made by default.
    QVERIFY(!t->defaultFields());
    QCOMPARE(t->fieldCount(), t->fieldDefs().count());
    QVERIFY(t->recordCount() > 0);
    // The fields belong to the form and not to the table, so deleting the table alone would not
    // account for them; see FreeDatasetWithFields() in tableLabels().
    QCOMPARE(t->findField("Room")->owner(), &form);

    // Not opened: nothing is read, no fields are made.
    TDBISAMTable *closed = CreateTableDataset(loader, "Later", m_data, false, "People.DAT");
    // An explicit database wins over the loader's "Tavora", and a plain folder path is accepted in
    // place of a registered name.
    QCOMPARE(closed->name(), QStringLiteral("Later"));
    QCOMPARE(closed->databaseName(), m_data);
    QVERIFY(!closed->active());
    QCOMPARE(closed->fieldCount(), 0);
}

// An empty catalogueStem keeps the default messages. With "Table1" and "Taken" in use, an empty
// wanted name tries Table1, finds it occupied and ends at "Table2".
void tst_LoaderServices::tableDatasetNames_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("catalogueStem");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free name kept") << "Rooms" << "" << "Rooms";
    QTest::newRow("empty name: numbered default") << "" << "" << "Table2";
    QTest::newRow("taken name: numbered default") << "Taken" << "" << "Table2";
    QTest::newRow("invalid name: numbered default") << "1 bad" << "" << "Table2";
    // No component is called "Tabelle1", so numbering for this stem starts at 1 although Table1
    // exists: the numbers are counted separately for each stem.
    QTest::newRow("translated stem") << "" << "Tabelle" << "Tabelle1";
    // The space rules out "Die Tabelle" as a component name, so the built-in stem "Table" is used
    // and gives "Table2" again.
    QTest::newRow("stem that is no identifier") << "" << "Die Tabelle" << "Table2";
}

// Expect: names follow the wanted name, else the catalogue's stem with the first free
// number ("Table1" exists already here), else the plain stem.
void tst_LoaderServices::tableDatasetNames()
{
    QFETCH(QString, wanted);
    QFETCH(QString, catalogueStem);
    QFETCH(QString, expected);
    // The two names are held by plain components, not tables, so a name counts as taken whatever
    // class its holder has.
    Component form;
    (new Component(&form))->setName("Table1");
    (new Component(&form))->setName("Taken");
    TestLoader loader(&form);
    if (!catalogueStem.isEmpty())
        loader.messages.setLines({"DefaultTableName=" + catalogueStem});
    TDBISAMTable *t = CreateTableDataset(loader, wanted, m_data, false, "bookings.DAT");
    QVERIFY(t);
    QCOMPARE(t->name(), expected);
}

// The three rows fail at different points: the file is absent from a registered database, the
// folder does not exist, or the file exists but cannot be read as a table.
void tst_LoaderServices::tableThatCannotOpen_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::newRow("missing table") << "Tavora" << "nosuch.DAT";
    QTest::newRow("missing folder") << "/nonexistent/quillon" << "bookings.DAT";
    // The empty database makes the call fall back on the loader's currentDatabase, which the test
    // sets to the folder holding broken.DAT.
    QTest::newRow("file that is no table") << "" << "broken.DAT";
}

// Expect: "Error opening table <name>" is shown once, null comes back and the form holds
// nothing new (neither the table nor any field).
void tst_LoaderServices::tableThatCannotOpen()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    // Runs again for each data row. That does no harm: mkpath() succeeds on an existing folder and
    // opening with WriteOnly truncates the old file.
    const QString folder = m_dir.filePath("broken");
    QDir().mkpath(folder);
    QFile junk(folder + "/broken.DAT");
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a table file");
    // Closing writes the buffered bytes to disk before the table code reads the file.
    junk.close();

    Component form;
    (new Component(&form))->setName("Existing");
    TestLoader loader(&form);
    loader.session = "ReportSession";
    loader.currentDatabase = folder;
    ScriptedBoxes ui;
    // The answer has to be given beforehand, because the message box is raised inside
    // CreateTableDataset() and there is no user to close it.
    ui->answerMessage(UserInteraction::Answer::Ok);
    QVERIFY(!CreateTableDataset(loader, QString(), database, true, table));
    QCOMPARE(ui->messageTexts(), QStringList{"Error opening table " + table});
    QCOMPARE(ui->questions().first().kind, UserInteraction::Kind::Error);
    // Comparing the whole list also catches fields left on the form by an attempt that got part of
    // the way.
    QCOMPARE(componentNames(form), QStringList{"Existing"});
}

// Expect: labels come from the field name's line, else from the "\"Table\".Field" line;
// an empty value leaves the label; a plain loader gives no labels.
void tst_LoaderServices::tableLabels()
{
    Component form;
    TStringList labels;
    // The lines cover four cases for bookings.DAT: a plain field name, a key qualified with this
    // table, an empty value, and a key qualified with another table. The last must leave BookDate
    // showing its own name.
    labels.setLines({"Room=Meeting room", "\"bookings.DAT\".Persons=Guests", "Price=", "\"People.DAT\".BookDate=Wrong"});
    TestLoader designer(&form);
    designer.fieldLabels = &labels;
    TDBISAMTable *t = CreateTableDataset(designer, QString(), m_data, true, "bookings.DAT");
    QVERIFY(t);
    QCOMPARE(t->findField("Room")->displayLabel(), QStringLiteral("Meeting room"));
    QCOMPARE(t->findField("Persons")->displayLabel(), QStringLiteral("Guests"));
    QCOMPARE(t->findField("Price")->displayLabel(), QStringLiteral("Price"));
    QCOMPARE(t->findField("BookDate")->displayLabel(), QStringLiteral("BookDate"));

    // Its fieldLabels stays null, so the same table opened on the same form shows "Room" where the
    // designer's shows "Meeting room".
    TestLoader plain(&form);
    TDBISAMTable *p = CreateTableDataset(plain, QString(), m_data, true, "bookings.DAT");
    QCOMPARE(p->findField("Room")->displayLabel(), QStringLiteral("Room"));

    // On a query the table-qualified key does not apply.
    TQRDWQuery q(&form);
    q.setDatabaseName(m_data);
    q.sql()->setLines({"SELECT * FROM 'bookings.DAT' Q1"});
    // Labels can be applied once the field definitions are known; the query is still closed here
    // and is opened only afterwards, to show that it still runs.
    q.updateFieldDefs();
    ApplyFieldDisplayLabels(q, &labels);
    QCOMPARE(q.findField("Room")->displayLabel(), QStringLiteral("Meeting room"));
    // The list holds only the qualified key "\"bookings.DAT\".Persons", and a query has no table
    // name to match it with, so Persons keeps its field name.
    QCOMPARE(q.findField("Persons")->displayLabel(), QStringLiteral("Persons"));
    q.open();
    QVERIFY(q.recordCount() > 0);
    // Frees the second table together with its fields, which the form owns separately. The first
    // table stays and goes with the form.
    FreeDatasetWithFields(p);
}

// Expect: through a plain report loader, datasets belong to the loader's form and run in
// its session; messages come from its own catalogue; no designer labels apply.
void tst_LoaderServices::plainLoader()
{
    Component form;
    // Unlike TestLoader, this loader is itself a component of the form, which owns it; that is why
    // "Loader" heads the component list at the end.
    auto *loader = new TCompLoader(&form);
    loader->setName("Loader");
    loader->setSessionName("ReportSession");
    TStringList messages;
    // The message for a table that cannot be opened is looked up under "Error opening database".
    // Its %s takes the table name, so gone.DAT gives "Tabelle gone.DAT fehlt".
    messages.setLines({"Error opening database=Tabelle %s fehlt", "DefaultTableName=Tabelle"});
    loader->setRuntimeMessages(&messages);
    // Calls go through the interface, the same view of the loader that TestLoader offers.
    const LoaderInterface &services = *loader;
    TDBISAMTable *t = CreateTableDataset(services, QString(), "Tavora", true, "bookings.DAT");
    QVERIFY(t);
    QCOMPARE(t->owner(), &form);
    QCOMPARE(t->name(), QStringLiteral("Tabelle1"));
    QCOMPARE(t->sessionName(), QStringLiteral("ReportSession"));
    QCOMPARE(t->findField("Room")->displayLabel(), QStringLiteral("Room"));

    ScriptedBoxes ui;
    ui->answerMessage(UserInteraction::Answer::Ok);
    QVERIFY(!CreateTableDataset(services, QString(), "Tavora", true, "gone.DAT"));
    QCOMPARE(ui->messageTexts(), QStringList{"Tabelle gone.DAT fehlt"});
    // Fields made by opening a table have no names, so the list ends with one empty string for
    // each field of Tabelle1. The failed second call must add nothing to it.
    QCOMPARE(componentNames(form), (QStringList{"Loader", "Tabelle1"}) + QStringList(t->fieldCount(), QString()));
}

// Expect: typed and wizard queries are named "Query" + the first free number, take the
// loader's database and session, are not live and not open; a wizard query takes the
// designer's delimiters, and keeps single quotes for a plain loader.
void tst_LoaderServices::queryDatasets()
{
    Component form;
    TestLoader loader(&form);
    loader.session = "ReportSession";
    loader.currentDatabase = "Tavora";
    // Both the name and the database are empty, so the first free number and the loader's current
    // database are used.
    TQRDWQuery *q1 = CreateQueryDataset(loader, QString(), QString());
    QCOMPARE(q1->name(), QStringLiteral("Query1"));
    QCOMPARE(q1->databaseName(), QStringLiteral("Tavora"));
    QCOMPARE(q1->sessionName(), QStringLiteral("ReportSession"));
    QVERIFY(!q1->requestLive());
    QVERIFY(!q1->active());
    // "Query1" is occupied by q1, hence "Query2". The database "Other" need not exist, since
    // creating a query does not open it.
    QCOMPARE(CreateQueryDataset(loader, "Query1", "Other")->name(), QStringLiteral("Query2"));
    QCOMPARE(CreateQueryDataset(loader, "Free", "Other")->databaseName(), QStringLiteral("Other"));

    TWizQuery *plain = CreateWizardQuery(loader, "Wiz", QString());
    QCOMPARE(plain->name(), QStringLiteral("Wiz"));
    // loader.settings is still null here, so this shows the delimiters a wizard query has without
    // a designer.
    QCOMPARE(plain->sqlSettings()->delimiterType(), TQRDatabaseSettings::delSingleQuotes);

    TQRDatabaseSettings access;
    access.setDelimiterType(TQRDatabaseSettings::delAccess);
    loader.settings = &access;
    TWizQuery *w = CreateWizardQuery(loader, "bad name", QString());
    // "bad name" is no identifier, so numbering applies. Query1 and Query2 exist, while "Free" and
    // "Wiz" do not count, which leaves 3. Typed and wizard queries share one sequence.
    QCOMPARE(w->name(), QStringLiteral("Query3"));
    QCOMPARE(w->sqlSettings()->delimiterType(), TQRDatabaseSettings::delAccess);
    QCOMPARE(w->sqlSettings()->dateLeft(), QStringLiteral("#"));
    // The query has a settings object of its own that took over the values, so the change of
    // delimiters below does not reach the designer's settings.
    QVERIFY(w->sqlSettings() != &access);

    // The wizard query runs against the demo database.
    w->setDatabaseName("Tavora");
    // Has to happen before BuildWizardSQL(), which makes the statement; the demo tables are
    // queried with single quotes, as in tableLabels().
    w->sqlSettings()->setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    w->setTableName("bookings.DAT");
    TWizQueryFilter persons;
    persons.FieldName = "Persons";
    persons.Operator = TWizQueryFilter::GreaterOrEqual;
    persons.DataType = TWizQueryFilter::ftSmallint;
    // Filter values are text whatever the field's type; DataType says how the text is meant.
    // "Persons >= 0" should let records through, so an empty result points to a badly built
    // statement.
    persons.Value = "0";
    w->addFilter(persons);
    w->orderFields()->setLines({"-BookDate", "Room"});
    BuildWizardSQL(*w);
    w->open();
    QVERIFY(w->recordCount() > 0);
}

// Each value would change the statement if it were pasted in as it stands. For example "' OR
// '1'='1" between quotes would read Room = '' OR '1'='1', which holds for every record. The type
// is passed as an int and turned back into quint8 in the test.
void tst_LoaderServices::wizardQueryHostileValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophe") << "Room" << int(TWizQueryFilter::ftString) << "O'Neil";
    QTest::newRow("statement after the value") << "Room" << int(TWizQueryFilter::ftString) << "x'); DROP TABLE 'bookings.DAT'; --";
    QTest::newRow("always true") << "Room" << int(TWizQueryFilter::ftString) << "' OR '1'='1";
    // A numeric condition has no quotes around its value, so this row checks that the text is not
    // taken over as an expression: "0 OR 1=1" would match all records.
    QTest::newRow("not a number") << "Persons" << int(TWizQueryFilter::ftSmallint) << "0 OR 1=1";
    QTest::newRow("date that closes early") << "BookDate" << int(TWizQueryFilter::ftDate) << "2024-01-01' OR '1'='1";
}

// Expect: a wizard query whose condition value tries to change the statement is still
// one valid statement: it opens on the demo database without finding a record, and the
// table keeps every record.
void tst_LoaderServices::wizardQueryHostileValues()
{
    QFETCH(QString, field);
    QFETCH(int, dataType);
    QFETCH(QString, value);
    Component form;
    TestLoader loader(&form);
    loader.session = "ReportSession";
    TDBISAMTable *bookings = CreateTableDataset(loader, QString(), "Tavora", true, "bookings.DAT");
    QVERIFY(bookings);
    // Taken before the query runs and compared after the table has been reopened, so a removed
    // record would show up.
    const int records = bookings->recordCount();
    bookings->close();

    TWizQuery *q = CreateWizardQuery(loader, QString(), "Tavora");
    q->setTableName("bookings.DAT");
    TWizQueryFilter c;
    c.FieldName = field;
    c.Operator = TWizQueryFilter::Equal;
    c.DataType = quint8(dataType);
    c.Value = value;
    q->addFilter(c);
    BuildWizardSQL(*q);
    q->open();
    // Zero records shows that the value was compared as a whole. A statement broken by it would
    // already have failed in open().
    QCOMPARE(q->recordCount(), 0);
    q->close();
    // Opened afresh so that the count is read after the query has run, not kept from before.
    bookings->open();
    QCOMPARE(bookings->recordCount(), records);
}

// Expect: the data source of a dataset is found among its owner's components; the
// loader's session is found by name, the default one otherwise.
void tst_LoaderServices::dataSourcesAndSessions()
{
    Component form;
    auto *t = new TDBISAMTable(&form);
    auto *other = new TDBISAMTable(&form);
    auto *s1 = new TDataSource(&form);
    // The first data source serves the other table. The null result for t shows that the search
    // compares datasets and does not return just any source it meets.
    s1->setDataSet(other);
    QCOMPARE(FindDataSourceOf(t), nullptr);
    auto *s2 = new TDataSource(&form);
    s2->setDataSet(t);
    QCOMPARE(FindDataSourceOf(t), s2);
    QCOMPARE(FindDataSourceOf(other), s1);
    // Without an owner there are no sibling components to search, so the result is null, as it is
    // for a null dataset.
    TDBISAMTable loose;
    QCOMPARE(FindDataSourceOf(&loose), nullptr);
    QCOMPARE(FindDataSourceOf(nullptr), nullptr);

    TestLoader loader(&form);
    QCOMPARE(LoaderSession(loader), TDBISAMSession::defaultSession());
    // Differs from "ReportSession" in case only and still finds it. An empty or unknown name gives
    // the default session, not null.
    loader.session = "reportsession";
    QCOMPARE(LoaderSession(loader), m_session.get());
    loader.session = "NoSuchSession";
    QCOMPARE(LoaderSession(loader), TDBISAMSession::defaultSession());
}

// The column hidden feeds TestLoader::hidden, where a leading "!" makes the host throw. The
// expected items are labels, not field names, and selected is an index into them, or -1 when the
// list is empty.
void tst_LoaderServices::fieldChoice_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("toSelect");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    QTest::newRow("field order, first selected")
        << false << QStringList{} << "" << QStringList{"Meeting room", "Price", "date"} << 0;
    QTest::newRow("by field name, any case") << false << QStringList{} << "PRICE" << QStringList{"Meeting room", "Price", "date"} << 1;
    QTest::newRow("by label") << false << QStringList{} << "meeting ROOM" << QStringList{"Meeting room", "Price", "date"} << 0;
    // Ignoring case the order is date, Meeting room, Price. BookDate is found under its label
    // "date", now at index 0.
    QTest::newRow("sorted ignoring case") << true << QStringList{} << "BookDate" << QStringList{"date", "Meeting room", "Price"} << 0;
    // The field to select is itself refused by the host, so the selection falls back to the first
    // remaining item.
    QTest::newRow("host hides a field") << false << QStringList{"Room"} << "Room" << QStringList{"Price", "date"} << 0;
    // Fields are asked in order, so Room is already listed when Price throws. BookDate comes later
    // and is never reached; the wish for "date" therefore ends at index 0.
    QTest::newRow("host raises: the list stops there") << false << QStringList{"!Price"} << "date" << QStringList{"Meeting room"} << 0;
    QTest::newRow("nothing offered") << false << QStringList{"Room", "Price", "BookDate"} << "" << QStringList{} << -1;
}

// Expect: hidden fields, "__" fields and fields the host refuses are not offered; the
// field to select is found by name or label.
void tst_LoaderServices::fieldChoice()
{
    QFETCH(bool, sorted);
    QFETCH(QStringList, hidden);
    QFETCH(QString, toSelect);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    Component form;
    TDBISAMTable *t = tableWithFields(form, m_data);
    TestLoader designer(&form);
    designer.sorted = sorted;
    designer.hidden = hidden;
    // In the row where the host throws, the exception must stay inside this call; the fields
    // gathered up to then come back as a normal result.
    const FieldChoice choice = FieldComboContent(designer, t, toSelect);
    QCOMPARE(texts(choice), items);
    QCOMPARE(choice.selected, selected);
    QCOMPARE(choice.sorted, sorted);
    // Each item carries its field, so a caller can go from the chosen text back to the field
    // without searching by label.
    for (const FieldListItem &item : choice.items)
        QCOMPARE(item.field->displayLabel(), item.text);

    TStringList list;
    list.add("kept");
    // Appends to the list and leaves existing entries alone, which is why the count starts from 1
    // and the first label is at index 1. The prefix goes before the label, and true stores the
    // field as the entry's object.
    AddFieldLabels(designer, list, t, "Bookings.", true);
    QCOMPARE(list.count(), 1 + items.size());
    if (!items.isEmpty()) {
        QCOMPARE(list.at(1).startsWith("Bookings."), true);
        QVERIFY(qobject_cast<TField *>(list.objectAt(1)));
    }
    TStringList bare;
    // With false the entries are text only, so nothing in the list points to a field.
    AddFieldLabels(designer, bare, t, QString(), false);
    for (int i = 0; i < bare.count(); ++i)
        QCOMPARE(bare.objectAt(i), nullptr);
}

// Expect: labels and field names map both ways; what is not found comes back unchanged.
void tst_LoaderServices::fieldLabels()
{
    Component form;
    TDBISAMTable *t = tableWithFields(form, m_data);
    // The two directions differ in strictness: a label has to match exactly, while
    // LabelOfFieldName() below finds Room from "room".
    QCOMPARE(FieldNameOfLabel(t, "Meeting room"), QStringLiteral("Room"));
    QCOMPARE(FieldNameOfLabel(t, "meeting room"), QStringLiteral("meeting room"));   // exact only
    QCOMPARE(FieldNameOfLabel(t, "Price"), QStringLiteral("Price"));
    QCOMPARE(FieldNameOfLabel(t, "Unknown"), QStringLiteral("Unknown"));
    // A null dataset is accepted and treated like an unknown label.
    QCOMPARE(FieldNameOfLabel(nullptr, "X"), QStringLiteral("X"));
    QCOMPARE(LabelOfFieldName(t, "room"), QStringLiteral("Meeting room"));
    QCOMPARE(LabelOfFieldName(t, "Price"), QStringLiteral("Price"));
    QCOMPARE(LabelOfFieldName(t, "Missing"), QStringLiteral("Missing"));
}

// selected counts in the list PRIMARY INDEX, By day, ByPerson, By room. The combo's text is
// matched with what is shown, the table's index with its real name: "by ROOM" and "ByRoom" both
// lead to 3.
void tst_LoaderServices::indexChoice_data()
{
    QTest::addColumn<QString>("currentText");
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<int>("selected");
    QTest::newRow("nothing remembered: primary") << "" << "" << 0;
    QTest::newRow("the combo's text, any case") << "by ROOM" << "" << 3;
    QTest::newRow("the table's index, shown under its label") << "" << "ByRoom" << 3;
    QTest::newRow("the table's index without label") << "" << "byperson" << 2;
    QTest::newRow("unknown text: first") << "Nope" << "" << 0;
}

// Expect: primary index first under the catalogue's text, labelled indexes under their
// labels, the others under their names; the remembered one selected.
void tst_LoaderServices::indexChoice()
{
    QFETCH(QString, currentText);
    QFETCH(QString, indexName);
    QFETCH(int, selected);
    Component form;
    TestLoader designer(&form);
    TStringList labels;
    // ByPerson gets no label on purpose of the test, so it has to appear under its own name among
    // the labelled ones.
    labels.setLines({"ByRoom=By room", "ByDate=By day"});
    designer.indexLabels = &labels;
    // On the stack although the form owns it: declared after the form, it is destroyed first and
    // so is no longer there when the form deletes its components.
    TDBISAMTable t(&form);
    t.setDatabaseName(m_data);
    t.setTableName("bookings.DAT");
    t.setIndexName(indexName);
    const IndexChoice choice = IndexComboContent(designer, currentText, &t);
    // The list is not sorted by what is shown; that would put "By room" before "ByPerson".
    QCOMPARE(choice.items, (QStringList{"PRIMARY INDEX", "By day", "ByPerson", "By room"}));
    // Runs parallel to items, so the selected position gives the index name to set on the table.
    // The primary index has the empty name.
    QCOMPARE(choice.indexNames, (QStringList{"", "ByDate", "ByPerson", "ByRoom"}));
    QCOMPARE(choice.selected, selected);

    // A table without a name and one whose file is missing both give an empty choice instead of an
    // error.
    TDBISAMTable none(&form);
    QCOMPARE(IndexComboContent(designer, QString(), &none).items, QStringList{});
    none.setDatabaseName(m_data);
    none.setTableName("nosuch.DAT");
    QCOMPARE(IndexComboContent(designer, QString(), &none).selected, -1);
}

// Expect: the tables of a registered database with its folder; the allowed list filters
// without regard to case; an unknown database gives nothing and no error.
void tst_LoaderServices::databaseTables()
{
    QStringList tables;
    // Returns the database's folder and fills tables. The name is found without regard to case,
    // and an empty allowed list means no filter.
    QCOMPARE(ListDatabaseTables(m_session.get(), "tavora", {}, tables), m_data);
    // Counts the tables DemoDatabase::create() makes; a table added there changes this number.
    QCOMPARE(tables.size(), 8);
    QVERIFY(tables.contains("bookings.DAT"));
    // The allowed list can only narrow the result: Absent.DAT is not added because no such file
    // exists. Names come back in the file's spelling, "People.DAT", not in that of the list.
    ListDatabaseTables(m_session.get(), "Tavora", {"BOOKINGS.dat", "people.dat", "Absent.DAT"}, tables);
    QCOMPARE(tables.size(), 2);
    QVERIFY(tables.contains("People.DAT"));
    QCOMPARE(ListDatabaseTables(m_session.get(), "NoSuchAlias", {}, tables), QString());
    // The list still held two names from the call before, so this also shows that it is emptied
    // when the database is unknown.
    QVERIFY(tables.isEmpty());
    QCOMPARE(ListDatabaseTables(nullptr, "Tavora", {}, tables), QString());
}

// The expected order ignores case; a case-sensitive sort would put "People.dat" first. found is
// empty when toFind is not among the listed files.
void tst_LoaderServices::tableFiles_data()
{
    QTest::addColumn<QStringList>("allowed");
    QTest::addColumn<QString>("toFind");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("found");
    QTest::newRow("every table file") << QStringList{} << "" << QStringList{"bookings.DAT", "People.dat", "x.DAT"} << "";
    QTest::newRow("found in the file's spelling") << QStringList{} << "people.DAT"
                                                  << QStringList{"bookings.DAT", "People.dat", "x.DAT"} << "People.dat";
    QTest::newRow("a mask never matches") << QStringList{} << "*.*" << QStringList{"bookings.DAT", "People.dat", "x.DAT"} << "";
    // People.dat exists in the folder but is filtered out, and a file that is not listed is not
    // reported as found either.
    QTest::newRow("allowed list") << QStringList{"BOOKINGS.DAT"} << "People.dat" << QStringList{"bookings.DAT"} << "";
}

// Expect: only "*.DAT" files (any case) are listed, not folders or other files.
void tst_LoaderServices::tableFiles()
{
    QFETCH(QStringList, allowed);
    QFETCH(QString, toFind);
    QFETCH(QStringList, listed);
    QFETCH(QString, found);
    QTemporaryDir dir;
    // The files stay empty, so the listing goes by name alone. Each is closed when its QFile
    // leaves the scope.
    for (const char *name : {"bookings.DAT", "People.dat", "x.DAT", "notes.txt", "bookings.DAT.bak"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A folder with a matching name, which a filter on the name alone would let through.
    QDir(dir.path()).mkdir("folder.DAT");
    // The old entry has to disappear: the result list is replaced, not extended. A missing folder
    // empties it as well.
    QStringList result{"stale"};
    QCOMPARE(ListTableFiles(dir.path(), allowed, toFind, result), found);
    QCOMPARE(result, listed);
    QCOMPARE(ListTableFiles(dir.filePath("missing"), {}, "x.DAT", result), QString());
    QVERIFY(result.isEmpty());
}

// Expect: after the fields are freed and made again from the definitions, each gets back
// its label, visibility, display format and precision; calculated fields are left alone
// and entries of other datasets are not used.
void tst_LoaderServices::snapshotsSurviveRebuild()
{
    Component form;
    TestLoader loader(&form);
    TDBISAMTable *t = CreateTableDataset(loader, "Bookings", m_data, true, "bookings.DAT");
    QVERIFY(t);
    // The table is closed before its fields are changed and later deleted; restoring them does not
    // open it.
    t->close();
    t->findField("Room")->setDisplayLabel("Meeting room");
    t->findField("Persons")->setVisible(false);
    qobject_cast<TFloatField *>(t->findField("Price"))->setDisplayFormat("#,##0.00");
    qobject_cast<TFloatField *>(t->findField("Price"))->setPrecision(8);
    // A calculated field has no column in the table, so it could not be made again from the
    // definitions. It has to survive the rebuild as the same object.
    TField *calc = FindOrCreateCalculatedField(&form, t, "Total", &TFloatField::staticMetaObject, 0, "Sum", "0.0", 4);
    QVERIFY(calc);

    QList<TFieldPropClass> snapshot;
    SnapshotFieldProperties(t, snapshot);
    QCOMPARE(snapshot.size(), t->fieldCount());
    const auto room = std::find_if(snapshot.cbegin(), snapshot.cend(), [](const TFieldPropClass &e) { return e.FieldName == "Room"; });
    QCOMPARE(room->DisplayLabel, QStringLiteral("Meeting room"));
    // A string field has neither display format nor precision, so its entry holds an empty text
    // and 0.
    QCOMPARE(room->DisplayFormat, QString());
    QCOMPARE(room->Precision, qint16(0));
    QVERIFY(snapshot.last().Calculated);

    // Another dataset's entry for Room must not be taken.
    TFieldPropClass foreign;
    // Put at the front, so a search by field name alone would meet this entry first and label Room
    // "Wrong". The dataset has to match too.
    foreign.DataSet = new TDBISAMTable(&form);
    foreign.FieldName = "Room";
    foreign.DisplayLabel = "Wrong";
    snapshot.prepend(foreign);

    // A separate list is needed, because deleting a field takes it out of the table's own list
    // during the loop.
    const QList<TField *> before = t->fields();
    for (TField *f : before)
        if (!f->isCalculated())
            delete f;
    QCOMPARE(t->fieldCount(), 1);
    RestoreFieldProperties(t, snapshot);
    // One field for each definition plus the calculated one, which must not be made a second time.
    QCOMPARE(t->fieldCount(), t->fieldDefs().count() + 1);
    QCOMPARE(t->findField("Room")->displayLabel(), QStringLiteral("Meeting room"));
    QVERIFY(!t->findField("Persons")->visible());
    auto *price = qobject_cast<TFloatField *>(t->findField("Price"));
    QCOMPARE(price->displayFormat(), QStringLiteral("#,##0.00"));
    QCOMPARE(price->precision(), 8);
    // Compares pointers: the field is the very object made above, not a new one with the same
    // properties.
    QCOMPARE(t->findField("Total"), calc);
    QCOMPARE(calc->displayLabel(), QStringLiteral("Sum"));
    t->open();
    QVERIFY(t->recordCount() > 0);
}

// Expect: an existing field is returned as it is; a new one is calculated, named after
// dataset and field, with label, format and precision; without a class or when a step
// fails nothing is made and nothing is left behind.
void tst_LoaderServices::calculatedFields()
{
    Component form;
    auto *t = new TDBISAMTable(&form);
    t->setName("Bookings");
    // The 0 is the size, which a float field does not need; label, display format and precision
    // follow. The component name joins "Bookings" and "Hours".
    TField *made = FindOrCreateCalculatedField(&form, t, "Hours", &TFloatField::staticMetaObject, 0, "Hours", "0.00", 6);
    QVERIFY(made);
    QCOMPARE(made->name(), QStringLiteral("BookingsHours"));
    QCOMPARE(made->fieldKind(), Db::fkCalculated);
    QCOMPARE(made->dataSet(), t);
    QCOMPARE(qobject_cast<TFloatField *>(made)->displayFormat(), QStringLiteral("0.00"));
    QCOMPARE(qobject_cast<TFloatField *>(made)->precision(), 6);
    // An existing field is found without regard to case before the class is looked at, so the null
    // class does no harm here. Further down, for a field that does not exist, it gives null.
    QCOMPARE(FindOrCreateCalculatedField(&form, t, "hours", nullptr, 0, "", "", 0), made);

    // The size of 30 applies to a string field, while the display format and precision passed
    // along have no place in one and must not make the call fail.
    auto *text = FindOrCreateCalculatedField(&form, t, "Label", &TStringField::staticMetaObject, 30, "A label", "ignored", 3);
    QVERIFY(text);
    QCOMPARE(text->size(), 30);
    QCOMPARE(text->displayLabel(), QStringLiteral("A label"));

    const int before = form.componentCount();
    QCOMPARE(FindOrCreateCalculatedField(&form, t, "Other", nullptr, 0, "", "", 0), nullptr);
    // "Bookings" + "Two words" is no component name: the field is freed again.
    QCOMPARE(FindOrCreateCalculatedField(&form, t, "Two words", &TFloatField::staticMetaObject, 0, "", "", 0), nullptr);
    // An equal count shows that the field made for the refused name was deleted again and not just
    // detached from the table.
    QCOMPARE(form.componentCount(), before);
    QCOMPARE(t->findField("Two words"), nullptr);
}

// left lists the surviving names in the order the test creates the components, since
// componentNames() keeps that order.
void tst_LoaderServices::clearReport_data()
{
    QTest::addColumn<bool>("withDatasets");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("bands and elements only")
        << false << QStringList{"Report", "Keep", "Bookings", "BookingsRoom", "BookingsSource", "Hidden", "__HiddenSource", "Query1", "QuerySource"};
    QTest::newRow("with datasets") << true << QStringList{"Report", "Keep", "Hidden", "__HiddenSource"};
}

// Expect: every band and element goes (a child band linked to its parent included);
// with datasets, the report's tables and queries go with their data sources and fields,
// internal "__" data sources and their datasets stay; other components stay.
void tst_LoaderServices::clearReport()
{
    QFETCH(bool, withDatasets);
    QFETCH(QStringList, left);
    // All components are owned by the form; the report and the bands are only stream parents. What
    // ClearReport() must remove is therefore found on the form, not by following ownership from
    // the report.
    Form form;
    auto *report = new TDesignQuickReport(&form);
    report->setName("Report");
    auto *keep = new Component(&form);
    keep->setName("Keep");
    auto *detail = new TVARazeraBand(&form);
    detail->setName("Detail");
    detail->setStreamParent(report);
    auto *child = new TVARazeraChildBand(&form);
    child->setName("Child");
    child->setStreamParent(report);
    // The child band refers to the detail band while both are being deleted, so the clearing has
    // to cope with this link whichever of them goes first.
    child->setParentBand(detail);
    auto *label = new TVARazeraLabel(&form);
    label->setName("Label1");
    // Sits inside the detail band, one level below the report, so elements nested in bands are
    // covered as well.
    label->setStreamParent(detail);
    auto *bookings = new TDBISAMTable(&form);
    bookings->setName("Bookings");
    auto *room = new TStringField(&form);
    room->setName("BookingsRoom");
    room->setFieldName("Room");
    room->setDataSet(bookings);
    (new TDataSource(&form))->setName("BookingsSource");
    qobject_cast<TDataSource *>(form.findComponent("BookingsSource"))->setDataSet(bookings);
    auto *hidden = new TDBISAMTable(&form);
    hidden->setName("Hidden");
    // The table's own name "Hidden" has no prefix. It is spared because the data source pointing
    // to it starts with "__".
    auto *hiddenSource = new TDataSource(&form);
    hiddenSource->setName("__HiddenSource");
    hiddenSource->setDataSet(hidden);
    auto *query = new TWizQuery(&form);
    query->setName("Query1");
    auto *querySource = new TDataSource(&form);
    querySource->setName("QuerySource");
    querySource->setDataSet(query);

    ClearReport(&form, withDatasets);
    // Comparing the whole list checks both sides at once: nothing extra is left and nothing that
    // should stay is gone.
    QCOMPARE(componentNames(form), left);
}

// Expect: every printer choice is copied.
void tst_LoaderServices::printerSettings()
{
    // a is the source and b the target. A property added to the settings and to
    // CopyPrinterSettings() needs a line both here and among the checks.
    TQRPrinterSettings a, b;
    a.setPrinterIndex(2);
    a.setCopies(3);
    a.setDuplex(true);
    a.setFirstPage(2);
    a.setLastPage(5);
    a.setOutputBin(QR::Manual);
    a.setOrientation(QR::poLandscape);
    a.setPaperSize(QR::Letter);
    a.setTitle("Bookings");
    CopyPrinterSettings(a, b);
    QCOMPARE(b.printerIndex(), 2);
    QCOMPARE(b.copies(), 3);
    QVERIFY(b.duplex());
    QCOMPARE(b.firstPage(), 2);
    QCOMPARE(b.lastPage(), 5);
    QCOMPARE(b.outputBin(), QR::Manual);
    QCOMPARE(b.orientation(), QR::poLandscape);
    QCOMPARE(b.paperSize(), QR::Letter);
    QCOMPARE(b.title(), QStringLiteral("Bookings"));
}

// Expect: the list window sits 20 pixels inside the right edge of the screen (maximized
// owner) or of the owner's width, 50 below the top.
void tst_LoaderServices::datafieldListWindow()
{
    Component form;
    TestLoader designer(&form);
    // The arguments after the loader are the maximized flag, the screen width and the owner's
    // rectangle. When maximized the rectangle plays no part: left is 1280 - 140 - 20 = 1120 and
    // top is 50.
    const DatafieldListWindowLayout max = DatafieldListWindowLayoutFor(designer, true, 1280, QRect(100, 80, 800, 600));
    QCOMPARE(max.caption, QStringLiteral("Data field"));
    QCOMPARE(max.listBoxName, QStringLiteral("DatafieldListbox"));
    QCOMPARE(max.width, 140);
    QCOMPARE(max.left, 1280 - 140 - 20);
    QCOMPARE(max.top, 50);
    const DatafieldListWindowLayout normal = DatafieldListWindowLayoutFor(designer, false, 1280, QRect(100, 80, 800, 600));
    // Left comes to 640 from the owner's width alone, without its x of 100, while top does add the
    // owner's y: 80 + 50 = 130.
    QCOMPARE(normal.left, 800 - 140 - 20);
    QCOMPARE(normal.top, 130);
}

// Starts the tests with a QCoreApplication, so no window can be created here; messages go through
// ScriptedBoxes and the list window is checked by its computed layout. The moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_LoaderServices)
#include "tst_loaderservices.moc"
