#pragma once

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends a run from the command line (a script, a render) that goes on too long or is
// interrupted. While it lives, SIGINT (Ctrl+C) and SIGTERM no longer end the process
// silently, and the run's cancellation (polled by scripts between lines and by a long
// query's statement) is requested once a limit has passed or one of those signals came:
// the time for the whole run, for one script event, or for one query statement. The
// command then reports "<What> stopped after N s" with the cause and exits with
// exitCode().
//
// A statement that never answers (a server busy in pg_sleep) cannot poll: a watch thread
// then ends the process itself a few seconds after the limit, with the same message and
// exit code, after removing the output the command named as unfinished.
class ScriptStop
{
public:
    struct Limits {
        int runSeconds = 0;         // the whole run; 0 or less: none
        int eventSeconds = 0;       // one script event; 0 or less: none
        int statementSeconds = 0;   // one query statement; 0 or less: none
    };

    // The script command's: one limit for the whole run.
    explicit ScriptStop(int timeoutSeconds);
    // `what` starts the message ("Render").
    ScriptStop(const QString &what, const Limits &limits);
    ~ScriptStop();
    ScriptStop(const ScriptStop &) = delete;
    ScriptStop &operator=(const ScriptStop &) = delete;

    // A file the command is writing, removed when the watch thread has to end the process.
    void setUnfinishedOutput(const QString &fileName);

    bool stopped() const { return m_stopped; }
    // "Script stopped after N s" (whole seconds since the start), with the cause.
    QString message() const;
    // 124 after a time limit (as timeout(1) gives), 128 + the signal's number after a
    // signal (as shells report it).
    int exitCode() const;

private:
    enum class Cause { None, Signal, Run, Event, Statement };
    Cause dueCause(int signal) const;
    QString causeText(Cause cause, int signal) const;
    void check();
    void watch();

    QString m_what;
    Limits m_limits;
    QElapsedTimer m_clock;
    bool m_stopped = false;
    Cause m_cause = Cause::None;
    int m_signal = 0;
    qint64 m_stoppedAfterMs = 0;
    QByteArray m_unfinishedOutput;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    std::thread m_watch;
};
