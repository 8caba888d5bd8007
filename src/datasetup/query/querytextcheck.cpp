/*
 * Judges whether a text is a single SELECT and cuts a text at the end of its first statement. Both
 * jobs walk the text by index, and skipComment() and skipQuoted() jump over the parts where a ";"
 * does not count. The two helpers return the text's end for a part left open, so the walks always
 * finish.
 */
#include "querytextcheck.h"

namespace {

// When all lines are blank, `first` ends up empty and the comparison fails. Comments are not
// skipped here, so a text that opens with one is refused.
bool beginsWithSelect(const QStringList &lines)
{
    QString first;
    for (const QString &line : lines) {
        first = line.trimmed();
        if (!first.isEmpty())
            break;
    }
    return first.left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

// Index just past the end of a quoted part starting at `i` (the quote itself); a
// doubled closing quote stays inside. The text's end when it is not closed.
qsizetype skipQuoted(const QString &text, qsizetype i, QChar close)
{
    // In 'it''s' the quote at index 3 is followed by another, so both are passed over and the one
    // at index 6 closes: the result is 7. A "]" is never treated as doubled; the first one closes.
    for (qsizetype j = i + 1; j < text.size(); ++j) {
        if (text.at(j) != close)
            continue;
        if (j + 1 < text.size() && text.at(j + 1) == close && close != QLatin1Char(']')) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return text.size();
}

// Index past a comment starting at `i`, or `i` when none starts there.
qsizetype skipComment(const QString &text, qsizetype i)
{
    if (text.mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? text.size() : end + 1;
    }
    if (text.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return i;
}

// Index of the first ";" outside quotes and comments, or -1.
qsizetype statementEnd(const QString &text)
{
    // In "SELECT ';' ; x" the quoted part from 7 is skipped to 10, so the result is 11 and not the
    // 8 of the quoted semicolon.
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype afterComment = skipComment(text, i);
        if (afterComment != i) {
            i = afterComment;
            continue;
        }
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            i = skipQuoted(text, i, c);
        else if (c == QLatin1Char('['))
            i = skipQuoted(text, i, QLatin1Char(']'));
        else if (c == QLatin1Char(';'))
            return i;
        else
            ++i;
    }
    return -1;
}

bool onlyOneStatement(const QString &text)
{
    bool ended = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype afterComment = skipComment(text, i);
        if (afterComment != i) {
            i = afterComment;
            continue;
        }
        const QChar c = text.at(i);
        // Tested before quotes are skipped, so a quoted part after the ";" counts as a second
        // statement too. "SELECT 1; -- done" passes because the comment is already behind; "SELECT
        // 1;; SELECT 2" fails at the second S.
        if (ended && !c.isSpace() && c != QLatin1Char(';'))
            return false;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            i = skipQuoted(text, i, c);
        else if (c == QLatin1Char('['))
            i = skipQuoted(text, i, QLatin1Char(']'));
        else {
            if (c == QLatin1Char(';'))
                ended = true;
            ++i;
        }
    }
    return true;
}

} // namespace

QueryTextCheck::Verdict QueryTextCheck::check(const QStringList &lines)
{
    if (lines.isEmpty())
        return Verdict::Accepted;
    if (!beginsWithSelect(lines))
        return Verdict::NotSelect;
    // Joined with line breaks, so that a "--" comment ends with its own line and does not hide the
    // lines below it.
    if (!onlyOneStatement(lines.join(QLatin1Char('\n'))))
        return Verdict::SeveralStatements;
    return Verdict::Accepted;
}

QString QueryTextCheck::firstStatement(const QString &text)
{
    const qsizetype end = statementEnd(text);
    return end < 0 ? text : text.left(end);
}
