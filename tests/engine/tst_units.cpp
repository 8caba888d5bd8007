#include "engine/bands.h"
#include "engine/labels.h"
#include "engine/quickrep.h"
#include "engine/registerengine.h"
#include "engine/units.h"

#include "core/form.h"
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"

#include <QTest>

#include <limits>

using ReportUnits::Axis;

class tst_Units : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerEngineClasses(); }

    // Expect: each unit's size in design pixels (96 per inch); characters differ by axis.
    void pixelsPerUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("pixels");
        QTest::newRow("mm") << int(QR::MM) << int(Axis::Horizontal) << 96.0 / 25.4;
        QTest::newRow("inch") << int(QR::Inches) << int(Axis::Vertical) << 96.0;
        QTest::newRow("pixel") << int(QR::Pixels) << int(Axis::Horizontal) << 1.0;
        QTest::newRow("character across: 10 per inch") << int(QR::Characters) << int(Axis::Horizontal) << 9.6;
        QTest::newRow("character down: 6 lines per inch") << int(QR::Characters) << int(Axis::Vertical) << 16.0;
        QTest::newRow("native: tenth of a mm") << int(QR::Native) << int(Axis::Vertical) << 96.0 / 254.0;
    }
    void pixelsPerUnit()
    {
        QFETCH(int, unit);
        QFETCH(int, axis);
        QFETCH(double, pixels);
        QCOMPARE(ReportUnits::pixelsPerUnit(QR::TQRUnit(unit), Axis(axis)), pixels);
        // And back: a value converted to design pixels and back is itself.
        const double v = ReportUnits::fromDesign(ReportUnits::toDesign(12.35, QR::TQRUnit(unit), Axis(axis)),
                                                 QR::TQRUnit(unit), Axis(axis));
        QVERIFY(qFuzzyCompare(v, 12.35));
    }

    // Expect: integers at a zoom are design × zoom / 100, halves to the even one.
    void zoomedRounding_data()
    {
        QTest::addColumn<double>("design");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 10.0 << 100 << 10;
        QTest::newRow("half down to even") << 10.5 << 100 << 10;
        QTest::newRow("half up to even") << 11.5 << 100 << 12;
        QTest::newRow("zoom 150, 10.5 to 10") << 7.0 << 150 << 10;
        QTest::newRow("zoom 50, 3.5 to 4") << 7.0 << 50 << 4;
        QTest::newRow("negative half") << -2.5 << 100 << -2;
        QTest::newRow("zoom 0 taken as 1") << 1000.0 << 0 << 10;
        QTest::newRow("beyond int range stays finite") << 1e300 << 100 << std::numeric_limits<int>::max();
    }
    void zoomedRounding()
    {
        QFETCH(double, design);
        QFETCH(int, zoom);
        QFETCH(int, expected);
        QCOMPARE(ReportUnits::toZoomed(design, zoom), expected);
    }

    // Expect: an element's integers follow the report's zoom; its design geometry does not.
    void elementGeometryFollowsZoom()
    {
        Form form;
        auto *report = new TQuickRep(&form);
        report->setZoom(200);
        auto *band = new TQRBand(&form);
        band->setParentPanel(report);
        auto *label = new TQRLabel(&form);
        label->setParentPanel(band);
        label->setBounds(21, 40, 120, 30);
        QCOMPARE(label->designRect(), QRectF(10.5, 20, 60, 15));
        report->setZoom(100);
        QCOMPARE(label->left(), 10);   // 10.5 halves to the even one
        QCOMPARE(label->width(), 60);
        report->setZoom(200);
        QCOMPARE(label->left(), 21);
        // Setting an unchanged integer keeps the exact design value.
        label->setBounds(21, 40, 121, 30);
        QCOMPARE(label->designRect(), QRectF(10.5, 20, 60.5, 15));
        report->setZoom(0);
        QCOMPARE(report->zoom(), 1);
        report->setZoom(5000);
        QCOMPARE(report->zoom(), 1000);
    }

    // Expect: Size gives the geometry in the report's units; changing the units moves
    // nothing.
    void sizeInReportUnits()
    {
        Form form;
        auto *report = new TQuickRep(&form);
        auto *band = new TQRBand(&form);
        band->setParentPanel(report);
        auto *label = new TQRLabel(&form);
        label->setParentPanel(band);
        label->setBounds(96, 48, 192, 16);
        QCOMPARE(report->units(), QR::MM);
        QVERIFY(qFuzzyCompare(label->size()->left(), 25.4));
        report->setUnits(QR::Inches);
        QCOMPARE(label->size()->left(), 1.0);
        QCOMPARE(label->size()->top(), 0.5);
        label->size()->setWidth(3);
        QCOMPARE(label->width(), 288);
        report->setUnits(QR::Characters);
        QCOMPARE(label->size()->left(), 10.0);
        QCOMPARE(label->size()->height(), 1.0);
        QCOMPARE(label->left(), 96);
    }

    // Expect: page measures are published in the report's units and kept physically.
    void pageMeasures()
    {
        TQuickRep report;
        TQRPage *page = report.page();
        page->setLeftMargin(12.7);
        report.setUnits(QR::Inches);
        QVERIFY(qFuzzyCompare(page->leftMargin(), 0.5));
        QCOMPARE(page->paperSize(), QR::A4);
        QVERIFY(qFuzzyCompare(page->width(), 210 / 25.4));
        report.setUnits(QR::MM);
        QVERIFY(qFuzzyCompare(page->length(), 297.0));
        page->setOrientation(QR::poLandscape);
        QVERIFY(qFuzzyCompare(page->width(), 297.0));
        QVERIFY(qFuzzyCompare(page->length(), 210.0));
        page->setPaperSize(QR::Letter);
        QVERIFY(qFuzzyCompare(page->length(), 8.5 * 25.4));
        // Width and Length set the custom size, used only with Custom.
        page->setWidth(100);
        page->setLength(50);
        QVERIFY(qFuzzyCompare(page->width(), 11 * 25.4));
        page->setPaperSize(QR::Custom);
        QVERIFY(qFuzzyCompare(page->width(), 100.0));
        QVERIFY(qFuzzyCompare(page->length(), 50.0));
        page->setOrientation(QR::poPortrait);
        QVERIFY(qFuzzyCompare(page->width(), 50.0));
        page->setColumns(0);
        QCOMPARE(page->columns(), 1);
        page->setTopMargin(-3);
        QCOMPARE(page->topMargin(), 0.0);
    }

    // Expect: a layout written at zoom 200 in inches, read after the report takes the
    // stored zoom and units, and shown afterwards at zoom 100 in millimetres, has the same
    // physical geometry.
    void layoutSurvivesZoomAndUnits()
    {
        QByteArray stream;
        {
            Form form;
            auto *report = new TQuickRep(&form);
            report->setName(QStringLiteral("QuickRep1"));
            report->setZoom(200);
            report->setUnits(QR::Inches);
            auto *band = new TQRBand(&form);
            band->setName(QStringLiteral("Band1"));
            band->setParentPanel(report);
            band->setBounds(0, 0, 1400, 192);   // 1.0 inch high
            auto *label = new TQRLabel(&form);
            label->setName(QStringLiteral("Label1"));
            label->setParentPanel(band);
            label->size()->setLeft(1.0);
            label->size()->setTop(0.25);
            label->size()->setWidth(2.5);
            label->size()->setHeight(0.3);
            ComponentWriter writer(&form);
            for (Component *c : report->streamChildren(&form))
                writer.writeComponent(c);
            writer.writeEndOfList();
            stream = writer.bytes();
        }
        Form form;
        auto *report = new TQuickRep(&form);
        report->setName(QStringLiteral("QuickRep1"));
        report->setZoom(100);
        report->setUnits(QR::MM);
        // What the report record does before the component section: the stored zoom and
        // units apply while the elements are read; the designer's units come back after.
        report->setZoom(200);
        report->setUnits(QR::Inches);
        ComponentReader reader(&form, report);
        QVERIFY(reader.read(stream));
        QVERIFY(reader.faults().isEmpty());
        report->setUnits(QR::MM);
        report->setZoom(100);

        auto *label = qobject_cast<TQRLabel *>(form.findComponent(QStringLiteral("Label1")));
        auto *band = qobject_cast<TQRBand *>(form.findComponent(QStringLiteral("Band1")));
        QVERIFY(label && band);
        QCOMPARE(label->parentPanel(), band);
        QCOMPARE(band->parentPanel(), report);
        QVERIFY(qFuzzyCompare(label->size()->left(), 25.4));
        QVERIFY(qFuzzyCompare(label->size()->top(), 6.35));
        QVERIFY(qFuzzyCompare(label->size()->width(), 63.5));
        QCOMPARE(label->left(), 96);
        QCOMPARE(label->top(), 24);
        QCOMPARE(label->width(), 240);
        QCOMPARE(band->height(), 96);
        // 0.3 inch is 28.8 design pixels: stored as 58 at zoom 200, read back as 29.
        QCOMPARE(label->designRect().height(), 29.0);
    }
};

QTEST_GUILESS_MAIN(tst_Units)
#include "tst_units.moc"
