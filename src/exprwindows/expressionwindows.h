#pragma once

#include <QString>

#include <functional>

class Component;
class QWidget;
class TQRDLoader;

// The two windows of expressions and scripts, as the rest of the program opens them.

// Runs the expression builder over `expression`; true on OK, and `expression` then holds
// the edited text with its line breaks gone. On Cancel `expression` is left as it was.
// `report` offers its datasets and named expressions (may be null). A non-empty heading
// replaces "Enter expression:". Matches ExpressionEditor, so dialogs reach it through
// that hook.
bool editExpression(QWidget *parent, TQRDLoader *report, QString &expression);
bool editExpression(QWidget *parent, TQRDLoader *report, QString &expression, const QString &heading);

// Installs editExpression as the program's ExpressionEditor (once, at start).
void installExpressionBuilder();

// Whether the user may edit scripts: scripts on (ScriptsEnabled) and the host letting
// the user edit them (ScriptEditByUser, a property of the designer; false when the
// loader has none).
bool scriptEditingAllowed(const TQRDLoader &report);

// Runs the script editor for the report (`subject` null, or the report itself) or a
// band. Nothing opens when scriptEditingAllowed is false, or when the band has no name
// (its sections could not be told from other nameless components'); the latter is told.
// On OK with a changed script, `beforeChange` runs first (the designer records its undo
// step and marks the report modified there), then the script list is rewritten, and the
// result is true. Cancel, or OK without a change, leaves everything as it was (false).
bool editScript(QWidget *parent, TQRDLoader &report, Component *subject,
                const std::function<void()> &beforeChange = {});
