#include "reportclifixture.h"
#include "reportfile/programclasses.h"

#include "data/datasource.h"
#include "data/table.h"
#include "data/demodatabase.h"
#include "data/query.h"
#include "data/registerdata.h"
#include "elements/designbands.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// quillon-cli on report files: save-demo, dump and render, with their failures.
class tst_ReportCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void demoSavesDumpsAndRenders();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void queryParametersFromOptions();
    void renderNeedsItsData_data();
    void renderNeedsItsData();
    void renderStopsWhatNeverEnds_data();
    void renderStopsWhatNeverEnds();

private:
    using Result = CliResult;
    static Result cli(const QStringList &args) { return runCli(args); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString saveBookingsReport(const QString &fileName, const QString &databaseName);
    // A query "Rooms" on the database "Tavora" that the report lists, its field Room on
    // the detail band.
    static TDBISAMQuery *addRoomsQuery(ReportForm &r, const QString &sql);

    // Rows and tests reuse file names in here, so whatever one run leaves behind is visible to the
    // next unless it is overwritten or removed.
    QTemporaryDir m_dir;
};

void tst_ReportCli::initTestCase()
{
    makeSmallDemoData(path(QStringLiteral("data")), 60);
}

// Expect: the demo is saved as a report file, dumped with its records and components,
// and rendered over the database given by --data.
void tst_ReportCli::demoSavesDumpsAndRenders()
{
    const QString file = path(QStringLiteral("demo.QR2"));
    QCOMPARE(cli({QStringLiteral("save-demo"), file}).exitCode, 0);
    const Result dump = cli({QStringLiteral("dump"), file});
    QCOMPARE(dump.exitCode, 0);
    QVERIFY(dump.out.startsWith(QStringLiteral("format 0x0406\ntitle 'Design elements'\n")));
    QVERIFY(dump.out.contains(QStringLiteral("object bookings: TDBISAMTable")));
    QVERIFY(dump.out.contains(QStringLiteral("DatabaseName = string 'Tavora'")));
    QVERIFY(dump.out.contains(QStringLiteral("object TVARazeraGroup")) || dump.out.contains(QStringLiteral("TVARazeraBand")));

    const Result render = cli({QStringLiteral("render"), file, QStringLiteral("--pdf"), path(QStringLiteral("demo.pdf")),
                               QStringLiteral("--data"), path(QStringLiteral("data"))});
    QCOMPARE(render.exitCode, 0);
    // A successful exit is not enough: a warning about the data would also leave text here.
    QVERIFY2(render.err.isEmpty(), qPrintable(render.err));
    QCOMPARE(render.out.trimmed(), QStringLiteral("2 pages written to %1").arg(path(QStringLiteral("demo.pdf"))));
}

void tst_ReportCli::damagedFileIsRefused_data()
{
    QTest::addColumn<QString>("command");
    // A keyword that damagedFileIsRefused compares literally; a misspelt one would leave the bytes
    // undamaged.
    QTest::addColumn<QString>("damage");
    // Where and why, in brackets after the catalogue's text; %1 stands for the length the
    // dataset section states. Empty: any offset and reason.
    QTest::addColumn<QString>("fault");
    // Four kinds of damage for two commands give eight rows, so both commands must report the same
    // fault for the same bytes.
    for (const char *command : {"dump", "render"}) {
        QTest::addRow("%s: cut", command) << command << "cut at 1000" << QString();
        // The format word is stored low byte first: 06 04 reads as 0x0406, and changing the first
        // byte to 07 gives 0x0407.
        QTest::addRow("%s: format word", command) << command << "format word"
                                                  << "byte offset 0: unknown format word 0x0407";
        // The first record after the title starts at 262.
        QTest::addRow("%s: unknown tag", command) << command << "unknown tag"
                                                  << "byte offset 262: unknown record tag 999";
        // The tag takes bytes 262 and 263 and the length takes 264 to 267, so a file cut at 300
        // has 300 - 268 = 32 bytes left. The offset reported is that of the length, not of the
        // tag.
        QTest::addRow("%s: dataset section cut", command)
            << command << "cut at 300" << "byte offset 264: the dataset section holds %1 bytes, 32 are left";
    }
}

// Expect: a damaged file ends the command with exit 1 and the catalogue's one line, which
// says where in the file and what is wrong.
void tst_ReportCli::damagedFileIsRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, damage);
    QFETCH(QString, fault);
    const QString demo = path(QStringLiteral("demo-for-damage.QR2"));
    QCOMPARE(cli({QStringLiteral("save-demo"), demo}).exitCode, 0);
    QFile in(demo);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Damage is done to this copy in memory; the saved demo stays whole.
    QByteArray bytes = in.readAll();
    // The demo has datasets: their section is the first record after the title.
    QCOMPARE(bytes.mid(262, 2), QByteArray("\x01\x01", 2));
    // Read before the damage, as the expected message quotes the length that the intact file
    // states.
    const qint32 datasetBytes = qFromLittleEndian<qint32>(bytes.constData() + 264);
    // Replacing bytes keeps the file's length, so later offsets do not move. E7 03, low byte
    // first, is 0x03E7 = 999, the tag named in the expected message.
    if (damage == QLatin1String("cut at 1000"))
        bytes.truncate(1000);
    else if (damage == QLatin1String("cut at 300"))
        bytes.truncate(300);
    else if (damage == QLatin1String("format word"))
        bytes[0] = '\x07';
    else if (damage == QLatin1String("unknown tag"))
        bytes.replace(262, 2, QByteArray("\xE7\x03", 2));
    const QString cut = path(QStringLiteral("cut.QR2"));
    QFile out(cut);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Must come before the program runs: QFile buffers its writes, and the child could otherwise
    // read an incomplete file.
    out.close();
    QStringList args{command, cut};
    if (command == QLatin1String("render"))
        args << QStringLiteral("--pdf") << path(QStringLiteral("cut.pdf"));
    const Result r = cli(args);
    QCOMPARE(r.exitCode, 1);
    // Exactly one line end means one message and nothing printed after it on another line.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("quillon-cli: %1: Error in report file!").arg(cut)), qPrintable(r.err));
    const QString said = r.err.section(QStringLiteral("Error in report file! "), 1).trimmed();
    // Without an expected fault only the form is checked: brackets, a numeric offset and some
    // reason. Otherwise the text must match exactly, and arg() is applied only where %1 occurs
    // because Qt warns about an argument without a marker.
    if (fault.isEmpty())
        QVERIFY2(QRegularExpression(QStringLiteral("^\\(byte offset \\d+: .+\\)$")).match(said).hasMatch(), qPrintable(said));
    else
        QCOMPARE(said, QStringLiteral("(%1)").arg(fault.contains(QLatin1String("%1")) ? fault.arg(datasetBytes) : fault));
}

// Expect: a bound query parameter without a value makes render fail naming it, unless
// --param gives it.
void tst_ReportCli::queryParametersFromOptions()
{
    ReportForm r;
    TDBISAMQuery *query = addRoomsQuery(r, QStringLiteral("SELECT * FROM 'bookings.DAT' WHERE Room = :Room"));
    query->paramByName(QStringLiteral("Room")).setBound(true);
    const QString file = path(QStringLiteral("rooms.QR2"));
    QVERIFY(SaveReportDefinitionFile(file, r.loader));

    const QStringList base{QStringLiteral("render"), file, QStringLiteral("--pdf"), path(QStringLiteral("rooms.pdf")),
                           QStringLiteral("--data"), path(QStringLiteral("data"))};
    const Result without = cli(base);
    QCOMPARE(without.exitCode, 1);
    QCOMPARE(without.err.trimmed(),
             QStringLiteral("quillon-cli: query parameter Rooms.Room has no value (give --param Rooms.Room=VALUE)"));
    const Result with = cli(base + QStringList{QStringLiteral("--param"), QStringLiteral("Rooms.Room=A1")});
    QCOMPARE(with.exitCode, 0);
    QVERIFY(QFile::exists(path(QStringLiteral("rooms.pdf"))));
}

TDBISAMQuery *tst_ReportCli::addRoomsQuery(ReportForm &r, const QString &sql)
{
    auto *query = new TDBISAMQuery(&r.form);
    query->setName(QStringLiteral("Rooms"));
    query->setDatabaseName(QStringLiteral("Tavora"));
    query->setSqlText(sql);
    auto *source = new TDataSource(&r.form);
    source->setName(QStringLiteral("RoomsSource"));
    source->setDataSet(query);
    r.report->setDataSet(query);
    auto *detail = new TVARazeraBand(&r.form);
    detail->setName(QStringLiteral("Detail"));
    detail->setBandType(QR::rbDetail);
    detail->setParentPanel(r.report);
    detail->setDesignRect(QRectF(0, 0, 700, 20));
    auto *room = new TVARazeraDBText(&r.form);
    room->setName(QStringLiteral("Room"));
    room->setParentPanel(detail);
    room->setDataSet(query);
    room->setDataField(QStringLiteral("Room"));
    return query;
}

// A report listing the rooms of the table "bookings.DAT" in `databaseName`.
QString tst_ReportCli::saveBookingsReport(const QString &fileName, const QString &databaseName)
{
    ReportForm r;
    addBookingsList(r, databaseName);
    const QString file = path(fileName);
    if (!SaveReportDefinitionFile(file, r.loader))
        qFatal("the test report does not save");
    return file;
}

// Expect: render refuses to write a report without its data: a data folder that does
// not exist, a table file that is not a database or is empty, and a location the user did
// not give (a relative name that leaves the --data folder, another absolute folder, a
// server) end it with exit 1 and the dataset, the path and the cause, unless the user
// asks to render anyway or to read any location. "<dir>" is the test's folder, "<data>"
// its demo database.
void tst_ReportCli::renderNeedsItsData_data()
{
    QTest::addColumn<QString>("databaseName");   // the report's dataset names it
    QTest::addColumn<QString>("tableFile");      // what <dir>/bad/bookings.DAT holds
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("inError");        // a part of standard error

    QTest::newRow("data folder missing") << "Tavora" << "" << QStringList{"--data", "<dir>/nowhere"} << 1
        << "quillon-cli: dataset bookings (table bookings.DAT): The database directory '<dir>/nowhere' does not exist";
    QTest::newRow("table file not a database") << "Tavora" << "text" << QStringList{"--data", "<dir>/bad"} << 1
        << "<dir>/bad/bookings.DAT' cannot be read: file is not a database";
    QTest::newRow("empty table file") << "Tavora" << "empty" << QStringList{"--data", "<dir>/bad"} << 1
        << "<dir>/bad/bookings.DAT' holds no table";
    QTest::newRow("render anyway") << "Tavora" << "" << QStringList{"--data", "<dir>/nowhere", "--ignore-data-errors"} << 0
        << "quillon-cli: warning: dataset bookings (table bookings.DAT): The database directory";
    QTest::newRow("relative name leaving the data folder") << "../data" << "" << QStringList{"--data", "<dir>/bad"} << 1
        << "'../data': the report names a folder outside the one given with --data";
    QTest::newRow("absolute folder outside the data folder") << "<data>" << "" << QStringList{"--data", "<dir>/bad"} << 1
        << "the report names a folder outside the one given with --data";
    QTest::newRow("absolute folder without --data") << "<data>" << "" << QStringList{} << 1
        << "the report names a folder, and no data folder was given with --data";
    QTest::newRow("server the user did not name") << "postgresql://reports@203.0.113.9:5432/other" << "" << QStringList{"--data", "<data>"}
        << 1 << "the report names a server that was not given with --data";
    QTest::newRow("server address with a password") << "postgresql://reports:Pa55word@203.0.113.9:5432/other" << ""
        << QStringList{"--data", "<data>"} << 1 << "'postgresql://reports@203.0.113.9:5432/other': the report names a server";
    QTest::newRow("absolute folder that is the data folder") << "<data>" << "" << QStringList{"--data", "<data>"} << 0 << "";
    QTest::newRow("relative name inside the data folder") << "." << "" << QStringList{"--data", "<data>"} << 0 << "";
    QTest::newRow("any location when allowed") << "<data>" << "" << QStringList{"--data", "<dir>/bad", "--allow-any-data"} << 0
                                               << "";
}

void tst_ReportCli::renderNeedsItsData()
{
    QFETCH(QString, databaseName);
    QFETCH(QString, tableFile);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, inError);
    const auto place = [this](QString text) {
        return text.replace(QLatin1String("<data>"), path(QStringLiteral("data"))).replace(QLatin1String("<dir>"), m_dir.path());
    };
    QDir(m_dir.path()).mkpath(QStringLiteral("bad"));
    QFile::remove(path(QStringLiteral("bad/bookings.DAT")));
    if (!tableFile.isEmpty()) {
        QFile f(path(QStringLiteral("bad/bookings.DAT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (tableFile == QLatin1String("text"))
            f.write(QByteArray("Room;Start\r\nA1;2025-01-01\r\n").repeated(40));
    }
    const QString file = saveBookingsReport(QStringLiteral("needs-data.QR2"), place(databaseName));
    const QString pdf = path(QStringLiteral("needs-data.pdf"));
    QFile::remove(pdf);
    QStringList args{QStringLiteral("render"), file, QStringLiteral("--pdf"), pdf};
    for (const QString &option : std::as_const(options))
        args << place(option);
    const Result r = cli(args);
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    QVERIFY2(r.err.contains(place(inError)), qPrintable(r.err));
    QVERIFY2(!r.err.contains(QLatin1String("Pa55word")), "a password is never printed");
    QCOMPARE(QFile::exists(pdf), exitCode == 0);
}

// Expect: render stops what would never end, with the cause and the exit code of a time
// limit (124) or of the signal (128 + its number), and leaves no PDF: an endless script
// loop and an endless recursive query each within their own limit, any of them within
// --timeout for the whole run, and on Ctrl+C or SIGTERM.
void tst_ReportCli::renderStopsWhatNeverEnds_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("signal");            // sent after a second and a half; 0: none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("inError");
    const QString rooms = QStringLiteral("SELECT Room FROM 'bookings.DAT'");
    const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                           "SELECT count(*) AS Room FROM n");
    const QStringList loop{"[Detail.BeforePrint]", "LOOP", "SETVAR('n', 1)", "ENDLOOP"};
    QTest::newRow("endless script loop") << rooms << loop << QStringList{"--event-timeout", "1"} << 0 << 124
                                         << "Render stopped after 1 s (time limit of 1 s per script event)";
    QTest::newRow("endless recursive query") << endless << QStringList() << QStringList{"--event-timeout", "1"} << 0
                                             << 124 << "Render stopped after 1 s (time limit of 1 s per query)";
    QTest::newRow("whole run") << rooms << loop << QStringList{"--event-timeout", "0", "--timeout", "1"} << 0 << 124
                               << "Render stopped after 1 s (time limit of 1 s)";
    QTest::newRow("Ctrl+C in a script") << rooms << loop << QStringList() << int(SIGINT) << 128 + SIGINT
                                        << "(interrupted)";
    QTest::newRow("SIGTERM in a query") << endless << QStringList() << QStringList() << int(SIGTERM) << 128 + SIGTERM
                                        << "(terminated)";
    QTest::newRow("limit that is no number") << rooms << QStringList() << QStringList{"--timeout", "soon"} << 0 << 2
                                             << "--timeout";
    QTest::newRow("within the limits") << rooms << QStringList{"[Detail.BeforePrint]", "RETURN(1)"}
                                       << QStringList{"--event-timeout", "30", "--timeout", "60"} << 0 << 0 << "";
}

void tst_ReportCli::renderStopsWhatNeverEnds()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, script);
    QFETCH(QStringList, options);
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    QFETCH(QString, inError);
    ReportForm r;
    addRoomsQuery(r, sql);
    r.loader->script()->setLines(script);
    const QString file = path(QStringLiteral("never-ends.QR2"));
    QVERIFY(SaveReportDefinitionFile(file, r.loader));
    const QString pdf = path(QStringLiteral("never-ends.pdf"));
    QFile::remove(pdf);

    QProcess p;
    p.start(QStringLiteral(QUILLON_CLI), QStringList{"render", file, "--pdf", pdf, "--data", path("data")} + options);
    QVERIFY(p.waitForStarted());
    if (signal != 0) {
        QTest::qWait(1500);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), signal);
    }
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
    QVERIFY2(err.contains(inError), qPrintable(err));
    QCOMPARE(QFile::exists(pdf), exitCode == 0);
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file, and
// it must come after that class.
QTEST_MAIN(tst_ReportCli)
#include "tst_reportcli.moc"
