/*
 * Evaluates date and time expressions with calc() and compares the printed result, most of them
 * from one table of rows and a few under a second locale. Results depend on two settings made
 * before the first test, the default locale and the engine's clock, so initTestCase() fixes both.
 * The test that switches to German formats switches back at its end, because the table is written
 * for the United States ones.
 */
#include "functionsfixture.h"

#include "engine/engineclock.h"

#include <QTest>

using namespace FunctionTesting;

// The date and time functions read and write the regional formats of the default locale,
// pinned here to English (United States): dates "M/d/yyyy", times "h:mm:ss AP".
class tst_FunctionsDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Replaces the fixed clock with an empty function after the last test.
    void cleanupTestCase() { setEngineClock({}); }
    void dateFunctions_data();
    void dateFunctions();
    void otherRegionalSettings();
};

void tst_FunctionsDates::initTestCase()
{
    setUp();
    // A fixed moment lets the PRINTDATE row expect 3/14/2026 on whatever day the test runs.
    setEngineClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
}

void tst_FunctionsDates::dateFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");   // kind:value; "error" for the error result
    QTest::newRow("printdate") << "PRINTDATE" << "text:3/14/2026";
    // 2000 has 366 days, so its first and last day lie 365 apart. The result is a float although
    // it counts whole days, and it is negative when the second date is earlier.
    QTest::newRow("datediff leap year") << "DATEDIFF('1/1/2000', '12/31/2000')" << "float:365";
    QTest::newRow("datediff backwards") << "DATEDIFF('1/2/2000', '1/1/2000')" << "float:-1";
    QTest::newRow("datediff with a time") << "DATEDIFF('1/1/2000 10:00:00 AM', '1/2/2000')" << "error";
    QTest::newRow("datediff no date") << "DATEDIFF('soon', '1/2/2000')" << "error";
    // Days beyond the end of the month run on into the next. February 31 is three days past the
    // 28th in 2001, giving March 3, and two past the 29th in 2000, giving March 2.
    QTest::newRow("month overflow") << "CALCDATE('1/31/2001', 0, 1, 0)" << "text:3/3/2001";
    QTest::newRow("month overflow leap") << "CALCDATE('1/31/2000', 0, 1, 0)" << "text:3/2/2000";
    QTest::newRow("twelve months back") << "CALCDATE('3/15/2001', 0, -12, 0)" << "text:3/15/2000";
    QTest::newRow("one month back over the year") << "CALCDATE('1/15/2001', 0, -1, 0)" << "text:12/15/2000";
    // Counted from 1/1/1900 as day 0, one day back wraps to 65535, which is 6/6/2079. The next row
    // crosses the same edge the other way.
    QTest::newRow("16-bit day numbers wrap") << "CALCDATE('1/1/1900', -1, 0, 0)" << "text:6/6/2079";
    QTest::newRow("and wrap forward") << "CALCDATE('6/6/2079', 1, 0, 0)" << "text:1/1/1900";
    // The arguments are days, months and years in that order. A time in the input is accepted but
    // left out of the result, whereas DATEDIFF rejects it.
    QTest::newRow("days, months, years") << "CALCDATE('2/28/2024 11:00:00 PM', 1, 2, 1)" << "text:4/29/2025";
    QTest::newRow("calcdate float") << "CALCDATE('1/1/2000', 1.5, 0, 0)" << "error";
    QTest::newRow("calcdate no date") << "CALCDATE('x', 1, 0, 0)" << "error";
    QTest::newRow("seconds carry") << "CALCTIME('10:00:00', 0, 0, 60)" << "text:10:01:00 AM";
    // The hour passes midnight and the extra day is dropped. Going below zero wraps too: 30
    // seconds minus 31 is one second before midnight.
    QTest::newRow("no day carried") << "CALCTIME('11:30:00 PM', 1, 0, 0)" << "text:12:30:00 AM";
    QTest::newRow("borrow backwards") << "CALCTIME('0:00:30', 0, 0, -31)" << "text:11:59:59 PM";
    // The largest 32-bit integer is 24855 whole days plus 11647 seconds, and that remainder is
    // 3:14:07. Adding it must not overflow.
    QTest::newRow("huge seconds") << "CALCTIME('0:00:00', 0, 0, 2147483647)" << "text:3:14:07 AM";
    QTest::newRow("calctime no time") << "CALCTIME('noon', 1, 0, 0)" << "error";
    QTest::newRow("extract day") << "EXTRACTDAY('3/14/2026 9:30:00 AM')" << "integer:14";
    QTest::newRow("extract month") << "EXTRACTMONTH('3/14/2026')" << "integer:3";
    QTest::newRow("extract year") << "EXTRACTYEAR('3/14/2026')" << "integer:2026";
    QTest::newRow("extract from nothing") << "EXTRACTYEAR('')" << "error";
    // Days number from Sunday as 1 to Saturday as 7, and DAYSTRING uses the same numbering.
    QTest::newRow("sunday is 1") << "DAYOFWEEK('3/15/2026')" << "integer:1";
    QTest::newRow("saturday is 7") << "DAYOFWEEK('3/14/2026')" << "integer:7";
    QTest::newRow("daystring sunday") << "DAYSTRING(1)" << "text:Sunday";
    QTest::newRow("daystring saturday") << "DAYSTRING(7)" << "text:Saturday";
    QTest::newRow("daystring 0") << "DAYSTRING(0)" << "error";
    QTest::newRow("daystring 8") << "DAYSTRING(8)" << "error";
    QTest::newRow("monthstring 12") << "MONTHSTRING(12)" << "text:December";
    QTest::newRow("monthstring 13") << "MONTHSTRING(13)" << "error";
    QTest::newRow("monthstring 0") << "MONTHSTRING(0)" << "error";
    QTest::newRow("reformat") << "REFORMATDATE('3/14/2026 9:05:00 AM', 'yyyy-mm-dd hh:nn')" << "text:2026-03-14 09:05";
    QTest::newRow("reformat dotted") << "REFORMATDATE('3/14/2026', 'dd.mm.yyyy')" << "text:14.03.2026";
    QTest::newRow("reformat names") << "REFORMATDATE('3/14/2026', 'dddd, mmmm d, yyyy')" << "text:Saturday, March 14, 2026";
    QTest::newRow("reformat short names") << "REFORMATDATE('3/14/2026', 'ddd d mmm yy')" << "text:Sat 14 Mar 26";
    // The letter m means the month unless it follows an hour, where it means minutes; nn means
    // minutes in the other rows.
    QTest::newRow("reformat minutes after hour") << "REFORMATDATE('3/14/2026 9:05:00 AM', 'h:m')" << "text:9:5";
    // The AM/PM marker turns hh into a 12-hour value, so 15 hours prints as 03.
    QTest::newRow("reformat 12 hours") << "REFORMATDATE('3/14/2026 3:05:00 PM', 'hh:nn AM/PM')" << "text:03:05 PM";
    QTest::newRow("reformat a/p") << "REFORMATDATE('3/14/2026 3:05:00 AM', 'h:nn a/p')" << "text:3:05 a";
    QTest::newRow("reformat regional date") << "REFORMATDATE('3/14/2026', 'ddddd')" << "text:3/14/2026";
    QTest::newRow("reformat empty picture") << "REFORMATDATE('3/14/2026 9:05:00 AM', '')" << "text:3/14/2026 9:05:00 AM";
    // The picture 'c' leaves the time out when it is midnight; the empty picture above prints both
    // date and time for 9:05.
    QTest::newRow("reformat midnight") << "REFORMATDATE('3/14/2026', 'c')" << "text:3/14/2026";
    QTest::newRow("reformat quoted") << "REFORMATDATE('3/14/2026', '\"Day\" d')" << "text:Day 14";
    // With the month expected first and slashes as separators, this text is not a date.
    QTest::newRow("reformat bad date") << "REFORMATDATE('14.3.2026', 'yyyy')" << "error";
}

void tst_FunctionsDates::dateFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(calc(expression), expected);
}

// Expect: another locale's separators and order are read and written.
void tst_FunctionsDates::otherRegionalSettings()
{
    // The default locale is switched at run time, and the same functions must follow it without
    // being registered again.
    pinLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(calc("CALCDATE('31.01.2001', 0, 1, 0)"), QStringLiteral("text:03.03.2001"));
    QCOMPARE(calc("CALCTIME('23:30:00', 1, 0, 0)"), QStringLiteral("text:00:30:00"));
    QCOMPARE(calc("DAYSTRING(1)"), QStringLiteral("text:Sonntag"));
    QCOMPARE(calc("DATEDIFF('1/1/2000', '12/31/2000')"), QStringLiteral("error"));
    // The slashes in the picture stand for the locale's date separator, so they print as dots
    // here, and the month name is German.
    QCOMPARE(calc("REFORMATDATE('14.03.2026 09:05:00', 'dd/mm/yyyy hh:nn, mmmm')"),
             QStringLiteral("text:14.03.2026 09:05, M\u00e4rz"));
    // The rows of dateFunctions() hold only under the United States formats.
    pinLocale();
}

QTEST_GUILESS_MAIN(tst_FunctionsDates)
#include "tst_functionsdates.moc"
