#include "../clicommand.h"

#include "data/dataerror.h"
#include "data/databasestore.h"
#include "data/demodatabase.h"

namespace {
int run(const QStringList &args);
const CliCommand kCommand{QStringLiteral("demo-data"), QStringLiteral("demo-data FOLDER|URL"),
                          QStringLiteral("Creates the demo database (eight tables) in a folder or on a PostgreSQL server."), &run};
const CliCommandRegistration registration(kCommand);

int run(const QStringList &args)
{
    if (args.size() != 1)
        return cliUsage(kCommand);
    try {
        DemoDatabase::create(args.first());
    } catch (const EDatabaseError &e) {
        return cliFail(e.message());
    }
    cliPrint(QStringLiteral("demo database created in %1").arg(locationWithoutPassword(args.first())));
    return 0;
}
}
