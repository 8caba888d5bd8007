#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// One sub-command of quillon-cli. Each command lives in its own file under commands/
// and registers itself with a static CliCommandRegistration (the files are compiled
// into the executable, so the registrations are never dropped by the linker).
struct CliCommand {
    QString name;
    QString usage;     // one line: "dump-stream FILE"
    QString summary;   // one line
    // Arguments after the command name. Returns the exit code: 0 success, 1 failure
    // (with a one-line message on standard error), 2 for wrong usage.
    int (*run)(const QStringList &args);
};

class CliCommandRegistration
{
public:
    explicit CliCommandRegistration(const CliCommand &command);
};

const QList<CliCommand> &cliCommands();

// Writes "quillon-cli: <message>" to standard error and returns 1.
int cliFail(const QString &message);
// Writes the usage line of a command to standard error and returns 2.
int cliUsage(const CliCommand &command);
void cliPrint(const QString &line);   // a line to standard output, UTF-8
