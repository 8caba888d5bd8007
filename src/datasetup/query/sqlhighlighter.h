#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours a SQL text as it is typed: keywords bold, quoted texts, comments, ":name"
// parameter markers and "%%expression%%" placeholders each in a colour of their own.
class SqlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit SqlHighlighter(QTextDocument *document);

    // The words shown as keywords (upper case).
    static const QStringList &keywords();

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_keyword;
    QTextCharFormat m_text;
    QTextCharFormat m_comment;
    QTextCharFormat m_marker;
    QTextCharFormat m_placeholder;
    QRegularExpression m_word;
};
