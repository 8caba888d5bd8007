/*
 * Adds the demo-data command, which creates the demo database at the one location given and then
 * reports where it is. Wrong usage returns before anything is created, and a database error
 * becomes the failure exit code.
 */
#include "../cliarguments.h"
#include "../clicommand.h"

#include "data/dataerror.h"
#include "data/databasestore.h"
#include "data/demodatabase.h"
#include "data/serverstore.h"
#include "platform/osservices.h"

namespace {
void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FOLDER|URL"), QStringLiteral("A folder, or a postgresql:// server URL."));
}

int run(const CliArguments &args)
{
    QString location;
    // Zero means the location was filled in; any other value is already the exit code.
    if (const int code = args.onePositional(QStringLiteral("a folder or URL"), location))
        return code;
    try {
        DemoDatabase::create(location);
    } catch (const EDatabaseError &e) {
        return cliFail(e.message());
    }
    cliPrint(QStringLiteral("demo database created in %1").arg(locationWithoutPassword(location)));
    // The role hint is for server URLs that don't name a role yet; a folder gets just the line
    // above.
    if (IsServerLocation(location) && !location.contains(QLatin1String("reportrole="), Qt::CaseInsensitive))
        cliPrint(QStringLiteral("reports read it as the role %1: add \"reportrole=%1\" to the data location")
                     .arg(ServerStore::defaultReportRole()));
    return 0;
}

const CliCommandRegistration registration(
    {QStringLiteral("demo-data"), QStringLiteral("demo-data FOLDER|URL"),
     QStringLiteral("Creates the demo database (eight tables) in a folder or on a PostgreSQL server."), &declare, &run});
}
