#pragma once

#include "scriptinterpreter.h"

#include <QList>
#include <QStringList>

#include <functional>

class TDataSet;
class TQREnvironment;

// Stopping a report run that is inside a script. A script may loop without end, and it
// runs on the user-interface thread, so the stop request must reach it from inside: the
// runner polls this between lines and lets the window system handle its events now and
// then (the pump a window installs), so a click on the preview's stop button lands.
class ScriptCancellation
{
public:
    static void request();
    static void clear();
    static bool requested();
    // Installed by a window that offers a stop button; called at most every 100 ms.
    static void setEventPump(std::function<void()> pump);
    // Pumps events when due, then tells whether a stop was requested.
    static bool poll();
};

// Runs one script event with a fresh evaluator over the report's datasets and the global
// environment. Script errors are shown through the user-interaction service. The run
// ends as cancelled when ScriptCancellation was requested.
ScriptInterpreter::Run RunScriptEvent(const QStringList &script, const QString &component, const QString &event,
                                      bool scriptsEnabled, const QList<TDataSet *> &dataSets,
                                      TQREnvironment *environment = nullptr);
