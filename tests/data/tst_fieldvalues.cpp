/*
 * Pins down how field values are converted, formatted, filtered and bound, using tables of inputs
 * and expected results. Qt Test runs a "_data" slot to fill a table, then calls the slot of the
 * same base name for its rows, which fetches the columns by name and makes one library call or a
 * short series of them. Field types travel through the tables as int and are cast back to the
 * enum. Refusals are marked in the tables by sentinels such as "!" or an invalid date. The two
 * filter tests share the field list from userDefs(); otherwise the tests keep no common state and
 * may run in any order.
 */
#include "data/dataerror.h"
#include "data/fieldconvert.h"
#include "data/fieldformat.h"
#include "data/filterexpression.h"
#include "data/param.h"
#include "data/query.h"

#include <QTest>

// Conversions, display formats, filter texts and parameter markers: the rules every
// dataset shares, checked without a database.
class tst_FieldValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pairing rests on the names alone: a table slot must be called exactly like its test plus
    // "_data", or the test finds no rows to fetch.
    void conversions_data();
    void conversions();
    void storedDateTexts_data();
    void storedDateTexts();
    void displayFormats_data();
    void displayFormats();
    void filterMatches_data();
    void filterMatches();
    void filterErrors_data();
    void filterErrors();
    void parameterMarkers_data();
    void parameterMarkers();
    void parameterValues_data();
    void parameterValues();
};

void tst_FieldValues::conversions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");   // toText of the result; "!" for an error, "<null>"
    QTest::newRow("text is cut to the field width") << int(Db::ftString) << QVariant("abcdef") << 3 << "abc";
    // Empty text is a value for a string field, while the same input clears a number or a
    // timestamp to null further down.
    QTest::newRow("empty text stays text") << int(Db::ftString) << QVariant("") << 10 << "";
    QTest::newRow("integer from text") << int(Db::ftInteger) << QVariant(" 42 ") << 0 << "42";
    QTest::newRow("integer rejects words") << int(Db::ftInteger) << QVariant("many") << 0 << "!";
    // A fraction must be refused, not rounded or cut to 2.
    QTest::newRow("integer rejects fractions") << int(Db::ftInteger) << QVariant(2.5) << 0 << "!";
    // 40000 lies above 32767, the top of a signed 16-bit integer.
    QTest::newRow("smallint range") << int(Db::ftSmallint) << QVariant(40000) << 0 << "!";
    QTest::newRow("word is unsigned") << int(Db::ftWord) << QVariant(-1) << 0 << "!";
    QTest::newRow("empty text clears a number") << int(Db::ftInteger) << QVariant("") << 0 << "<null>";
    QTest::newRow("empty text clears a timestamp") << int(Db::ftDateTime) << QVariant("") << 0 << "<null>";
    // The text is made anew from the number, so the trailing zero of "2.50" is gone.
    QTest::newRow("float with point") << int(Db::ftFloat) << QVariant("2.50") << 0 << "2.5";
    QTest::newRow("boolean words") << int(Db::ftBoolean) << QVariant("yes") << 0 << "True";
    QTest::newRow("boolean zero") << int(Db::ftBoolean) << QVariant(0) << 0 << "False";
    QTest::newRow("boolean rejects others") << int(Db::ftBoolean) << QVariant("perhaps") << 0 << "!";
    QTest::newRow("date from ISO text") << int(Db::ftDate) << QVariant("2025-03-01") << 0 << "2025-03-01";
    QTest::newRow("date rejects 30 February") << int(Db::ftDate) << QVariant("2025-02-30") << 0 << "!";
    // The nine o'clock part is dropped without an error.
    QTest::newRow("date from a timestamp") << int(Db::ftDate) << QVariant(QDateTime(QDate(2025, 3, 1), QTime(9, 0))) << 0 << "2025-03-01";
    QTest::newRow("time with seconds") << int(Db::ftTime) << QVariant("9:05:30") << 0 << "09:05:30";
    // Seconds missing from the input count as zero and appear in the output.
    QTest::newRow("timestamp with a space") << int(Db::ftDateTime) << QVariant("2025-03-01 09:30") << 0 << "2025-03-01 09:30:00";
}

// Expect: values convert to the field type or raise with the value in the message.
void tst_FieldValues::conversions()
{
    QFETCH(int, type);
    QFETCH(QVariant, input);
    QFETCH(int, size);
    QFETCH(QString, expected);
    const auto t = Db::TFieldType(type);
    // QFAIL records the failure and leaves the function, so the catch block is reached by an
    // EDatabaseError from toType alone.
    if (expected == QLatin1String("!")) {
        try {
            FieldConvert::toType(t, input, size);
            QFAIL("no error raised");
        } catch (const EDatabaseError &e) {
            QVERIFY2(!e.message().isEmpty(), "an error says what went wrong");
        }
        return;
    }
    const QVariant typed = FieldConvert::toType(t, input, size);
    // Null is tested on the variant before any text is made, because QString comparison treats a
    // null and an empty string as equal.
    if (expected == QLatin1String("<null>")) {
        QVERIFY(typed.isNull());
        return;
    }
    QCOMPARE(FieldConvert::toText(t, typed), expected);
}

void tst_FieldValues::storedDateTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("expected");   // invalid: does not read
    QTest::newRow("date") << int(Db::ftDate) << "2024-02-29" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    QTest::newRow("timestamp with T") << int(Db::ftDateTime) << "2024-02-29T23:59:58" << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    QTest::newRow("milliseconds") << int(Db::ftDateTime) << "2024-02-29T08:00:00.250" << QDateTime(QDate(2024, 2, 29), QTime(8, 0, 0, 250));
    // The zone suffix is dropped, not applied: 08:00 stays 08:00 on the clock. Shifting it to
    // local time would give 09:00 on a machine one hour ahead of UTC.
    QTest::newRow("server text with zone suffix") << int(Db::ftDateTime) << "2024-02-29 08:00:00+00" << QDateTime(QDate(2024, 2, 29), QTime(8, 0));
    // The date here is a filler, since the test compares just the time part for ftTime.
    QTest::newRow("time only") << int(Db::ftTime) << "07:45:00" << QDateTime(QDate(1899, 12, 30), QTime(7, 45));
    QTest::newRow("garbage") << int(Db::ftDateTime) << "2024-13-01T00:00:00" << QDateTime();
    QTest::newRow("letters") << int(Db::ftDate) << "yesterday" << QDateTime();
}

// Expect: stored texts read as local wall times, equal to the same local QDateTime.
void tst_FieldValues::storedDateTexts()
{
    QFETCH(int, type);
    QFETCH(QString, stored);
    QFETCH(QDateTime, expected);
    // Unlike toType, which raises on bad input, fromStorage must answer unreadable text with a
    // null variant; an exception here would fail the row.
    const QVariant v = FieldConvert::fromStorage(Db::TFieldType(type), stored);
    if (!expected.isValid()) {
        QVERIFY(v.isNull());
        return;
    }
    QVERIFY(!v.isNull());
    if (type == Db::ftTime) {
        QCOMPARE(v.toTime(), expected.time());
    } else if (type == Db::ftDate) {
        QCOMPARE(v.toDate(), expected.date());
    } else {
        QCOMPARE(v.toDateTime(), expected);
        // QDateTime equality compares moments, so a UTC value for the same moment would pass the
        // line above. Comparing the clock times as well catches a result that carries another
        // zone.
        QCOMPARE(v.toDateTime().time(), expected.time());
    }
}

void tst_FieldValues::displayFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grouping and two decimals") << "#,##0.00" << 1234567.891 << "1,234,567.89";
    QTest::newRow("fixed zeros pad") << "000" << 7.0 << "007";
    QTest::newRow("optional decimals dropped") << "0.##" << 2.5 << "2.5";
    // The second section brings its own sign: -3 shows as (3.00), with no minus added inside the
    // parentheses.
    QTest::newRow("negative section") << "0.00;(0.00)" << -3.0 << "(3.00)";
    QTest::newRow("zero section") << "0.00;-0.00;nil" << 0.0 << "nil";
    // -1.25 is exact in binary, so this is a true tie: rounding half to even would give -1.2. With
    // a single section the minus is put in front of the formatted number.
    QTest::newRow("minus without own section, half away from zero") << "0.0" << -1.25 << "-1.3";
    QTest::newRow("text around the number") << "EUR #,##0" << 1500.0 << "EUR 1,500";
}

// Expect: the class library's number formats as reports show them.
void tst_FieldValues::displayFormats()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FieldFormat::formatFloat(format, value), expected);
}

namespace {
// The order of these fields is a contract: filterMatches() builds its record by position as
// LoginID, LastIn, Rights, Active. Adding or moving a field here means changing that record too.
TFieldDefs userDefs()
{
    TFieldDefs defs;
    auto add = [&](const char *name, Db::TFieldType t) {
        TFieldDef d;
        d.name = QString::fromLatin1(name);
        d.dataType = t;
        defs.add(d);
    };
    add("LoginID", Db::ftString);
    add("LastIn", Db::ftDateTime);
    add("Rights", Db::ftInteger);
    add("Active", Db::ftBoolean);
    return defs;
}
}

void tst_FieldValues::filterMatches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("expected");
    // The record: LastIn 2025-03-01 09:00, Rights 3, Active true.
    QTest::newRow("doubled quote finds O'Neil") << "LoginID = 'O''Neil'" << "O'Neil" << true;
    QTest::newRow("doubled quote is not a prefix") << "LoginID = 'O''Neil'" << "O'Neill" << false;
    // Text values compare with case, although field names and keywords do not, as the last row
    // shows.
    QTest::newRow("case matters") << "LoginID = 'o''neil'" << "O'Neil" << false;
    QTest::newRow("bracketed names") << "[LoginID] <> 'x' AND \"Rights\" >= 3" << "a" << true;
    QTest::newRow("date compare") << "LastIn > '2025-02-28'" << "a" << true;
    // NOT true is false and 3 = 2 is false, so neither side of the OR selects the record.
    QTest::newRow("boolean alone, not") << "NOT Active OR Rights = 2" << "a" << false;
    QTest::newRow("or with parentheses") << "(Rights = 1 OR Rights = 3) AND Active" << "a" << true;
    QTest::newRow("null is never equal") << "LoginID = NULL" << "a" << false;
    QTest::newRow("keywords any case") << "loginid = 'a' and active = true" << "a" << true;
}

// Expect: a filter text selects records as the engine's filter syntax says.
void tst_FieldValues::filterMatches()
{
    QFETCH(QString, filter);
    QFETCH(QString, login);
    QFETCH(bool, expected);
    const auto f = FilterExpression::compile(filter, userDefs());
    // Values are given in storage form: the timestamp is ISO text, not a QDateTime, and the
    // integer is a qlonglong.
    const QVector<QVariant> record = {login, QStringLiteral("2025-03-01T09:00:00"), qlonglong(3), true};
    QCOMPARE(f->matches(record), expected);
}

void tst_FieldValues::filterErrors_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("inMessage");
    // The second quote ends the text after O, Neil is left over, and the last quote opens a text
    // that never closes.
    QTest::newRow("unterminated text") << "LoginID = 'O'Neil'" << "position";
    QTest::newRow("unknown field") << "Nobody = 1" << "Nobody";
    QTest::newRow("missing value") << "Rights = " << "value expected";
    QTest::newRow("text for a number") << "Rights = 'many'" << "'many' is not a valid integer value";
    QTest::newRow("dangling parenthesis") << "(Rights = 1" << "')' expected";
}

// Expect: a filter that does not parse raises with a message that says where and why.
void tst_FieldValues::filterErrors()
{
    QFETCH(QString, filter);
    QFETCH(QString, inMessage);
    try {
        // No record is matched here, so each of these errors, even the wrong value type for
        // Rights, has to surface while compiling.
        FilterExpression::compile(filter, userDefs());
        QFAIL("no error raised");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().contains(inMessage), qPrintable(e.message()));
    }
}

void tst_FieldValues::parameterMarkers_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("markers");
    QTest::newRow("two markers") << "SELECT * FROM t WHERE a = :a AND b > :b_2" << "SELECT * FROM t WHERE a = ? AND b > ?"
                                 << QStringList{"a", "b_2"};
    // Placeholders are positional, so a name used twice is listed twice: the list holds one entry
    // for each "?", in the same order.
    QTest::newRow("repeated name") << "WHERE a = :x OR b = :x" << "WHERE a = ? OR b = ?" << QStringList{"x", "x"};
    QTest::newRow("quoted texts and names are left") << "WHERE a = ':no' AND \"b:no\" = :yes" << "WHERE a = ':no' AND \"b:no\" = ?"
                                                     << QStringList{"yes"};
    // The doubled quote keeps the text open, so :Neil still belongs to it and is no marker.
    QTest::newRow("doubled quote inside text") << "WHERE a = 'O'':Neil' AND b = :p" << "WHERE a = 'O'':Neil' AND b = ?" << QStringList{"p"};
    QTest::newRow("server cast") << "SELECT a::text FROM t WHERE b = :p" << "SELECT a::text FROM t WHERE b = ?" << QStringList{"p"};
    // The line comment ends at the newline and the block comment at its closing mark; scanning for
    // markers resumes after both.
    QTest::newRow("comments") << "-- :c\nSELECT 1 /* :d */ WHERE x = :e" << "-- :c\nSELECT 1 /* :d */ WHERE x = ?" << QStringList{"e"};
    QTest::newRow("time literal is no marker") << "WHERE t = '12:30'" << "WHERE t = '12:30'" << QStringList{};
}

// Expect: ":name" markers become "?" in order; everything else passes as written.
void tst_FieldValues::parameterMarkers()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, markers);
    const TDBISAMQuery::ParsedSql parsed = TDBISAMQuery::parseSql(sql);
    QCOMPARE(parsed.text, text);
    QCOMPARE(parsed.markers, markers);
}

void tst_FieldValues::parameterValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");   // asString afterwards; "!" when refused
    QTest::newRow("integer") << int(Db::ftInteger) << "12" << "12";
    QTest::newRow("integer refuses letters") << int(Db::ftInteger) << "twelve" << "!";
    QTest::newRow("date") << int(Db::ftDate) << "2025-01-31" << "2025-01-31";
    // Neither 31 nor 13 can be a month, so the text is no date whether day or month comes first.
    QTest::newRow("date refuses nonsense") << int(Db::ftDate) << "31.13.2025" << "!";
    QTest::newRow("boolean") << int(Db::ftBoolean) << "True" << "True";
    QTest::newRow("currency") << int(Db::ftCurrency) << "12.50" << "12.5";
    QTest::newRow("empty text stays a blank text") << int(Db::ftString) << "" << "";
}

// Expect: a typed value converts to the parameter's type and makes it bound and not
// null; a refused value leaves the parameter as it was.
void tst_FieldValues::parameterValues()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TParam p(QStringLiteral("p"));
    // The type has to be set before the value: it steers the conversion in setAsString, and
    // setting it later drops the value.
    p.setDataType(Db::TFieldType(type));
    if (expected == QLatin1String("!")) {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, p.setAsString(typed));
        // The parameter is fresh, so "as it was" means unbound and null.
        QVERIFY(!p.bound());
        QVERIFY(p.isNull());
        return;
    }
    p.setAsString(typed);
    QVERIFY(p.bound());
    QVERIFY(!p.isNull());
    QCOMPARE(p.asString(), expected);
    // "Ask for value": bound and null; "from the master": not bound.
    p.clear();
    // Bound and null are separate states: clear() empties the value but leaves the parameter
    // bound, while setBound(false) below takes the binding away.
    QVERIFY(p.bound() && p.isNull());
    QCOMPARE(p.asString(), QString());
    p.setBound(false);
    QVERIFY(!p.bound());
    // Choosing another type drops the value.
    p.setAsString(typed);
    // In the row whose type is already ftString this sets the same type again, and the value must
    // still be dropped.
    p.setDataType(Db::ftString);
    QVERIFY(p.isNull());
}

// Runs the tests on a core application, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_FieldValues)
#include "tst_fieldvalues.moc"
