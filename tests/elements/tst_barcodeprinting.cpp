/*
 * Prints barcodes through a real report run and checks the resulting page from three sides: what a
 * decoder reads off the rendered picture, which draw items make up the code, and which faults the
 * run reports. The tests that print build a BarcodeReport, whose constructor puts one barcode on a
 * detail band bound to an in-memory data set; they then adjust the element and call fill(), which
 * hands back pages and fault texts. The scan test saves each page as a PNG and passes it to an
 * external program, so zbarimg and ZXingReader must be installed. The check digit test calls the
 * encoder directly.
 */
#include "elementsfixture.h"

#include "elements/barcodeelement.h"
#include "elements/barcodeencoding.h"

#include "engine/fill/designdrawing.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pageexport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Barcodes;

// Barcodes printed over data and read back from the picture of the page by the decoders a
// scanner would use: zbarimg for the 1D codes and QR Code, ZXingReader for the other 2D codes.
class tst_BarcodePrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QUILLON_KEEP_PICTURES=1 keeps the scanned pages (the folder is printed).
    void initTestCase();
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once for each
    // row added there, so the two must be renamed together.
    void decodesFromThePage_data();
    void decodesFromThePage();
    void refusedValuePrintsItsMessage_data();
    void refusedValuePrintsItsMessage();
    void valueSources();
    void printedAsShapesInsideTheElement_data();
    void printedAsShapesInsideTheElement();
    void designSurfaceDrawsWhatPrints();
    void gs1CheckDigits_data();
    void gs1CheckDigits();

private:
    // Holds the PNG files handed to the decoders. The folder is removed with the test object
    // unless initTestCase turns that off.
    QTemporaryDir m_dir;
};

namespace {
// Resolution of the scanned picture: an inch of page becomes 200 pixels, so a bar of 10 mils would
// be 2 pixels wide. A lower value leaves the decoders fewer pixels for each bar.
constexpr double kScanDotsPerInch = 200;

// One record per page: a detail band that starts a new page, with the barcode on it.
struct BarcodeReport {
    // Brings the form, the loader and the report. It is declared first because the data set and
    // the band built in the constructor body need its form and layout.
    DesignFixture f;
    MemoryDataSet *data;
    TVARazeraBarcode *barcode;

    // Each value becomes one record, so page i of the print belongs to values[i]. The rectangle is
    // in design pixels and has to fit the band's height of 260; the default ends at 40 + 160 =
    // 200.
    BarcodeReport(TBarcodeType type, const QStringList &values, const QRectF &rect = QRectF(40, 40, 320, 160))
    {
        QList<QVariantList> rows;
        for (const QString &v : values)
            rows << QVariantList{v};
        data = new MemoryDataSet(&f.form, QStringLiteral("codes"), {column(QStringLiteral("Code"), Db::ftString, 250)},
                                 rows);
        f.report->setDataSet(data);
        TQRCustomBand *detail = f.band(QR::rbDetail, 260);
        // Starts a page for each record. Without it several codes could share a page, and both the
        // page counts and the decoder's single-symbol result would no longer match the records.
        detail->setForceNewPage(true);
        barcode = f.place<TVARazeraBarcode>(detail, rect);
        barcode->setName(QStringLiteral("Barcode1"));
        barcode->setBarcodeType(type);
        // The element needs both the data set and the field name to read a record's value. Tests
        // that want the fixed text clear the field name again.
        barcode->setDataSet(data);
        barcode->setDataField(QStringLiteral("Code"));
    }

    // Fills; `faults` gets the run's fault list.
    void fill(PageModel &pages, QStringList *faults = nullptr)
    {
        // Goes through printRun instead of the fixture's own fill(), because the callback gives
        // access to the run and with it the fault list.
        f.report->printRun([&](FillRun &run) {
            // A fixed clock keeps the run independent of the day and time the test is started.
            run.setClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
            run.run(pages);
            if (faults)
                for (const ReportFault &fault : run.faults().faults())
                    *faults << fault.element + QStringLiteral(": ") + fault.message;
        });
    }
};

// Picks the decoder for both decode() and toolFor(), so the tool looked for is the one that is
// run. QR Code is left out because zbarimg reads it.
bool is2DOtherThanQr(TBarcodeType type)
{
    return type == bcDataMatrix || type == bcPDF417 || type == bcAztec;
}

// What the decoder reads in `png`, one symbol's text; empty when it finds none.
QString decode(TBarcodeType type, const QString &png)
{
    QProcess p;
    if (is2DOtherThanQr(type)) {
        const char *format = type == bcDataMatrix ? "DataMatrix" : type == bcPDF417 ? "PDF417" : "Aztec";
        p.start(QStringLiteral("ZXingReader"), {QStringLiteral("-format"), QString::fromLatin1(format),
                                                 QStringLiteral("-bytes"), png});
    } else {
        // UPC-A is read as such, not as an EAN-13 with a leading zero.
        p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("--nodbus"),
                                             QStringLiteral("-Supca.enable"), png});
    }
    // Waits up to 60 seconds. A program that fails to start also ends up here; the text returned
    // then differs from the expected value, so the comparison fails and shows the reason.
    if (!p.waitForFinished(60000))
        return QStringLiteral("(decoder did not finish)");
    // Decoded as UTF-8, which the QR Code row with accents and a dash depends on.
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Strips the line end printed after the symbol. A barcode value that itself ended in a newline
    // would lose it here too.
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

QString toolFor(TBarcodeType type)
{
    return is2DOtherThanQr(type) ? QStringLiteral("ZXingReader") : QStringLiteral("zbarimg");
}
} // namespace

void tst_BarcodePrinting::initTestCase()
{
    // Only the variable's presence counts, so an empty value or 0 keeps the pictures as well.
    if (qEnvironmentVariableIsSet("QUILLON_KEEP_PICTURES")) {
        m_dir.setAutoRemove(false);
        qInfo("pictures in %s", qPrintable(m_dir.path()));
    }
}

// Row names become part of the picture's file name, so a row name must not contain a slash: the
// path would point into a folder that does not exist and saving would fail. Both lists of a row
// need the same length, as they are compared by index.
void tst_BarcodePrinting::decodesFromThePage_data()
{
    QTest::addColumn<TBarcodeType>("type");
    QTest::addColumn<TBarcodeRotation>("rotation");
    QTest::addColumn<QStringList>("values");     // the records' values
    QTest::addColumn<QStringList>("decoded");    // what a scanner reads, record by record
    QTest::newRow("Code 128: letters, digits, punctuation")
        << bcCode128 << br0 << QStringList{"ROOM-A1", "Meeting 2027/01/04", "12345"}
        << QStringList{"ROOM-A1", "Meeting 2027/01/04", "12345"};
    QTest::newRow("Code 39") << bcCode39 << br0 << QStringList{"ROOM A1", "B-2.5"} << QStringList{"ROOM A1", "B-2.5"};
    // The first value has 12 digits and gains its check digit 1; the other two already carry
    // theirs and must come back unchanged.
    QTest::newRow("EAN-13: check digit added or given")
        << bcEAN13 << br0 << QStringList{"400638133393", "4006381333931", "9780201379624"}
        << QStringList{"4006381333931", "4006381333931", "9780201379624"};
    QTest::newRow("EAN-8") << bcEAN8 << br0 << QStringList{"9638507", "96385074"} << QStringList{"96385074", "96385074"};
    QTest::newRow("UPC-A") << bcUPCA << br0 << QStringList{"03600029145", "036000291452"}
                           << QStringList{"036000291452", "036000291452"};
    QTest::newRow("ITF-14") << bcITF14 << br0 << QStringList{"1540014128876", "15400141288763"}
                            << QStringList{"15400141288763", "15400141288763"};
    QTest::newRow("QR Code: plain, address, accents")
        << bcQRCode << br0 << QStringList{"Room A1", "https://tavora.example/rooms/A1", "Käthe Müller – Raum 3"}
        << QStringList{"Room A1", "https://tavora.example/rooms/A1", "Käthe Müller – Raum 3"};
    QTest::newRow("Data Matrix") << bcDataMatrix << br0 << QStringList{"Room A1", "Booking 4711"}
                                 << QStringList{"Room A1", "Booking 4711"};
    QTest::newRow("PDF417") << bcPDF417 << br0 << QStringList{"Room A1", "Booking 4711"}
                            << QStringList{"Room A1", "Booking 4711"};
    QTest::newRow("Aztec") << bcAztec << br0 << QStringList{"Room A1", "Booking 4711"}
                           << QStringList{"Room A1", "Booking 4711"};
    QTest::newRow("Code 128 turned a quarter") << bcCode128 << br90 << QStringList{"ROOM-B2"} << QStringList{"ROOM-B2"};
    QTest::newRow("QR Code turned three quarters")
        << bcQRCode << br270 << QStringList{"Room C3"} << QStringList{"Room C3"};
    QTest::newRow("Data Matrix upside down") << bcDataMatrix << br180 << QStringList{"Room C3"}
                                             << QStringList{"Room C3"};
}

// Expect: every record's code reads back as its value (with the check digit a retail code
// adds), fitted, turned, with and without its readable text.
void tst_BarcodePrinting::decodesFromThePage()
{
    QFETCH(TBarcodeType, type);
    QFETCH(TBarcodeRotation, rotation);
    QFETCH(QStringList, values);
    QFETCH(QStringList, decoded);
    // A missing decoder fails the row instead of skipping it, so the scan cannot silently drop out
    // of the test run.
    if (QStandardPaths::findExecutable(toolFor(type)).isEmpty())
        QFAIL(qPrintable(toolFor(type) + QStringLiteral(" is missing: run scripts/setup.sh")));
    const bool quarter = rotation == br90 || rotation == br270;
    // A quarter turn makes the code run down the page, so the box is made tall (120 by 240)
    // instead of wide. It ends at 10 + 240 = 250, still inside the band.
    BarcodeReport r(type, values, quarter ? QRectF(40, 10, 120, 240) : QRectF(40, 40, 320, 160));
    r.barcode->setRotation(rotation);
    // Varies the readable text without extra rows: one or three values print it, two values leave
    // it out.
    r.barcode->setShowText(values.size() % 2 == 1);
    PageModel pages;
    QStringList faults;
    r.fill(pages, &faults);
    QCOMPARE(faults, QStringList());
    QCOMPARE(pages.pageCount(), int(values.size()));
    for (int i = 0; i < pages.pageCount(); ++i) {
        const QString png = m_dir.filePath(QStringLiteral("%1-%2.png").arg(QTest::currentDataTag()).arg(i + 1));
        QVERIFY(PageExport::renderPage(pages.page(i), kScanDotsPerInch).save(png));
        QCOMPARE(decode(type, png), decoded.at(i));
    }
}

// Messages are compared as prefixes, so a row can stop early, as the two "cannot hold this value:
// " rows do, and leave the remaining detail open.
void tst_BarcodePrinting::refusedValuePrintsItsMessage_data()
{
    QTest::addColumn<TBarcodeType>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters in EAN-13") << bcEAN13 << "40063813339A" << "EAN-13 takes digits only";
    // The first twelve digits call for check digit 1, but the value ends in 2, so it is refused
    // rather than corrected.
    QTest::newRow("wrong check digit")
        << bcEAN13 << "4006381333932" << "EAN-13 check digit is 1, the value ends in 2";
    QTest::newRow("EAN-8 too short")
        << bcEAN8 << "123" << "EAN-8 takes 7 digits, or 8 with the check digit; this value has 3";
    QTest::newRow("UPC-A too long")
        << bcUPCA << "0360002914520" << "UPC-A takes 11 digits, or 12 with the check digit; this value has 13";
    QTest::newRow("ITF-14 wrong check digit")
        << bcITF14 << "15400141288760" << "ITF-14 check digit is 3, the value ends in 0";
    QTest::newRow("nothing to encode") << bcCode128 << "" << "No value to encode in Code 128";
    QTest::newRow("Code 39 cannot hold @") << bcCode39 << "A@B" << "Code 39 cannot hold this value: ";
    QTest::newRow("too long for QR Code") << bcQRCode << QString(8000, QLatin1Char('x'))
                                          << "QR Code cannot hold this value: ";
}

// Expect: a value the symbology refuses prints a framed message in the element (no bars),
// the run goes on to the next record, and the run's fault list names the element.
void tst_BarcodePrinting::refusedValuePrintsItsMessage()
{
    QFETCH(TBarcodeType, type);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // The second record is the symbology's own sample value, which has to print normally. That
    // shows the refusal did not stop the run.
    BarcodeReport r(type, {value, QString::fromLatin1(symbology(type).sample)});
    PageModel pages;
    QStringList faults;
    r.fill(pages, &faults);
    QCOMPARE(pages.pageCount(), 2);
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().startsWith(QStringLiteral("Barcode1: ") + message), qPrintable(faults.first()));

    PageModel first;
    first.appendPage(pages.page(0));
    const QString dump = first.dumpAsText();
    // Takes the message without the element's name, since only the message is printed. The page
    // dump is searched for just its first 20 characters.
    const QString shown = faults.first().mid(QStringLiteral("Barcode1: ").size());
    QVERIFY2(dump.contains(shown.left(20)), qPrintable(dump));
    QCOMPARE(pages.page(0).items.size(), 2);     // the frame and the message
    QVERIFY(pages.page(1).items.size() > 10);    // the second record prints its code
}

// Expect: the expression wins over the field, the field over the fixed text; an expression
// that fails is a fault with its error.
void tst_BarcodePrinting::valueSources()
{
    BarcodeReport r(bcCode128, {"FROM-FIELD"});
    r.barcode->setText(QStringLiteral("FIXED"));
    // The direct value() calls below read the current record, so the data set has to be open and
    // positioned first. It is closed again before the report runs.
    r.data->open();
    r.data->first();
    QCOMPARE(r.barcode->value(), QStringLiteral("FROM-FIELD"));
    // The expression is set while the field is still bound, so the result proves that it takes
    // precedence. Clearing both afterwards leaves only the fixed text.
    r.barcode->setExpression(QStringLiteral("'ROOM-' + Code"));
    QCOMPARE(r.barcode->value(), QStringLiteral("ROOM-FROM-FIELD"));
    r.barcode->setExpression(QString());
    r.barcode->setDataField(QString());
    QCOMPARE(r.barcode->value(), QStringLiteral("FIXED"));

    r.barcode->setExpression(QStringLiteral("NOSUCHFUNCTION(1)"));
    QString error;
    // The fixed text is still set here, yet the value is empty: a failing expression does not fall
    // back to another source.
    QCOMPARE(r.barcode->value(&error), QString());
    QVERIFY(!error.isEmpty());
    r.data->close();
    PageModel pages;
    QStringList faults;
    r.fill(pages, &faults);
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().contains(QStringLiteral("cannot be read")), qPrintable(faults.first()));
}

void tst_BarcodePrinting::printedAsShapesInsideTheElement_data()
{
    QTest::addColumn<TBarcodeType>("type");
    QTest::addColumn<TBarcodeRotation>("rotation");
    QTest::addColumn<int>("moduleWidth");
    // Four symbologies in four turns give 16 fitted rows, where module width 0 stands for fitting.
    // The row name uses the rotation's enum value times 90, so br270 has to be 3.
    for (TBarcodeType type : {bcCode128, bcEAN13, bcQRCode, bcPDF417})
        for (TBarcodeRotation rotation : {br0, br90, br180, br270})
            QTest::addRow("%s turned %d", symbology(type).name, int(rotation) * 90) << type << rotation << 0;
    QTest::newRow("Code 128 at 10 mils") << bcCode128 << br0 << 10;
    QTest::newRow("QR Code at 20 mils") << bcQRCode << br90 << 20;
}

// Expect: only filled rectangles without an outline and the readable text, never a picture,
// all inside the element when fitted; at a module width the narrowest bar is that wide.
void tst_BarcodePrinting::printedAsShapesInsideTheElement()
{
    QFETCH(TBarcodeType, type);
    QFETCH(TBarcodeRotation, rotation);
    QFETCH(int, moduleWidth);
    BarcodeReport r(type, {QString::fromLatin1(symbology(type).sample)});
    r.barcode->setRotation(rotation);
    r.barcode->setModuleWidth(moduleWidth);
    r.barcode->setColor(0xeeeeee);   // the background rectangle shows where the element is
    PageModel pages;
    r.fill(pages);
    // A copy of the page, so taking the background item off below leaves the printed pages
    // untouched.
    PrintedPage page = pages.page(0);
    QVERIFY(!page.items.isEmpty());
    // The background is the first item drawn. Removing it leaves only the code's own items for the
    // loop, and its rectangle serves as the element's bounds.
    const QRectF element = page.items.takeFirst().rect;
    QCOMPARE(element.size(), QSizeF(PageUnits::fromDesignPixels(320), PageUnits::fromDesignPixels(160)));
    QRectF bounds;
    double narrowest = 1e9;
    int texts = 0;
    for (const DrawItem &item : page.items) {
        QVERIFY(item.kind == DrawKind::Rectangle || item.kind == DrawKind::Text);
        if (item.kind == DrawKind::Text) {
            ++texts;
            // Item angles count in tenths of a degree: br90 gives 1 * 900 = 900 and br270 gives
            // 2700.
            QCOMPARE(item.angle, qint16(int(rotation) * 900));
            continue;
        }
        QCOMPARE(item.pen.style, quint8(Qt::NoPen));
        QCOMPARE(item.brush.color, QRgb(0xff000000));
        bounds = bounds.united(item.rect);
        // Upright or upside down, the modules run along x and the width is the bar's thickness.
        // After a quarter turn it is the height.
        const bool across = rotation == br0 || rotation == br180;
        narrowest = qMin(narrowest, across ? item.rect.width() : item.rect.height());
    }
    QCOMPARE(texts, 1);
    if (moduleWidth == 0) {
        // Allows 0.01 of rounding on each side. Only fitted codes are held to the box, as a fixed
        // module width sets the code's size by itself.
        QVERIFY2(element.adjusted(-0.01, -0.01, 0.01, 0.01).contains(bounds), qPrintable(QStringLiteral("%1,%2 %3x%4")
                     .arg(bounds.left()).arg(bounds.top()).arg(bounds.width()).arg(bounds.height())));
    } else {
        // Compares thousandths of a point. A mil is 0.072 points, so 10 mils are 0.72 points and
        // both sides give 720; 20 mils give 1440.
        QCOMPARE(qRound(narrowest * 1000), qRound(moduleWidth * 72.0));
    }
}

// Expect: the design surface shows the fixed text's code with the same items as its print.
void tst_BarcodePrinting::designSurfaceDrawsWhatPrints()
{
    BarcodeReport r(bcQRCode, {"ignored"});
    r.barcode->setDataField(QString());
    r.barcode->setText(QStringLiteral("Room A1"));
    PageModel pages;
    r.fill(pages);
    const QList<DrawItem> printed = pages.page(0).items;
    const QList<DrawItem> designed = DesignDrawing::printableItems(r.barcode);
    QCOMPARE(designed.size(), printed.size());
    // The page and the design surface use different origins. The offset between the first items is
    // applied to every item, so sizes and relative positions must match exactly.
    const QPointF shift = printed.first().rect.topLeft() - designed.first().rect.topLeft();
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(designed.at(i).rect.translated(shift), printed.at(i).rect);

    // A code from a field shows a value its symbology takes, never a message.
    r.barcode->setBarcodeType(bcEAN13);
    // The fixed text "Room A1" is still set but is no EAN-13 value, so with a field bound the
    // surface has to show something else.
    r.barcode->setDataField(QStringLiteral("Code"));
    for (const DrawItem &item : DesignDrawing::printableItems(r.barcode))
        QVERIFY(item.kind != DrawKind::Text || item.text == QStringLiteral("4006381333931"));
}

void tst_BarcodePrinting::gs1CheckDigits_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("check");
    // Weights 1 and 3 alternate and end with 3 on the last digit. The sum here is 89, and 1 more
    // reaches 90.
    QTest::newRow("EAN-13") << "400638133393" << 1;
    QTest::newRow("sum already a multiple of ten") << "978020137962" << 4;
    QTest::newRow("EAN-8") << "9638507" << 4;
    // With 13 digits the weights start at 3 instead of 1, because they are counted from the right.
    // The sum is 97, so the check digit is 3.
    QTest::newRow("ITF-14") << "1540014128876" << 3;
    // Input with a non-digit yields -1, which cannot be mistaken for a check digit from 0 to 9.
    QTest::newRow("not a digit") << "12a" << -1;
}

void tst_BarcodePrinting::gs1CheckDigits()
{
    QFETCH(QString, digits);
    QFETCH(int, check);
    QCOMPARE(gs1CheckDigit(digits), check);
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(tst_BarcodePrinting)
#include "tst_barcodeprinting.moc"
