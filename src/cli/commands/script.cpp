#include "../clicommand.h"
#include "../clidata.h"
#include "../scriptstop.h"
#include "../cliuserinteraction.h"
#include "reportcommandsupport.h"

#include "core/cp1252.h"
#include "core/form.h"
#include "core/stringlist.h"
#include "data/database.h"
#include "data/dataset.h"
#include "elements/designquickreport.h"
#include "engine/evresult.h"
#include "expressions/scriptrunner.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"

#include <QFile>

// Runs one section of a script and prints the run's result as "kind:value". The script
// is a report file's, or a plain text file of script lines (Windows-1252). Script
// errors go to standard error; message and input boxes are answered from --answer
// options in order, and a box without an answer fails the command.
namespace {
int run(const QStringList &args);
const CliCommand kCommand{
    QStringLiteral("script"),
    QStringLiteral("script FILE --component NAME --event EVENT [--data FOLDER|URL] [--answer ok|cancel|yes|no|text=VALUE]... "
                   "[--timeout SECONDS]"),
    QStringLiteral("Runs one event's script section and prints its result. A run longer than --timeout seconds "
                   "(default 60, 0 for none) or interrupted (Ctrl+C, SIGTERM) stops with \"Script stopped after N s\"."),
    &run};
constexpr int kDefaultTimeoutSeconds = 60;
const CliCommandRegistration registration(kCommand);

// A report file (it starts with its format word) is loaded with its datasets into `form`;
// its script and datasets are then the run's. Anything else is a text file of lines.
bool readScript(const QString &path, Form &form, QStringList &lines, QList<TDataSet *> &dataSets, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.startsWith(QByteArray("\x06\x04", 2)) || bytes.startsWith(QByteArray("\x05\x04", 2))) {
        CollectedMessages messages;
        UserInteractionScope scope(messages);
        (new TDesignQuickReport(&form))->setName(QStringLiteral("QuickReport"));
        auto *loader = new TQRDLoader(&form);
        loader->setName(QStringLiteral("QRDLoader"));
        MessageCatalogue::fillDefault(*loader->runtimeMessages());
        if (!loader->LoadFromFile(path)) {
            error = QStringLiteral("%1: %2").arg(path, messages.texts.value(0, QStringLiteral("cannot load")));
            return false;
        }
        lines = loader->script()->lines();
        for (Component *c : form.components())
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

int run(const QStringList &args)
{
    QString file, component, event, data;
    QStringList answers;
    int timeoutSeconds = kDefaultTimeoutSeconds;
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
        else if (a == QLatin1String("--timeout") && hasValue) {
            bool ok = false;
            timeoutSeconds = args.at(++i).toInt(&ok);
            if (!ok || timeoutSeconds < 0)
                return cliUsage(kCommand);
        }
        else if (file.isEmpty() && !a.startsWith(QLatin1String("--")))
            file = a;
        else
            return cliUsage(kCommand);
    }
    if (file.isEmpty() || component.isEmpty() || event.isEmpty())
        return cliUsage(kCommand);

    // From here on Ctrl+C and SIGTERM stop the run with a message, and the clock runs.
    const ScriptStop stop(timeoutSeconds);
    QStringList lines;
    QString error;
    Form form;
    QList<TDataSet *> dataSets;
    Component databases;
    if (!data.isEmpty()) {
        // The folder stands for the program's database, as for rendering.
        auto *database = new TDBISAMDatabase(&databases);
        database->setDatabaseName(QStringLiteral("Tavora"));
        database->setDirectory(data);
    }
    if (!readScript(file, form, lines, dataSets, error))
        return cliFail(error);
    if (dataSets.isEmpty() && !data.isEmpty() && !OpenAllTables(data, form, dataSets, &error))
        return cliFail(error);

    CliUserInteraction interaction(answers);
    UserInteractionScope scope(interaction);
    const ScriptInterpreter::Run result = RunScriptEvent(lines, component, event, true, dataSets);
    if (stop.stopped()) {
        cliFail(stop.message());
        return stop.exitCode();
    }
    if (!interaction.unanswered().isEmpty())
        return cliFail(QStringLiteral("the script asked \"%1\" and no --answer was left for it").arg(interaction.unanswered()));
    cliPrint(resultToKindValue(result.result));
    return result.outcome == ScriptInterpreter::Outcome::ScriptError ? 1 : 0;
}
}
