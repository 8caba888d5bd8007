/*
 * Loads a report file without printing it and lists what is wrong with it. Messages from the load
 * and faults from the check are gathered in one FaultList, which gives the printed lines, the exit
 * code and the closing summary. The dataset hook is set before the load, since that already opens
 * datasets. A file that cannot be loaded ends the command with its error and gets no list.
 */
#include "../cliarguments.h"
#include "../clicommand.h"
#include "../clifaults.h"
#include "../clireportsession.h"
#include "../reportdatasources.h"

#include "reportfile/loader.h"
#include "reportfile/reportcheck.h"

#include <QFileInfo>

namespace {
const QString kData = QStringLiteral("data");
const QString kAllowAnyData = QStringLiteral("allow-any-data");

void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The report file."));
    parser.addOptions({
        {kData, QStringLiteral("Stands for the database \"Tavora\" and for relative table folders."),
         QStringLiteral("FOLDER|URL")},
        {kAllowAnyData, QStringLiteral("Lets datasets read from folders and servers other than --data.")},
    });
}

int run(const CliArguments &args)
{
    QString file;
    if (const int code = args.onePositional(QStringLiteral("the report file"), file))
        return code;
    // Tested before a session is made, so a mistyped path gets a plain answer.
    if (!QFileInfo::exists(file))
        return cliFail(QStringLiteral("%1: no such file").arg(file));
    const QString data = args.value(kData);

    CliReportSession session(data);
    ReportDataSources dataSources(data, args.isSet(kAllowAnyData));
    // The hook stays in place after the load and refers to dataSources, which must therefore
    // outlive the check as well.
    session.loader->BeforeOpenDataset.setHandler([&dataSources](TDataSet *dataSet) { dataSources.pointAtData(dataSet); });
    QString error;
    if (!session.load(file, &error))
        return cliFail(error);

    FaultList faults;
    // What the load stepped over comes first; the check tries the datasets itself.
    for (const QString &message : session.takeMessages())
        faults.add(FaultSeverity::Warning, message);
    faults.append(ReportCheck::check(session.loader, session.report()));
    // The code is kept so that the summary can follow the list of faults.
    const int code = printFaults(faults);
    // Warnings count as faults here: with two warnings and no error the line reads "0 errors, 2
    // warnings", not "no faults".
    cliPrint(faults.isEmpty() ? QStringLiteral("%1: no faults").arg(file)
                              : QStringLiteral("%1: %2 errors, %3 warnings")
                                    .arg(file)
                                    .arg(faults.count(FaultSeverity::Error))
                                    .arg(faults.count(FaultSeverity::Warning)));
    return code;
}

const CliCommandRegistration registration(
    {QStringLiteral("validate"), QStringLiteral("validate FILE [--data FOLDER|URL] [--allow-any-data]"),
     QStringLiteral("Checks a report file without printing it and lists every fault with its band, element and "
                    "dataset: fields and names that do not exist, expressions and scripts that do not parse, "
                    "elements outside their band, bands that never print, datasets that do not open. Exit 0 "
                    "without errors (warnings allowed), 1 with errors."),
     &declare, &run});
} // namespace
