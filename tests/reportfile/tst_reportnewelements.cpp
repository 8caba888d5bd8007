#include "reportfilefixture.h"

#include "data/registerdata.h"
#include "elements/barcodeelement.h"
#include "elements/chartelement.h"
#include "elements/designbands.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"

#include <QFile>
#include <QTest>

// Barcodes and charts kept in report files as components of the stream.
class tst_ReportNewElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void barcodeAndChartComeBack();
    void unknownClassIsNamed();
};

void tst_ReportNewElements::initTestCase()
{
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
}

namespace {
// A room sign: the room's QR code on the title, a chart of hours per room in the summary.
void buildRoomSign(ReportForm &a)
{
    auto *title = new TVARazeraBand(&a.form);
    title->setName(QStringLiteral("Title"));
    title->setParentPanel(a.report);
    title->setDesignRect(QRectF(0, 0, 700, 200));
    title->setBandType(QR::rbTitle);
    auto *code = new TVARazeraBarcode(&a.form);
    code->setName(QStringLiteral("RoomCode"));
    code->setParentPanel(title);
    code->setDesignRect(QRectF(10, 10, 180, 180));
    code->setBarcodeType(Barcodes::bcQRCode);
    code->setText(QStringLiteral("https://tavora.example/rooms/A1"));
    code->setErrorLevel(Barcodes::elHigh);
    code->setRotation(Barcodes::br90);
    code->setModuleWidth(15);
    code->setShowText(false);
    code->setBarColor(0x502000);
    code->setBlockMove(true);
    code->setFixBottomPosition(true);
    auto *summary = new TVARazeraBand(&a.form);
    summary->setName(QStringLiteral("Summary"));
    summary->setParentPanel(a.report);
    summary->setDesignRect(QRectF(0, 210, 700, 260));
    summary->setBandType(QR::rbSummary);
    auto *chart = new TVARazeraChart(&a.form);
    chart->setName(QStringLiteral("HoursChart"));
    chart->setParentPanel(summary);
    chart->setDesignRect(QRectF(10, 10, 400, 240));
    chart->setChartKind(Charts::ckPie);
    chart->setCategory(QStringLiteral("Room"));
    chart->series()->setLines({QStringLiteral("Hours=SUM(Hours)"), QStringLiteral("Bookings=COUNT")});
    chart->setTitle(QStringLiteral("Hours per room"));
    chart->setShowValues(false);
    chart->setGroupId(2);
}
} // namespace

// Expect: every property away from its default comes back, and a second save gives the
// same bytes.
void tst_ReportNewElements::barcodeAndChartComeBack()
{
    ReportForm a;
    buildRoomSign(a);
    const QByteArray first = a.save();
    // QUILLON_KEEP_PICTURES=FOLDER keeps the file, to render and look at.
    if (const QString folder = qEnvironmentVariable("QUILLON_KEEP_PICTURES"); !folder.isEmpty()) {
        QFile kept(folder + QStringLiteral("/roomsign.QR2"));
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write(first) == first.size());
    }
    ReportForm b;
    QVERIFY(b.load(first));
    QCOMPARE(b.save().toHex(' '), first.toHex(' '));
    auto *code = b.find<TVARazeraBarcode>(QStringLiteral("RoomCode"));
    QVERIFY(code);
    QCOMPARE(code->barcodeType(), Barcodes::bcQRCode);
    QCOMPARE(code->text(), QStringLiteral("https://tavora.example/rooms/A1"));
    QCOMPARE(code->errorLevel(), Barcodes::elHigh);
    QCOMPARE(code->rotation(), Barcodes::br90);
    QCOMPARE(code->moduleWidth(), 15);
    QVERIFY(!code->showText());
    QCOMPARE(code->barColor(), 0x502000);
    QVERIFY(code->blockMove());
    QVERIFY(code->fixBottomPosition());
    QCOMPARE(code->designRect(), QRectF(10, 10, 180, 180));
    auto *chart = b.find<TVARazeraChart>(QStringLiteral("HoursChart"));
    QVERIFY(chart);
    QCOMPARE(chart->chartKind(), Charts::ckPie);
    QCOMPARE(chart->series()->count(), 2);
    QCOMPARE(chart->series()->at(1), QStringLiteral("Bookings=COUNT"));
    QCOMPARE(chart->title(), QStringLiteral("Hours per room"));
    QVERIFY(!chart->showValues());
    QCOMPARE(chart->groupId(), 2);
}

// Expect: a file naming a class this build does not know loads without it and without a
// crash; the elements of known classes are all there.
void tst_ReportNewElements::unknownClassIsNamed()
{
    ReportForm a;
    buildRoomSign(a);
    QByteArray bytes = a.save();
    // Same length, so every length field in the file stays right.
    const QByteArray known = "TVARazeraBarcode";
    const QByteArray unknown = "TVARazeraBarcodX";
    QVERIFY(bytes.contains(known));
    bytes.replace(known, unknown);
    ReportForm b;
    b.load(bytes);
    QVERIFY(!b.find<TVARazeraBarcode>(QStringLiteral("RoomCode")));
    QVERIFY(b.find<TVARazeraChart>(QStringLiteral("HoursChart")));
}

QTEST_MAIN(tst_ReportNewElements)
#include "tst_reportnewelements.moc"
