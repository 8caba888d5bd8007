/*
 * Runs SQL through TDBISAMQuery against a small demo database in a temporary folder and checks
 * which calls go through and which are refused. One table of allowed names drives two opposite
 * tests: its calls must run, and the other plainly named functions that SQLite lists must be
 * refused by name. A third test pins the wording of particular refusals, including table functions
 * and a write to the schema table. These tests turn a query into a string through one helper,
 * where empty means success, so they compare messages instead of catching exceptions. The database
 * is made once, before the first test, and then shared.
 */
#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/query.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// What a report's query may call on SQLite: an allow-list, pinned here both ways.
class tst_QueryFunctions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the tests, and pairs each slot ending in _data with the
    // test of the same name, so the names must stay matched.
    void initTestCase();
    void allowedFunctionsRun_data();
    void allowedFunctionsRun();
    void everyOtherFunctionIsRefused();
    void refusalsSayWhat_data();
    void refusalsSayWhat();

private:
    // The error message of running `sql`, empty when it ran and returned a record.
    QString run(const QString &sql);

    // Holds the demo database for the life of the test object; QTemporaryDir deletes the folder
    // when it is destroyed.
    QTemporaryDir m_dir;
};

namespace {
// One row per allowed name and a call of it. Names newer than the SQLite built here
// cannot run, but are never refused.
struct Allowed {
    // Serves as the row's label in the test output and as the key that isAllowed() compares.
    const char *name;
    // Must be a complete SQL expression, because it is pasted between SELECT and AS. Window
    // functions therefore carry OVER (), and CURRENT_DATE and its kin have no parentheses.
    const char *call;
};
// Adding a name here changes two tests at once: its call must now run, and the refusal test stops
// expecting it to be refused.
const Allowed kAllowed[] = {
    {"abs", "abs(-1)"}, {"char", "char(65)"}, {"coalesce", "coalesce(NULL, 1)"},
    {"concat", "concat('a', 'b')"}, {"concat_ws", "concat_ws(',', 'a', 'b')"},
    {"format", "format('%d', 1)"}, {"glob", "glob('a*', 'ab')"}, {"hex", "hex('a')"},
    {"ifnull", "ifnull(NULL, 1)"}, {"iif", "iif(1, 2, 3)"}, {"instr", "instr('ab', 'b')"},
    {"length", "length('ab')"}, {"like", "like('a%', 'ab')"}, {"likelihood", "likelihood(1, 0.5)"},
    {"likely", "likely(1)"}, {"lower", "lower('A')"}, {"ltrim", "ltrim(' a')"}, {"max", "max(1, 2)"},
    {"min", "min(1, 2)"}, {"nullif", "nullif(1, 2)"}, {"octet_length", "octet_length('a')"},
    {"printf", "printf('%d', 1)"}, {"quote", "quote('a')"}, {"random", "random()"},
    {"replace", "replace('ab', 'a', 'c')"}, {"round", "round(1.5)"}, {"rtrim", "rtrim('a ')"},
    {"sign", "sign(-2)"}, {"soundex", "soundex('Room')"}, {"substr", "substr('abc', 2)"},
    {"substring", "substring('abc', 2)"}, {"trim", "trim(' a ')"}, {"typeof", "typeof(1)"},
    {"unhex", "unhex('41')"}, {"unicode", "unicode('A')"}, {"unlikely", "unlikely(1)"},
    {"upper", "upper('a')"},
    {"avg", "avg(1)"}, {"count", "count(*)"}, {"group_concat", "group_concat('a')"},
    {"string_agg", "string_agg('a', ',')"}, {"sum", "sum(1)"}, {"total", "total(1)"},
    {"row_number", "row_number() OVER ()"}, {"rank", "rank() OVER ()"},
    {"dense_rank", "dense_rank() OVER ()"}, {"percent_rank", "percent_rank() OVER ()"},
    {"cume_dist", "cume_dist() OVER ()"}, {"ntile", "ntile(2) OVER ()"}, {"lag", "lag(1) OVER ()"},
    {"lead", "lead(1) OVER ()"}, {"first_value", "first_value(1) OVER ()"},
    {"last_value", "last_value(1) OVER ()"}, {"nth_value", "nth_value(1, 1) OVER ()"},
    {"date", "date('2025-01-02')"}, {"time", "time('12:00')"}, {"datetime", "datetime('2025-01-02 12:00')"},
    {"julianday", "julianday('2025-01-02')"}, {"unixepoch", "unixepoch('2025-01-02')"},
    {"strftime", "strftime('%Y', '2025-01-02')"}, {"timediff", "timediff('2025-01-02', '2025-01-01')"},
    {"current_date", "CURRENT_DATE"}, {"current_time", "CURRENT_TIME"}, {"current_timestamp", "CURRENT_TIMESTAMP"},
    {"acos", "acos(1)"}, {"acosh", "acosh(1)"}, {"asin", "asin(1)"}, {"asinh", "asinh(1)"},
    {"atan", "atan(1)"}, {"atan2", "atan2(1, 1)"}, {"atanh", "atanh(0)"}, {"ceil", "ceil(1.5)"},
    {"ceiling", "ceiling(1.5)"}, {"cos", "cos(1)"}, {"cosh", "cosh(1)"}, {"degrees", "degrees(1)"},
    {"exp", "exp(1)"}, {"floor", "floor(1.5)"}, {"ln", "ln(2)"}, {"log", "log(100)"},
    {"log10", "log10(100)"}, {"log2", "log2(8)"}, {"mod", "mod(7, 3)"}, {"pi", "pi()"},
    {"pow", "pow(2, 3)"}, {"power", "power(2, 3)"}, {"radians", "radians(180)"}, {"sin", "sin(1)"},
    {"sinh", "sinh(1)"}, {"sqrt", "sqrt(4)"}, {"tan", "tan(1)"}, {"tanh", "tanh(1)"},
    {"trunc", "trunc(1.5)"},
};

// Ignores case because SQLite does so for function names: ABS and abs are the same entry.
bool isAllowed(const QString &name)
{
    for (const Allowed &a : kAllowed)
        if (name.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

void tst_QueryFunctions::initTestCase()
{
    // Few bookings keep the set-up short. The tests read Users.Dat, which needs at least one row,
    // or the scalar calls would come back as "no record".
    DemoDatabaseOptions small;
    small.bookings = 4;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(m_dir.path(), small);
}

// Each call uses a fresh query, so a failed statement leaves nothing behind for the next. Only
// EDatabaseError becomes a message; another exception type would leave this helper.
QString tst_QueryFunctions::run(const QString &sql)
{
    TDBISAMQuery q;
    q.setDatabaseName(m_dir.path() + u'/');
    q.setSqlText(sql);
    try {
        q.open();
        // An empty result is reported as text, so a query that opens without giving a row does not
        // count as a success.
        return q.recordCount() > 0 ? QString() : QStringLiteral("no record");
    } catch (const EDatabaseError &e) {
        return e.message();
    }
}

void tst_QueryFunctions::allowedFunctionsRun_data()
{
    QTest::addColumn<QString>("call");
    for (const Allowed &a : kAllowed)
        QTest::newRow(a.name) << QString::fromLatin1(a.call);
}

// Expect: each allowed function runs in a report's query (or is unknown to this build).
void tst_QueryFunctions::allowedFunctionsRun()
{
    QFETCH(QString, call);
    // For abs(-1) this gives SELECT abs(-1) AS v FROM 'Users.Dat'. A scalar or window call yields
    // a row per user, an aggregate a single row.
    const QString message = run(QStringLiteral("SELECT %1 AS v FROM 'Users.Dat'").arg(call));
    // "no such function" is SQLite's own answer for a name the build lacks. A refusal by the list
    // is worded differently and so fails here.
    QVERIFY2(message.isEmpty() || message.contains(QLatin1String("no such function")), qPrintable(message));
}

// Expect: every function this SQLite has that the list does not name (extensions,
// load_extension, fts3_tokenizer, the build's own reports, JSON) is refused by name.
void tst_QueryFunctions::everyOtherFunctionIsRefused()
{
    QStringList refused;
    {
        // A separate in-memory connection reads the function list directly, without going through
        // TDBISAMQuery. The block ends the lives of db and list before removeDatabase(), which Qt
        // requires to be called with no such objects left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("functions"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery list(db);
        // A function that takes several argument counts has a row for each, so each form is tried.
        QVERIFY(list.exec(QStringLiteral("SELECT DISTINCT name, narg FROM pragma_function_list")));
        // Operators such as -> are listed as functions too, but cannot be written as name(...), so
        // they are skipped.
        const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        while (list.next()) {
            const QString name = list.value(0).toString();
            if (isAllowed(name) || !plainName.match(name).hasMatch())
                continue;
            // A negative count means a variable number of arguments, and one is passed. So -1
            // gives f('simple'), 0 gives f() and 2 gives f('simple','simple').
            const int stated = list.value(1).toInt();
            const int arguments = stated < 0 ? 1 : stated;
            QStringList ones;
            for (int i = 0; i < arguments; ++i)
                ones << QStringLiteral("'simple'");
            refused << QStringLiteral("%1(%2)").arg(name, ones.join(u','));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("functions"));
    // Without this, an empty or nearly empty list would let the loop below pass having checked
    // next to nothing.
    QVERIFY(refused.size() > 5);
    for (const QString &call : std::as_const(refused)) {
        // The names hold no bracket, having matched plainName, so the first one ends the name:
        // json_array('simple') gives json_array.
        const QString name = call.left(call.indexOf(u'('));
        const QString message = run(QStringLiteral("SELECT %1 AS v").arg(call));
        // A call that ran returns an empty message and fails here, as does an error about
        // something else, such as the arguments.
        QVERIFY2(message.contains(QStringLiteral("the function %1 is not allowed").arg(name), Qt::CaseInsensitive),
                 qPrintable(call + QLatin1String(": ") + message));
    }
}

void tst_QueryFunctions::refusalsSayWhat_data()
{
    QTest::addColumn<QString>("sql");
    // A fragment the message must contain; empty means the query must run and return a record.
    QTest::addColumn<QString>("inMessage");
    // The refused call sits inside hex(), which is allowed, so the arguments of an allowed
    // function must be checked as well.
    QTest::newRow("tokenizer address") << "SELECT hex(fts3_tokenizer('simple'))" << "the function fts3_tokenizer is not allowed";
    QTest::newRow("json table function") << "SELECT * FROM json_each('[1,2]')" << "the table function json_each is not allowed";
    QTest::newRow("json table function again") << "SELECT key FROM json_each('[3]')" << "the table function json_each is not allowed";
    QTest::newRow("pragma table function") << "SELECT * FROM pragma_table_info('Users.Dat')"
                                           << "the table function pragma_table_info is not allowed";
    // Written without parentheses it looks like an ordinary table, yet it must still be reported
    // as a table function.
    QTest::newRow("pragma list of functions") << "SELECT name FROM pragma_function_list"
                                              << "the table function pragma_function_list is not allowed";
    QTest::newRow("build options") << "SELECT sqlite_compileoption_get(0)" << "the function sqlite_compileoption_get is not allowed";
    QTest::newRow("update of the schema table") << "UPDATE sqlite_master SET sql = ''" << "may not be modified";
    // The counterpart of the row above: the schema table may be read though not changed. count(*)
    // gives one row even for an empty table.
    QTest::newRow("schema table reads") << "SELECT count(*) FROM sqlite_master" << "";
}

// Expect: a refused call names what was refused, never a write the query did not ask for.
void tst_QueryFunctions::refusalsSayWhat()
{
    QFETCH(QString, sql);
    QFETCH(QString, inMessage);
    const QString message = run(sql);
    // Needs its own branch, because contains() is true for an empty fragment whatever the message
    // says.
    if (inMessage.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.contains(inMessage), qPrintable(message));
}

// Supplies main(), which runs the slots. The moc file is included after it because the Q_OBJECT
// class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_QueryFunctions)
#include "tst_queryfunctions.moc"
