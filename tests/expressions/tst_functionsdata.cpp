/*
 * Evaluates report expressions with calc and compares the printed kind and value, or the bare word
 * "error". The database functions look datasets up by name in the forms that exist at that moment,
 * so each of those tests builds its own Form on the stack and the datasets go with it. The ini and
 * registry tests read files and values that initTestCase prepares once for the whole run. Nothing
 * may be evaluated before that slot has registered the functions.
 */
#include "functionsfixture.h"

#include "data/field.h"
#include "data/query.h"
#include "data/table.h"
#include "platform/inifile.h"
#include "platform/registrystore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace FunctionTesting;

// The database functions over the datasets of the open forms, and the ini-file and
// registry readers.
class tst_FunctionsData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fieldFunctions_data();
    void fieldFunctions();
    void eofFollowsTheCursor();
    void recordCountOfTablesAndQueries();
    void queryParameters();
    void dataModulesAfterWindows();
    void readIni_data();
    void readIni();
    void readRegistry_data();
    void readRegistry();

private:
    // Holds the registry folder, the ini files and the database folder for all slots, and is
    // deleted with the test object.
    QTemporaryDir m_folder;
};

void tst_FunctionsData::initTestCase()
{
    setUp();
    QVERIFY(m_folder.isValid());
    // Has to be set before the store below is created, so that both the writes here and the later
    // READREGISTRY calls work in the temporary folder.
    qputenv("QUILLON_REGISTRY_DIR", QFile::encodeName(m_folder.filePath(QStringLiteral("registry"))));
    RegistryStore store;
    QVERIFY(store.writeString("HKEY_CURRENT_USER", "Software\\Example\\Settings", "Path", "C:\\Reports"));
    QVERIFY(store.writeString("HKEY_LOCAL_MACHINE", "Software\\Example", "Path", "D:\\Shared"));
    // A number rather than a string, so that reading it as text can be shown to fail.
    QVERIFY(store.writeDword("HKEY_CURRENT_USER", "Software\\Example\\Settings", "Count", 5));

    QFile ini(m_folder.filePath(QStringLiteral("report.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nTitle=Monthly rooms\r\nEmpty=\r\n");
    // Files a hostile report may name: a FIFO nobody writes to, a folder, a sparse file
    // larger than an ini file may be.
    QVERIFY(::mkfifo(QFile::encodeName(m_folder.filePath(QStringLiteral("pipe.ini"))).constData(), 0600) == 0);
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("folder.ini")));
    QFile large(m_folder.filePath(QStringLiteral("large.ini")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    large.write("[Options]\r\nTitle=Monthly rooms\r\n");
    // Grows the file to one byte over the limit without writing the data. Its start is a valid
    // section with the requested key, so only the size can cause the refusal.
    QVERIFY(large.resize(IniFile::kMaxFileBytes + 1));
}

namespace {

// "Info" holds three lines (the last ends with a line break), "Note" is null.
MemoryDataSet *peopleIn(Component *owner)
{
    // The form passed as owner keeps the dataset, so callers may ignore the returned pointer.
    auto *people = new MemoryDataSet(owner, QStringLiteral("People"),
                                     {column(QStringLiteral("Name"), Db::ftString, 20),
                                      column(QStringLiteral("Age"), Db::ftInteger),
                                      column(QStringLiteral("Info"), Db::ftMemo),
                                      column(QStringLiteral("Note"), Db::ftString, 10)},
                                     {{QStringLiteral("Ann"), 41, QStringLiteral("first\r\nsecond\nthird\r\n"), QVariant()},
                                      {QStringLiteral("Bob"), 35, QString(), QStringLiteral("x")}});
    // Opening leaves the cursor on Ann, the record that the field expressions read.
    people->open();
    return people;
}

} // namespace

void tst_FunctionsData::fieldFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << "ISNULL('People', 'Note')" << "boolean:True";
    // Dataset and field names are written in lower case here and must still be found.
    QTest::newRow("not null") << "ISNULL('people', 'name')" << "boolean:False";
    QTest::newRow("null of a missing field") << "ISNULL('People', 'Nope')" << "error";
    // The declared size of the field, not the length of the current value: "Ann" has three
    // characters.
    QTest::newRow("text size") << "FIELDLEN('People', 'Name')" << "integer:20";
    QTest::newRow("integer has none") << "FIELDLEN('People', 'Age')" << "integer:0";
    QTest::newRow("missing dataset") << "FIELDLEN('Nobody', 'Age')" << "error";
    QTest::newRow("memo line 1") << "MEMOLINE('People', 'Info', 1)" << "text:first";
    QTest::newRow("memo line 2") << "MEMOLINE('People', 'Info', 2)" << "text:second";
    // The text mixes two kinds of line break, and the final one must not stay attached to the
    // third line.
    QTest::newRow("memo line 3") << "MEMOLINE('People', 'Info', 3)" << "text:third";
    // A line number outside the text, here 4 and below 0, gives empty text and not an error.
    QTest::newRow("memo beyond") << "MEMOLINE('People', 'Info', 4)" << "text:";
    QTest::newRow("memo line 0") << "MEMOLINE('People', 'Info', 0)" << "text:";
    QTest::newRow("memo of a text field") << "MEMOLINE('People', 'Name', 1)" << "error";
    // The line number must be a number; the text '1' is not converted.
    QTest::newRow("memo wrong kind") << "MEMOLINE('People', 'Info', '1')" << "error";
    QTest::newRow("memory dataset has no count") << "RECORDCOUNT('People')" << "error";
    // People exists and is open, but it is not a query, so it has no parameters to read.
    QTest::newRow("no query") << "QUERYPARAM('People', 'Name')" << "error";
    QTest::newRow("eof needs a name") << "EOF(1)" << "error";
}

void tst_FunctionsData::fieldFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    Form window;
    peopleIn(&window);
    QCOMPARE(calc(expression), expected);
}

void tst_FunctionsData::eofFollowsTheCursor()
{
    Form window;
    MemoryDataSet *people = peopleIn(&window);
    QCOMPARE(calc("EOF('People')"), QStringLiteral("boolean:False"));
    // The first step goes from Ann to Bob, the second past the last record; only then does EOF
    // turn true.
    people->next();
    people->next();
    QCOMPARE(calc("EOF('People')"), QStringLiteral("boolean:True"));
    QCOMPARE(calc("EOF('Nobody')"), QStringLiteral("error"));
}

void tst_FunctionsData::recordCountOfTablesAndQueries()
{
    const QString location = m_folder.filePath(QStringLiteral("db"));
    QVERIFY(QDir().mkpath(location));
    Form window;
    auto *table = new TDBISAMTable(&window);
    table->setName(QStringLiteral("Rooms"));
    table->setDatabaseName(location);
    table->setTableName(QStringLiteral("rooms.DAT"));
    TFieldDefs defs;
    defs.add(column(QStringLiteral("Room"), Db::ftString, 10));
    table->createTable(defs, TIndexDefs());
    table->open();
    for (const char *room : {"A1", "B2", "C3"}) {
        // Each record is stored by its own post, and all three must be in the table before the
        // query below opens.
        table->append();
        table->findField(QStringLiteral("Room"))->setValue(QString::fromLatin1(room));
        table->post();
    }
    QCOMPARE(calc("RECORDCOUNT('Rooms')"), QStringLiteral("integer:3"));

    auto *query = new TDBISAMQuery(&window);
    query->setName(QStringLiteral("Big"));
    query->setDatabaseName(location);
    // Reads the file the table has just filled. The comparison is strict, so A1 drops out and B2
    // and C3 remain: a count of 2 against the table's 3.
    query->setSqlText(QStringLiteral("SELECT * FROM 'rooms.DAT' WHERE Room > 'A1'"));
    query->open();
    QCOMPARE(calc("RECORDCOUNT('Big')"), QStringLiteral("integer:2"));
    QCOMPARE(calc("RECORDCOUNT('Nobody')"), QStringLiteral("error"));
}

void tst_FunctionsData::queryParameters()
{
    Form window;
    auto *query = new TDBISAMQuery(&window);
    query->setName(QStringLiteral("CustQuery"));
    // The parameters come from the :Name and :MaxAmount markers, so the text must be set before
    // paramByName is used. The query is never opened: its parameters can be read without a result
    // set.
    query->setSqlText(QStringLiteral("SELECT * FROM 'people.DAT' WHERE Name = :Name AND Age > :MaxAmount"));
    query->paramByName(QStringLiteral("Name")).setValue(QStringLiteral("Ann"));
    QCOMPARE(calc("QUERYPARAM('CustQuery', 'name')"), QStringLiteral("text:Ann"));
    // A parameter that exists but has no value yet reads as empty text; an unknown name, further
    // down, is an error.
    QCOMPARE(calc("QUERYPARAM('CustQuery', 'MaxAmount')"), QStringLiteral("text:"));
    query->paramByName(QStringLiteral("MaxAmount")).setValue(30);
    // The value was set as an integer, yet the function hands it back as text.
    QCOMPARE(calc("QUERYPARAM('CustQuery', 'MaxAmount')"), QStringLiteral("text:30"));
    QCOMPARE(calc("QUERYPARAM('CustQuery', 'Nope')"), QStringLiteral("error"));
    QCOMPARE(calc("QUERYPARAM('Nobody', 'Name')"), QStringLiteral("error"));
}

// Expect: windows are searched before data modules, whatever their creation order.
void tst_FunctionsData::dataModulesAfterWindows()
{
    Form dataModule(nullptr, Form::Kind::DataModule);
    // Same dataset name as in the window below but a size of 5 instead of 20, so the result tells
    // which of the two was found.
    auto *moduleData = new MemoryDataSet(&dataModule, QStringLiteral("People"),
                                         {column(QStringLiteral("Name"), Db::ftString, 5)}, {});
    moduleData->open();
    QCOMPARE(calc("FIELDLEN('People', 'Name')"), QStringLiteral("integer:5"));
    // The module's dataset has no Info field, which confirms that no other People is in reach yet.
    QCOMPARE(calc("FIELDLEN('People', 'Info')"), QStringLiteral("error"));
    Form window;
    peopleIn(&window);
    // The window was created last and still wins over the module.
    QCOMPARE(calc("FIELDLEN('People', 'Name')"), QStringLiteral("integer:20"));
}

void tst_FunctionsData::readIni_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // Section and key differ in case from the file, which has [Options] and Title.
    QTest::newRow("value") << "READINI('report.ini', 'options', 'TITLE')" << "text:Monthly rooms";
    QTest::newRow("empty value") << "READINI('report.ini', 'Options', 'Empty')" << "text:";
    // A missing key, section or file reads the same as an empty value, so an expression cannot
    // tell them apart.
    QTest::newRow("missing key") << "READINI('report.ini', 'Options', 'Nope')" << "text:";
    QTest::newRow("missing section") << "READINI('report.ini', 'Nope', 'Title')" << "text:";
    QTest::newRow("missing file") << "READINI('nothing.ini', 'Options', 'Title')" << "text:";
    QTest::newRow("wrong kind") << "READINI('report.ini', 'Options', 1)" << "error";
    QTest::newRow("FIFO is refused, never waited on") << "READINI('pipe.ini', 'Options', 'Title')" << "error";
    QTest::newRow("folder is refused") << "READINI('folder.ini', 'Options', 'Title')" << "error";
    QTest::newRow("file larger than an ini file may be") << "READINI('large.ini', 'Options', 'Title')" << "error";
}

// Expect: the file name is taken against the current folder.
void tst_FunctionsData::readIni()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // The current folder belongs to the whole process. It is put back before the comparison,
    // because a failing QCOMPARE returns at once and would leave later tests in the wrong folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder.path()));
    const QString result = calc(expression);
    QDir::setCurrent(previous);
    QCOMPARE(result, expected);
}

void tst_FunctionsData::readRegistry_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // Without a root name the key is looked up under the current user; the first two arguments
    // join into Software\Example\Settings.
    QTest::newRow("path under the current user")
        << "READREGISTRY('Software\\Example', 'Settings', 'Path')" << "text:C:\\Reports";
    QTest::newRow("root named in any case")
        << "READREGISTRY('hkey_local_machine', 'Software\\Example', 'Path')" << "text:D:\\Shared";
    // Extra backslashes where the two parts meet must not produce an empty key name between them.
    QTest::newRow("trailing and leading backslash")
        << "READREGISTRY('Software\\Example\\', '\\Settings', 'Path')" << "text:C:\\Reports";
    // The whole path may stand in the second argument when the first is a root; the value name is
    // matched in any case.
    QTest::newRow("root with the whole path")
        << "READREGISTRY('HKEY_CURRENT_USER', 'Software\\Example\\Settings', 'path')" << "text:C:\\Reports";
    QTest::newRow("missing value") << "READREGISTRY('Software\\Example', 'Settings', 'Nope')" << "text:";
    QTest::newRow("missing key") << "READREGISTRY('Software\\Nope', 'Settings', 'Path')" << "text:";
    QTest::newRow("root is not a path") << "READREGISTRY('HKEY_USERS', 'Software\\Example', 'Path')" << "text:";
    // Count exists but holds a number, which is an error, whereas a value that does not exist
    // gives empty text.
    QTest::newRow("not a string") << "READREGISTRY('Software\\Example', 'Settings', 'Count')" << "error";
    QTest::newRow("wrong kind") << "READREGISTRY('Software', 1, 'Path')" << "error";
}

void tst_FunctionsData::readRegistry()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(calc(expression), expected);
}

QTEST_MAIN(tst_FunctionsData)
#include "tst_functionsdata.moc"
