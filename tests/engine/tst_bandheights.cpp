#include "tst_fill_fixture.h"

#include "engine/fill/fixedheight.h"
#include "engine/shape.h"

#include <QRegularExpression>
#include <QTest>

// A class of its own that prints as a label: it may print differently, so it is measured.
class LabelOfItsOwn : public TQRLabel
{
    Q_OBJECT

public:
    using TQRLabel::TQRLabel;
};

// Bands whose printables cannot change their height print in one pass: their height comes
// from the boxes. What prints must be what the measuring pass gave.
class tst_BandHeights : public QObject
{
    Q_OBJECT

private:
    // The tops (points) of the texts `text` on the pages, in order.
    static QList<double> topsOf(const QString &dump, const QString &text)
    {
        QList<double> tops;
        const QRegularExpression line(QStringLiteral(R"(text \([\d.]+, ([\d.]+), .*\) "%1")")
                                          .arg(QRegularExpression::escape(text)));
        for (auto it = line.globalMatch(dump); it.hasNext();)
            tops << it.next().captured(1).toDouble();
        return tops;
    }

private Q_SLOTS:
    void whichPrintablesKeepTheirBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("label") << "label" << true;
        QTest::newRow("label with AutoStretch") << "stretching label" << false;
        QTest::newRow("label with an OnPrint handler") << "label with OnPrint" << false;
        QTest::newRow("data field") << "field" << true;
        QTest::newRow("system data") << "sysdata" << true;
        QTest::newRow("shape") << "shape" << true;
        QTest::newRow("calculated value") << "expr" << false;
        QTest::newRow("memo") << "memo" << false;
        QTest::newRow("a class derived from a label") << "derived" << false;
    }

    // Expect: only the classes that said so, and only as they said, skip the measuring.
    void whichPrintablesKeepTheirBox()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fixed);
        ReportFixture f;
        TQRBand *band = f.band(QR::rbDetail, 20);
        TQRPrintable *p = nullptr;
        if (kind.contains(QLatin1String("label"))) {
            TQRLabel *label = f.label(band, QStringLiteral("x"), 0);
            label->setAutoStretch(kind.startsWith(QLatin1String("stretching")));
            if (kind.endsWith(QLatin1String("OnPrint")))
                label->OnPrint.setHandler([](TQRPrintable *, QString &) {});
            p = label;
        } else if (kind == QLatin1String("field")) {
            p = f.field(band, f.bookings(), QStringLiteral("Person"), 0);
        } else if (kind == QLatin1String("sysdata")) {
            p = f.sysData(band, QR::qrsPageNumber, QString(), 0);
        } else if (kind == QLatin1String("shape")) {
            p = new TQRShape(&f.owner);
        } else if (kind == QLatin1String("expr")) {
            p = f.expr(band, QStringLiteral("1"), 0);
        } else if (kind == QLatin1String("memo")) {
            p = new TQRMemo(&f.owner);
        } else {
            p = new LabelOfItsOwn(&f.owner);
        }
        QCOMPARE(hasFixedHeight(p), fixed);
    }

    void bandHeight_data()
    {
        QTest::addColumn<double>("labelTop");
        QTest::addColumn<bool>("withMemo");
        QTest::addColumn<double>("minStep");   // points from one record's text to the next
        QTest::addColumn<double>("maxStep");
        // The band is 20 design pixels (15 points) high.
        QTest::newRow("boxes inside the band") << 2.0 << false << 15.0 << 15.0;
        QTest::newRow("a box reaching below grows the band to it") << 10.0 << false << 19.5 << 19.5;
        QTest::newRow("a stretching memo beside it grows it further") << 10.0 << true << 30.0 << 40.0;
    }

    // Expect: records follow each other by the band's height as the measuring pass gives
    // it, whether or not the band was measured by printing.
    void bandHeight()
    {
        QFETCH(double, labelTop);
        QFETCH(bool, withMemo);
        QFETCH(double, minStep);
        QFETCH(double, maxStep);
        ReportFixture f;
        MemoryDataSet *data = f.bookings(3);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.layout.field(detail, data, QStringLiteral("Person"), QRectF(0, labelTop, 100, 16));
        if (withMemo)
            f.stretchingMemo(detail, 120);
        const QString dump = f.fill();
        const double ada = topsOf(dump, QStringLiteral("Ada")).value(0), ben = topsOf(dump, QStringLiteral("Ben")).value(0);
        const double step = ben - ada;
        QVERIFY2(step >= minStep - 0.01 && step <= maxStep + 0.01, qPrintable(QString::number(step)));
        QCOMPARE(detail->expansion(), 0.0);
    }

    // Expect: a band that does not fit moves whole to the next page and shows that page's
    // number there, on the line of its record.
    void movedBandShowsItsNewPage()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(60);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, data, QStringLiteral("Person"), 0);
        f.sysData(detail, QR::qrsPageNumber, QStringLiteral("on page "), 200);
        const QString dump = f.fill();
        QVERIFY(f.lastPageCount >= 2);
        const QStringList pages = dump.split(QRegularExpression(QStringLiteral("^page \\d+ "),
                                                                 QRegularExpression::MultilineOption),
                                             Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), f.lastPageCount);
        const QRegularExpression person(QStringLiteral(R"(text \([\d.]+, ([\d.]+), .*\) "(Ada|Ben|Cy|Dee|Eve|Fay|Gus|Hal|Ivy)\d*")"));
        for (int i = 0; i < pages.size(); ++i) {
            QList<double> recordTops;
            for (auto it = person.globalMatch(pages[i]); it.hasNext();)
                recordTops << it.next().captured(1).toDouble();
            QVERIFY(!recordTops.isEmpty());
            QCOMPARE(topsOf(pages[i], QStringLiteral("on page %1").arg(i + 1)), recordTops);
        }
    }
};

QTEST_MAIN(tst_BandHeights)
#include "tst_bandheights.moc"
