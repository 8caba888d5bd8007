#include "reportfile/componentnames.h"
#include "reportfile/programclasses.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/registerreportfile.h"
#include "reportfile/reportdefinition.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/demodatabase.h"
#include "data/registerdata.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/elementsdemo.h"
#include "elements/registerelements.h"
#include "engine/page/pagemodel.h"
#include "engine/registerengine.h"
#include "engine/runcancellation.h"
#include "expressions/designerfunctions.h"
#include "expressions/variablestore.h"
#include "scriptedboxes.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// A report whose script keeps a running total in a variable and colours the detail band
// by a condition: saved as a report file, rendered by the command-line tool, and filled
// here to check what was printed.
class tst_ScriptReport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    QString file() const { return m_dir.filePath(QStringLiteral("script.QR2")); }

private Q_SLOTS:
    void initTestCase();
    void rendersThroughTheCommandLine();
    void runsOneSectionFromTheCommandLine();
    void totalsAndColoursAsScripted();
    void stopEndsAScriptThatLoops();
};

void tst_ScriptReport::initTestCase()
{
    registerProgramClasses();
    DemoDatabaseOptions small;
    small.bookings = 60;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(data(), small);

    Form form;
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());
    TDesignQuickReport *report = BuildElementsDemo(&form, data());
    loader->setReport(report);
    TVARazeraBand *detail = nullptr;
    for (Component *c : form.components())
        if (auto *band = qobject_cast<TVARazeraBand *>(c); band && band->bandType() == QR::rbDetail)
            detail = band;
    QVERIFY(detail);
    detail->setName(QStringLiteral("Detail"));
    auto *total = new TVARazeraExpr(&form);
    total->setName(QStringLiteral("RunningTotal"));
    total->setParentPanel(detail);
    total->setDesignRect(QRectF(560, 2, 120, 16));
    total->setExpression(QStringLiteral("'total ' + STR(GETVAR('Total'))"));
    for (Component *c : form.components())
        if (c->name().isEmpty())
            c->setName(UniqueComponentName(&form, c->className().mid(1), false));
    auto *source = new TDataSource(&form);
    source->setName(QStringLiteral("DataSource1"));
    source->setDataSet(report->dataSet());
    loader->script()->setLines({
        QStringLiteral("[QuickReport.BeforePrint]"),
        QStringLiteral("SETVAR('Total', 0)"),
        QStringLiteral("[Detail.BeforePrint]"),
        QStringLiteral("SETVAR('Total', GETVAR('Total') + bookings.Persons);"),
        QStringLiteral("IF (bookings.Persons > 10)"),
        QStringLiteral("  SETCOLOR('Detail', SILVER)"),
        QStringLiteral("ELSE"),
        QStringLiteral("  SETCOLOR('Detail', WHITE)"),
        QStringLiteral("ENDIF"),
        QStringLiteral("[QuickReport.AfterPrint]"),
        QStringLiteral("RETURN(RECORDCOUNT('bookings'))"),
    });
    ScriptedBoxes script;
    QVERIFY(SaveReportDefinitionFile(file(), loader));
}

// Expect: the command-line tool renders the scripted report without a complaint.
void tst_ScriptReport::rendersThroughTheCommandLine()
{
    QProcess cli;
    const QString pdf = m_dir.filePath(QStringLiteral("script.pdf"));
    // The report's table folder is the one the user names: a report file may not reach elsewhere.
    QStringList args{QStringLiteral("render"), file(), QStringLiteral("--pdf"), pdf, QStringLiteral("--data"), data()};
    // To look at the pages: QUILLON_TEST_OUTPUT=/some/folder/prefix
    if (qEnvironmentVariableIsSet("QUILLON_TEST_OUTPUT"))
        args << QStringLiteral("--png-prefix") << qEnvironmentVariable("QUILLON_TEST_OUTPUT");
    cli.start(QStringLiteral(QUILLON_CLI), args);
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

// Expect: the command-line tool runs one section of the file's script over its datasets.
void tst_ScriptReport::runsOneSectionFromTheCommandLine()
{
    QProcess cli;
    cli.start(QStringLiteral(QUILLON_CLI), {QStringLiteral("script"), file(), QStringLiteral("--component"),
                                            QStringLiteral("QuickReport"), QStringLiteral("--event"),
                                            QStringLiteral("AfterPrint")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), QStringLiteral("integer:60\n"));
    QCOMPARE(cli.exitCode(), 0);
}

// Expect: each detail line shows the sum of the persons printed so far, and the band is
// silver exactly where a booking has more than ten persons.
void tst_ScriptReport::totalsAndColoursAsScripted()
{
    VariableStore::instance().set(QStringLiteral("Total"), TQREvResult::integer(999));   // the script starts it again
    ScriptedBoxes script(ScriptedBoxes::AcknowledgeNotices);
    Form form;
    auto *report = new TDesignQuickReport(&form);
    report->setName(QStringLiteral("QuickReport"));
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());
    QVERIFY(loader->LoadFromFile(file()));
    PageModel pages;
    QVERIFY(report->printToPages(pages));
    QVERIFY2(script->messageTexts().isEmpty(), qPrintable(script->messageTexts().join(u'\n')));
    const QString dump = pages.dumpAsText();

    // The totals printed rise by each record's persons; the last equals the table's sum.
    TDataSet *bookings = report->dataSet();
    QVERIFY(bookings);
    bookings->first();
    int sum = 0, big = 0;
    QList<int> expected;
    while (!bookings->eof()) {
        const int persons = bookings->fieldByName(QStringLiteral("Persons"))->asInteger();
        sum += persons;
        big += persons > 10 ? 1 : 0;
        expected << sum;
        bookings->next();
    }
    QVERIFY(expected.size() > 10);
    QList<int> printed;
    const QRegularExpression totalText(QStringLiteral("\"total (\\d+)\""));
    for (auto it = totalText.globalMatch(dump); it.hasNext();)
        printed << it.next().captured(1).toInt();
    QCOMPARE(printed, expected);
    QCOMPARE(*VariableStore::instance().find(QStringLiteral("total")), TQREvResult::integer(sum));
    // Silver band backgrounds, one per booking with more than ten persons.
    QVERIFY(big > 0);
    QCOMPARE(int(dump.count(QStringLiteral("#c0c0c0"), Qt::CaseInsensitive)), big);
}

// Expect: a band script that loops without end is stopped by a stop request that comes
// in through the event pump (as the preview's Cancel does), and the run ends as cancelled.
void tst_ScriptReport::stopEndsAScriptThatLoops()
{
    ScriptedBoxes script(ScriptedBoxes::AcknowledgeNotices);
    Form form;
    auto *report = new TDesignQuickReport(&form);
    report->setName(QStringLiteral("QuickReport"));
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());
    QVERIFY(loader->LoadFromFile(file()));
    loader->script()->setLines({QStringLiteral("[Detail.BeforePrint]"), QStringLiteral("LOOP"),
                                QStringLiteral("SETVAR('spin', 1)"), QStringLiteral("ENDLOOP")});
    int pumped = 0;
    RunCancellation::setEventPump([&pumped] {
        if (++pumped == 3)
            RunCancellation::request();   // the user pressed Cancel
    });
    PageModel pages;
    FillRun::Outcome outcome = FillRun::Outcome::Finished;
    report->printToPages(pages, &outcome);
    RunCancellation::setEventPump({});
    QCOMPARE(outcome, FillRun::Outcome::Cancelled);
    QCOMPARE(pumped, 3);
}

QTEST_MAIN(tst_ScriptReport)
#include "tst_scriptreport.moc"
