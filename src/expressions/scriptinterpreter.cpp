/*
 * Runs the lines of one script section, and reads or replaces such sections in a list of lines. A
 * section is a header "[component.event]" and the lines up to the next one starting with "[". run
 * finds it and starts a fresh Runner, whose execute takes a line, has it recognised and lets
 * carryOut act on it. Jumps work by moving m_line, after which execute steps one further. The Host
 * evaluates expressions, may cancel the run and shows errors.
 */
#include "scriptinterpreter.h"

#include "scriptstatement.h"

#include "core/cp1252.h"

namespace {

using ScriptStatement::Keyword;
using ScriptStatement::Statement;
using ScriptStatement::recognise;

class ScriptError
{
public:
    QString reason;
};

// One run of one section.
class Runner
{
public:
    Runner(const QStringList &script, const ScriptInterpreter::Host &host) : m_script(script), m_host(host) {}

    ScriptInterpreter::Run execute(int firstLine);

private:
    QString upperPrepared(int index) const { return ScriptInterpreter::prepareLine(m_script.at(index)).toUpper(); }
    bool innermostIsIf() const { return !m_stack.isEmpty() && (m_stack.last() == u'I' || m_stack.last() == u'i'); }
    bool innermostIsLoop() const { return !m_stack.isEmpty() && m_stack.last().startsWith(u'L'); }

    void carryOut(const Statement &s);
    void doElse();
    void doEndIf();
    void ifScan();
    void endIfScan();
    void loopExit();
    // Moves to the next line of the whole list; false (with an error) at its end.
    void advanceInScan();

    const QStringList &m_script;
    const ScriptInterpreter::Host &m_host;
    int m_line = 0;
    // The open blocks, innermost last: "I" for an IF whose condition was true, "i" for a false
    // one, "L" and the line index for a LOOP. The letter's case tells doElse which branch has run.
    QStringList m_stack;
    bool m_exit = false;
    TQREvResult m_result;
};

void Runner::advanceInScan()
{
    ++m_line;
    if (m_line >= m_script.size())
        throw ScriptError{QStringLiteral("Block not closed before the end of the script")};
}

// Skips the branch of a false IF up to its own ELSE or ENDIF, comparing lines as text without
// evaluating them. A nested IF raises depth, so its ELSE is passed over; at depth 1 an ELSE ends
// the scan.
void Runner::ifScan()
{
    int depth = 1;
    while (true) {
        advanceInScan();
        const QString l = upperPrepared(m_line);
        if (l.startsWith(QLatin1String("IF (")))
            ++depth;
        else if (l == QLatin1String("ENDIF"))
            --depth;
        else if (l == QLatin1String("ELSE") && depth == 1)
            --depth;
        if (depth == 0)
            break;
    }
    if (upperPrepared(m_line) == QLatin1String("ELSE"))
        doElse();
    else
        doEndIf();
}

// Leaves an IF block from inside, for BREAK and for an ELSE reached after a true branch. ELSE
// lines are ignored, since both branches end at the same ENDIF. That ENDIF is settled here and not
// carried out again.
void Runner::endIfScan()
{
    int depth = 1;
    while (true) {
        advanceInScan();
        const QString l = upperPrepared(m_line);
        if (l.startsWith(QLatin1String("IF (")))
            ++depth;
        else if (l == QLatin1String("ENDIF"))
            --depth;
        if (depth == 0)
            break;
    }
    doEndIf();
}

// Stops on the matching ENDLOOP, then drops the markers down to the nearest loop's, that one
// included. With "L3", "I" on the stack both go, because the inner IF is left without reaching its
// ENDIF.
void Runner::loopExit()
{
    int depth = 1;
    while (true) {
        advanceInScan();
        const QString l = upperPrepared(m_line);
        if (l == QLatin1String("LOOP"))
            ++depth;
        else if (l == QLatin1String("ENDLOOP"))
            --depth;
        if (depth == 0)
            break;
    }
    while (!m_stack.isEmpty()) {
        const QString marker = m_stack.takeLast();
        if (marker.startsWith(u'L'))
            break;
    }
}

void Runner::doElse()
{
    if (!innermostIsIf())
        throw ScriptError{QStringLiteral("ELSE without IF")};
    if (m_stack.last() == u'I')
        endIfScan();
    // After a false condition the lines after ELSE are the other branch: go on.
}

void Runner::doEndIf()
{
    if (!innermostIsIf())
        throw ScriptError{QStringLiteral("ENDIF without IF")};
    m_stack.removeLast();
}

void Runner::carryOut(const Statement &s)
{
    switch (s.keyword) {
    case Keyword::Comment:
        break;
    case Keyword::Expression:
        if (!s.argument.isEmpty())
            m_host.evaluate(s.argument);
        break;
    case Keyword::Return:
        // Stores the value without ending the run: later lines still run, and another RETURN
        // replaces it.
        m_result = m_host.evaluate(s.argument);
        break;
    case Keyword::Exit:
        m_exit = true;
        break;
    case Keyword::If: {
        const TQREvResult condition = m_host.evaluate(s.argument);
        if (condition.kind != resBool)
            throw ScriptError{QStringLiteral("Invalid IF statement")};
        if (condition.booResult) {
            m_stack << QStringLiteral("I");
        } else {
            m_stack << QStringLiteral("i");
            ifScan();
        }
        break;
    }
    case Keyword::Else:
        doElse();
        break;
    case Keyword::EndIf:
        doEndIf();
        break;
    case Keyword::Loop:
        m_stack << QStringLiteral("L") + QString::number(m_line);
        break;
    case Keyword::EndLoop:
        if (!innermostIsLoop())
            throw ScriptError{QStringLiteral("ENDLOOP without LOOP")};
        m_line = m_stack.last().mid(1).toInt();
        break;
    case Keyword::Break:
        // The innermost block decides: BREAK in an IF within a LOOP leaves just the IF, while
        // BREAKLOOP leaves the nearest loop.
        if (innermostIsIf())
            endIfScan();
        else if (innermostIsLoop())
            loopExit();
        else
            throw ScriptError{QStringLiteral("BREAK outside of LOOP or IF block")};
        break;
    case Keyword::BreakLoop: {
        bool inLoop = false;
        for (const QString &m : m_stack)
            inLoop = inLoop || m.startsWith(u'L');
        if (!inLoop)
            throw ScriptError{QStringLiteral("BREAKLOOP outside of LOOP block")};
        loopExit();
        break;
    }
    }
}

ScriptInterpreter::Run Runner::execute(int firstLine)
{
    ScriptInterpreter::Run run;
    m_line = firstLine;
    int errorLine = firstLine;
    try {
        while (true) {
            if (m_host.cancelled && m_host.cancelled()) {
                run.outcome = ScriptInterpreter::Outcome::Cancelled;
                break;
            }
            errorLine = m_line;
            const Statement s = recognise(ScriptInterpreter::prepareLine(m_script.at(m_line)));
            ++run.linesExecuted;
            carryOut(s);
            ++m_line;
            if (m_exit) {
                run.outcome = ScriptInterpreter::Outcome::Exited;
                break;
            }
            if (m_line >= m_script.size() || m_script.at(m_line).startsWith(u'[')) {
                run.outcome = ScriptInterpreter::Outcome::Finished;
                break;
            }
        }
    } catch (const ScriptError &e) {
        run.outcome = ScriptInterpreter::Outcome::ScriptError;
        const QString n = QString::number(errorLine);
        run.errorMessage = ShortText(QStringLiteral("Script error on line ") + n + QStringLiteral(": ") + e.reason
                                     + u'\n' + QStringLiteral("Line ") + n + QStringLiteral(": \"")
                                     + m_script.at(errorLine) + u'"');
        if (m_host.showError)
            m_host.showError(run.errorMessage);
    }
    run.result = m_result;
    return run;
}

} // namespace

// Blanks go first, then one semicolon, so "  ENDIF;  " gives "ENDIF". Of two semicolons at the
// end, the first stays.
QString ScriptInterpreter::prepareLine(const QString &line)
{
    QString l = ShortText(line);
    qsizetype start = 0, end = l.size();
    while (start < end && l.at(start) == u' ')
        ++start;
    while (end > start && l.at(end - 1) == u' ')
        --end;
    l = l.mid(start, end - start);
    if (l.endsWith(u';'))
        l.chop(1);
    return l;
}

// The whole line must match, letter case included. The first of several equal headers wins; -1
// means none.
int ScriptInterpreter::findSection(const QStringList &script, const QString &component, const QString &event)
{
    const QString header = u'[' + component + u'.' + event + u']';
    return int(script.indexOf(header));
}

// Counts the header too: with headers at 0 and 4 the first section has length 4, and a bare header
// has length 1.
int ScriptInterpreter::sectionLength(const QStringList &script, int headerIndex)
{
    if (headerIndex < 0 || headerIndex >= script.size())
        return 0;
    int end = headerIndex + 1;
    while (end < script.size() && !script.at(end).startsWith(u'['))
        ++end;
    return end - headerIndex;
}

QStringList ScriptInterpreter::sectionLines(const QStringList &script, const QString &component, const QString &event)
{
    const int header = findSection(script, component, event);
    if (header < 0)
        return {};
    return script.mid(header + 1, sectionLength(script, header) - 1);
}

// Works on a copy: an existing section is replaced in its place, a new one is appended, and empty
// lines remove the section with its header.
QStringList ScriptInterpreter::withSection(const QStringList &script, const QString &component, const QString &event,
                                           const QStringList &lines)
{
    QStringList result = script;
    const int header = findSection(script, component, event);
    if (header >= 0) {
        const int length = sectionLength(script, header);
        result.remove(header, length);
        if (!lines.isEmpty()) {
            // Inserting backwards at one fixed index keeps the given order, and the header,
            // inserted last, ends up on top.
            for (int i = int(lines.size()) - 1; i >= 0; --i)
                result.insert(header, lines.at(i));
            result.insert(header, u'[' + component + u'.' + event + u']');
        }
    } else if (!lines.isEmpty()) {
        result << u'[' + component + u'.' + event + u']';
        result << lines;
    }
    return result;
}

ScriptInterpreter::Run ScriptInterpreter::run(const QStringList &script, const QString &component,
                                              const QString &event, bool scriptsEnabled, const Host &host)
{
    if (!scriptsEnabled)
        return {};
    const int header = findSection(script, component, event);
    // execute reads its first line before it tests for an end, so a header without lines must not
    // get that far.
    if (header < 0 || sectionLength(script, header) < 2)
        return {};
    Runner runner(script, host);
    return runner.execute(header + 1);
}
