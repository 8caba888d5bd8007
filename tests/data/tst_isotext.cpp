/*
 * Compares IsoText's texts with those QDate and QTime write for the same patterns, so the expected
 * text is computed and never spelled out.
 */
#include "data/isotext.h"

#include <QTest>

// The date and time texts of fields are Qt's own for the same formats, to the character.
class tst_IsoText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void datesAsQtWritesThem_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("a day") << QDate(2024, 1, 8);
        QTest::newRow("leap day") << QDate(2024, 2, 29);
        QTest::newRow("the last day of a year") << QDate(1999, 12, 31);
        QTest::newRow("the first year") << QDate(1, 1, 1);
        QTest::newRow("a year of three digits") << QDate(987, 6, 5);
        QTest::newRow("the last four-digit year") << QDate(9999, 12, 31);
        // Five digits and negative years do not fit a plain four-digit year; whatever Qt writes
        // for them is expected.
        QTest::newRow("a year of five digits") << QDate(10000, 1, 1);
        QTest::newRow("a year before the first") << QDate(-44, 3, 15);
        // Qt gives an empty text for an invalid date, so IsoText must do so too.
        QTest::newRow("invalid") << QDate();
    }
    void datesAsQtWritesThem()
    {
        QFETCH(QDate, date);
        QCOMPARE(IsoText::date(date), date.toString(QStringLiteral("yyyy-MM-dd")));
    }

    void timesAsQtWritesThem_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << QTime(0, 0);
        QTest::newRow("morning") << QTime(7, 5, 9);
        // The fraction is dropped, not rounded: 12:30:00.999 gives 12:30:00.
        QTest::newRow("milliseconds are not shown") << QTime(12, 30, 0, 999);
        QTest::newRow("the last second") << QTime(23, 59, 59);
        QTest::newRow("invalid") << QTime();
    }
    void timesAsQtWritesThem()
    {
        QFETCH(QTime, time);
        QCOMPARE(IsoText::time(time), time.toString(QStringLiteral("HH:mm:ss")));
    }
};

QTEST_MAIN(tst_IsoText)
#include "tst_isotext.moc"
