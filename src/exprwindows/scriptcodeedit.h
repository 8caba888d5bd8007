#pragma once

#include <QPlainTextEdit>

// The text of one event's script: a monospace font, no wrapping, both scroll bars, the
// line numbers in a margin on the left and the statements highlighted.
class ScriptCodeEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ScriptCodeEdit(QWidget *parent = nullptr);

    // The lines as the script list keeps them: none for an empty text, and no empty last
    // line for a text that ends with a line break.
    QStringList lines() const;
    void setLines(const QStringList &lines);

    // Selects line `line` (0-based), scrolls to it and marks it as faulty until the text
    // changes.
    void markLine(int line);

    int lineNumberWidth() const;
    // Called by the margin.
    void paintLineNumbers(QPaintEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_lineNumbers;
};
