#include "../cliarguments.h"
#include "../clicommand.h"
#include "../clidata.h"
#include "../clireportsession.h"
#include "../cliuserinteraction.h"
#include "../scriptstop.h"

#include "core/cp1252.h"
#include "core/stringlist.h"
#include "data/dataset.h"
#include "engine/evresult.h"
#include "expressions/scriptrunner.h"
#include "reportfile/loader.h"

#include <QFile>

// Runs one section of a script and prints the run's result as "kind:value". The script
// is a report file's, or a plain text file of script lines (Windows-1252). Script
// errors go to standard error; message and input boxes are answered from --answer
// options in order, and a box without an answer fails the command.
namespace {
const QString kComponent = QStringLiteral("component");
const QString kEvent = QStringLiteral("event");
const QString kData = QStringLiteral("data");
const QString kAnswer = QStringLiteral("answer");
const QString kTimeout = QStringLiteral("timeout");
constexpr int kDefaultTimeoutSeconds = 60;

void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A report file, or a text file of script lines."));
    parser.addOptions({
        {kComponent, QStringLiteral("The component of the section (required)."), QStringLiteral("NAME")},
        {kEvent, QStringLiteral("The event of the section (required)."), QStringLiteral("EVENT")},
        {kData, QStringLiteral("Stands for the database \"Tavora\"; for a text file, every table is a dataset."),
         QStringLiteral("FOLDER|URL")},
        {kAnswer, QStringLiteral("Answers the next box: ok, cancel, yes, no or text=VALUE; may be given again."),
         QStringLiteral("ANSWER")},
        {kTimeout, QStringLiteral("Stops the run after this many seconds (default 60, 0 for none)."),
         QStringLiteral("SECONDS")},
    });
}

// A report file (it starts with its format word) is loaded with its datasets into the
// session; its script and datasets are then the run's. Anything else is a text file of
// lines.
bool readScript(const QString &path, CliReportSession &session, QStringList &lines, QList<TDataSet *> &dataSets,
                QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith(QByteArray("\x06\x04", 2)) || bytes.startsWith(QByteArray("\x05\x04", 2))) {
        if (!session.load(path, &error))
            return false;
        lines = session.loader->script()->lines();
        for (Component *c : session.form.components())
            if (auto *d = qobject_cast<TDataSet *>(c))
                dataSets << d;
        return true;
    }
    QString text = Cp1252::toUnicode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

int run(const CliArguments &args)
{
    QString file;
    if (const int code = args.onePositional(QStringLiteral("the script file"), file))
        return code;
    const QString component = args.value(kComponent);
    const QString event = args.value(kEvent);
    const QString data = args.value(kData);
    if (component.isEmpty() || event.isEmpty())
        return args.usageError(QStringLiteral("--component and --event are required"));
    int timeoutSeconds = kDefaultTimeoutSeconds;
    if (args.isSet(kTimeout)) {
        bool ok = false;
        timeoutSeconds = args.value(kTimeout).toInt(&ok);
        if (!ok || timeoutSeconds < 0)
            return args.usageError(QStringLiteral("--timeout: give a whole number of seconds, 0 for none"));
    }

    QStringList lines;
    QString error;
    QList<TDataSet *> dataSets;
    CliReportSession session(data);
    if (!readScript(file, session, lines, dataSets, error))
        return cliFail(error);
    if (dataSets.isEmpty() && !data.isEmpty() && !OpenAllTables(data, session.form, dataSets, &error))
        return cliFail(error);

    CliUserInteraction interaction(args.values(kAnswer));
    UserInteractionScope scope(interaction);
    // From here on Ctrl+C and SIGTERM stop the run with a message, and the clock runs.
    const ScriptStop stop(timeoutSeconds);
    const ScriptInterpreter::Run result = RunScriptEvent(lines, component, event, true, dataSets);
    if (!interaction.unanswered().isEmpty())
        return cliFail(QStringLiteral("the script asked \"%1\" and no --answer was left for it").arg(interaction.unanswered()));
    if (stop.stopped()) {
        cliFail(stop.message());
        return stop.exitCode();
    }
    cliPrint(resultToKindValue(result.result));
    return result.outcome == ScriptInterpreter::Outcome::ScriptError ? 1 : 0;
}

const CliCommandRegistration registration(
    {QStringLiteral("script"),
     QStringLiteral("script FILE --component NAME --event EVENT [--data FOLDER|URL] "
                    "[--answer ok|cancel|yes|no|text=VALUE]... [--timeout SECONDS]"),
     QStringLiteral("Runs one event's script section and prints its result. A run longer than --timeout seconds "
                    "(default 60, 0 for none) or interrupted (Ctrl+C, SIGTERM) stops with \"Script stopped after N s\"."),
     &declare, &run});
} // namespace
