#pragma once

#include "engine/evresult.h"

#include <QString>
#include <QStringList>

#include <functional>

// Runs one section of a report's script: the lines under "[Component.Event]" up to the
// next line that begins with "[". The interpreter walks the lines anew on every run with
// a small stack of open blocks; expressions are the statements, and nine keywords (IF,
// ELSE, ENDIF, LOOP, ENDLOOP, BREAK, BREAKLOOP, EXIT, RETURN) steer.
class ScriptInterpreter
{
public:
    // What a run needs from its surroundings.
    struct Host {
        // Prepares and computes one expression against the report's datasets. Called once
        // per executed expression line; never throws out (failures are error results).
        std::function<TQREvResult(const QString &expression)> evaluate;
        // Asked before every line; true stops the run as cancelled (the preview's stop
        // button), also inside a loop without a way out.
        std::function<bool()> cancelled;
        // Shows a script error (through the user-interaction service in production).
        std::function<void(const QString &message)> showError;
    };

    enum class Outcome { NoSection, Finished, Exited, ScriptError, Cancelled };

    struct Run {
        TQREvResult result;          // the error result unless a RETURN ran
        Outcome outcome = Outcome::NoSection;
        QString errorMessage;        // the shown script error, when there was one
        int linesExecuted = 0;
    };

    // The index of the header line "[component.event]" (compared exactly), or -1.
    static int findSection(const QStringList &script, const QString &component, const QString &event);
    // Number of lines from the header up to the next "[" line or the end (header included).
    static int sectionLength(const QStringList &script, int headerIndex);
    // The lines of a section without its header (for the script editor).
    static QStringList sectionLines(const QStringList &script, const QString &component, const QString &event);
    // Replaces (or appends) a section's lines; an empty list removes the section.
    static QStringList withSection(const QStringList &script, const QString &component, const QString &event,
                                   const QStringList &lines);

    // Runs the section. With scripts disabled, or no section, or a header without lines,
    // nothing runs and the result is the error result.
    static Run run(const QStringList &script, const QString &component, const QString &event, bool scriptsEnabled,
                   const Host &host);

    // Cut to 255, blanks (only character 32) trimmed at both ends, then one final ";"
    // removed.
    static QString prepareLine(const QString &line);
};
