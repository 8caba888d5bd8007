/*
 * Prints charts over the fixture's bookings into a page model and checks the text dump in three
 * ways: against golden files, against sums worked out from the rows, and against literal figures.
 * ChartReport builds the usual report and its fill() runs it; the tests then cut the dump into
 * texts and look for values by their place after a room name, so they depend on the order in which
 * the chart emits its texts. The group footer test builds its own report. The series, step and
 * design-surface tests need no print run and call the functions under test directly.
 */
#include "elementsfixture.h"

#include "elements/chartelement.h"

#include "engine/fill/designdrawing.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pageexport.h"

#include "goldenfile.h"

#include <QTest>

using namespace Charts;

// Charts over the bookings of the element fixture (Room, Hours), as they print.
class tst_ChartPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenDumps_data();
    void goldenDumps();
    void figuresEqualTheData();
    void groupFooterShowsItsGroup();
    void readsAnotherDataSetOnTheTitle();
    void seriesLines_data();
    void seriesLines();
    void niceSteps_data();
    void niceSteps();
    void designSurfaceDrawsSampleFigures();
};

namespace {
// The data and chart pointers are obtained through f, which is declared first and so is built
// before the constructor body uses it.
struct ChartReport {
    DesignFixture f;
    MemoryDataSet *data;
    TVARazeraChart *chart;

    explicit ChartReport(QR::TQRBandType band = QR::rbSummary, TChartKind kind = ckBar)
    {
        // Only the report gets the data set here, not the chart; readsAnotherDataSetOnTheTitle
        // adds one to the chart for the title band.
        data = f.bookings();
        f.report->setDataSet(data);
        f.band(QR::rbDetail, 2);
        TQRCustomBand *on = f.band(band, 220);
        chart = f.place<TVARazeraChart>(on, QRectF(0, 0, 400, 210));
        chart->setName(QStringLiteral("Chart1"));
        chart->setChartKind(kind);
        chart->setCategory(QStringLiteral("Room"));
        // A series line reads title=FUNCTION(expression), and COUNT may stand without brackets.
        // The order matters: figuresEqualTheData expects the hours before the bookings within each
        // room.
        chart->series()->add(QStringLiteral("Hours=SUM(Hours)"));
        chart->series()->add(QStringLiteral("Bookings=COUNT"));
        chart->setTitle(QStringLiteral("Hours per room"));
        chart->setCategoryAxisTitle(QStringLiteral("Room"));
        chart->setValueAxisTitle(QStringLiteral("Hours"));
    }

    // Returns the dump, not the pages. Kept pictures carry the test function and the data row in
    // their names, so the rows of one test do not overwrite each other.
    QString fill(QStringList *faults = nullptr)
    {
        PageModel pages;
        f.report->printRun([&](FillRun &run) {
            // A fixed clock keeps whatever depends on the time of the run the same each time,
            // which a comparison with a stored dump needs.
            run.setClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
            run.run(pages);
            // The run is known only inside this callback, so its faults are copied out here as
            // "element: message". The caller's list is appended to, not cleared.
            if (faults)
                for (const ReportFault &fault : run.faults().faults())
                    *faults << fault.element + QStringLiteral(": ") + fault.message;
        });
        // QUILLON_KEEP_PICTURES=FOLDER keeps the pages as pictures, to look at.
        if (const QString folder = qEnvironmentVariable("QUILLON_KEEP_PICTURES"); !folder.isEmpty())
            PageExport::writePngs(pages, folder + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction())
                                             + QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char('-'),
                                  150, nullptr);
        return pages.dumpAsText();
    }
};

// The sums and counts per room of the fixture's rows, worked out here from the rows.
QHash<QString, QPair<int, int>> hoursAndCountsByRoom(TDataSet *data)
{
    QHash<QString, QPair<int, int>> totals;
    data->open();
    for (data->first(); !data->eof(); data->next()) {
        // The first access to a room inserts a pair of zeros, so the additions below need no check
        // for a new room.
        auto &t = totals[data->findField(QStringLiteral("Room"))->asString()];
        t.first += data->findField(QStringLiteral("Hours"))->asInteger();
        t.second += 1;
    }
    // Both callers do this before they fill the report, so the data set is closed and not left
    // standing at its end.
    data->close();
    return totals;
}
} // namespace

void tst_ChartPrinting::goldenDumps_data()
{
    QTest::addColumn<TChartKind>("kind");
    // The row name becomes part of the golden file's name, chart_bar for this one, so renaming a
    // row means renaming its file too.
    QTest::newRow("bar") << ckBar;
    QTest::newRow("stacked_bar") << ckStackedBar;
    QTest::newRow("line") << ckLine;
    QTest::newRow("area") << ckArea;
    QTest::newRow("pie") << ckPie;
}

// Expect: each kind draws its title, legend, axes and figures as shapes and texts (a
// reviewer checks the picture of the golden dump once, the dump guards it after).
void tst_ChartPrinting::goldenDumps()
{
    QFETCH(TChartKind, kind);
    ChartReport r(QR::rbSummary, kind);
    QStringList faults;
    const QString dump = r.fill(&faults);
    // Compared before the dump, so a chart that reported a fault fails with its message and not
    // with a long text difference.
    QCOMPARE(faults, QStringList());
    // Charts must reach the page as shapes and texts; a chart painted into a bitmap would show up
    // as an image entry.
    QVERIFY(!dump.contains(QStringLiteral("image ")));
    const QString mismatch = goldenMismatch(dump, QStringLiteral("chart_") + QString::fromLatin1(QTest::currentDataTag()),
                                            QStringLiteral("elements"));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Expect: the values printed at the bars are the sums and counts of the rows, room by room.
void tst_ChartPrinting::figuresEqualTheData()
{
    ChartReport r;
    const QHash<QString, QPair<int, int>> totals = hoursAndCountsByRoom(r.data);
    const QStringList texts = textsByPage(r.fill()).value(0);
    // Cutting from section 1 drops what stands before the first colon and keeps any later colon as
    // part of the text.
    QStringList values;
    for (const QString &t : texts)
        values << t.section(QLatin1Char(':'), 1);
    // Bars print series by series within each room: hours, then bookings.
    for (const QString &room : {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}) {
        QVERIFY2(values.contains(room), qPrintable(values.join(QLatin1Char('|'))));
    }
    QStringList drawn, expected;
    // The search for C3 starts at B2, and the figures begin right after it. The loop above has
    // made sure that the rooms are there; with C3 missing, indexOf would give -1 and the window
    // would start at text 0.
    const qsizetype firstValue = values.indexOf(QStringLiteral("C3"), values.indexOf(QStringLiteral("B2"))) + 1;
    // Three rooms with two series make six figures. The second bound lets a short page give a
    // shorter list, which then fails the comparison without reading past the end.
    for (qsizetype i = firstValue; i < firstValue + 6 && i < values.size(); ++i)
        drawn << values.at(i);
    for (const QString &room : {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")})
        expected << QString::number(totals.value(room).first) << QString::number(totals.value(room).second);
    QCOMPARE(drawn, expected);
}

// Expect: a chart in a group footer shows the rooms of its group only, with that group's sum.
void tst_ChartPrinting::groupFooterShowsItsGroup()
{
    DesignFixture f;
    MemoryDataSet *data = f.bookings();
    f.report->setDataSet(data);
    auto *group = f.band<TVARazeraGroup>(QR::rbGroupHeader, 4, QStringLiteral("RoomGroup"));
    group->setExpression(QStringLiteral("Room"));
    f.band(QR::rbDetail, 2);
    TQRCustomBand *footer = f.band(QR::rbGroupFooter, 130, QStringLiteral("RoomFooter"));
    // Ties the footer to the group whose expression is Room; the chart's figures are expected per
    // group because of this link.
    group->setFooterBand(footer);
    auto *chart = f.place<TVARazeraChart>(footer, QRectF(0, 0, 200, 120));
    chart->setCategory(QStringLiteral("Room"));
    chart->series()->add(QStringLiteral("Hours=SUM(Hours)"));
    // With no legend and no titles set, the room names are the texts that pass the filter below.
    chart->setShowLegend(false);
    const QHash<QString, QPair<int, int>> totals = hoursAndCountsByRoom(data);
    QStringList all;
    for (const QStringList &page : textsByPage(f.fill()))
        for (const QString &t : page)
            all << t.section(QLatin1Char(':'), 1);
    // Each footer's chart: its axis numbers, its one room, its one value.
    QStringList rooms;
    // Takes "A1" but not an axis number such as "10", which has two characters but starts with a
    // digit. The size test comes first because front() must not be called on an empty string.
    for (const QString &t : all)
        if (t.size() == 2 && t.front().isLetter())
            rooms << t;
    QCOMPARE(rooms, (QStringList{"A1", "B2", "C3"}));
    for (const QString &room : rooms) {
        // indexOf finds the first match, which is enough because the comparison above proved that
        // each room occurs once.
        const qsizetype at = all.indexOf(room);
        QCOMPARE(all.value(at + 1), QString::number(totals.value(room).first));
    }
}

// Expect: on the title band a chart reads its dataset's records before any record prints,
// and leaves the dataset where it was.
void tst_ChartPrinting::readsAnotherDataSetOnTheTitle()
{
    ChartReport r(QR::rbTitle);
    r.chart->setDataSet(r.data);
    r.chart->series()->clear();
    r.chart->series()->add(QStringLiteral("Hours=MAX(Hours)"));
    r.chart->series()->add(QStringLiteral("Average=AVG(Hours)"));
    // This line names no known function. It must cost one fault and leave the two series before it
    // to draw as usual.
    r.chart->series()->add(QStringLiteral("nonsense"));
    QStringList faults;
    const QStringList texts = textsByPage(r.fill(&faults)).value(0);
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().startsWith(QStringLiteral("Chart1: A series is")), qPrintable(faults.first()));
    QStringList values;
    for (const QString &t : texts)
        values << t.section(QLatin1Char(':'), 1);
    const qsizetype first = values.lastIndexOf(QStringLiteral("C3")) + 1;
    // The figures are pairs of maximum and average for A1, B2 and C3. B2 has two bookings with 3
    // hours together, so its average is 1.50, while the whole averages 1 and 2 print without
    // decimals.
    QCOMPARE(values.mid(first, 6), (QStringList{"2", "1", "3", "1.50", "5", "2"}));
}

void tst_ChartPrinting::seriesLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("aggregate");
    QTest::addColumn<QString>("expression");
    QTest::newRow("titled sum") << "Hours=SUM(Hours)" << true << "Hours" << int(Aggregate::Sum) << "Hours";
    // Without a title the call itself becomes the title, spelled as written, although the function
    // name is recognised in lower case.
    QTest::newRow("untitled, lower case") << "avg(Price * 2)" << true << "avg(Price * 2)" << int(Aggregate::Average)
                                          << "Price * 2";
    QTest::newRow("bare count") << "Bookings=COUNT" << true << "Bookings" << int(Aggregate::Count) << "";
    // The expression ends at the last bracket and not at the first closing one, so the inner IF
    // call stays whole with its commas.
    QTest::newRow("nested brackets") << "Top=MAX(IF(Hours > 2, Hours, 0))" << true << "Top" << int(Aggregate::Max)
                                     << "IF(Hours > 2, Hours, 0)";
    // The columns after false are fillers: seriesLines returns before it looks at them.
    QTest::newRow("sum needs an expression") << "Hours=SUM" << false << "" << 0 << "";
    QTest::newRow("unknown function") << "Hours=MEDIAN(Hours)" << false << "" << 0 << "";
}

void tst_ChartPrinting::seriesLines()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QString, title);
    QFETCH(int, aggregate);
    QFETCH(QString, expression);
    ChartSeries series;
    QString error;
    QCOMPARE(parseSeries(line, &series, &error), ok);
    if (!ok) {
        // The message has to quote the refused line, so a user with several series can tell which
        // one is meant.
        QVERIFY(error.contains(line));
        return;
    }
    QCOMPARE(series.title, title);
    QCOMPARE(int(series.aggregate), aggregate);
    QCOMPARE(series.expression, expression);
}

void tst_ChartPrinting::niceSteps_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    // Each step cuts its span into a few parts: 8 / 2 gives 4, 1000 / 200 gives 5 and 0.3 / 0.1
    // gives 3. A span of zero still gives a step of 1, so an axis never gets a zero step from it.
    QTest::newRow("eight hours: steps of two") << 8.0 << 2.0;
    QTest::newRow("a thousand: two hundred") << 1000.0 << 200.0;
    QTest::newRow("small fractions") << 0.3 << 0.1;
    QTest::newRow("nothing: one") << 0.0 << 1.0;
}

void tst_ChartPrinting::niceSteps()
{
    QFETCH(double, span);
    QFETCH(double, step);
    // QCOMPARE compares doubles with a tolerance, so 0.1 need not match to the last bit.
    QCOMPARE(niceStep(span), step);
}

// Expect: the designer shows the chart with made-up figures and the element's own series.
void tst_ChartPrinting::designSurfaceDrawsSampleFigures()
{
    ChartReport r;
    bool legendHasSeries = false;
    int bars = 0;
    for (const DrawItem &item : DesignDrawing::printableItems(r.chart)) {
        legendHasSeries = legendHasSeries || (item.kind == DrawKind::Text && item.text == QStringLiteral("Bookings"));
        // Counts every rectangle in the drawing, so a background or frame drawn as a rectangle
        // would also break the expected total of 8.
        bars += item.kind == DrawKind::Rectangle ? 1 : 0;
    }
    QVERIFY(legendHasSeries);
    QCOMPARE(bars, 2 + 3 * 2);   // two legend swatches, three categories of two series
}

QTEST_MAIN(tst_ChartPrinting)
#include "tst_chartprinting.moc"
