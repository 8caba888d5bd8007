#include "scriptrunner.h"

#include "engine/evaluator.h"
#include "platform/userinteraction.h"

#include <QElapsedTimer>

namespace {
bool g_requested = false;
std::function<void()> g_pump;

QElapsedTimer &pumpClock()
{
    static QElapsedTimer clock;
    return clock;
}
}

void ScriptCancellation::request()
{
    g_requested = true;
}

void ScriptCancellation::clear()
{
    g_requested = false;
}

bool ScriptCancellation::requested()
{
    return g_requested;
}

void ScriptCancellation::setEventPump(std::function<void()> pump)
{
    g_pump = std::move(pump);
}

bool ScriptCancellation::poll()
{
    if (g_pump) {
        QElapsedTimer &clock = pumpClock();
        if (!clock.isValid() || clock.elapsed() >= 100) {
            clock.restart();
            g_pump();
        }
    }
    return g_requested;
}

ScriptInterpreter::Run RunScriptEvent(const QStringList &script, const QString &component, const QString &event,
                                      bool scriptsEnabled, const QList<TDataSet *> &dataSets,
                                      TQREnvironment *environment)
{
    // One evaluator for the whole run; each line is prepared afresh on it.
    TQREvaluator evaluator;
    evaluator.setDataSets(dataSets);
    evaluator.setEnvironment(environment);
    ScriptInterpreter::Host host;
    host.evaluate = [&evaluator](const QString &expression) { return evaluator.calculate(expression); };
    host.cancelled = [] { return ScriptCancellation::poll(); };
    host.showError = [](const QString &message) { userInteraction().showError(message); };
    return ScriptInterpreter::run(script, component, event, scriptsEnabled, host);
}
