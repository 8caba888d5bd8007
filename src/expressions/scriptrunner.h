#pragma once

#include "scriptinterpreter.h"

#include <QList>
#include <QStringList>

#include <functional>

class TDataSet;
class TQREnvironment;

// Runs one script event with a fresh evaluator over the report's datasets and the global
// environment. Script errors are shown through the user-interaction service. The run
// ends as cancelled when a stop of the report run was requested (RunCancellation).
ScriptInterpreter::Run RunScriptEvent(const QStringList &script, const QString &component, const QString &event,
                                      bool scriptsEnabled, const QList<TDataSet *> &dataSets,
                                      TQREnvironment *environment = nullptr);
