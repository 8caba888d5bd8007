#pragma once

#include <QElapsedTimer>
#include <QString>

// Ends a script run from the command line that goes on too long or is interrupted. While
// it lives, SIGINT (Ctrl+C) and SIGTERM no longer end the process silently, and the run's
// cancellation (polled by scripts between lines) is requested once the time limit has
// passed or one of those signals came. The command then reports "Script stopped after
// N s" and exits with exitCode().
class ScriptStop
{
public:
    // `timeoutSeconds` of 0 or less sets no limit.
    explicit ScriptStop(int timeoutSeconds);
    ~ScriptStop();
    ScriptStop(const ScriptStop &) = delete;
    ScriptStop &operator=(const ScriptStop &) = delete;

    bool stopped() const { return m_stopped; }
    // "Script stopped after N s" (whole seconds since the start), with the cause.
    QString message() const;
    // 124 after the time limit (as timeout(1) gives), 128 + the signal's number after a
    // signal (as shells report it).
    int exitCode() const;

private:
    void check();

    int m_timeoutSeconds;
    QElapsedTimer m_clock;
    bool m_stopped = false;
    int m_signal = 0;
    qint64 m_stoppedAfterMs = 0;
};
