#include "reportfilefixture.h"

#include "reportfile/reportdefinitiondump.h"

#include "data/registerdata.h"
#include "elements/registerelements.h"
#include "engine/printersettings.h"
#include "engine/registerengine.h"

#include <QTest>

// The printer chosen in Printer setup travels in the report file's printer record, by
// name, when SaveLoadPrinterSetup is on; with it off no printer record is written.
class tst_PrinterRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerDataClasses();
        registerEngineClasses();
        registerElementClasses();
    }
    void printerByName_data();
    void printerByName();
};

void tst_PrinterRecord::printerByName_data()
{
    QTest::addColumn<bool>("saveLoad");
    QTest::addColumn<int>("index");           // chosen when saving
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("installed");   // where the file is opened
    QTest::addColumn<QString>("record");      // the dump's printer line; empty: none
    QTest::addColumn<int>("loadedIndex");
    const QStringList office{QStringLiteral("Front desk"), QStringLiteral("OFFICE B")};
    QTest::newRow("chosen printer found ignoring case")
        << true << 0 << "Office B" << office << "printer bin 7 copies 2 duplex 1 name 'Office B'" << 1;
    QTest::newRow("default printer stores no name")
        << true << -1 << "" << office << "printer bin 7 copies 2 duplex 1 name ''" << -1;
    QTest::newRow("printer not installed here keeps the default")
        << true << 3 << "Basement" << office << "printer bin 7 copies 2 duplex 1 name 'Basement'" << -1;
    QTest::newRow("setting off writes no record") << false << 1 << "OFFICE B" << office << "" << -1;
}

// Expect: the record holds the chosen printer's name, and opening the file selects the
// installed printer of that name.
void tst_PrinterRecord::printerByName()
{
    QFETCH(bool, saveLoad);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QStringList, installed);
    QFETCH(QString, record);
    QFETCH(int, loadedIndex);
    ReportForm a;
    a.loader->setSaveLoadPrinterSetup(saveLoad);
    TQRPrinterSettings *settings = a.report->printerSettings();
    settings->setPrinterIndex(index);
    settings->setPrinterName(name);
    settings->setCopies(2);
    settings->setDuplex(true);
    const QByteArray bytes = a.save();

    QString text, error;
    QVERIFY2(ReportDefinitionDump::dump(bytes, &text, &error), qPrintable(error));
    const QStringList printerLines = text.split(u'\n').filter(QStringLiteral("printer bin"));
    QCOMPARE(printerLines, record.isEmpty() ? QStringList() : QStringList{record});

    ReportForm b;
    b.loader->setSaveLoadPrinterSetup(true);
    b.loader->installedPrinters = [installed] { return installed; };
    QVERIFY(b.load(bytes));
    QCOMPARE(b.report->printerSettings()->printerIndex(), loadedIndex);
    if (loadedIndex >= 0)
        QCOMPARE(b.report->printerSettings()->printerName(), installed.at(loadedIndex));
}

QTEST_MAIN(tst_PrinterRecord)
#include "tst_printerrecord.moc"
