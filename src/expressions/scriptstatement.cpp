/*
 * Sorts a prepared script line into a keyword and its argument by a chain of tests in which the
 * first match wins.
 */
#include "scriptstatement.h"

namespace ScriptStatement {

Statement recognise(const QString &prepared)
{
    if (prepared.startsWith(QLatin1String("//")))
        return {Keyword::Comment, {}};
    // Only the tests use the upper-case copy; arguments are cut from the original line, so text
    // literals keep their case.
    const QString upper = prepared.toUpper();
    // One blank before the bracket is required: "IF (A > 1)" has 10 characters and mid(4, 5) gives
    // "A > 1", while "IF(A > 1)" ends up as an expression.
    if (upper.startsWith(QLatin1String("IF (")))
        return {Keyword::If, prepared.mid(4, prepared.size() - 5)};
    if (upper == QLatin1String("LOOP"))
        return {Keyword::Loop, {}};
    if (upper == QLatin1String("ENDIF"))
        return {Keyword::EndIf, {}};
    if (upper == QLatin1String("ENDLOOP"))
        return {Keyword::EndLoop, {}};
    if (upper == QLatin1String("ELSE"))
        return {Keyword::Else, {}};
    if (upper == QLatin1String("BREAK"))
        return {Keyword::Break, {}};
    if (upper == QLatin1String("BREAKLOOP"))
        return {Keyword::BreakLoop, {}};
    if (upper == QLatin1String("EXIT"))
        return {Keyword::Exit, {}};
    if (upper.startsWith(QLatin1String("RETURN(")))
        return {Keyword::Return, prepared.mid(7, prepared.size() - 8)};
    return {Keyword::Expression, prepared};
}

} // namespace ScriptStatement
