/*
 * Builds small reports with one deliberate fault each, saves them to a temporary folder and runs
 * the command line tool on them. saveReport makes the file for a named breakage,
 * brokenReports_data pairs that name with the expected exit codes and messages, and brokenReports
 * runs validate and then render on the same file. The demo data must exist before any report is
 * checked, so it is made once at the start. A last test reads the decisions that render explains
 * for a band.
 */
#include "reportclifixture.h"

#include "data/query.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Broken reports as a user saves them, each checked by `quillon-cli validate` and printed
// by `quillon-cli render`: both name the fault with its place, and the exit code follows
// its severity.
class tst_ReportCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void brokenReports_data();
    void brokenReports();
    void renderExplainsABand();

private:
    using Result = CliResult;
    static Result cli(const QStringList &args) { return runCli(args); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString saveReport(const QString &breakage);

    // Holds the demo data, the saved reports and the PDFs, and deletes them together when the test
    // object goes.
    QTemporaryDir m_dir;
};

void tst_ReportCheck::initTestCase()
{
    // The 12 bookings matter to the expected texts: a field missing in every record is reported
    // for record 1 "and 11 more times".
    makeSmallDemoData(path(QStringLiteral("data")), 12);
}

// A list of the bookings' rooms with a title, broken as `breakage` says.
QString tst_ReportCheck::saveReport(const QString &breakage)
{
    // Each breakage is chosen by its exact name. A name that matches no branch, such as "none",
    // gives the sound report, so a misspelt name in a row would silently test a report without
    // faults.
    ReportForm r;
    const BookingsList list = addBookingsList(r, QStringLiteral("Tavora"), 40);
    TVARazeraBand *detail = list.detail;
    // Room covers 0 to 100 across and 2 to 18 down. The expressions below start at 200 to stay
    // clear of it, except where an overlap is wanted.
    list.room->setDesignRect(QRectF(0, 2, 100, 16));
    if (breakage == QLatin1String("missing table"))
        list.table->setTableName(QStringLiteral("rooms.DAT"));
    if (breakage == QLatin1String("misspelt field"))
        list.room->setDataField(QStringLiteral("Rom"));
    auto *title = new TVARazeraBand(&r.form);
    title->setName(QStringLiteral("Title"));
    title->setBandType(QR::rbTitle);
    title->setParentPanel(r.report);
    title->setDesignRect(QRectF(0, 0, 700, 30));
    // Adds an expression to the detail band. The branches call it Total, the name the expected
    // messages look for.
    const auto expr = [&](const QString &name, const QString &expression, const QRectF &rect) {
        auto *e = new TVARazeraExpr(&r.form);
        e->setName(name);
        e->setParentPanel(detail);
        e->setDesignRect(rect);
        e->setExpression(expression);
    };
    if (breakage == QLatin1String("expression does not parse"))
        expr(QStringLiteral("Total"), QStringLiteral("(Room +"), QRectF(200, 2, 100, 16));
    // A call to an unknown function already fails while parsing, whereas the unknown name below
    // parses and is faulted on its own; validate words the two differently.
    if (breakage == QLatin1String("unknown function"))
        expr(QStringLiteral("Total"), QStringLiteral("NOSUCH(Room)"), QRectF(200, 2, 100, 16));
    if (breakage == QLatin1String("unknown name"))
        expr(QStringLiteral("Total"), QStringLiteral("Nowhere + 1"), QRectF(200, 2, 100, 16));
    if (breakage == QLatin1String("outside its band"))
        expr(QStringLiteral("Total"), QStringLiteral("1"), QRectF(200, 40, 100, 16));
    // From 50 to 150 across, it shares 50 to 100 with Room on the same height.
    if (breakage == QLatin1String("overlap"))
        expr(QStringLiteral("Total"), QStringLiteral("1"), QRectF(50, 2, 100, 16));
    if (breakage == QLatin1String("print condition")) {
        title->setPrintCondition(QStringLiteral("bookings.Nothing = 1"));
    }
    // The group gets a place in the report but no expression, which is what the check is to
    // notice.
    if (breakage == QLatin1String("group without expression")) {
        auto *group = new TVARazeraGroup(&r.form);
        group->setName(QStringLiteral("RoomGroup"));
        group->setParentPanel(r.report);
        group->setDesignRect(QRectF(0, 35, 700, 5));
    }
    if (breakage == QLatin1String("sub-detail without dataset")) {
        auto *sub = new TVARazeraSubdetail(&r.form);
        sub->setName(QStringLiteral("People"));
        sub->setParentPanel(r.report);
        sub->setDesignRect(QRectF(0, 70, 700, 20));
    }
    // The parameter is marked as bound but never given a value. No element prints from this query,
    // yet the report must still be refused by render.
    if (breakage == QLatin1String("parameter")) {
        auto *query = new TDBISAMQuery(&r.form);
        query->setName(QStringLiteral("Rooms"));
        query->setDatabaseName(QStringLiteral("Tavora"));
        query->setSqlText(QStringLiteral("SELECT * FROM 'bookings.DAT' WHERE Room = :Room"));
        query->paramByName(QStringLiteral("Room")).setBound(true);
        auto *source = new TDataSource(&r.form);
        source->setName(QStringLiteral("RoomsSource"));
        source->setDataSet(query);
    }
    if (breakage == QLatin1String("script")) {
        TStringList script;
        script.setText(QStringLiteral("[Detail.BeforePrint]\nIF (1 = 1);\nSETCOLOR('Room', 255)"));
        r.loader->setScript(&script);
    }
    // The breakage is part of the file name, so the rows do not overwrite each other's reports.
    const QString file = path(breakage + QStringLiteral(".QR2"));
    // The QTest checks return without a value and so cannot be used in a function that returns a
    // string; qFatal stops the run instead.
    if (!SaveReportDefinitionFile(file, r.loader))
        qFatal("the test report does not save");
    return file;
}

void tst_ReportCheck::brokenReports_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<int>("validateCode");
    QTest::addColumn<QString>("validateFault");   // a line of validate's standard error
    QTest::addColumn<int>("renderCode");
    QTest::addColumn<QString>("renderFault");     // a line of render's; empty: none

    QTest::newRow("a sound report") << "none" << 0 << "" << 0 << "";
    // Expected faults may stop in the middle of a line, as here after the colon, because they are
    // searched for inside the error output.
    QTest::newRow("dataset that does not open")
        << "missing table" << 1 << "error: dataset bookings: The dataset does not open:" << 1
        << "nothing rendered (--ignore-data-errors renders without the data)";
    // Validate names the fault once for the element. Render meets it in each of the 12 records,
    // prints the first and counts the other 11.
    QTest::newRow("data field naming no field")
        << "misspelt field" << 1 << "error: band Detail, element Room, dataset bookings: The dataset has no field 'Rom'"
        << 1 << "error: band Detail, element Room, dataset bookings, record 1: The dataset has no field 'Rom' (and 11 more times)";
    QTest::newRow("expression that does not parse")
        << "expression does not parse" << 1 << "error: band Detail, element Total: The expression does not parse:" << 1
        << "error: band Detail, element Total, record 1: The expression gave an error:";
    QTest::newRow("expression naming nothing")
        << "unknown name" << 1 << "error: band Detail, element Total: The expression: Unknown name 'Nowhere' at position 1"
        << 1 << "error: band Detail, element Total, record 1: The expression gave an error: Unknown name 'Nowhere'";
    QTest::newRow("expression naming no function")
        << "unknown function" << 1
        << "error: band Detail, element Total: The expression does not parse: Unknown function 'NOSUCH' at position 1" << 1
        << "error: band Detail, element Total, record 1: The expression gave an error: Unknown function 'NOSUCH'";
    // The severities differ between the commands: validate calls this an error, while render
    // counts the failed condition as true, prints the band and ends with 0.
    QTest::newRow("print condition naming no field")
        << "print condition" << 1
        << "error: band Title: The print condition: Unknown field 'bookings.Nothing' at position 1" << 0 << "";
    QTest::newRow("element outside its band")
        << "outside its band" << 1 << "error: band Detail, element Total: The element lies outside its band and never shows"
        << 0 << "";
    // A warning leaves the exit code at 0. It is reported for Room, with Total as the other
    // element.
    QTest::newRow("overlapping elements are a warning")
        << "overlap" << 0 << "warning: band Detail, element Room: The element overlaps Total" << 0 << "";
    QTest::newRow("group without expression")
        << "group without expression" << 0
        << "warning: band RoomGroup: The group has no expression: its header prints once, its footer at the end" << 0 << "";
    // Render ends with 1 here but still writes the PDF, unlike the rows where data is missing.
    QTest::newRow("sub-detail without dataset")
        << "sub-detail without dataset" << 1 << "error: band People: The sub-detail band has no dataset and never prints"
        << 1 << "error: band People: The sub-detail band has no dataset";
    QTest::newRow("query parameter without value")
        << "parameter" << 1 << "error: dataset Rooms: The query parameter Room has no value" << 1
        << "query parameter Rooms.Room has no value (give --param Rooms.Room=VALUE)";
    QTest::newRow("script the interpreter refuses")
        << "script" << 1 << "error: element Detail: Script [Detail.BeforePrint], line 1: IF without ENDIF" << 0 << "";
}

void tst_ReportCheck::brokenReports()
{
    QFETCH(QString, breakage);
    QFETCH(int, validateCode);
    QFETCH(QString, validateFault);
    QFETCH(int, renderCode);
    QFETCH(QString, renderFault);
    const QString file = saveReport(breakage);
    const QString data = path(QStringLiteral("data"));

    const Result check = cli({QStringLiteral("validate"), file, QStringLiteral("--data"), data});
    // The tool's own output is the failure message, since two differing exit codes would not tell
    // what went wrong.
    QVERIFY2(check.exitCode == validateCode, qPrintable(check.err + check.out));
    // A sound report must leave standard error empty and say on standard output that there are no
    // faults.
    if (validateFault.isEmpty()) {
        QCOMPARE(check.err, QString());
        QCOMPARE(check.out.trimmed(), QStringLiteral("%1: no faults").arg(file));
    } else {
        QVERIFY2(check.err.contains(QStringLiteral("quillon-cli: ") + validateFault), qPrintable(check.err));
    }

    const Result render = cli({QStringLiteral("render"), file, QStringLiteral("--pdf"), path(breakage + ".pdf"),
                               QStringLiteral("--data"), data});
    QVERIFY2(render.exitCode == renderCode, qPrintable(render.err));
    // An empty renderFault demands silence from render, also in the rows where validate has found
    // something.
    if (renderFault.isEmpty())
        QCOMPARE(render.err, QString());
    else
        QVERIFY2(render.err.contains(QStringLiteral("quillon-cli: ") + renderFault), qPrintable(render.err));
    // The pages are written whatever the faults; without its data the report is not.
    const bool withoutData = renderFault.startsWith(QLatin1String("nothing rendered"))
                             || renderFault.startsWith(QLatin1String("query parameter"));
    // The exit code cannot decide this, as a misspelt field gives 1 and still a PDF. The start of
    // renderFault does, so a new row whose render writes no pages must begin with one of the two
    // texts above.
    QCOMPARE(QFile::exists(path(breakage + ".pdf")), !withoutData);
}

// Expect: render --explain names the band's decisions on standard output, and says so
// when the report has no such band; the pages and the exit code are as without it.
void tst_ReportCheck::renderExplainsABand()
{
    const QString file = saveReport(QStringLiteral("print condition"));
    const QStringList base{QStringLiteral("render"), file, QStringLiteral("--pdf"), path(QStringLiteral("explain.pdf")),
                           QStringLiteral("--data"), path(QStringLiteral("data")), QStringLiteral("--explain")};
    const Result title = cli(base + QStringList{QStringLiteral("Title")});
    QCOMPARE(title.exitCode, 0);
    // The first line of the output is not part of the explanation and is dropped.
    const QStringList lines = title.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    // The whole list is compared, so Title may have these two decisions and no others: the
    // condition fails and counts as True, and therefore the band prints.
    QCOMPARE(lines, (QStringList{"explain: page 1: band Title: print condition 'bookings.Nothing = 1' gave "
                                 "error:Unknown field 'bookings.Nothing' at position 1, counted as True",
                                 "explain: page 1: band Title: printed on page 1"}));
    // An unknown band is only remarked on; the run still succeeds with exit code 0.
    const Result none = cli(base + QStringList{QStringLiteral("Nowhere")});
    QCOMPARE(none.exitCode, 0);
    QVERIFY2(none.out.contains(QStringLiteral("explain: band Nowhere took no decision: the report has no such band")),
             qPrintable(none.out));
}

QTEST_MAIN(tst_ReportCheck)
#include "tst_reportcheck.moc"
