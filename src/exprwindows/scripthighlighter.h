#pragma once

#include <QSyntaxHighlighter>

// Colours a script as the interpreter reads it: the keywords of a statement line,
// function names, texts in single quotes, comments, and a line beginning with "[" (which
// would end the event's script) in red.
class ScriptHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit ScriptHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;
};
