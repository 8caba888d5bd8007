#include "../clicommand.h"
#include "../reportdatasources.h"
#include "reportcommandsupport.h"

#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"

#include "core/form.h"
#include "data/database.h"
#include "data/dbisamdataset.h"
#include "data/query.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <exception>

namespace {
int run(const QStringList &args);

const CliCommand kCommand{
    QStringLiteral("render"),
    QStringLiteral("render FILE --pdf OUT [--png-prefix P] [--data FOLDER|URL] [--param Query.Name=value]... "
                   "[--ignore-data-errors] [--allow-any-data]"),
    QStringLiteral("Loads a report file with its datasets and renders it to a PDF (and PNGs). --data stands for "
                   "the database \"Tavora\" and for relative table folders; datasets read only from there unless "
                   "--allow-any-data. A dataset that cannot be opened ends the command unless --ignore-data-errors; "
                   "--param answers a query parameter."),
    &run};
const CliCommandRegistration registration(kCommand);

constexpr double kPngDotsPerInch = 96;
const QString kProgramDatabase = QStringLiteral("Tavora");

struct Options {
    QString file, pdf, pngPrefix, data;
    QHash<QString, QString> params;   // "QUERY.NAME" -> value
    bool ignoreDataErrors = false;
    bool allowAnyData = false;
};

bool parse(const QStringList &args, Options &o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            if (!o.file.isEmpty())
                return false;
            o.file = a;
            continue;
        }
        if (a == QLatin1String("--ignore-data-errors")) {
            o.ignoreDataErrors = true;
            continue;
        }
        if (a == QLatin1String("--allow-any-data")) {
            o.allowAnyData = true;
            continue;
        }
        if (i + 1 >= args.size())
            return false;
        const QString value = args[++i];
        if (a == QLatin1String("--pdf"))
            o.pdf = value;
        else if (a == QLatin1String("--png-prefix"))
            o.pngPrefix = value;
        else if (a == QLatin1String("--data"))
            o.data = value;
        else if (a == QLatin1String("--param") && value.indexOf(u'=') > 0 && value.indexOf(u'.') > 0)
            o.params.insert(value.left(value.indexOf(u'=')).toUpper(), value.mid(value.indexOf(u'=') + 1));
        else
            return false;
    }
    return !o.file.isEmpty() && !o.pdf.isEmpty();
}

// Something the load reported (a table that could not be opened) that does not stop it.
void warn(const QString &text)
{
    std::fprintf(stderr, "quillon-cli: warning: %s\n", text.toUtf8().constData());
}

int run(const QStringList &args)
{
    Options o;
    if (!parse(args, o))
        return cliUsage(kCommand);
    if (!QFileInfo::exists(o.file))
        return cliFail(QStringLiteral("%1: no such file").arg(o.file));

    CollectedMessages messages;
    UserInteractionScope scope(messages);
    Form form;
    auto *report = new TDesignQuickReport(&form);
    report->setName(QStringLiteral("QuickReport"));
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());

    Component databases;
    if (!o.data.isEmpty()) {
        auto *database = new TDBISAMDatabase(&databases);
        database->setDatabaseName(kProgramDatabase);
        database->setDirectory(o.data);
    }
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

    if (!loader->LoadFromFile(o.file))
        return cliFail(QStringLiteral("%1: %2").arg(o.file, messages.texts.value(0, QStringLiteral("cannot load"))));
    // A report without its data would print empty pages and look like success.
    const QStringList unopened = dataSources.unopened(form);
    if (!unopened.isEmpty() && !o.ignoreDataErrors)
        return cliFail(unopened.join(QStringLiteral("\nquillon-cli: "))
                       + QStringLiteral("\nquillon-cli: nothing rendered (--ignore-data-errors renders without the data)"));
    for (const QString &line : unopened)
        warn(line);
    for (const QString &warning : std::as_const(messages.texts))
        warn(warning);
    messages.texts.clear();

    PageModel pages;
    FillRun::Outcome outcome = FillRun::Outcome::Finished;
    bool printed = false;
    try {
        printed = report->printToPages(pages, &outcome);
    } catch (const std::exception &e) {
        return cliFail(QString::fromUtf8(e.what()));
    }
    if (!printed)
        return cliFail(!missing.isEmpty() ? missing : messages.texts.value(0, QStringLiteral("the print run was cancelled")));
    QString error;
    if (!PageExport::writePdf(pages, o.pdf, &error, report->reportTitle()))
        return cliFail(error);
    if (!o.pngPrefix.isEmpty() && !PageExport::writePngs(pages, o.pngPrefix, kPngDotsPerInch, &error))
        return cliFail(error);
    cliPrint(QStringLiteral("%1 pages written to %2").arg(pages.pageCount()).arg(QDir::toNativeSeparators(o.pdf)));
    return 0;
}
} // namespace
