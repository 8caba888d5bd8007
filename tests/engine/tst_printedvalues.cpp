#include "tst_fill_fixture.h"

#include "core/frame.h"
#include "data/field.h"
#include "engine/registerengine.h"

#include <QTest>

// What the report dialogs set is what prints: a data field's display format applies to
// dates and times as to numbers, an amount of money shows its cents, and the report's
// frame runs round the printable area of every page.
class tst_PrintedValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerEngineClasses(); }
    void fieldTexts_data();
    void fieldTexts();
    void reportFrameOnEveryPage();
};

void tst_PrintedValues::fieldTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("printed");
    QTest::newRow("a date in the element's format") << int(Db::ftDate) << QVariant(QDate(2027, 1, 4)) << "dd.mm.yyyy"
                                                    << "04.01.2027";
    QTest::newRow("a time in the element's format") << int(Db::ftTime) << QVariant(QTime(9, 5)) << "hh:nn" << "09:05";
    QTest::newRow("a date and time in the element's format")
        << int(Db::ftDateTime) << QVariant(QDateTime(QDate(2027, 1, 4), QTime(17, 30))) << "d.m.yy hh:nn"
        << "4.1.27 17:30";
    QTest::newRow("money shows its cents") << int(Db::ftCurrency) << QVariant(62.5) << "" << "62.50";
    QTest::newRow("money in whole units too") << int(Db::ftCurrency) << QVariant(40.0) << "" << "40.00";
    QTest::newRow("the element's format wins for money") << int(Db::ftCurrency) << QVariant(62.5) << "0.0" << "62.5";
    QTest::newRow("a plain number stays as it is") << int(Db::ftFloat) << QVariant(62.5) << "" << "62.5";
}

// Expect: the first record's field prints as the row says.
void tst_PrintedValues::fieldTexts()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, printed);
    ReportFixture f;
    auto *data = new MemoryDataSet(&f.owner, QStringLiteral("bookings"),
                                   {column(QStringLiteral("Value"), Db::TFieldType(type))}, {{value}});
    f.report->setDataSet(data);
    TQRDBText *field = f.field(f.band(QR::rbDetail, 20), data, QStringLiteral("Value"), 0);
    field->setMask(mask);
    const QString dump = f.fill();
    QVERIFY2(dump.contains(QStringLiteral("\"%1\"").arg(printed)), qPrintable(dump));
}

// Expect: with a frame set on the report, each page has a frame between the margins
// (page 400 x 300 pixels, margins 20: 15 pt in, 270 x 195 pt) with the frame's sides.
void tst_PrintedValues::reportFrameOnEveryPage()
{
    ReportFixture f;
    f.longList();
    f.report->frame()->setDrawTop(true);
    f.report->frame()->setDrawBottom(true);
    const QString dump = f.fill();
    QVERIFY(f.lastPageCount > 1);
    const QStringList frames = dump.split(u'\n').filter(QStringLiteral("frame (15.00, 15.00, 270.00 x 195.00)"));
    QCOMPARE(frames.size(), f.lastPageCount);
}

QTEST_MAIN(tst_PrintedValues)
#include "tst_printedvalues.moc"
