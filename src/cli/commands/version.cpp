#include "../clicommand.h"

namespace {
int run(const QStringList &)
{
    cliPrint(QStringLiteral("quillon-cli %1").arg(QStringLiteral(QUILLON_VERSION)));
    return 0;
}
const CliCommandRegistration registration({QStringLiteral("version"), QStringLiteral("version"),
                                           QStringLiteral("Prints the program's version."), &run});
}
