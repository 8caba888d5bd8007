#include "wizardfixture.h"

#include "elements/chartelement.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pagemodel.h"
#include "wizard/reportwizardchoices.h"
#include "wizard/wizardlayout.h"

#include <QTest>

// The wizard's summary chart over the demo bookings: the sum of the first number field of
// the used ones per value of the first text field, on the summary band.
class tst_WizardSummaryChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_demo = std::make_unique<DemoData>(); }
    void cleanupTestCase() { m_demo.reset(); }
    void chartFromTheUsedFields_data();
    void chartFromTheUsedFields();
    void printsOnTheSummary();

private:
    std::unique_ptr<DemoData> m_demo;
};

namespace {

TVARazeraChart *chartOf(const TQRCustomBand *band)
{
    for (TQRModelObject *e : band->children())
        if (auto *chart = qobject_cast<TVARazeraChart *>(e))
            return chart;
    return nullptr;
}

TQRCustomBand *summaryOf(TQuickRep *report)
{
    for (TQRCustomBand *band : report->bands())
        if (band->bandType() == QR::rbSummary)
            return band;
    return nullptr;
}

} // namespace

void tst_WizardSummaryChart::chartFromTheUsedFields_data()
{
    QTest::addColumn<QStringList>("used");     // field names, in the used list's order
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("series");       // empty: no chart
    QTest::addColumn<QString>("category");
    QTest::newRow("off: the summary alone") << QStringList{"Room", "Price"} << false << "" << "";
    QTest::newRow("price per room") << QStringList{"Room", "Price"} << true << "Price=SUM(Price)" << "Room";
    QTest::newRow("the number first, the text after it") << QStringList{"Price", "Room"} << true << "Price=SUM(Price)"
                                                         << "Room";
    QTest::newRow("the first number of two") << QStringList{"Room", "Persons", "Price"} << true
                                             << "Persons=SUM(Persons)" << "Room";
    QTest::newRow("an automatic number is no figure") << QStringList{"BookingID", "Room", "Price"} << true
                                                      << "Price=SUM(Price)" << "Room";
    QTest::newRow("no text field: one bar") << QStringList{"Price"} << true << "Price=SUM(Price)" << "";
    QTest::newRow("no number field: no chart") << QStringList{"Room"} << true << "" << "";
}

// Expect: the chart is made only when asked for and a number field is used; the summary
// band comes with it and holds it whole.
void tst_WizardSummaryChart::chartFromTheUsedFields()
{
    QFETCH(QStringList, used);
    QFETCH(bool, asked);
    QFETCH(QString, series);
    QFETCH(QString, category);
    WizardForm f;
    TDataSet *data = f.table();
    ReportWizardChoices choices;
    choices.kind = WizardReportKind::List;
    for (const QString &name : used)
        choices.usedFields << data->findField(name)->displayLabel();
    choices.summary = !asked;
    choices.summaryChart = asked;
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
    TQRCustomBand *summary = summaryOf(f.report);
    QVERIFY(summary);
    TVARazeraChart *chart = chartOf(summary);
    QCOMPARE(chart ? chart->series()->lines().join(QLatin1Char('|')) : QString(), series);
    if (!chart)
        return;
    QCOMPARE(chart->category(), category);
    QCOMPARE(chart->chartKind(), Charts::ckBar);
    QVERIFY(!chart->dataSet());   // the report's records, as they print
    QVERIFY(chart->top() + chart->height() <= summary->height());
    QVERIFY(chart->left() + chart->width() <= summary->width());
}

// Expect: the report the wizard made prints its chart on the summary, after the records.
void tst_WizardSummaryChart::printsOnTheSummary()
{
    WizardForm f;
    TDataSet *data = f.table();
    ReportWizardChoices choices;
    choices.kind = WizardReportKind::List;
    choices.usedFields = QStringList{data->findField("Room")->displayLabel(), data->findField("Price")->displayLabel()};
    choices.summaryChart = true;
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
    TVARazeraChart *chart = chartOf(summaryOf(f.report));
    QVERIFY(chart);
    PageModel pages;
    FillRun::Outcome outcome;
    QVERIFY(f.report->printToPages(pages, &outcome));
    const QString last = pages.dumpAsText().section(QStringLiteral("page "), -1);
    QVERIFY2(last.contains(chart->title()), qPrintable(chart->title()));
    QVERIFY(last.contains(QStringLiteral("polygon")) || last.contains(QStringLiteral("rect")));
}

QTEST_MAIN(tst_WizardSummaryChart)
#include "tst_wizardsummarychart.moc"
