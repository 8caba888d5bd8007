#pragma once

#include <QString>

// What one prepared script line is. The interpreter runs by it, and the script editor
// checks and highlights by it, so that both read a line the same way.
namespace ScriptStatement {

enum class Keyword { Comment, If, Loop, EndIf, EndLoop, Else, Break, BreakLoop, Exit, Return, Expression };

struct Statement {
    Keyword keyword = Keyword::Expression;
    QString argument;   // condition, RETURN expression or the whole expression line
};

// Recognises a line prepared by ScriptInterpreter::prepareLine, in the order the language
// defines; every test but the comment one looks at the upper-case line. The last
// character of an IF or RETURN line is dropped whatever it is.
Statement recognise(const QString &prepared);

} // namespace ScriptStatement
