/*
 * Holds two stacks of snapshots: undo and redo each pop the newest entry of one and push the
 * caller's current state onto the other, while trim drops the oldest entries beyond the depth.
 */
#include "undohistory.h"

#include <algorithm>

void UndoHistory::setDepth(int levels)
{
    m_depth = std::max(1, levels);
    // takeUndo stores no redo at this depth, so leftovers from a larger one must go too.
    if (m_depth == 1)
        m_redo.clear();
    trim();
}

void UndoHistory::record(const QByteArray &snapshot)
{
    m_undo.append(snapshot);
    m_redo.clear();
    trim();
}

QByteArray UndoHistory::takeUndo(const QByteArray &current)
{
    if (m_undo.isEmpty())
        return {};
    const QByteArray snapshot = m_undo.takeLast();
    if (m_depth > 1 && !current.isEmpty())
        m_redo.append(current);
    return snapshot;
}

QByteArray UndoHistory::takeRedo(const QByteArray &current)
{
    if (m_redo.isEmpty())
        return {};
    const QByteArray snapshot = m_redo.takeLast();
    // Appended directly, since record would clear the redo steps still waiting.
    m_undo.append(current);
    trim();
    return snapshot;
}

void UndoHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

qsizetype UndoHistory::bytes() const
{
    qsizetype total = 0;
    for (const QByteArray &s : m_undo)
        total += s.size();
    for (const QByteArray &s : m_redo)
        total += s.size();
    return total;
}

void UndoHistory::trim()
{
    while (m_undo.size() > m_depth)
        m_undo.removeFirst();
    while (m_redo.size() > m_depth)
        m_redo.removeFirst();
}
