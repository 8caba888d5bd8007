/*
 * Keeps the stop request and the start time of the running script event in file-level state that
 * every run in the process shares. poll() runs the installed pump when one is due and then reports
 * the flag, which request() sets and which stays set until clear().
 */
#include "runcancellation.h"

#include "data/statementwatch.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>

namespace {
bool g_requested = false;
std::function<void()> g_pump;
std::atomic<long long> g_eventStartedMs{-1};

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QElapsedTimer &pumpClock()
{
    static QElapsedTimer clock;
    return clock;
}
}

void RunCancellation::request()
{
    g_requested = true;
}

void RunCancellation::clear()
{
    g_requested = false;
}

bool RunCancellation::requested()
{
    return g_requested;
}

void RunCancellation::setEventPump(std::function<void()> pump)
{
    g_pump = std::move(pump);
    // The watcher answers the reverse of poll(): true while no stop was requested.
    if (g_pump)
        StatementWatch::setWatcher([] { return !poll(); });
    else
        StatementWatch::setWatcher({});
}

RunCancellation::ScriptEvent::ScriptEvent()
{
    // An event's script may run another event (a nested run): the outer one is timed.
    long long none = -1;
    // The exchange succeeds only while the stored value is -1, so a nested event leaves the outer
    // start time alone and its destructor does not reset it.
    m_outermost = g_eventStartedMs.compare_exchange_strong(none, nowMs());
}

RunCancellation::ScriptEvent::~ScriptEvent()
{
    if (m_outermost)
        g_eventStartedMs = -1;
}

long long RunCancellation::scriptEventMs()
{
    const long long started = g_eventStartedMs.load();
    return started < 0 ? -1 : nowMs() - started;
}

bool RunCancellation::poll()
{
    if (g_pump) {
        QElapsedTimer &clock = pumpClock();
        if (!clock.isValid() || clock.elapsed() >= 100) {
            // Restarted before the pump runs, so a poll() reached from inside the pump does not
            // pump again until 100 ms have passed.
            clock.restart();
            g_pump();
        }
    }
    return g_requested;
}
