/*
 * Turns a command's raw arguments into options and positional values. Arguments with a single
 * leading dash are swapped for a mark and an index before QCommandLineParser runs, and the
 * accessors swap them back, so a command must read values through this class and not from a
 * parser. runCliCommand joins the steps: construct, parse, then run the command unless parsing has
 * already settled the exit code.
 */
#include "cliarguments.h"

#include "clicommand.h"

namespace {
// A set-aside argument is replaced by this character and its index; no argument a
// program receives can hold it.
constexpr QChar kSetAsideMark = QChar(0);

// "-1" and "-Start" qualify; "--data", a lone "-" and "-h" do not. The size test comes first
// because at(1) needs two characters.
bool isSingleDashValue(const QString &argument)
{
    return argument.size() > 1 && argument.at(0) == u'-' && argument.at(1) != u'-' && argument != QLatin1String("-h");
}
} // namespace

CliArguments::CliArguments(const CliCommand &command) : m_command(command)
{
    m_parser.setApplicationDescription(command.summary);
    // Not addHelpOption(): that one also offers Qt's own options, which no command reads.
    m_parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")});
    // A command without a declare function has --help as its one option.
    if (command.declare)
        command.declare(m_parser);
}

int CliArguments::parse(const QStringList &args)
{
    // The parser takes the first entry for the program name, so without it the user's first
    // argument would be lost.
    QStringList toParse{QStringLiteral("quillon-cli")};
    for (const QString &a : args) {
        if (isSingleDashValue(a)) {
            // The index is the list size before the append: for "-1 x -2" the parser sees
            // mark+"0", "x", mark+"1".
            toParse << QString(kSetAsideMark) + QString::number(m_setAside.size());
            m_setAside << a;
        } else {
            toParse << a;
        }
    }
    // parse() reports failure where process() would end the program, so the error can leave
    // through usageError.
    if (!m_parser.parse(toParse)) {
        const QStringList unknown = m_parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return usageError(QStringLiteral("unknown option '--%1'").arg(unknown.first()));
        return usageError(m_parser.errorText());
    }
    // Tested before any positional count, so --help works without the command's other arguments.
    if (m_parser.isSet(QStringLiteral("help"))) {
        cliPrint(helpText());
        return 0;
    }
    return -1;
}

QString CliArguments::restored(const QString &argument) const
{
    if (!argument.startsWith(kSetAsideMark))
        return argument;
    // Drops the mark and reads the rest as the index: mark+"1" yields the second argument set
    // aside.
    return m_setAside.value(argument.mid(1).toInt());
}

QString CliArguments::value(const QString &option) const
{
    const QStringList all = values(option);
    return all.isEmpty() ? QString() : all.last();
}

QStringList CliArguments::values(const QString &option) const
{
    QStringList all = m_parser.values(option);
    for (QString &v : all)
        v = restored(v);
    return all;
}

QStringList CliArguments::positional() const
{
    QStringList all = m_parser.positionalArguments();
    for (QString &v : all)
        v = restored(v);
    return all;
}

int CliArguments::onePositional(const QString &what, QString &value) const
{
    const QStringList all = positional();
    // For "a b c" the message names "b", the first one too many. `value` is left untouched on
    // failure.
    if (all.size() != 1)
        return usageError(all.isEmpty() ? QStringLiteral("%1 is missing").arg(what)
                                        : QStringLiteral("unexpected argument '%1'").arg(all.at(1)));
    value = all.first();
    return 0;
}

int CliArguments::usageError(const QString &message) const
{
    return cliUsageError(m_command, message);
}

QString CliArguments::helpText() const
{
    // The parser's own usage line names the program alone; ours names the command.
    const QString generated = m_parser.helpText();
    // Keeps the generated text from the options on; the heading is there because the constructor
    // declares help.
    const qsizetype options = generated.indexOf(QLatin1String("Options:"));
    return QStringLiteral("usage: quillon-cli %1\n\n%2\n\n%3")
        .arg(m_command.usage, m_command.summary, generated.mid(options).trimmed());
}

int runCliCommand(const CliCommand &command, const QStringList &args)
{
    CliArguments arguments(command);
    if (const int code = arguments.parse(args); code >= 0)
        return code;
    return command.run(arguments);
}
