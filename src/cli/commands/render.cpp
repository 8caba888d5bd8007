/*
 * Renders one report file to a PDF, with a PNG per page if asked, or to another export format. The
 * options are checked into one Options value; then the loader gets two hooks, one that points
 * datasets at the data folder and one that answers query parameters, and only after that is the
 * report loaded, because loading opens the datasets. The print run fills the pages while the
 * output is written, and its results come back through locals captured by reference. After the
 * load and after the print run the stop is looked at before other failures, so a time limit or
 * signal decides the exit code.
 */
#include "../cliarguments.h"
#include "../clicommand.h"
#include "../clifaults.h"
#include "../clireportsession.h"
#include "../renderexport.h"
#include "../reportdatasources.h"
#include "../scriptstop.h"

#include "reportfile/loader.h"

#include "data/dbisamdataset.h"
#include "data/query.h"
#include "engine/fill/filltrace.h"
#include "engine/fill/overlappedoutput.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <exception>

namespace {
// Used for --png-prefix only; a page 8.5 inches wide becomes 816 pixels wide.
constexpr double kPngDotsPerInch = 96;

// One constant for each option, so that declare() and read() cannot differ in spelling. The names
// go without their dashes, as QCommandLineParser wants them.
const QString kPdf = QStringLiteral("pdf");
const QString kPngPrefix = QStringLiteral("png-prefix");
const QString kData = QStringLiteral("data");
const QString kParam = QStringLiteral("param");
const QString kIgnoreDataErrors = QStringLiteral("ignore-data-errors");
const QString kAllowAnyData = QStringLiteral("allow-any-data");
const QString kExplain = QStringLiteral("explain");
const QString kTimeout = QStringLiteral("timeout");
const QString kEventTimeout = QStringLiteral("event-timeout");
// One script event or one query may take this long by default; the whole run has no
// limit unless asked, so a long render of many records is never cut.
constexpr int kDefaultEventSeconds = 60;

void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The report file."));
    parser.addOptions({
        {kPdf, QStringLiteral("The PDF to write (required)."), QStringLiteral("OUT")},
        {kPngPrefix, QStringLiteral("Also one PNG per page: P1.png, P2.png, ..."), QStringLiteral("P")},
        {kData, QStringLiteral("Stands for the database \"Tavora\" and for relative table folders."),
         QStringLiteral("FOLDER|URL")},
        {kParam, QStringLiteral("Answers a query parameter; may be given again."), QStringLiteral("Query.Name=value")},
        {kIgnoreDataErrors, QStringLiteral("Renders even when a dataset cannot be opened.")},
        {kAllowAnyData, QStringLiteral("Lets datasets read from folders and servers other than --data.")},
        {kExplain, QStringLiteral("Prints why the band (and its elements) printed or not, decision by decision."),
         QStringLiteral("BAND")},
        {kTimeout, QStringLiteral("Stops the whole run after this many seconds (default 0: no limit)."),
         QStringLiteral("SECONDS")},
        {kEventTimeout, QStringLiteral("Stops a script event or a query that takes longer (default 60, 0 for none)."),
         QStringLiteral("SECONDS")},
    });
    // These options go into the same parser, so their names must differ from those above:
    // QCommandLineParser refuses a second option of the same name.
    RenderExport::declare(parser);
}

// Filled by read(), and to be used only when that returned 0. Then either pdf or exportOptions is
// set, not both, and pngPrefix is empty when exportOptions is set.
struct Options {
    QString file, pdf, pngPrefix, data, explain;
    QHash<QString, QString> params;   // "QUERY.NAME" -> value
    bool ignoreDataErrors = false;
    bool allowAnyData = false;
    std::optional<ExportOptions> exportOptions;   // --format instead of --pdf
    QString out;
    ScriptStop::Limits limits{0, kDefaultEventSeconds, kDefaultEventSeconds};
};

// False for an option that is not a whole number of seconds.
bool readSeconds(const CliArguments &args, const QString &name, int &seconds)
{
    // An option not given leaves seconds alone, so the caller's default stands.
    if (!args.isSet(name))
        return true;
    bool ok = false;
    // Text such as "1.5" or "abc" clears ok, while "-5" parses and is refused by the range test.
    // By then seconds is overwritten, so a caller must not use it after false.
    seconds = args.value(name).toInt(&ok);
    return ok && seconds >= 0;
}

// 0 when the options are right; otherwise the exit code, the message written.
int read(const CliArguments &args, Options &o)
{
    if (const int code = args.onePositional(QStringLiteral("the report file"), o.file))
        return code;
    o.pdf = args.value(kPdf);
    o.pngPrefix = args.value(kPngPrefix);
    o.data = args.value(kData);
    o.explain = args.value(kExplain);
    o.ignoreDataErrors = args.isSet(kIgnoreDataErrors);
    o.allowAnyData = args.isSet(kAllowAnyData);
    // An empty result is no error by itself, it only means that --format was not used; a wrong
    // export option is told by exportCode, which has to be tested before the two checks on
    // combinations.
    int exportCode = 0;
    o.exportOptions = RenderExport::read(args, &o.out, &exportCode);
    if (exportCode)
        return exportCode;
    if (o.exportOptions && (!o.pdf.isEmpty() || !o.pngPrefix.isEmpty()))
        return args.usageError(QStringLiteral("--format writes --out; leave out --pdf and --png-prefix"));
    if (o.pdf.isEmpty() && !o.exportOptions)
        return args.usageError(QStringLiteral("--pdf is required"));
    if (!readSeconds(args, kTimeout, o.limits.runSeconds))
        return args.usageError(QStringLiteral("--timeout: give a whole number of seconds, 0 for none"));
    int eventSeconds = kDefaultEventSeconds;
    if (!readSeconds(args, kEventTimeout, eventSeconds))
        return args.usageError(QStringLiteral("--event-timeout: give a whole number of seconds, 0 for none"));
    // One option sets both limits: --event-timeout 5 allows a script event 5 seconds and a query 5
    // seconds, and leaves the limit of the whole run as it was.
    o.limits.eventSeconds = o.limits.statementSeconds = eventSeconds;
    for (const QString &param : args.values(kParam)) {
        // Only the first equals sign divides, so a value may hold more of them: "Orders.From=a=b"
        // gives the key "ORDERS.FROM" and the value "a=b". An empty value is accepted, an empty
        // name is not.
        const qsizetype equals = param.indexOf(u'=');
        if (equals <= 0 || param.indexOf(u'.') <= 0)
            return args.usageError(QStringLiteral("--param %1: give Query.Name=value").arg(param));
        // The key is upper-cased here and again at the lookup, which makes names match in any
        // case. When a parameter is given twice, the last value wins.
        o.params.insert(param.left(equals).toUpper(), param.mid(equals + 1));
    }
    return 0;
}

// Something the load reported (a table that could not be opened) that does not stop it.
void warn(const QString &text)
{
    std::fprintf(stderr, "quillon-cli: warning: %s\n", text.toUtf8().constData());
}

int run(const CliArguments &args)
{
    Options o;
    if (const int code = read(args, o))
        return code;
    if (!QFileInfo::exists(o.file))
        return cliFail(QStringLiteral("%1: no such file").arg(o.file));

    CliReportSession session(o.data);
    TQRDLoader *loader = session.loader;
    ReportDataSources dataSources(o.data, o.allowAnyData);
    // Has to be set before session.load(), or the datasets would open where the file says. The
    // hook keeps a reference, so dataSources must live as long as datasets may be opened.
    loader->BeforeOpenDataset.setHandler([&dataSources](TDataSet *dataSet) { dataSources.pointAtData(dataSet); });

    // Parameters come from the options; one that stays without a value ends the run.
    QString missing;
    // The hook can only hand back a flag, so the reason is kept in missing and printed once the
    // print run reports failure. The loop ends at the first problem, which is therefore the one
    // named.
    loader->BeforeGetQueryParams.setHandler([&](TDBISAMQuery *query, bool &cancel) {
        for (int i = 0; i < query->paramCount() && !cancel; ++i) {
            TParam &param = query->params()[i];
            const QString key = query->name() + QLatin1Char('.') + param.name();
            const auto given = o.params.constFind(key.toUpper());
            try {
                // A parameter without an option keeps the value it has and is judged by the null
                // test below.
                if (given != o.params.constEnd())
                    param.setAsString(*given);
            } catch (const std::exception &e) {
                missing = QStringLiteral("--param %1: %2").arg(key, QString::fromUtf8(e.what()));
                cancel = true;
            }
            // Not reached after a failed conversion, whose message would otherwise be replaced. A
            // bound parameter that already holds a value needs no option.
            if (!cancel && param.bound() && param.isNull()) {
                missing = QStringLiteral("query parameter %1 has no value (give --param %1=VALUE)").arg(key);
                cancel = true;
            }
        }
    });

    // From here on Ctrl+C and SIGTERM stop the run with a message, and the clocks run:
    // loading opens the datasets, so their queries are timed too.
    ScriptStop stop(QStringLiteral("Render"), o.limits);
    stop.setUnfinishedOutput(o.pdf);
    // Shared by the places that find the run stopped. It returns the stop's own exit code and not
    // that of cliFail(), so that a caller can tell a time limit from an ordinary failure.
    const auto stopped = [&] {
        QFile::remove(o.pdf);
        cliFail(stop.message());
        return stop.exitCode();
    };
    QString error;
    // The result is kept and not acted on at once: a stop can itself make the load fail, and then
    // the stop's message must be the one shown.
    const bool loaded = session.load(o.file, &error);
    if (stop.stopped())
        return stopped();
    if (!loaded)
        return cliFail(error);
    // A report without its data would print empty pages and look like success.
    const QStringList unopened = dataSources.unopened(session.form);
    if (!unopened.isEmpty() && !o.ignoreDataErrors)
        return cliFail(unopened.join(QStringLiteral("\nquillon-cli: "))
                       + QStringLiteral("\nquillon-cli: nothing rendered (--ignore-data-errors renders without the data)"));
    // There are lines left here only under --ignore-data-errors; otherwise the command has ended
    // above.
    for (const QString &line : unopened)
        warn(line);
    for (const QString &warning : session.takeMessages())
        warn(warning);

    TDesignQuickReport *report = session.report();
    // The PDF is written on a second thread while the fill goes on.
    PageModel pages;
    // Only the PNGs read the pages again once the PDF has them.
    pages.setKeepReadPages(!o.pngPrefix.isEmpty());
    // The FillRun is at hand only inside the callback, so what is needed later is copied into
    // these locals. The flags start as false, so a run that never reaches the writer counts as
    // failed.
    bool printed = false;
    bool pdfOk = false;
    QString interruption;
    QStringList exported;
    FaultList faults;
    QString bookmarkProblem;
    FillTrace trace(o.explain);
    try {
        printed = report->printRun([&](FillRun &run) {
            if (!o.explain.isEmpty())
                run.setTrace(&trace);
            if (o.exportOptions) {
                // This can't be done in read(), which runs before there is a report to take the
                // title and the like from.
                o.exportOptions->info = RenderExport::documentInfoOf(report);
                // Despite its name, pdfOk takes the result for every export format, so one test
                // after the run serves both branches.
                pdfOk = RenderExport::fillAndExport(run, pages, *o.exportOptions, o.out, o.ignoreDataErrors, &exported,
                                                    &error);
            } else {
                // A text in error ends the command when pdfOk is false, whereas bookmarkProblem
                // leads to a warning only.
                OverlappedOutput::fillToPdf(run, pages, o.pdf, &pdfOk, &error, report->reportTitle(), o.ignoreDataErrors,
                                            &bookmarkProblem);
            }
            interruption = run.interruption();
            faults = run.faults();
        });
    } catch (const std::exception &e) {
        // An exception that comes after a stop is taken as its consequence, so the stop is
        // reported and not the exception's text.
        if (stop.stopped())
            return stopped();
        return cliFail(QString::fromUtf8(e.what()));
    }
    if (stop.stopped())
        return stopped();
    // The most exact reason goes first: the parameter noted by the hook, then the session's first
    // message, then a general text when there is neither.
    if (!printed)
        return cliFail(!missing.isEmpty() ? missing
                                          : session.takeMessages().value(0, QStringLiteral("the print run was cancelled")));
    // A report whose records broke off would look complete.
    if (!interruption.isEmpty()) {
        // Within this block the string hides the lambda of the same name, so stopped() cannot be
        // called here.
        const QString stopped = QStringLiteral("the report stopped before its end: %1").arg(interruption);
        if (!o.ignoreDataErrors)
            return cliFail(stopped + QStringLiteral("\nquillon-cli: nothing written (--ignore-data-errors writes the "
                                                    "pages filled)"));
        warn(stopped);
    }
    // Tested after the interruption, so that a broken-off run is reported with its own reason. No
    // error text here means the output was cancelled.
    if (!pdfOk)
        return cliFail(error.isEmpty() ? QStringLiteral("the print run was cancelled") : error);
    if (o.exportOptions) {
        // Three exported files read "3 files, first to last". Both paths go into one arg() call,
        // which fills them in together, so a "%3" inside the first path is left alone.
        const QString written = exported.size() == 1
                                    ? QDir::toNativeSeparators(exported.value(0))
                                    : QStringLiteral("%1 files, %2 to %3")
                                          .arg(exported.size())
                                          .arg(QDir::toNativeSeparators(exported.value(0)),
                                               QDir::toNativeSeparators(exported.value(exported.size() - 1)));
        // The count is of pages filled, which may be more than a --pages range writes.
        cliPrint(QStringLiteral("%1 pages filled, written to %2").arg(pages.pageCount()).arg(written));
    } else {
        // The group headers became the PDF's bookmarks; a file they could not go into stays
        // as it was written.
        if (!bookmarkProblem.isEmpty())
            warn(QStringLiteral("the PDF has no bookmarks: %1").arg(bookmarkProblem));
        // Works only because setKeepReadPages() was turned on under the same condition; the two
        // must change together. A failure here leaves the finished PDF in place.
        if (!o.pngPrefix.isEmpty() && !PageExport::writePngs(pages, o.pngPrefix, kPngDotsPerInch, &error))
            return cliFail(error);
        cliPrint(QStringLiteral("%1 pages written to %2").arg(pages.pageCount()).arg(QDir::toNativeSeparators(o.pdf)));
    }
    // Reached only once the output is written; a run that failed above prints no decisions.
    if (!o.explain.isEmpty()) {
        const QStringList lines = trace.lines();
        for (const QString &line : lines)
            cliPrint(QStringLiteral("explain: ") + line);
        if (lines.isEmpty())
            cliPrint(QStringLiteral("explain: band %1 took no decision: the report has no such band, or the run "
                                    "never came to it").arg(o.explain));
    }
    // The pages are written either way; the faults say where they are wrong.
    return printFaults(o.ignoreDataErrors ? dataFaultsAsWarnings(faults) : faults);
}

// The object is built during static initialisation and hands over both functions. The usage line
// and the default of 60 seconds are plain text here and in declare(), so they must be changed by
// hand along with the options and kDefaultEventSeconds.
const CliCommandRegistration registration(
    {QStringLiteral("render"),
     QStringLiteral("render FILE --pdf OUT [--png-prefix P] | --format xlsx|csv|html|png|svg|pdf|pdfa --out OUT "
                    "[--pages RANGE] [--data FOLDER|URL] [--param Query.Name=value]... "
                    "[--ignore-data-errors] [--allow-any-data] [--explain BAND] [--timeout SECONDS] "
                    "[--event-timeout SECONDS]"),
     QStringLiteral("Loads a report file with its datasets and renders it to a PDF (and PNGs). --data stands for "
                    "the database \"Tavora\" and for relative table folders; datasets read only from there unless "
                    "--allow-any-data. A dataset that cannot be opened ends the command unless --ignore-data-errors; "
                    "--param answers a query parameter. A script event or a query longer than --event-timeout "
                    "seconds (default 60), a run longer than --timeout (default none), Ctrl+C or SIGTERM stop it with "
                    "\"Render stopped after N s\" (exit 124 for a time limit, 128 + the signal's number)."),
     &declare, &run});
} // namespace
