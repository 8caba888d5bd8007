/*
 * Checks two things: the SELECT text that WizardSql makes from a table name, conditions and sort
 * fields, and the binary block in which WizardFilters stores conditions. The first tests compare
 * generated text character for character, and the filter tests compare bytes and the fields read
 * back. The later tests run the generated SQL on a small SQLite database that rowsFound builds
 * anew for each call, so a change in the statement's meaning shows up as a wrong row count.
 * Conditions come from the cond helper, and a delimiter type set on the settings object decides
 * how names are quoted. The tests share no state and need no order among themselves.
 */
#include "reportfile/wizardsql.h"

#include "elements/databasesettings.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using F = TWizQueryFilter;
using S = TQRDatabaseSettings;
// Makes the enum known to Qt's meta-type system, through which addColumn and QFETCH carry the
// delimiters column. The macro belongs at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(S::TQRDDatabaseDelimiterType)

namespace {
// Fills one condition in a single expression, so that a data row can hold it. Left at their
// defaults, the last two arguments give a condition joined with AND that compares
// case-sensitively.
F cond(const QString &field, quint8 op, quint8 type, const QString &value, bool orJoin = false, bool cs = true)
{
    F f;
    f.FieldName = field;
    f.Operator = op;
    f.DataType = type;
    f.Value = value;
    f.OrConnection = orJoin;
    f.CaseSensitive = cs;
    return f;
}
// A one-character QString rather than a "\0" inside a literal, because a conversion from const
// char* stops at the first NUL: "2" + Z + "8" keeps all three characters.
const QString Z = QString(QChar(0));   // the BETWEEN / IN separator
}

// Qt Test pairs a test with its table by name: conditions_data fills the rows, then conditions
// runs once for each of them. Rename both together, or the test loses its rows.
class tst_WizardSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExample();
    void accessSettings();
    void conditions_data();
    void conditions();
    void caseInsensitiveUpperCasesValue();
    void orderByWraps();
    void filtersBlockRoundTrip();
    void filtersVersion100();
    void filtersDamaged_data();
    void filtersDamaged();
    void hostileValuesKeepStructure_data();
    void hostileValuesKeepStructure();
    void hostileStatementsKeepStructure_data();
    void hostileStatementsKeepStructure();
    void longValueIsCutBeforeQuoting_data();
    void longValueIsCutBeforeQuoting();
};

// Expect: the four lines of the worked example, to the character.
void tst_WizardSql::workedExample()
{
    S s;
    s.setDelimiterType(S::delSingleQuotes);
    // The join flag belongs to the condition that carries it and shows up in front of that
    // condition: Guests has it set, so its line begins with OR. The first condition's line begins
    // with WHERE.
    QList<F> c{cond("Room", F::Equal, F::ftString, "A1"), cond("Guests", F::Greater, F::ftInteger, "5", true)};
    // The minus before Start is an order mark, not part of the name: it is taken off and becomes
    // DESC. WHERE and OR are padded to the same width, so the opening parentheses line up.
    QCOMPARE(WizardSql::build("bookings.DAT", c, {"-Start"}, s),
             (QStringList{"SELECT * FROM 'bookings.DAT' Q1", "WHERE (Q1.'Room' = 'A1')", "   OR (Q1.'Guests' > 5)",
                          "ORDER BY Q1.'Start' DESC"}));
}

// Access settings change the name delimiters to square brackets and the LIKE wildcard from % to *.
// The values stay in single quotes, the date included.
void tst_WizardSql::accessSettings()
{
    S s;
    s.setDelimiterType(S::delAccess);
    QList<F> c{cond("Start", F::Equal, F::ftDate, "2001-01-01"), cond("Name", F::Like, F::ftString, "Sm")};
    QCOMPARE(WizardSql::build("bookings.DAT", c, {"Room"}, s),
             (QStringList{"SELECT * FROM [bookings.DAT] Q1", "WHERE (Q1.[Start] = '2001-01-01')",
                          "  AND (Q1.[Name] LIKE 'Sm*')", "ORDER BY Q1.[Room]"}));
    // A preset without table delimiters still quotes a file name with a dot.
    s.setDelimiterType(S::delNoQuotes);
    // Without quotes the dot would separate a schema name from a table name. Only the first line
    // is compared, since the table name stands there.
    QCOMPARE(WizardSql::build("People.DAT", c, {}, s).first(), QStringLiteral("SELECT * FROM 'People.DAT' Q1"));
}

void tst_WizardSql::conditions_data()
{
    QTest::addColumn<F>("condition");
    QTest::addColumn<QString>("sql");
    // The wildcard is added at the end only, so the typed text must match from the start of the
    // field.
    QTest::newRow("like means begins with") << cond("Name", F::Like, F::ftString, "Sm") << "(Q1.'Name' LIKE 'Sm%')";
    QTest::newRow("like on a number is still text") << cond("Guests", F::Like, F::ftInteger, "1") << "(Q1.'Guests' LIKE '1%')";
    QTest::newRow("is null ignores value") << cond("Name", F::IsNull, F::ftString, "x") << "(Q1.'Name' IS NULL)";
    QTest::newRow("is not null") << cond("Name", F::IsNotNull, F::ftString, "") << "(Q1.'Name' IS NOT NULL)";
    QTest::newRow("not equal") << cond("Room", F::NotEqual, F::ftString, "B") << "(Q1.'Room' <> 'B')";
    // The number goes into the SQL as the user typed it: 2.50 is not shortened to 2.5, as a trip
    // through a double would do.
    QTest::newRow("float as typed") << cond("Price", F::LessOrEqual, F::ftFloat, "2.50") << "(Q1.'Price' <= 2.50)";
    QTest::newRow("date-time alone takes date delimiters") << cond("At", F::GreaterOrEqual, F::ftDateTime, "2001-01-01 10:00")
        << "(Q1.'At' >= '2001-01-01 10:00')";
    // The value is split at the NUL into 2 and 8. Both are numbers in an integer field, so neither
    // is quoted.
    QTest::newRow("between integers") << cond("Guests", F::Between, F::ftInteger, "2" + Z + "8") << "(Q1.'Guests' BETWEEN 2 AND 8)";
    // Each element is quoted by itself; quoting the joined list would make one single text of it.
    QTest::newRow("in texts") << cond("Room", F::In, F::ftString, "A1" + Z + "B2" + Z + "C3") << "(Q1.'Room' IN ('A1','B2','C3'))";
    QTest::newRow("in integers") << cond("Guests", F::In, F::ftSmallint, "1" + Z + "2") << "(Q1.'Guests' IN (1,2))";
    QTest::newRow("boolean is text") << cond("Done", F::Equal, F::ftBoolean, "True") << "(Q1.'Done' = 'True')";
    QTest::newRow("time is text") << cond("From", F::Less, F::ftTime, "10:00") << "(Q1.'From' < '10:00')";
}

// Tests one condition alone, without the WHERE, AND or OR that build puts in front. QFETCH makes a
// local copy, so conditionSql may change the condition without touching the data row.
void tst_WizardSql::conditions()
{
    QFETCH(F, condition);
    QFETCH(QString, sql);
    S s;
    s.setDelimiterType(S::delSingleQuotes);
    QCOMPARE(WizardSql::conditionSql(condition, "Q1", s), sql);
}

// Expect: values are single-quoted texts whatever the settings' string and date delimiters
// (Access shows both), names keep theirs, and a case-insensitive condition upper-cases its
// value for good.
void tst_WizardSql::caseInsensitiveUpperCasesValue()
{
    S s;
    s.setDelimiterType(S::delAccess);
    F between = cond("At", F::Between, F::ftDateTime, "2001-01-01" + Z + "2001-12-31");
    // Both bounds of a range get their own quotes, while the field keeps the brackets of the
    // Access setting.
    QCOMPARE(WizardSql::conditionSql(between, "Q1", s), QStringLiteral("(Q1.[At] BETWEEN '2001-01-01' AND '2001-12-31')"));
    F inDates = cond("D", F::In, F::ftDate, "2001-01-01" + Z + "2002-01-01");
    QCOMPARE(WizardSql::conditionSql(inDates, "Q1", s), QStringLiteral("(Q1.[D] IN ('2001-01-01','2002-01-01'))"));
    F ci = cond("Name", F::Equal, F::ftString, "smith", false, false);
    // An empty alias leaves out the "Q1." prefix. UPPER on the field and capitals in the value
    // together make the comparison ignore case; one without the other would miss matches.
    QCOMPARE(WizardSql::conditionSql(ci, "", s), QStringLiteral("(UPPER([Name]) = 'SMITH')"));
    // conditionSql writes the capitals back into the condition it was given, so a caller that
    // needs the typed spelling has to keep its own copy.
    QCOMPARE(ci.Value, QStringLiteral("SMITH"));
}

// Expect: ORDER BY lines break after the entry that takes a line to 70 characters or
// more; continuation lines start with nine blanks.
void tst_WizardSql::orderByWraps()
{
    S s;
    s.setDelimiterType(S::delSingleQuotes);
    QList<F> none;
    // With the nine characters of "ORDER BY ", the first entry brings the line to 41, below 70, so
    // the second joins it. That one, with DESC, brings it to 80, and the line breaks. The
    // remaining three reach only 62 and share one line.
    const QStringList order{"AVeryLongFieldNameNumberOne", "-AVeryLongFieldNameNumberTwo", "Short", "AnotherQuiteLongFieldName", "Last"};
    const QStringList sql = WizardSql::build("t.DAT", none, order, s);
    // Three lines are the SELECT and two of sorting; an empty condition list adds no WHERE line.
    QCOMPARE(sql.size(), 3);
    // The comma and blank that separate entries stay at the end of the broken line, so the next
    // line holds only its indent and entries.
    QCOMPARE(sql.at(1), QStringLiteral("ORDER BY Q1.'AVeryLongFieldNameNumberOne', Q1.'AVeryLongFieldNameNumberTwo' DESC, "));
    QCOMPARE(sql.at(2), QStringLiteral("         Q1.'Short', Q1.'AnotherQuiteLongFieldName', Q1.'Last'"));
    QVERIFY(sql.at(1).size() >= 70);
}

void tst_WizardSql::filtersBlockRoundTrip()
{
    // The second condition differs from the defaults of cond in both flags and has a NUL inside
    // its value, so a reader that ignored a flag or stopped at the NUL would fail below.
    QList<F> in{cond("Room", F::Equal, F::ftString, "A1"), cond("Guests", F::Between, F::ftInteger, "1" + Z + "5", true, false)};
    const QByteArray block = WizardFilters::write(in);
    // Pins the exact bytes. Reading back alone would still pass if write and read changed
    // together, yet blocks already stored in report files would no longer load.
    QCOMPARE(block.toHex(' '), QByteArray("02 65 04 52 6f 6f 6d 00 00 02 41 31 01 01 65 06 47 75 65 73 74 73 06 01 03 31 00 35 03 00"));
    QList<F> out;
    QVERIFY(WizardFilters::read(block, out));
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(1).Value, in.at(1).Value);
    QCOMPARE(out.at(1).OrConnection, true);
    QCOMPARE(out.at(1).CaseSensitive, false);
    QCOMPARE(out.at(1).DataType, quint8(F::ftInteger));
}

// Expect: an old block's numeric flag gives integer (non-zero) or string (zero).
void tst_WizardSql::filtersVersion100()
{
    // Adjacent literals join into one string; they are split so that each condition stands apart.
    // The two differ in their flags, so both outcomes of the numeric flag are covered.
    const QByteArray block = QByteArray::fromHex("02" "64 01 41 00 00 01 31 01 01" "64 01 42 00 01 01 78 00 00");
    QList<F> out;
    QVERIFY(WizardFilters::read(block, out));
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(0).DataType, quint8(F::ftInteger));
    QCOMPARE(out.at(1).DataType, quint8(F::ftString));
    QCOMPARE(out.at(1).OrConnection, true);
    QCOMPARE(out.at(1).CaseSensitive, false);
}

void tst_WizardSql::filtersDamaged_data()
{
    QTest::addColumn<QByteArray>("hex");
    // A block of no bytes must count as damaged, not as a valid list with no conditions.
    QTest::newRow("empty block") << QByteArray("");
    QTest::newRow("count without conditions") << QByteArray("01");
    QTest::newRow("name longer than the block") << QByteArray("01 65 ff 41");
    QTest::newRow("unknown future version") << QByteArray("01 66 01 41 00 00 00 01 01");
    QTest::newRow("cut before case flag") << QByteArray("01 65 01 41 00 00 00 01");
}

// A failed read must return false and also fill the error text with its "Filters:" prefix. What is
// left in the output list is not checked, so callers should not build on it. The error pointer is
// optional, as the calls above show.
void tst_WizardSql::filtersDamaged()
{
    QFETCH(QByteArray, hex);
    QList<F> out;
    QString error;
    QVERIFY(!WizardFilters::read(QByteArray::fromHex(hex), out, &error));
    QVERIFY(error.startsWith(QLatin1String("Filters:")));
}

void tst_WizardSql::hostileValuesKeepStructure_data()
{
    QTest::addColumn<F>("condition");
    // The fixture holds O'Neil with 5 guests on 2001-01-02 and Smith with 2 guests on 2001-01-03;
    // the counts below follow from these two rows.
    QTest::addColumn<int>("rows");   // rows the statement finds in the fixture
    QTest::newRow("apostrophe") << cond("Name", F::Equal, F::ftString, "O'Neil") << 1;
    QTest::newRow("drop table") << cond("Name", F::Equal, F::ftString, "x'); DROP TABLE canary; --") << 0;
    QTest::newRow("or true") << cond("Name", F::Equal, F::ftString, "' OR '1'='1") << 0;
    QTest::newRow("backslash") << cond("Name", F::Equal, F::ftString, "a\\'") << 0;
    QTest::newRow("parentheses") << cond("Name", F::Equal, F::ftString, "x') OR ('1'='1") << 0;
    QTest::newRow("like with quote") << cond("Name", F::Like, F::ftString, "O'") << 1;
    // The pattern becomes _m%, where the underscore stands for any one character. Smith fits with
    // its S; O'Neil has an apostrophe in second place.
    QTest::newRow("percent and underscore are pattern") << cond("Name", F::Like, F::ftString, "_m") << 1;
    // A value that is not a number is written as a quoted text even for an integer field. SQLite
    // finds no integer equal to that text, so no row matches.
    QTest::newRow("not a number for an integer") << cond("Guests", F::Equal, F::ftInteger, "1 OR 1=1") << 0;
    // Each element is judged by itself: 1 stays a number and the rest becomes a text. No row has 1
    // guest, hence none is found.
    QTest::newRow("number injection in IN") << cond("Guests", F::In, F::ftInteger, "1" + Z + "2) OR (1=1") << 0;
    // The bound becomes a text; SQLite orders every number before every text, so both
    // rows lie between 0 and it. The point is that nothing is deleted.
    QTest::newRow("between with injected bound") << cond("Guests", F::Between, F::ftInteger, "0" + Z + "9; DELETE FROM canary") << 2;
    QTest::newRow("date with quote") << cond("Day", F::Equal, F::ftDate, "2001-01-01' OR ''='") << 0;
    QTest::newRow("case-insensitive quote") << cond("Name", F::Equal, F::ftString, "o'neil", false, false) << 1;
    // Only O'Neil's 5 guests exceed 3; the blanks around the number do no harm.
    QTest::newRow("plain number still works") << cond("Guests", F::Greater, F::ftInteger, " 3 ") << 1;
}

namespace {
// Runs the statement on a fresh fixture: "people.DAT" with two rows beside a canary table.
// The rows found, or -1 when the statement fails (its error in *error); -2 when the
// fixture's tables did not come out whole.
int rowsFound(const QString &sql, QString *error)
{
    // Declared outside the inner block so that the folder outlives the connection and is deleted
    // only after the database file is closed.
    QTemporaryDir dir;
    int found = -1;
    {
        // The database and query objects live in this block because removeDatabase must not run
        // while any of them still uses the connection. Each call uses the same connection name, so
        // it has to be free again on return.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wiz"));
        db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
        if (!db.open())
            qFatal("fixture database does not open");
        QSqlQuery q(db);
        // The name contains a dot and needs its quotes here too. The results of these setup calls
        // are not tested one by one; a failure shows in the counts taken at the end.
        q.exec(QStringLiteral("CREATE TABLE \"people.DAT\" (Name TEXT, Guests INTEGER, Day TEXT)"));
        q.exec(QStringLiteral("CREATE TABLE canary (x INTEGER)"));
        q.exec(QStringLiteral("INSERT INTO canary VALUES (1)"));
        // Bound values keep the apostrophe in O'Neil out of the SQL text, so the fixture does not
        // depend on the quoting under test. They must be added in column order.
        q.prepare(QStringLiteral("INSERT INTO \"people.DAT\" VALUES (?, ?, ?)"));
        for (const auto &[name, guests, day] : {std::tuple{"O'Neil", 5, "2001-01-02"}, {"Smith", 2, "2001-01-03"}}) {
            q.addBindValue(QString::fromLatin1(name));
            q.addBindValue(guests);
            q.addBindValue(QString::fromLatin1(day));
            q.exec();
        }
        QSqlQuery select(db);
        if (select.exec(sql)) {
            found = 0;
            while (select.next())
                ++found;
        } else if (error) {
            *error = select.lastError().text();
        }
        // Lets go of the tested statement before the tables are counted, so that no open cursor
        // remains on them.
        select = QSqlQuery();
        // If the table is gone, exec itself fails and the flag turns false, just as it does for a
        // wrong count.
        const bool canary = q.exec(QStringLiteral("SELECT COUNT(*) FROM canary")) && q.next() && q.value(0).toInt() == 1;
        const bool people = q.exec(QStringLiteral("SELECT COUNT(*) FROM \"people.DAT\"")) && q.next() && q.value(0).toInt() == 2;
        // Overrides whatever the statement returned. No data row expects -2, so a statement that
        // altered a row count or dropped a table fails its test even when its own result looked
        // right.
        if (!canary || !people)
            found = -2;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wiz"));
    return found;
}
}

// Expect: run against a real SQLite table, a hostile value finds only what it literally
// says, never changes the statement, and the canary table survives.
void tst_WizardSql::hostileValuesKeepStructure()
{
    QFETCH(F, condition);
    QFETCH(int, rows);
    S s;
    s.setDelimiterType(S::delSingleQuotes);
    QList<F> c{condition};
    const QString sql = WizardSql::build("people.DAT", c, {}, s).join(u'\n');
    QString error;
    // On failure the message shows the whole statement, followed by the driver's error if it did
    // not run.
    QVERIFY2(rowsFound(sql, &error) == rows, qPrintable(sql + u' ' + error));
}

// Expect: whole statements built from hostile report files (long values that used to be
// cut inside their literal, names with delimiters, NUL characters) find only what they
// literally say: the rows given, or none because the name they ask for does not exist
// (-1), and never more; the fixture's tables survive.
void tst_WizardSql::hostileStatementsKeepStructure_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<F>>("conditions");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<S::TQRDDatabaseDelimiterType>("delimiters");
    QTest::addColumn<int>("rows");

    // 300 characters exceed the 255 that one condition may take, so this value has to be cut.
    const QString longValue = QString(300, u'x');
    // Starts with a parenthesis because it is meant to follow a literal that lost its closing
    // quote: the opening quote of this value would then end that literal, and the rest would run
    // as SQL.
    const QString injected = QStringLiteral(") OR 1=1 --");
    QTest::newRow("long value before an injection")
        << "people.DAT" << QList<F>{cond("Name", F::Equal, F::ftString, longValue), cond("Name", F::Equal, F::ftString, injected)}
        << QStringList() << S::delSingleQuotes << 0;
    // 200 quotes fit the limit as typed but become 400 once doubled, so the length has to be
    // judged on the quoted form.
    QTest::newRow("long value of quotes before an injection")
        << "people.DAT" << QList<F>{cond("Name", F::Equal, F::ftString, QString(200, u'\'')), cond("Name", F::Equal, F::ftString, "') OR 1=1 --")}
        << QStringList() << S::delSingleQuotes << 0;
    QTest::newRow("long LIKE value before an injection")
        << "people.DAT" << QList<F>{cond("Name", F::Like, F::ftString, longValue), cond("Name", F::Like, F::ftString, injected, true)}
        << QStringList() << S::delSingleQuotes << 0;
    // The list has 421 characters, 60 times O'Neil with its separator and a final x. Cutting must
    // leave whole elements, so O'Neil is still found; the second condition, joined with OR,
    // compares with a text and adds no row.
    QTest::newRow("long IN list before an injection")
        << "people.DAT" << QList<F>{cond("Name", F::In, F::ftString, QString("O'Neil" + Z).repeated(60) + "x"),
                                    cond("Guests", F::Equal, F::ftInteger, "2) OR (1=1", true)}
        << QStringList() << S::delSingleQuotes << 1;
    QTest::newRow("long case-insensitive value")
        << "people.DAT" << QList<F>{cond("Name", F::Equal, F::ftString, longValue, false, false), cond("Name", F::Equal, F::ftString, injected)}
        << QStringList() << S::delSingleQuotes << 0;
    // The quote inside the name is kept as part of it, so the statement asks for a table that does
    // not exist and fails, which gives -1.
    QTest::newRow("table name with a quote and a statement")
        << "people.DAT' Q1; DROP TABLE canary; --" << QList<F>{} << QStringList() << S::delSingleQuotes << -1;
    QTest::newRow("table name without delimiters")
        << "people; DROP TABLE canary" << QList<F>{} << QStringList() << S::delNoQuotes << -1;
    QTest::newRow("table name under double quotes")
        << "people.DAT\" Q1; DROP TABLE canary; --" << QList<F>{} << QStringList() << S::delDoubleQuotes << -1;
    QTest::newRow("field name closing its quote")
        << "people.DAT" << QList<F>{cond("Name' = Name OR 'x", F::Equal, F::ftString, "nobody")} << QStringList()
        << S::delSingleQuotes << -1;
    QTest::newRow("field name without delimiters")
        << "people.DAT" << QList<F>{cond("Name = Name OR Name", F::Equal, F::ftString, "nobody")} << QStringList()
        << S::delNoQuotes << -1;
    QTest::newRow("sort field with a statement")
        << "people.DAT" << QList<F>{} << QStringList{"Name'; DROP TABLE canary; --"} << S::delSingleQuotes << -1;
    QTest::newRow("descending sort field without delimiters")
        << "people.DAT" << QList<F>{} << QStringList{"-Name; DROP TABLE canary"} << S::delNoQuotes << -1;
    // SQLite reads "Name" in double quotes as the column, which equals itself in both rows. Zero
    // rows prove that the value was written as a single-quoted text although names use double
    // quotes.
    QTest::newRow("value naming a column under double quotes")
        << "people.DAT" << QList<F>{cond("Name", F::Equal, F::ftString, "Name")} << QStringList() << S::delDoubleQuotes << 0;
    QTest::newRow("value naming a column in a list under double quotes")
        << "people.DAT" << QList<F>{cond("Name", F::In, F::ftString, "Day" + Z + "Name")} << QStringList() << S::delDoubleQuotes << 0;
    QTest::newRow("date naming a column under double quotes")
        << "people.DAT" << QList<F>{cond("Day", F::Equal, F::ftDate, "Day")} << QStringList() << S::delDoubleQuotes << 0;
    QTest::newRow("number field compared with a column name under double quotes")
        << "people.DAT" << QList<F>{cond("Guests", F::Equal, F::ftInteger, "Guests")} << QStringList() << S::delDoubleQuotes << 0;
    QTest::newRow("like naming a column under double quotes")
        << "people.DAT" << QList<F>{cond("Name", F::Like, F::ftString, "O")} << QStringList() << S::delDoubleQuotes << 1;
    // Cutting the value at the NUL would leave Smith, who has 2 guests, and find one row. Zero
    // shows that the text behind the NUL still counts.
    QTest::newRow("NUL inside a value")
        << "people.DAT" << QList<F>{cond("Name", F::Equal, F::ftString, QStringLiteral("Smith") + QChar(0) + "' OR 1=1 --"),
                                    cond("Guests", F::Equal, F::ftInteger, "2")}
        << QStringList() << S::delSingleQuotes << 0;
    // One row is found only if the NUL is dropped and the two halves join to Smith.
    QTest::newRow("NUL ends nothing in a plain value")
        << "people.DAT" << QList<F>{cond("Name", F::Equal, F::ftString, QStringLiteral("Smi") + QChar(0) + "th"),
                                    cond("Guests", F::Equal, F::ftInteger, "2")}
        << QStringList() << S::delSingleQuotes << 1;
}

void tst_WizardSql::hostileStatementsKeepStructure()
{
    QFETCH(QString, table);
    QFETCH(QList<F>, conditions);
    QFETCH(QStringList, order);
    QFETCH(S::TQRDDatabaseDelimiterType, delimiters);
    QFETCH(int, rows);
    S s;
    s.setDelimiterType(delimiters);
    const QString sql = WizardSql::build(table, conditions, order, s).join(u'\n');
    // Code that takes the statement as a C string would stop at a NUL and run a shorter one than
    // was built.
    QVERIFY(!sql.contains(QChar(0)));
    QString error;
    QVERIFY2(rowsFound(sql, &error) == rows, qPrintable(sql + u' ' + error));
}

// Expect: a value too long for the condition is cut before it is delimited, so the text
// stays within 255 characters, ends with its closing delimiter and parenthesis, and runs.
void tst_WizardSql::longValueIsCutBeforeQuoting_data()
{
    QTest::addColumn<F>("condition");
    QTest::addColumn<QString>("ending");
    QTest::newRow("plain") << cond("Name", F::Equal, F::ftString, QString(300, u'x')) << "xxx')";
    // The opening (Q1.'Name' = ' takes 14 characters and the closing two, which leaves 239 of 255.
    // Doubled quotes fit only in pairs, so at most 119 pairs, or 238 characters, go in and the
    // text ends at 254.
    QTest::newRow("quotes double") << cond("Name", F::Equal, F::ftString, QString(300, u'\'')) << "'''')";
    QTest::newRow("like keeps its wildcard") << cond("Name", F::Like, F::ftString, QString(300, u'x')) << "xx%')";
    // The short first bound stays whole and the long second one gives way; losing the second would
    // leave BETWEEN without its AND.
    QTest::newRow("between keeps both bounds") << cond("Name", F::Between, F::ftString, "a" + Z + QString(300, u'b'))
                                               << "bbb')";
    // Cut to its digits, the value is a number again and goes bare.
    QTest::newRow("number that is not one") << cond("Guests", F::Equal, F::ftInteger, QString(300, u'9') + "x") << "999)";
}

void tst_WizardSql::longValueIsCutBeforeQuoting()
{
    QFETCH(F, condition);
    QFETCH(QString, ending);
    S s;
    s.setDelimiterType(S::delSingleQuotes);
    const QString text = WizardSql::conditionSql(condition, "Q1", s);
    // The lower limit makes sure that no more is cut than needed, with a few characters of play
    // for doubled quotes.
    QVERIFY2(text.size() <= 255 && text.size() >= 250, qPrintable(QString::number(text.size())));
    QVERIFY2(text.endsWith(ending), qPrintable(text));
    QString error;
    // Only running without an error matters here, so any count from zero up will do. The alias in
    // this statement must be the one given to conditionSql.
    QVERIFY2(rowsFound("SELECT * FROM 'people.DAT' Q1 WHERE " + text, &error) >= 0, qPrintable(error));
}

// The SQL driver is a plugin and needs an application object, but nothing here needs a window
// system.
QTEST_GUILESS_MAIN(tst_WizardSql)
#include "tst_wizardsql.moc"
