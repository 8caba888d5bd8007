#include "clicommand.h"

namespace {
QList<CliCommand> &registry()
{
    static QList<CliCommand> commands;
    return commands;
}
}

CliCommandRegistration::CliCommandRegistration(const CliCommand &command)
{
    registry().append(command);
}

const QList<CliCommand> &cliCommands()
{
    return registry();
}

int cliFail(const QString &message)
{
    std::fprintf(stderr, "quillon-cli: %s\n", message.toUtf8().constData());
    return 1;
}

int cliUsage(const CliCommand &command)
{
    std::fprintf(stderr, "usage: quillon-cli %s\n", command.usage.toUtf8().constData());
    return 2;
}

void cliPrint(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}
