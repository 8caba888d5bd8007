/*
 * Prints the version compiled in as QUILLON_VERSION; it has no options, so it registers a null
 * declare function and run ignores its arguments.
 */
#include "../cliarguments.h"
#include "../clicommand.h"

// "quillon-cli --version" comes here too.
namespace {
int run(const CliArguments &)
{
    cliPrint(QStringLiteral("quillon-cli %1").arg(QStringLiteral(QUILLON_VERSION)));
    return 0;
}
const CliCommandRegistration registration({QStringLiteral("version"), QStringLiteral("version"),
                                           QStringLiteral("Prints the program's version (also: --version)."),
                                           nullptr, &run});
}
