/*
 * Colours one block of text at a time and carries no state to the next block, so a line's colours
 * depend on its own text alone. After a test for a leading bracket, the line goes through the
 * interpreter's own prepareLine and recognise, so keywords are coloured as the interpreter reads
 * them. A last pass runs over the raw text for quoted texts and for names found in the function
 * library.
 */
#include "scripthighlighter.h"

#include "engine/functionlibrary.h"
#include "expressions/scriptinterpreter.h"
#include "expressions/scriptstatement.h"

#include <QRegularExpression>

namespace {

QTextCharFormat charFormat(const QColor &colour, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

void ScriptHighlighter::highlightBlock(const QString &text)
{
    if (text.startsWith(QLatin1Char('['))) {
        QTextCharFormat misplaced = charFormat(Qt::white, true);
        misplaced.setBackground(QColor(200, 0, 0));
        setFormat(0, int(text.size()), misplaced);
        return;
    }
    const QString prepared = ScriptInterpreter::prepareLine(text);
    // Formats count from the raw line, so the first prepared character is looked up there. An
    // empty prepared line gives 0, because an empty string is found at the start.
    const int start = int(text.indexOf(prepared.left(1)));
    const ScriptStatement::Statement s = ScriptStatement::recognise(prepared);
    using ScriptStatement::Keyword;
    if (s.keyword == Keyword::Comment) {
        setFormat(start, int(text.size()) - start, charFormat(QColor(110, 110, 110), false, true));
        return;
    }
    static const QRegularExpression leading(QStringLiteral("^[A-Za-z]+"));
    if (s.keyword != Keyword::Expression)
        setFormat(start, int(leading.match(prepared).capturedLength()), charFormat(QColor(0, 0, 160), true));

    // Function names and texts, skipping what stands inside a text.
    static const QRegularExpression token(QStringLiteral("'(?:[^']|'')*'?|[A-Za-z_][A-Za-z0-9_]*"));
    const QTextCharFormat textFormat = charFormat(QColor(0, 120, 0));
    const QTextCharFormat functionFormat = charFormat(QColor(128, 0, 128));
    // Starting behind the keyword keeps it from being coloured a second time as a function name.
    const int from = s.keyword == Keyword::Expression ? start : start + int(leading.match(prepared).capturedLength());
    // A quoted text is one match, so names inside it are never looked up: 'it''s' stays whole, and
    // an unclosed text runs to the end of the line. qMax covers a start of -1, when the character
    // was not found.
    for (auto it = token.globalMatch(text, qMax(0, from)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1Char('\'')))
            setFormat(int(m.capturedStart()), int(m.capturedLength()), textFormat);
        else if (TQRFunctionLibrary::instance().contains(m.captured(0)))
            setFormat(int(m.capturedStart()), int(m.capturedLength()), functionFormat);
    }
}
