#include "../clicommand.h"
#include "../clidata.h"
#include "../cliuserinteraction.h"

#include "core/cp1252.h"
#include "core/form.h"
#include "engine/evresult.h"
#include "expressions/scriptrunner.h"

#include <QFile>

// Runs one section of a script and prints the run's result as "kind:value". The script
// is a plain text file of script lines (Windows-1252, as report files hold them). Script
// errors go to standard error; message and input boxes are answered from --answer
// options in order, and a box without an answer fails the command.
namespace {
int run(const QStringList &args);
const CliCommand kCommand{
    QStringLiteral("script"),
    QStringLiteral("script FILE --component NAME --event EVENT [--data FOLDER|URL] [--answer ok|cancel|yes|no|text=VALUE]..."),
    QStringLiteral("Runs one event's script section and prints its result."), &run};
const CliCommandRegistration registration(kCommand);

bool readScriptLines(const QString &path, QStringList &lines, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith(QByteArray("\x06\x04", 2)) || bytes.startsWith(QByteArray("\x05\x04", 2))) {
        error = QStringLiteral("%1 is a report file; give the script as a text file").arg(path);
        return false;
    }
    QString text = Cp1252::toUnicode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

int run(const QStringList &args)
{
    QString file, component, event, data;
    QStringList answers;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--component") && hasValue)
            component = args.at(++i);
        else if (a == QLatin1String("--event") && hasValue)
            event = args.at(++i);
        else if (a == QLatin1String("--data") && hasValue)
            data = args.at(++i);
        else if (a == QLatin1String("--answer") && hasValue)
            answers << args.at(++i);
        else if (file.isEmpty() && !a.startsWith(QLatin1String("--")))
            file = a;
        else
            return cliUsage(kCommand);
    }
    if (file.isEmpty() || component.isEmpty() || event.isEmpty())
        return cliUsage(kCommand);

    QStringList lines;
    QString error;
    if (!readScriptLines(file, lines, error))
        return cliFail(error);
    Form form;
    QList<TDataSet *> dataSets;
    if (!data.isEmpty() && !OpenAllTables(data, form, dataSets, &error))
        return cliFail(error);

    CliUserInteraction interaction(answers);
    UserInteractionScope scope(interaction);
    const ScriptInterpreter::Run result = RunScriptEvent(lines, component, event, true, dataSets);
    if (!interaction.unanswered().isEmpty())
        return cliFail(QStringLiteral("the script asked \"%1\" and no --answer was left for it").arg(interaction.unanswered()));
    cliPrint(resultToKindValue(result.result));
    return result.outcome == ScriptInterpreter::Outcome::ScriptError ? 1 : 0;
}
}
