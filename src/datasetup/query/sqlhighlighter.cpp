/*
 * Colours a SQL text one line at a time in a single scan from left to right. At each position
 * highlightBlock() tests for a comment, a placeholder, a quoted text, a marker and a word, in that
 * order, colours the first that fits and jumps behind it, so nothing inside a coloured piece is
 * looked at again. The block state is the one thing carried from line to line; it keeps an open
 * block comment going.
 */
#include "sqlhighlighter.h"

#include <QFont>

namespace {
// Block states: inside a /* comment */ that goes on to the next line.
constexpr int kInComment = 1;
}

SqlHighlighter::SqlHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document), m_word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"))
{
    m_keyword.setFontWeight(QFont::Bold);
    m_keyword.setForeground(QColor(0x00, 0x00, 0x80));
    m_text.setForeground(QColor(0x80, 0x00, 0x00));
    m_comment.setForeground(QColor(0x00, 0x80, 0x00));
    m_comment.setFontItalic(true);
    m_marker.setForeground(QColor(0x80, 0x00, 0x80));
    m_placeholder.setForeground(QColor(0x00, 0x60, 0x80));
    m_placeholder.setBackground(QColor(0xee, 0xf6, 0xff));
}

const QStringList &SqlHighlighter::keywords()
{
    // Built on the first call and shared from then on. highlightBlock() upper-cases a word before
    // the lookup, so an entry in lower case would not match.
    static const QStringList words = {
        "ALL", "AND", "AS", "ASC", "BETWEEN", "BY", "CASE", "CAST", "COUNT", "CROSS", "DESC", "DISTINCT",
        "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS", "FROM", "FULL", "GROUP", "HAVING", "IN", "INNER",
        "INTERSECT", "IS", "JOIN", "LEFT", "LIKE", "LIMIT", "NOT", "NULL", "OFFSET", "ON", "OR", "ORDER",
        "OUTER", "RIGHT", "SELECT", "THEN", "UNION", "UPPER", "LOWER", "WHEN", "WHERE", "WITH",
        "SUM", "MIN", "MAX", "AVG",
    };
    return words;
}

void SqlHighlighter::highlightBlock(const QString &text)
{
    qsizetype i = 0;
    // Set afresh on each run, so a line whose comment opener was deleted stops marking the next
    // line as a comment.
    setCurrentBlockState(0);
    if (previousBlockState() == kInComment) {
        const qsizetype end = text.indexOf(QLatin1String("*/"));
        if (end < 0) {
            setFormat(0, int(text.size()), m_comment);
            setCurrentBlockState(kInComment);
            return;
        }
        setFormat(0, int(end + 2), m_comment);
        i = end + 2;
    }
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (text.mid(i, 2) == QLatin1String("--")) {
            setFormat(int(i), int(text.size() - i), m_comment);
            return;
        }
        if (text.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                setFormat(int(i), int(text.size() - i), m_comment);
                setCurrentBlockState(kInComment);
                return;
            }
            setFormat(int(i), int(end + 2 - i), m_comment);
            i = end + 2;
            continue;
        }
        if (text.mid(i, 2) == QLatin1String("%%")) {
            const qsizetype end = text.indexOf(QLatin1String("%%"), i + 2);
            const qsizetype stop = end < 0 ? text.size() : end + 2;
            setFormat(int(i), int(stop - i), m_placeholder);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            // A doubled quote needs no case of its own: 'it''s' is coloured as 'it' and then 's',
            // side by side. An open quote is coloured to the end of its line only.
            while (j < text.size() && text.at(j) != QLatin1Char('\''))
                ++j;
            setFormat(int(i), int(qMin(j + 1, text.size()) - i), m_text);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < text.size() && text.at(i + 1).isLetter()) {
            const QRegularExpressionMatch m = m_word.match(text, i + 1, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
            const qsizetype length = m.hasMatch() ? m.capturedLength() + 1 : 1;
            setFormat(int(i), int(length), m_marker);
            i += length;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const QRegularExpressionMatch m = m_word.match(text, i, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
            // A letter such as é passes isLetter() but not the ASCII pattern; the length of at
            // least 1 keeps the scan moving.
            const qsizetype length = qMax<qsizetype>(m.capturedLength(), 1);
            if (keywords().contains(m.captured().toUpper()))
                setFormat(int(i), int(length), m_keyword);
            i += length;
            continue;
        }
        ++i;
    }
}
