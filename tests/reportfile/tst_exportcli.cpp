/*
 * Runs the command-line program as a child process over reports built in memory and checks the
 * exit code, the messages and the files it writes. The flow is the same for the export tests: a
 * Design is filled with bands and elements, saved as a .QR2 file, rendered through QProcess, and
 * the output is given to a Python checker, to pdfinfo or to plain file checks. One temporary
 * folder, shared by the tests, holds the demo database, the saved reports and the exports, so file
 * names have to be kept apart or cleared between rows. initTestCase has to come first, because it
 * registers the classes, picks the Python interpreter and creates the database that the renders
 * read.
 */
#include "reportfilefixture.h"

#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/registerdata.h"
#include "data/table.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/picture.h"
#include "engine/registerengine.h"
#include "engine/reportpage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// quillon-cli render --format: each report of a small table written in each format and read
// back with tools that are not ours (openpyxl, Python's csv and HTML parsers, poppler).
class tst_ExportCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the others, and runs a slot named with _data to fill the
    // rows of the test it is named after. The pairs must therefore keep matching names.
    void initTestCase();
    void reportsInEveryFormat_data();
    void reportsInEveryFormat();
    void csvOptions_data();
    void csvOptions();
    void pageRange_data();
    void pageRange();
    void failedExportLeavesNoFile_data();
    void failedExportLeavesNoFile();
    void wrongOptions_data();
    void wrongOptions();

private:
    // Outcome of one child process. exitCode stays -1 when the program did not start, ran out of
    // time or crashed, so a test that expects 0, 1 or 2 fails in those cases too.
    struct Result {
        int exitCode = -1;
        QString out, err;
    };
    static Result run(const QString &program, const QStringList &args);
    Result cli(const QStringList &args) { return run(QStringLiteral(QUILLON_CLI), args); }
    // The checker reads a written file and compares it with the database; "ok" when equal.
    Result check(const QStringList &args);
    // Joins a name to the temporary folder only; it neither creates the file nor checks that it is
    // there.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString saveReport(const QString &kind);
    // Only builds the argument list; the caller hands it to cli(). The entries of `more` go last,
    // after --out.
    QStringList render(const QString &report, const QString &format, const QString &out,
                       const QStringList &more = {});

    // Lives as long as the test object, so files written by one row are still there for the next.
    // It is removed at the end unless initTestCase turns that off.
    QTemporaryDir m_dir;
    QString m_python;
};

namespace {
// A report under construction, with a bookings table already attached. The helpers create each
// object with the form as its owner and hand back plain pointers, which are to be used only while
// the Design exists; saveReport keeps one on its stack until the file is written.
struct Design {
    ReportForm r;
    TDBISAMTable *bookings = nullptr;
    // Top of the next band in design units. Only band() moves it.
    double nextTop = 0;

    Design()
    {
        // The list is read through the ByRoom index, so bookings of one room come together, as the
        // room group needs. The master report changes this index later.
        bookings = table(QStringLiteral("bookings"), QStringLiteral("bookings.DAT"), QStringLiteral("ByRoom"));
        r.report->setDataSet(bookings);
        r.report->setReportTitle(QStringLiteral("Bookings by room"));
        r.report->setDescription(QStringLiteral("Every booking of the demo rooms"));
    }

    // Makes a table and a data source over it. The source is named after the table with "Source"
    // added, which is how saveReport finds "peopleSource" again.
    TDBISAMTable *table(const QString &name, const QString &file, const QString &index)
    {
        auto *t = new TDBISAMTable(&r.form);
        t->setName(name);
        t->setDatabaseName(QStringLiteral("Tavora"));
        t->setTableName(file);
        t->setIndexName(index);
        auto *source = new TDataSource(&r.form);
        source->setName(name + QStringLiteral("Source"));
        source->setDataSet(t);
        return t;
    }

    // Adds a band below those made so far, so the order of the calls is the order of the bands
    // down the design. `type` matters only for a plain TVARazeraBand.
    template <typename Band = TVARazeraBand>
    Band *band(QR::TQRBandType type, const QString &name, double height = 20)
    {
        auto *b = new Band(&r.form);
        b->setName(name);
        // Decided at compile time: for the group and subdetail classes the call is left out, and
        // the type passed to band() has no effect on them.
        if constexpr (std::is_same_v<Band, TVARazeraBand>)
            b->setBandType(type);
        b->setParentPanel(r.report);
        b->setDesignRect(QRectF(0, nextTop, 700, height));
        // One unit of space keeps neighbouring bands from touching. With the default height of 20
        // the tops run 0, 21, 42; after a band 40 high the next starts 41 further down.
        nextTop += height + 1;
        return b;
    }

    // Places an element on a band 2 units below its top and 16 high, which leaves 2 units free
    // under it in a band of 20. The caller chooses only the left edge and the width.
    template <typename Element>
    Element *element(TQRCustomBand *band, const QString &name, double left, double width)
    {
        auto *e = new Element(&r.form);
        e->setName(name);
        e->setParentPanel(band);
        e->setDesignRect(QRectF(left, 2, width, 16));
        // Text elements keep the width they are given instead of shrinking to their text, so the
        // columns stay where the design puts them. A named font is set for these alone; an image
        // skips this branch.
        if constexpr (std::is_base_of_v<TQRCustomLabel, Element>) {
            e->setAutoSize(false);
            e->font()->setName(QStringLiteral("Arial"));
        }
        return e;
    }

    void label(TQRCustomBand *band, const QString &name, const QString &caption, double left, double width)
    {
        element<TVARazeraLabel>(band, name, left, width)->setCaption(caption);
    }

    void field(TQRCustomBand *band, TDataSet *data, const QString &name, const QString &fieldName, double left,
               double width)
    {
        auto *f = element<TVARazeraDBText>(band, name, left, width);
        f->setDataSet(data);
        f->setDataField(fieldName);
    }

    // Hands the element back, unlike label() and field(), so that the caller can go on to set when
    // a sum is reset.
    TVARazeraExpr *expr(TQRCustomBand *band, const QString &name, const QString &expression, double left)
    {
        auto *e = element<TVARazeraExpr>(band, name, left, 80);
        e->setExpression(expression);
        return e;
    }

    // The column header of the bookings list: labels over the fields below.
    void bookingHeader()
    {
        // The lefts and widths here repeat those in bookingFields, pair by pair, such as 70 and 90
        // for the date. Change both together, or a heading no longer stands over its column.
        TVARazeraBand *header = band(QR::rbColumnHeader, QStringLiteral("ColumnHeader"));
        label(header, QStringLiteral("RoomLabel"), QStringLiteral("Room"), 0, 60);
        label(header, QStringLiteral("DateLabel"), QStringLiteral("Date"), 70, 90);
        label(header, QStringLiteral("FromLabel"), QStringLiteral("From"), 170, 70);
        label(header, QStringLiteral("PersonsLabel"), QStringLiteral("Persons"), 250, 60);
        label(header, QStringLiteral("PriceLabel"), QStringLiteral("Price"), 320, 80);
        label(header, QStringLiteral("ConfirmedLabel"), QStringLiteral("Confirmed"), 410, 80);
    }

    // The fields of a booking, whose places and widths the spreadsheet's columns take.
    void bookingFields(TQRCustomBand *detail)
    {
        field(detail, bookings, QStringLiteral("RoomField"), QStringLiteral("Room"), 0, 60);
        field(detail, bookings, QStringLiteral("DateField"), QStringLiteral("BookDate"), 70, 90);
        field(detail, bookings, QStringLiteral("FromField"), QStringLiteral("StartTime"), 170, 70);
        field(detail, bookings, QStringLiteral("PersonsField"), QStringLiteral("Persons"), 250, 60);
        field(detail, bookings, QStringLiteral("PriceField"), QStringLiteral("Price"), 320, 80);
        field(detail, bookings, QStringLiteral("ConfirmedField"), QStringLiteral("Confirmed"), 410, 80);
    }
};

// A blue picture with a yellow diagonal, drawn in code so that the test needs no image file.
QImage testPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    // Scales the 40 columns to the 30 rows with integer division: x = 20 gives row 15, and the
    // last x = 39 gives row 29, so the line never leaves the picture.
    for (int x = 0; x < 40; ++x)
        picture.setPixelColor(x, x * 30 / 40, Qt::yellow);
    return picture;
}
} // namespace

// Starts a program without a shell and waits for its end, so arguments with spaces or commas
// arrive whole and need no quoting.
tst_ExportCli::Result tst_ExportCli::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    Result r;
    // False after two minutes, and also when the program cannot be started. The result then goes
    // back with exit code -1 and empty texts, and the QProcess destructor kills a program that is
    // still running.
    if (!p.waitForFinished(120000))
        return r;
    // After a crash exitCode() is not meaningful, so -1 stands in for it.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    // Qt itself may print such lines about the runtime folder, depending on the machine. They are
    // taken out because reportsInEveryFormat requires an empty error output from a successful
    // render.
    r.err.remove(QRegularExpression(QStringLiteral("QStandardPaths:[^\n]*\n")));
    return r;
}

// Puts the checker script before the arguments, whose meaning goes by position: what to compare,
// the written file, the data folder, the printed PDF, the page count, and then the CSV settings
// where a test has them.
tst_ExportCli::Result tst_ExportCli::check(const QStringList &args)
{
    return run(m_python, QStringList{QStringLiteral(EXPORT_CHECKER)} + args);
}

void tst_ExportCli::initTestCase()
{
    // The classes are registered before any test builds or saves a report that uses them.
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
    // QUILLON_KEEP_EXPORTS keeps the written files for a reviewer to open.
    if (qEnvironmentVariableIsSet("QUILLON_KEEP_EXPORTS")) {
        m_dir.setAutoRemove(false);
        qInfo("exports kept in %s", qPrintable(m_dir.path()));
    }
    // Debian's interpreter, which has Debian's openpyxl (a user's own Python may not).
    m_python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
    // Sixty bookings and nothing archived or recurring keep the renders short. pageRange also
    // relies on the size: its rows expect the list to fill exactly two pages, so check them when
    // this number changes.
    DemoDatabaseOptions small;
    small.bookings = 60;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(path(QStringLiteral("data")), small);
}

// Saves one of the test reports and returns its file: list, groups (with sums),
// master-detail, columns (two on a page), pictures (rich text and an image).
QString tst_ExportCli::saveReport(const QString &kind)
{
    // The constructor has already made bookings the report's data set; each branch adds its bands
    // and changes that set-up only where it needs to.
    Design d;
    if (kind == QLatin1String("list")) {
        d.label(d.band(QR::rbTitle, QStringLiteral("Title")), QStringLiteral("TitleLabel"), QStringLiteral("All bookings"),
                0, 200);
        d.bookingHeader();
        d.bookingFields(d.band(QR::rbDetail, QStringLiteral("Detail")));
        d.expr(d.band(QR::rbSummary, QStringLiteral("Summary")), QStringLiteral("Total"), QStringLiteral("SUM(Persons)"),
               250);
    } else if (kind == QLatin1String("groups")) {
        d.bookingHeader();
        // The band type given here is not applied, since TVARazeraGroup is not the plain band
        // class. The expression set next is what splits the bookings by room.
        auto *group = d.band<TVARazeraGroup>(QR::rbGroupHeader, QStringLiteral("RoomGroup"));
        group->setExpression(QStringLiteral("Room"));
        d.field(group, d.bookings, QStringLiteral("GroupRoom"), QStringLiteral("Room"), 0, 60);
        TVARazeraBand *detail = d.band(QR::rbDetail, QStringLiteral("Detail"));
        d.bookingFields(detail);
        TVARazeraBand *footer = d.band(QR::rbGroupFooter, QStringLiteral("RoomFooter"));
        // Ties the footer to this group; being made after the group header is not enough to link
        // them.
        group->setFooterBand(footer);
        // The two footer sums start again after each print, so each room shows its own total.
        // Total in the summary band has no reset and runs over the whole report.
        d.expr(footer, QStringLiteral("RoomPersons"), QStringLiteral("SUM(Persons)"), 250)->setResetAfterPrint(true);
        d.expr(footer, QStringLiteral("RoomPrice"), QStringLiteral("SUM(Price)"), 320)->setResetAfterPrint(true);
        d.expr(d.band(QR::rbSummary, QStringLiteral("Summary")), QStringLiteral("Total"), QStringLiteral("SUM(Persons)"),
               250);
    } else if (kind == QLatin1String("master")) {
        TDBISAMTable *people = d.table(QStringLiteral("people"), QStringLiteral("People.DAT"), QString());
        // Replaces the data set chosen by the constructor: people now drive the report, and
        // bookings follow as their detail.
        d.r.report->setDataSet(people);
        // Bookings leave the ByRoom index for the one by person, to go with the PersonID link made
        // below.
        d.bookings->setIndexName(QStringLiteral("ByPerson"));
        d.bookings->setMasterSource(d.r.find<TDataSource>(QStringLiteral("peopleSource")));
        d.bookings->setMasterFields(QStringLiteral("PersonID"));
        TVARazeraBand *detail = d.band(QR::rbDetail, QStringLiteral("PersonDetail"));
        d.field(detail, people, QStringLiteral("PersonId"), QStringLiteral("PersonID"), 0, 60);
        // Over the bookings' date, so that the name takes that column.
        d.field(detail, people, QStringLiteral("LastName"), QStringLiteral("LastName"), 70, 90);
        // The subdetail prints the bookings under each person. It needs both its own data set and
        // the report as its master, and it takes the same field places as the list.
        auto *sub = d.band<TVARazeraSubdetail>(QR::rbSubDetail, QStringLiteral("BookingsOfPerson"));
        sub->setDataSet(d.bookings);
        sub->setMaster(d.r.report);
        d.bookingFields(sub);
    } else if (kind == QLatin1String("columns")) {
        // Both columns of the page share its width, so this report has only two narrow fields,
        // ending at 130 units.
        d.r.report->page()->setColumns(2);
        TVARazeraBand *header = d.band(QR::rbColumnHeader, QStringLiteral("ColumnHeader"));
        d.label(header, QStringLiteral("RoomLabel"), QStringLiteral("Room"), 0, 60);
        d.label(header, QStringLiteral("PersonsLabel"), QStringLiteral("Persons"), 70, 60);
        TVARazeraBand *detail = d.band(QR::rbDetail, QStringLiteral("Detail"));
        d.field(detail, d.bookings, QStringLiteral("RoomField"), QStringLiteral("Room"), 0, 60);
        d.field(detail, d.bookings, QStringLiteral("PersonsField"), QStringLiteral("Persons"), 70, 60);
    } else if (kind == QLatin1String("pictures")) {
        // This band is 40 high instead of 20, though its elements keep the height of 16 from
        // element().
        TVARazeraBand *detail = d.band(QR::rbDetail, QStringLiteral("Detail"), 40);
        d.field(detail, d.bookings, QStringLiteral("RoomField"), QStringLiteral("Room"), 0, 60);
        auto *notes = d.element<TVARazeraDBRichtext>(detail, QStringLiteral("Notes"), 70, 300);
        notes->setDataSet(d.bookings);
        notes->setDataField(QStringLiteral("Notes"));
        auto *image = d.element<TVARazeraImage>(detail, QStringLiteral("Logo"), 400, 40);
        // The picture is 40 x 30 and its element 40 x 16, so it has to be fitted to the element
        // rather than drawn at its own size.
        image->setStretch(true);
        image->picture()->setImage(testPicture());
    }
    // The name depends only on the kind, so a later call for the same kind writes the same path
    // again.
    const QString file = path(kind + QStringLiteral(".QR2"));
    // qFatal ends the whole test program, so the callers can use the returned path without testing
    // it.
    if (!SaveReportDefinitionFile(file, d.r.loader))
        qFatal("the test report does not save");
    return file;
}

QStringList tst_ExportCli::render(const QString &report, const QString &format, const QString &out,
                                  const QStringList &more)
{
    return QStringList{QStringLiteral("render"), report, QStringLiteral("--data"), path(QStringLiteral("data")),
                       QStringLiteral("--format"), format, QStringLiteral("--out"), out}
           + more;
}

void tst_ExportCli::reportsInEveryFormat_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("options");
    // What the checker compares (see exportcheck.py): the report kind and the format read.
    QTest::addColumn<QString>("what");
    // Five reports with eight exports each make 40 rows. The text after the colon becomes part of
    // the output file's name, so it must differ between rows of one report, as "html" and "html
    // continuous" do.
    for (const char *report : {"list", "groups", "master", "columns", "pictures"}) {
        const QString r = QString::fromLatin1(report);
        QTest::addRow("%s: spreadsheet rows", report) << r << "xlsx" << QStringList() << r + QStringLiteral("-xlsx");
        QTest::addRow("%s: spreadsheet layout", report)
            << r << "xlsx" << QStringList{"--sheet", "layout"} << QStringLiteral("layout-xlsx");
        QTest::addRow("%s: csv", report) << r << "csv" << QStringList() << r + QStringLiteral("-csv");
        QTest::addRow("%s: html", report) << r << "html" << QStringList() << QStringLiteral("html");
        QTest::addRow("%s: html continuous", report) << r << "html" << QStringList{"--continuous"} << QStringLiteral("html");
        QTest::addRow("%s: pdfa", report) << r << "pdfa" << QStringList() << QStringLiteral("pdfa");
        QTest::addRow("%s: png", report) << r << "png" << QStringList{"--dpi", "72"} << QStringLiteral("png");
        QTest::addRow("%s: svg", report) << r << "svg" << QStringList() << QStringLiteral("svg");
    }
}

// Expect: every report writes in every format, and what the independent readers find in the
// file is what the database holds (typed, with the display formats) and what the printed
// PDF of the same report shows.
void tst_ExportCli::reportsInEveryFormat()
{
    QFETCH(QString, report);
    QFETCH(QString, format);
    QFETCH(QStringList, options);
    QFETCH(QString, what);
    const QString file = saveReport(report);
    const QString pdf = path(report + QStringLiteral("-printed.pdf"));
    // The same report is first printed with --pdf. That file and its page count are the reference
    // for the export below.
    const Result printed = cli({QStringLiteral("render"), file, QStringLiteral("--data"), path(QStringLiteral("data")),
                                QStringLiteral("--pdf"), pdf});
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
    // Output that does not start with a page count gives an empty capture, which toInt() turns
    // into 0, and the next check fails.
    const int pages = QRegularExpression(QStringLiteral("^(\\d+) pages")).match(printed.out).captured(1).toInt();
    QVERIFY(pages > 0);

    // Takes the part of the row name after the colon: "list: html continuous" gives
    // list-html-continuous.html. For pdfa the extension becomes pdf, as in list-pdfa.pdf, which
    // stays apart from list-printed.pdf.
    const QString out = path(QStringLiteral("%1-%2.%3").arg(report, QString::fromLatin1(QTest::currentDataTag()).section(u':', 1).trimmed().replace(u' ', u'-'), format == QLatin1String("pdfa") ? QStringLiteral("pdf") : format));
    const Result r = cli(render(file, format, out, options));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // A successful export must print no warnings either; run() has already taken out the
    // QStandardPaths lines.
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // The export has to fill as many pages as the printed PDF did.
    QVERIFY(r.out.startsWith(QStringLiteral("%1 pages filled, written to ").arg(pages)));

    QStringList args{what, out, path(QStringLiteral("data")), pdf, QString::number(pages)};
    const Result c = check(args);
    // Both the exit code and the word are checked, so a checker that fails to start or stops early
    // does not pass.
    QVERIFY2(c.exitCode == 0 && c.out.trimmed() == QLatin1String("ok"), qPrintable(c.out + c.err));
}

void tst_ExportCli::csvOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("decimalMark");
    QTest::addColumn<bool>("bom");
    QTest::newRow("defaults: comma and point") << QStringList() << "," << "." << false;
    // The separator is given to the program by name but to the checker as the character itself,
    // hence both "semicolon" and ";" in one row.
    QTest::newRow("semicolon, decimal comma, BOM")
        << QStringList{"--separator", "semicolon", "--decimal-mark", ",", "--bom"} << ";" << "," << true;
    QTest::newRow("tab") << QStringList{"--separator", "tab"} << "\t" << "." << false;
}

// Expect: the separator, the decimal mark and the byte order mark are the user's; quoting
// follows RFC 4180 so that Python's reader gives back the fields.
void tst_ExportCli::csvOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, separator);
    QFETCH(QString, decimalMark);
    QFETCH(bool, bom);
    const QString file = saveReport(QStringLiteral("groups"));
    // The row name makes a separate file for each set of options, with spaces turned into hyphens,
    // as in options-tab.csv.
    const QString out = path(QStringLiteral("options-%1.csv").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    const Result r = cli(render(file, QStringLiteral("csv"), out, options));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // "-" and "0" hold the places of the printed PDF and the page count, which this test does not
    // have, so that the separator, decimal mark and BOM word land in the right positions.
    const Result c = check({QStringLiteral("groups-csv"), out, path(QStringLiteral("data")), QStringLiteral("-"),
                            QStringLiteral("0"), separator, decimalMark, bom ? QStringLiteral("bom") : QStringLiteral("nobom")});
    QVERIFY2(c.exitCode == 0 && c.out.trimmed() == QLatin1String("ok"), qPrintable(c.out + c.err));
}

void tst_ExportCli::pageRange_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("files");   // written
    QTest::addColumn<QString>("absent");      // not written
    // The list prints on two pages.
    QTest::newRow("png from page 2") << "png" << "2-" << QStringList{"range-2.png"} << "range-1.png";
    QTest::newRow("svg of page 1 only") << "svg" << "1" << QStringList{"range-1.svg"} << "range-2.svg";
    QTest::newRow("png up to page 2") << "png" << "-2" << QStringList{"range-1.png", "range-2.png"} << "range-3.png";
    // A PDF holds its pages in one file, so the name is kept as given and no numbered file may
    // appear.
    QTest::newRow("pdf from page 2") << "pdf" << "2-" << QStringList{"range.pdf"} << "range-1.pdf";
}

// Expect: --pages chooses the pages; per-page files carry their page number.
void tst_ExportCli::pageRange()
{
    QFETCH(QString, format);
    QFETCH(QString, range);
    QFETCH(QStringList, files);
    QFETCH(QString, absent);
    const QString file = saveReport(QStringLiteral("list"));
    const QString out = path(QStringLiteral("range.") + format);
    // The rows share one folder and the stem "range". Without this, the range-2.png of the first
    // row could satisfy the third, or a leftover range-1.png could fail a row that expects it
    // absent.
    for (const QString &f : QDir(m_dir.path()).entryList({QStringLiteral("range*")}))
        QFile::remove(path(f));
    const Result r = cli(render(file, format, out, {QStringLiteral("--pages"), range}));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    for (const QString &f : files)
        QVERIFY2(QFile::exists(path(f)), qPrintable(f));
    QVERIFY(!QFile::exists(path(absent)));
    if (format == QLatin1String("pdf")) {
        // The file is named all.pdf so that it does not overwrite range.pdf, which is examined
        // next.
        const Result all = cli(render(file, format, path(QStringLiteral("all.pdf"))));
        const int total = QRegularExpression(QStringLiteral("^(\\d+) pages")).match(all.out).captured(1).toInt();
        const Result info = run(QStringLiteral("pdfinfo"), {out});
        // The range "2-" drops just the first page, so a list of two pages must give a PDF of one.
        // If pdfinfo cannot be run, its output is empty and this fails.
        QVERIFY(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(total - 1))));
    }
}

void tst_ExportCli::failedExportLeavesNoFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("out");        // <dir> is the test's folder
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("inError");
    QTest::newRow("folder missing") << "xlsx" << "<dir>/nowhere/out.xlsx" << QStringList() << "the folder does not exist";
    QTest::newRow("out is a folder") << "csv" << "<dir>/data" << QStringList() << "is a folder";
    // The list has far fewer than 90 pages, so the range is well formed but selects nothing.
    QTest::newRow("no pages in the range") << "png" << "<dir>/kept.png" << QStringList{"--pages", "90-"}
                                           << "no pages in the range";
    QTest::newRow("refused before the fill") << "xlsx" << "<dir>/kept.xlsx" << QStringList{"--param", "x"}
                                             << "--param x";
}

// Expect: a failed export ends with exit 1 or 2 and its reason, leaves an earlier file of
// the same name as it was and no temporary file beside it.
void tst_ExportCli::failedExportLeavesNoFile()
{
    QFETCH(QString, format);
    QFETCH(QString, out);
    QFETCH(QStringList, options);
    QFETCH(QString, inError);
    const QString file = saveReport(QStringLiteral("list"));
    out.replace(QStringLiteral("<dir>"), m_dir.path());
    // Page images carry their page number, so for kept.png and the range "90-" the file at risk is
    // kept-90.png. Cutting 4 characters removes ".png".
    const QString kept = format == QLatin1String("png") ? out.left(out.size() - 4) + QStringLiteral("-90.png") : out;
    // An earlier file is planted only where one can be: not when the target is itself a folder,
    // and not when its folder is missing. That leaves the two rows whose file is called kept.
    if (!QFileInfo(kept).isDir() && QFileInfo(kept).absoluteDir().exists()) {
        QFile earlier(kept);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        // The QFile closes at the end of this block, which puts the text on disk before the
        // program starts.
        earlier.write("earlier");
    }
    const Result r = cli(render(file, format, out, options));
    QVERIFY2(r.exitCode == 1 || r.exitCode == 2, qPrintable(r.out + r.err));
    QVERIFY2(r.err.contains(inError), qPrintable(r.err));
    if (QFile::exists(kept) && !QFileInfo(kept).isDir()) {
        QFile earlier(kept);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }
    // Temporary files are looked for by their .part ending. Hidden ones are included, because a
    // name that starts with a dot would otherwise be left out of the list.
    const QStringList parts = QDir(m_dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    QVERIFY2(parts.isEmpty(), qPrintable(parts.join(u' ')));
}

void tst_ExportCli::wrongOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("inError");
    // The expected texts are parts of the message, matched with contains(), so the program may say
    // more around them but must keep these words.
    QTest::newRow("unknown format") << QStringList{"--format", "docx", "--out", "x"} << "--format docx: give xlsx";
    QTest::newRow("format without out") << QStringList{"--format", "csv"} << "--format needs --out";
    QTest::newRow("out without format") << QStringList{"--out", "x.csv"} << "--out needs --format";
    QTest::newRow("both pdf and format") << QStringList{"--format", "csv", "--out", "x", "--pdf", "y"}
                                         << "leave out --pdf";
    QTest::newRow("backwards range") << QStringList{"--format", "pdf", "--out", "x", "--pages", "5-2"}
                                     << "the first page comes after the last";
    QTest::newRow("page zero") << QStringList{"--format", "pdf", "--out", "x", "--pages", "0"} << "pages count from 1";
    QTest::newRow("range of text") << QStringList{"--format", "pdf", "--out", "x", "--pages", "two"}
                                   << "give N, N-M, N- or -M";
    QTest::newRow("sheet mode") << QStringList{"--format", "xlsx", "--out", "x", "--sheet", "pretty"}
                                << "--sheet pretty: give data or layout";
    QTest::newRow("separator of two characters") << QStringList{"--format", "csv", "--out", "x", "--separator", "::"}
                                                 << "--separator ::";
    // With a comma for both, a number such as 1,5 could not be told from two fields, so the pair
    // is refused although each is valid alone.
    QTest::newRow("separator is the decimal mark")
        << QStringList{"--format", "csv", "--out", "x", "--separator", ",", "--decimal-mark", ","} << "must differ";
    QTest::newRow("resolution out of range") << QStringList{"--format", "png", "--out", "x", "--dpi", "5000"}
                                             << "--dpi 5000: give a resolution from 10 to 1200";
}

// Expect: wrong export options are a usage error (exit 2) that names the option.
void tst_ExportCli::wrongOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, inError);
    // render() is not used here, since it always adds --format and --out, which some rows leave
    // out on purpose. No report is saved and no --data is given, so the refusal must come from the
    // options and not depend on list.QR2 being there.
    const Result r = cli(QStringList{QStringLiteral("render"), path(QStringLiteral("list.QR2"))} + options);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(inError), qPrintable(r.err));
}

// The test class is declared in a .cpp file, so its moc code has to be included here, below the
// class. QTEST_MAIN creates the application object before the slots run.
QTEST_MAIN(tst_ExportCli)
#include "tst_exportcli.moc"
