/*
 * Adds the command that prints a report file as text. The file is read whole and dumped into a
 * string; the text goes to standard output and a failure to standard error.
 */
#include "../cliarguments.h"
#include "../clicommand.h"

#include "reportfile/messagecatalogue.h"
#include "reportfile/reportdefinitiondump.h"

#include "core/stringlist.h"

#include <QFile>

namespace {
void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The report file."));
}

int run(const CliArguments &args)
{
    QString path;
    if (const int code = args.onePositional(QStringLiteral("the report file"), path))
        return code;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cliFail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QString text, error;
    // The result is checked only after printing, so text produced ahead of an error still reaches
    // the user, followed by exit code 1.
    const bool ok = ReportDefinitionDump::dump(file.readAll(), &text, &error);
    // cliPrint ends the line itself, so keeping this break would add an empty line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (!text.isEmpty())
        cliPrint(text);
    if (!ok) {
        // The catalogue is needed for the failure's wording alone, so it is filled only here.
        TStringList catalogue;
        MessageCatalogue::fillDefault(catalogue);
        return cliFail(QStringLiteral("%1: %2 (%3)")
                           .arg(path, RuntimeMessageText(catalogue, QStringLiteral("Error in reportfile")), error));
    }
    return 0;
}

const CliCommandRegistration registration({QStringLiteral("dump"), QStringLiteral("dump FILE"),
                                           QStringLiteral("Prints a report file's records and components as text."),
                                           &declare, &run});
} // namespace
