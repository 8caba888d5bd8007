#pragma once

#include <QByteArray>
#include <QList>

// The designer's undo history: whole-report snapshots, newest last. Recording a change
// forgets what could be redone; the oldest snapshots go when there are more than the
// depth. With a depth of 1 there is one level and nothing to redo.
class UndoHistory
{
public:
    static constexpr int kDefaultDepth = 100;

    int depth() const { return m_depth; }
    // At least 1; a smaller history drops its oldest snapshots.
    void setDepth(int levels);

    // The report as it was before a change.
    void record(const QByteArray &snapshot);
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }

    // The snapshot to go back to; `current` (the report as it is now) becomes what Redo
    // brings back, unless the depth is 1 or it is empty. Empty when there is nothing to
    // undo.
    QByteArray takeUndo(const QByteArray &current);
    // The snapshot to go forward to; `current` becomes undoable again.
    QByteArray takeRedo(const QByteArray &current);

    void clear();
    // Bytes held, for the benchmark and the memory check.
    qsizetype bytes() const;

private:
    void trim();

    int m_depth = kDefaultDepth;
    QList<QByteArray> m_undo;
    QList<QByteArray> m_redo;
};
