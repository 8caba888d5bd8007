/*
 * Binds the script interpreter to the engine: expressions go to a local evaluator, stop requests
 * come from RunCancellation and errors go to the user, all through callbacks in the host.
 */
#include "scriptrunner.h"

#include "engine/evaluator.h"
#include "engine/runcancellation.h"
#include "platform/userinteraction.h"

ScriptInterpreter::Run RunScriptEvent(const QStringList &script, const QString &component, const QString &event,
                                      bool scriptsEnabled, const QList<TDataSet *> &dataSets,
                                      TQREnvironment *environment)
{
    // One evaluator for the whole run; each line is prepared afresh on it.
    TQREvaluator evaluator;
    evaluator.setDataSets(dataSets);
    evaluator.setEnvironment(environment);
    ScriptInterpreter::Host host;
    // Holding the evaluator by reference works because it is declared before host and so outlives
    // it.
    host.evaluate = [&evaluator](const QString &expression) { return evaluator.calculate(expression); };
    host.cancelled = [] { return RunCancellation::poll(); };
    host.showError = [](const QString &message) { userInteraction().showError(message); };
    // Needs a name: a temporary would end here, before the script runs.
    const RunCancellation::ScriptEvent timed;
    return ScriptInterpreter::run(script, component, event, scriptsEnabled, host);
}
