#pragma once

#include <QString>
#include <QStringList>

class CliArguments;
class QCommandLineParser;

// One sub-command of quillon-cli. Each command lives in its own file under commands/
// and registers itself with a static CliCommandRegistration (the files are compiled
// into the executable, so the registrations are never dropped by the linker).
//
// A command's options live in two places of its own file only: `declare` adds them to
// the command's parser (which also makes its --help), `run` reads them back.
struct CliCommand {
    QString name;
    QString usage;     // one line: "dump-stream FILE"
    QString summary;   // one line
    // Adds the command's options and positional arguments; --help is there already.
    void (*declare)(QCommandLineParser &parser);
    // Runs with the parsed command line. Returns the exit code of the table in
    // cliexitcodes.h (messages on standard error).
    int (*run)(const CliArguments &args);
};

class CliCommandRegistration
{
public:
    explicit CliCommandRegistration(const CliCommand &command);
};

const QList<CliCommand> &cliCommands();
const CliCommand *findCliCommand(const QString &name);

// Writes "quillon-cli: <message>" to standard error and returns 1.
int cliFail(const QString &message);
// Writes "quillon-cli: <message>" and the command's usage line to standard error and
// returns 2: the one way every command answers wrong usage.
int cliUsageError(const CliCommand &command, const QString &message);
void cliPrint(const QString &line);   // a line to standard output, UTF-8
