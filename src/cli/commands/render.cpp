#include "../cliarguments.h"
#include "../clicommand.h"
#include "../clireportsession.h"
#include "../reportdatasources.h"

#include "reportfile/loader.h"

#include "data/dbisamdataset.h"
#include "data/query.h"
#include "engine/fill/overlappedoutput.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <exception>

namespace {
constexpr double kPngDotsPerInch = 96;

const QString kPdf = QStringLiteral("pdf");
const QString kPngPrefix = QStringLiteral("png-prefix");
const QString kData = QStringLiteral("data");
const QString kParam = QStringLiteral("param");
const QString kIgnoreDataErrors = QStringLiteral("ignore-data-errors");
const QString kAllowAnyData = QStringLiteral("allow-any-data");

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
    });
}

struct Options {
    QString file, pdf, pngPrefix, data;
    QHash<QString, QString> params;   // "QUERY.NAME" -> value
    bool ignoreDataErrors = false;
    bool allowAnyData = false;
};

// 0 when the options are right; otherwise the exit code, the message written.
int read(const CliArguments &args, Options &o)
{
    if (const int code = args.onePositional(QStringLiteral("the report file"), o.file))
        return code;
    o.pdf = args.value(kPdf);
    o.pngPrefix = args.value(kPngPrefix);
    o.data = args.value(kData);
    o.ignoreDataErrors = args.isSet(kIgnoreDataErrors);
    o.allowAnyData = args.isSet(kAllowAnyData);
    if (o.pdf.isEmpty())
        return args.usageError(QStringLiteral("--pdf is required"));
    for (const QString &param : args.values(kParam)) {
        const qsizetype equals = param.indexOf(u'=');
        if (equals <= 0 || param.indexOf(u'.') <= 0)
            return args.usageError(QStringLiteral("--param %1: give Query.Name=value").arg(param));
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
    loader->BeforeOpenDataset.setHandler([&dataSources](TDataSet *dataSet) { dataSources.pointAtData(dataSet); });

    // Parameters come from the options; one that stays without a value ends the run.
    QString missing;
    loader->BeforeGetQueryParams.setHandler([&](TDBISAMQuery *query, bool &cancel) {
        for (int i = 0; i < query->paramCount() && !cancel; ++i) {
            TParam &param = query->params()[i];
            const QString key = query->name() + QLatin1Char('.') + param.name();
            const auto given = o.params.constFind(key.toUpper());
            try {
                if (given != o.params.constEnd())
                    param.setAsString(*given);
            } catch (const std::exception &e) {
                missing = QStringLiteral("--param %1: %2").arg(key, QString::fromUtf8(e.what()));
                cancel = true;
            }
            if (!cancel && param.bound() && param.isNull()) {
                missing = QStringLiteral("query parameter %1 has no value (give --param %1=VALUE)").arg(key);
                cancel = true;
            }
        }
    });

    QString error;
    if (!session.load(o.file, &error))
        return cliFail(error);
    // A report without its data would print empty pages and look like success.
    const QStringList unopened = dataSources.unopened(session.form);
    if (!unopened.isEmpty() && !o.ignoreDataErrors)
        return cliFail(unopened.join(QStringLiteral("\nquillon-cli: "))
                       + QStringLiteral("\nquillon-cli: nothing rendered (--ignore-data-errors renders without the data)"));
    for (const QString &line : unopened)
        warn(line);
    for (const QString &warning : session.takeMessages())
        warn(warning);

    TDesignQuickReport *report = session.report();
    // The PDF is written on a second thread while the fill goes on.
    PageModel pages;
    bool printed = false;
    bool pdfOk = false;
    QString interruption;
    QStringList faults;
    try {
        printed = report->printRun([&](FillRun &run) {
            OverlappedOutput::fillToPdf(run, pages, o.pdf, &pdfOk, &error, report->reportTitle(), o.ignoreDataErrors);
            interruption = run.interruption();
            faults = run.faults();
        });
    } catch (const std::exception &e) {
        return cliFail(QString::fromUtf8(e.what()));
    }
    if (!printed)
        return cliFail(!missing.isEmpty() ? missing
                                          : session.takeMessages().value(0, QStringLiteral("the print run was cancelled")));
    // A report whose records broke off would look complete.
    if (!interruption.isEmpty()) {
        const QString stopped = QStringLiteral("the report stopped before its end: %1").arg(interruption);
        if (!o.ignoreDataErrors)
            return cliFail(stopped + QStringLiteral("\nquillon-cli: nothing written (--ignore-data-errors writes the "
                                                    "pages filled)"));
        warn(stopped);
    }
    if (!pdfOk)
        return cliFail(error);
    // Elements that printed a message in their place: the pages are written, the user told.
    for (const QString &fault : faults)
        warn(fault);
    if (!o.pngPrefix.isEmpty() && !PageExport::writePngs(pages, o.pngPrefix, kPngDotsPerInch, &error))
        return cliFail(error);
    cliPrint(QStringLiteral("%1 pages written to %2").arg(pages.pageCount()).arg(QDir::toNativeSeparators(o.pdf)));
    return 0;
}

const CliCommandRegistration registration(
    {QStringLiteral("render"),
     QStringLiteral("render FILE --pdf OUT [--png-prefix P] [--data FOLDER|URL] [--param Query.Name=value]... "
                    "[--ignore-data-errors] [--allow-any-data]"),
     QStringLiteral("Loads a report file with its datasets and renders it to a PDF (and PNGs). --data stands for "
                    "the database \"Tavora\" and for relative table folders; datasets read only from there unless "
                    "--allow-any-data. A dataset that cannot be opened ends the command unless --ignore-data-errors; "
                    "--param answers a query parameter."),
     &declare, &run});
} // namespace
