/*
 * Holds the table of sub-commands, filled by static registrations and searched by name, and the
 * shared ways to write output and errors.
 */
#include "clicommand.h"

#include "cliexitcodes.h"

#include <cstdio>

namespace {
QList<CliCommand> &registry()
{
    // Built on first use, so a registration in another file finds it ready whatever the order of
    // static initialisation.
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

const CliCommand *findCliCommand(const QString &name)
{
    // The pointer leads into the list, so a later registration may invalidate it.
    for (const CliCommand &c : registry())
        if (c.name == name)
            return &c;
    return nullptr;
}

int cliFail(const QString &message)
{
    std::fprintf(stderr, "quillon-cli: %s\n", message.toUtf8().constData());
    return CliExit::Errors;
}

int cliUsageError(const CliCommand &command, const QString &message)
{
    std::fprintf(stderr, "quillon-cli: %s\nusage: quillon-cli %s (more: quillon-cli %s --help)\n",
                 message.toUtf8().constData(), command.usage.toUtf8().constData(), command.name.toUtf8().constData());
    return CliExit::Usage;
}

void cliPrint(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}
