/*
 * Stops a run in two stages. The first is cooperative: the run's event pump calls check(), which
 * records the cause and requests cancellation, and the command then asks for message() and
 * exitCode(). The second is a watch thread that looks at the same limits by itself and ends the
 * process if this object still exists when the grace time is over. Signals reach both through one
 * global flag, so only one such object should live at a time.
 */
#include "scriptstop.h"

#include "cliexitcodes.h"

#include "data/statementwatch.h"
#include "engine/runcancellation.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// A signal handler may do very little; writing a volatile sig_atomic_t is allowed, taking a lock
// or allocating is not.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void rememberSignal(int number)
{
    g_signal = number;
}

// How long the run has to end by itself after a stop before the watch thread ends it.
constexpr auto kGrace = std::chrono::seconds(5);

bool over(long long ms, int limitSeconds)
{
    // Multiplied in 64 bits, so that a large limit does not overflow int. A limit of 2 is reached
    // at 2000 ms exactly.
    return limitSeconds > 0 && ms >= qint64(limitSeconds) * 1000;
}

} // namespace

ScriptStop::ScriptStop(int timeoutSeconds) : ScriptStop(QStringLiteral("Script"), Limits{timeoutSeconds, 0, 0}) {}

ScriptStop::ScriptStop(const QString &what, const Limits &limits) : m_what(what), m_limits(limits)
{
    // What an earlier run left is cleared before the handlers are set, or this run would stop at
    // once. The clock starts before the pump and the thread, which both read it, and the thread
    // comes last because it uses the other members.
    g_signal = 0;
    RunCancellation::clear();
    m_clock.start();
    std::signal(SIGINT, rememberSignal);
    std::signal(SIGTERM, rememberSignal);
    RunCancellation::setEventPump([this] { check(); });
    m_watch = std::thread([this] { watch(); });
}

ScriptStop::~ScriptStop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    // The thread uses the members until it is joined, and the pump holds `this`, so both must be
    // gone before the object is.
    m_watch.join();
    RunCancellation::setEventPump({});
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void ScriptStop::setUnfinishedOutput(const QString &fileName)
{
    // The watch thread reads the name while it holds this mutex. An empty name means there is
    // nothing to remove.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unfinishedOutput = QFile::encodeName(fileName);
}

// The order decides which cause is reported when several are due: a signal comes before any limit,
// and the whole run before one event or statement. The signal is passed in so that cause and
// number come from the same reading.
ScriptStop::Cause ScriptStop::dueCause(int signal) const
{
    if (signal != 0)
        return Cause::Signal;
    if (over(m_clock.elapsed(), m_limits.runSeconds))
        return Cause::Run;
    if (over(RunCancellation::scriptEventMs(), m_limits.eventSeconds))
        return Cause::Event;
    if (over(StatementWatch::runningMs(), m_limits.statementSeconds))
        return Cause::Statement;
    return Cause::None;
}

void ScriptStop::check()
{
    // The first cause stands; a Ctrl+C after a time limit does not change the message or the exit
    // code.
    if (m_stopped)
        return;
    const int signal = g_signal;
    const Cause cause = dueCause(signal);
    if (cause == Cause::None)
        return;
    m_stopped = true;
    m_cause = cause;
    m_signal = signal;
    m_stoppedAfterMs = m_clock.elapsed();
    RunCancellation::request();
}

// Wakes a few times a second; when a stop is due and the run has not ended by itself
// within the grace time, writes the message and ends the process.
void ScriptStop::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::chrono::steady_clock::time_point dueSince{};
    Cause cause = Cause::None;
    int signal = 0;
    // Each 200 ms without m_ending runs the body once, with the mutex held; the destructor's
    // wake-up ends the loop.
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_ending; })) {
        // The cause is kept in locals, apart from the members check() writes without a lock, and
        // is not looked at again. With a run limit of 60 s the process ends at about 65 s unless
        // the destructor comes first.
        if (cause == Cause::None) {
            signal = g_signal;
            cause = dueCause(signal);
            dueSince = std::chrono::steady_clock::now();
            continue;
        }
        if (std::chrono::steady_clock::now() - dueSince < kGrace)
            continue;
        const QByteArray text = (QStringLiteral("quillon-cli: %1 stopped after %2 s")
                                     .arg(m_what).arg(m_clock.elapsed() / 1000)
                                 + causeText(cause, signal) + u'\n').toUtf8();
        if (!m_unfinishedOutput.isEmpty())
            ::unlink(m_unfinishedOutput.constData());
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fflush(stderr);
        // The main thread may be stuck in a call, so nothing is unwound: _Exit runs no destructors
        // or exit handlers, which is why the file is removed and stderr flushed beforehand.
        std::_Exit(signal != 0 ? CliExit::bySignal(signal) : CliExit::TimeLimit);
    }
}

QString ScriptStop::causeText(Cause cause, int signal) const
{
    switch (cause) {
    case Cause::Signal: return signal == SIGINT ? QStringLiteral(" (interrupted)") : QStringLiteral(" (terminated)");
    case Cause::Run: return QStringLiteral(" (time limit of %1 s)").arg(m_limits.runSeconds);
    case Cause::Event: return QStringLiteral(" (time limit of %1 s per script event)").arg(m_limits.eventSeconds);
    case Cause::Statement: return QStringLiteral(" (time limit of %1 s per query)").arg(m_limits.statementSeconds);
    case Cause::None: break;
    }
    return QString();
}

QString ScriptStop::message() const
{
    // Uses the time saved at the stop, so winding down does not count; 2999 ms reads as 2 s.
    return QStringLiteral("%1 stopped after %2 s").arg(m_what).arg(m_stoppedAfterMs / 1000) + causeText(m_cause, m_signal);
}

int ScriptStop::exitCode() const
{
    // Means something only after stopped() is true: without a stop it would give the time limit's
    // code.
    return m_signal != 0 ? CliExit::bySignal(m_signal) : CliExit::TimeLimit;
}
