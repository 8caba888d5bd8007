/*
 * Keeps one process-wide watcher, tied to the thread that installed it, and the start time of the
 * statement marked there. The start time is atomic because other threads may ask for it.
 */
#include "statementwatch.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace StatementWatch {

namespace {
std::function<bool()> g_watcher;
std::thread::id g_watchedThread;
std::atomic<long long> g_startedMs{-1};

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool onWatchedThread()
{
    return g_watcher && std::this_thread::get_id() == g_watchedThread;
}
} // namespace

void setWatcher(std::function<bool()> keepGoing)
{
    g_watcher = std::move(keepGoing);
    g_watchedThread = std::this_thread::get_id();
}

bool keepGoing()
{
    return !onWatchedThread() || g_watcher();
}

long long runningMs()
{
    const long long started = g_startedMs.load();
    return started < 0 ? -1 : nowMs() - started;
}

Limit::Limit(int seconds)
{
    const long long limitMs = (long long)(seconds) * 1000;
    // With 5 seconds the limit is 5000 ms: 4999 goes on, 5000 stops. With no marked statement the
    // time is -1, which also goes on.
    setWatcher([limitMs] { return runningMs() < limitMs; });
}

Limit::~Limit()
{
    setWatcher({});
}

Running::Running()
{
    // A nested marker leaves the outer start time alone, and only the marker that set it clears
    // it.
    if (!onWatchedThread() || g_startedMs.load() >= 0)
        return;
    g_startedMs = nowMs();
    m_marked = true;
}

Running::~Running()
{
    if (m_marked)
        g_startedMs = -1;
}

} // namespace StatementWatch
