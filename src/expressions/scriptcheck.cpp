/*
 * Checks a script by walking its lines once with a stack of open blocks, m_blocks. checkLine
 * prepares and classifies a line with the interpreter's own prepareLine and
 * ScriptStatement::recognise, opens or closes blocks, and passes what is no keyword to
 * checkBareStatement. Expressions are parsed by a TQREvaluator but not computed. The position, the
 * stack and the first fault live in the object, so advance can stop after some lines and go on
 * later; finish then looks for blocks left open.
 */
#include "scriptcheck.h"

#include "engine/evaluator.h"
#include "engine/functionlibrary.h"
#include "expressions/scriptinterpreter.h"
#include "expressions/scriptstatement.h"

#include <QRegularExpression>

using ScriptStatement::Keyword;

namespace {

const char *const kKeywords[] = {"IF", "ELSE", "ENDIF", "LOOP", "ENDLOOP", "BREAK", "BREAKLOOP", "EXIT", "RETURN"};

bool isKeyword(const QString &word)
{
    for (const char *k : kKeywords)
        if (word == QLatin1String(k))
            return true;
    return false;
}

} // namespace

ScriptCheck::ScriptCheck(QStringList lines, QStringList namedExpressions)
    : m_lines(std::move(lines)), m_namedExpressions(std::move(namedExpressions))
{
}

std::optional<ScriptCheck::Fault> ScriptCheck::check(const QStringList &lines, const QStringList &namedExpressions)
{
    ScriptCheck c(lines, namedExpressions);
    while (!c.advance(1000)) {
    }
    return c.fault();
}

// Running out of lines is noticed on the step after the last one: with 3 faultless lines,
// advance(3) returns false and the next call runs finish and returns true. A count below 1 makes
// no progress.
bool ScriptCheck::advance(int count)
{
    for (int n = 0; n < count && !m_finished; ++n) {
        if (m_line >= m_lines.size()) {
            finish();
            break;
        }
        if (const std::optional<QString> reason = checkLine(m_lines.at(m_line))) {
            fail(m_line, *reason);
            break;
        }
        // checkLine can also record a fault itself, for a line other than the current one, and
        // return no reason.
        if (m_fault)
            break;
        ++m_line;
    }
    return m_finished;
}

void ScriptCheck::fail(int line, const QString &reason)
{
    m_fault = Fault{line, reason};
    m_finished = true;
}

void ScriptCheck::finish()
{
    m_finished = true;
    if (m_blocks.isEmpty())
        return;
    const Block &open = m_blocks.constLast();
    fail(open.line, open.loop ? QStringLiteral("LOOP without ENDLOOP") : QStringLiteral("IF without ENDIF"));
}

// The pointer is good only until blocks are next added to or removed from m_blocks.
ScriptCheck::Block *ScriptCheck::innermostLoop()
{
    for (qsizetype i = m_blocks.size() - 1; i >= 0; --i)
        if (m_blocks[i].loop)
            return &m_blocks[i];
    return nullptr;
}

std::optional<QString> ScriptCheck::checkLine(const QString &line)
{
    // The interpreter ends a section at any line that begins with "[".
    if (line.startsWith(QLatin1Char('[')))
        return QStringLiteral("A line may not begin with \"[\": the script of this event would end there");

    const QString prepared = ScriptInterpreter::prepareLine(line);
    const ScriptStatement::Statement s = ScriptStatement::recognise(prepared);
    switch (s.keyword) {
    case Keyword::Comment:
        return std::nullopt;
    case Keyword::Expression:
        return checkBareStatement(prepared);
    case Keyword::If:
        if (!prepared.endsWith(QLatin1Char(')')))
            return QStringLiteral("The condition of IF must end with \")\"");
        if (auto reason = checkExpression(s.argument, QStringLiteral("IF condition")))
            return reason;
        m_blocks.append(Block{false, m_line});
        return std::nullopt;
    case Keyword::Else:
        if (m_blocks.isEmpty() || m_blocks.constLast().loop)
            return QStringLiteral("ELSE without IF");
        if (m_blocks.constLast().elseSeen)
            return QStringLiteral("A second ELSE in the same IF block");
        m_blocks.last().elseSeen = true;
        return std::nullopt;
    case Keyword::EndIf:
        if (m_blocks.isEmpty() || m_blocks.constLast().loop)
            return QStringLiteral("ENDIF without IF");
        m_blocks.removeLast();
        return std::nullopt;
    case Keyword::Loop:
        m_blocks.append(Block{true, m_line});
        return std::nullopt;
    case Keyword::EndLoop: {
        if (m_blocks.isEmpty() || !m_blocks.constLast().loop)
            return QStringLiteral("ENDLOOP without LOOP");
        const Block loop = m_blocks.takeLast();
        if (!loop.wayOut) {
            // The fault belongs to the LOOP line, not this one, so it is recorded directly; the
            // copy from takeLast keeps that line number after the block is gone.
            fail(loop.line, QStringLiteral("This loop has no BREAK, BREAKLOOP or EXIT: it would never end"));
            return std::nullopt;
        }
        return std::nullopt;
    }
    case Keyword::Break:
        if (m_blocks.isEmpty())
            return QStringLiteral("BREAK outside of LOOP or IF block");
        if (m_blocks.constLast().loop)
            m_blocks.last().wayOut = true;
        return std::nullopt;
    case Keyword::BreakLoop:
        if (Block *loop = innermostLoop()) {
            loop->wayOut = true;
            return std::nullopt;
        }
        return QStringLiteral("BREAKLOOP outside of LOOP block");
    case Keyword::Exit:
        // An EXIT in an inner loop counts for the outer loops as well; IF blocks stay unmarked.
        for (Block &b : m_blocks)
            b.wayOut = b.wayOut || b.loop;
        return std::nullopt;
    // Marks no loop, so RETURN does not count as a way out.
    case Keyword::Return:
        if (!prepared.endsWith(QLatin1Char(')')))
            return QStringLiteral("RETURN( must end with \")\"");
        return checkExpression(s.argument, QStringLiteral("RETURN value"));
    }
    return std::nullopt;
}

std::optional<QString> ScriptCheck::checkBareStatement(const QString &prepared)
{
    if (prepared.isEmpty())
        return std::nullopt;
    const QString upper = prepared.toUpper();
    static const QRegularExpression word(QStringLiteral("^[A-Z_][A-Z0-9_]*"));
    // The match stops at the first character outside the word, so "ENDIF ;", prepared to "ENDIF"
    // with its blank left, still yields ENDIF and the keyword fault. A line starting with a digit
    // or bracket yields an empty word and goes on to the parser.
    const QString first = word.match(upper).captured(0);
    if (first == QLatin1String("IF"))
        return QStringLiteral("Write IF with one blank before \"(\": IF (condition)");
    if (first == QLatin1String("RETURN"))
        return QStringLiteral("Write RETURN with \"(\" directly after it: RETURN(value)");
    // A keyword with something after it ("ENDIF ;", "ELSE x") is read as an expression
    // and silently does nothing.
    if (isKeyword(first))
        return QStringLiteral("Write %1 alone on its line").arg(first);
    // A lone word that names no function nor named expression does nothing (a field read
    // for nothing at best): most often a misspelt keyword.
    if (first == upper && !TQRFunctionLibrary::instance().contains(first)
        && !m_namedExpressions.contains(first, Qt::CaseInsensitive))
        return QStringLiteral("Unknown statement \"%1\"").arg(prepared);
    return checkExpression(prepared, QStringLiteral("Expression"));
}

std::optional<QString> ScriptCheck::checkExpression(const QString &expression, const QString &what)
{
    // The evaluator is new for each expression and is given neither datasets nor a report's
    // environment. Its parse error is put after the caller's label, as in "IF condition: ...".
    TQREvaluator evaluator;
    if (evaluator.prepare(expression))
        return std::nullopt;
    return what + QStringLiteral(": ") + evaluator.parseError();
}
