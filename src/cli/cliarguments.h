#pragma once

#include <QCommandLineParser>
#include <QStringList>

struct CliCommand;

// The command line of one command, parsed by QCommandLineParser with the options the
// command declared.
//
// Commands have long options only. An argument with a single leading dash ("-1",
// "-(2 + 3)", "-Start") is therefore a value, never a cluster of short options: it is
// set aside before the parser sees it and handed back by the accessors here, so a
// negative number or a descending sort field reads as the user typed it.
class CliArguments
{
public:
    explicit CliArguments(const CliCommand &command);

    // Parses the arguments after the command name. Returns -1 when the command is to
    // run; otherwise the exit code, with the help printed (0) or the usage error
    // written (2): an unknown option, an option without its value.
    int parse(const QStringList &args);

    const CliCommand &command() const { return m_command; }
    bool isSet(const QString &option) const { return m_parser.isSet(option); }
    // The last value given for the option; empty when it was not given.
    QString value(const QString &option) const;
    QStringList values(const QString &option) const;
    QStringList positional() const;
    // The one positional argument of a command that takes exactly one: 0, or the usage
    // error's exit code (the message written) when there are none or more.
    int onePositional(const QString &what, QString &value) const;
    // The options in the order the user gave them, repeated ones as often as given.
    QStringList optionNames() const { return m_parser.optionNames(); }

    // cliUsageError for this command.
    int usageError(const QString &message) const;
    // The command's help: usage line, summary, options.
    QString helpText() const;

private:
    QString restored(const QString &argument) const;

    const CliCommand &m_command;
    QCommandLineParser m_parser;
    QStringList m_setAside;
};

// Parses the arguments after the command name and runs the command; the exit code.
int runCliCommand(const CliCommand &command, const QStringList &args);
