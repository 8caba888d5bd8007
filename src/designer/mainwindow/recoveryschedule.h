#pragma once

#include <QtGlobal>

#include <algorithm>

// When the next recovery copy is due, on a clock of milliseconds the caller keeps. A copy
// waits until the report has been quiet for a moment, so that it holds the change just
// made (a change is announced before it is applied) and a burst of key presses costs one
// copy; while changes go on without a pause, one is still written at least once within the
// longest wait after the first change not yet copied.
class RecoverySchedule
{
public:
    static constexpr qint64 kQuietMs = 2000;
    static constexpr qint64 kLongestMs = 60 * 1000;

    // A change at `now`: the milliseconds from now until the copy is due (never negative).
    qint64 changed(qint64 now)
    {
        if (m_firstUncopied < 0)
            m_firstUncopied = now;
        const qint64 due = std::min(now + kQuietMs, m_firstUncopied + kLongestMs);
        return std::max<qint64>(0, due - now);
    }
    // A copy was written (or nothing is left to copy): the next change starts afresh.
    void copied() { m_firstUncopied = -1; }
    bool waiting() const { return m_firstUncopied >= 0; }

private:
    qint64 m_firstUncopied = -1;
};
