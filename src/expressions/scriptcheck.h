#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Checks the lines of one event's script without running any of them: every line must
// stay in its section, blocks must open and close in order, loops need a way out, the
// keywords must be written as the interpreter reads them, and every expression must
// parse. Nothing is evaluated, so a script that loops without end is checked like any
// other.
//
// The check goes line by line and can be taken in steps (advance), so that a window can
// stay responsive over a long script and stop it half-way.
class ScriptCheck
{
public:
    struct Fault
    {
        int line = -1;    // 0-based, within the lines checked
        QString reason;
    };

    // `namedExpressions`: names a line may consist of alone (a named expression run for
    // its effect), besides the functions.
    explicit ScriptCheck(QStringList lines, QStringList namedExpressions = {});

    // Checks up to `count` more lines; true once the check is over (all lines read, or
    // a fault found).
    bool advance(int count);
    bool finished() const { return m_finished; }
    int linesChecked() const { return m_line; }
    int lineCount() const { return int(m_lines.size()); }
    // The first fault, when there is one.
    const std::optional<Fault> &fault() const { return m_fault; }

    // The whole check at once.
    static std::optional<Fault> check(const QStringList &lines, const QStringList &namedExpressions = {});

private:
    struct Block
    {
        bool loop = false;
        int line = 0;
        bool elseSeen = false;   // IF blocks
        bool wayOut = false;     // loops: a BREAK, BREAKLOOP or EXIT leaves them
    };

    std::optional<QString> checkLine(const QString &line);
    std::optional<QString> checkExpression(const QString &expression, const QString &what);
    std::optional<QString> checkBareStatement(const QString &prepared);
    void finish();
    void fail(int line, const QString &reason);
    Block *innermostLoop();

    QStringList m_lines;
    QStringList m_namedExpressions;
    int m_line = 0;
    QList<Block> m_blocks;
    std::optional<Fault> m_fault;
    bool m_finished = false;
};
