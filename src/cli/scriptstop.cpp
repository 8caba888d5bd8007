#include "scriptstop.h"

#include "cliexitcodes.h"

#include "engine/runcancellation.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void rememberSignal(int number)
{
    g_signal = number;
}


} // namespace

ScriptStop::ScriptStop(int timeoutSeconds) : m_timeoutSeconds(timeoutSeconds)
{
    g_signal = 0;
    RunCancellation::clear();
    m_clock.start();
    std::signal(SIGINT, rememberSignal);
    std::signal(SIGTERM, rememberSignal);
    RunCancellation::setEventPump([this] { check(); });
}

ScriptStop::~ScriptStop()
{
    RunCancellation::setEventPump({});
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void ScriptStop::check()
{
    if (m_stopped)
        return;
    const bool timedOut = m_timeoutSeconds > 0 && m_clock.elapsed() >= qint64(m_timeoutSeconds) * 1000;
    if (g_signal == 0 && !timedOut)
        return;
    m_stopped = true;
    m_signal = g_signal;
    m_stoppedAfterMs = m_clock.elapsed();
    RunCancellation::request();
}

QString ScriptStop::message() const
{
    const QString cause = m_signal == SIGINT  ? QStringLiteral(" (interrupted)")
                          : m_signal != 0     ? QStringLiteral(" (terminated)")
                                              : QStringLiteral(" (time limit of %1 s)").arg(m_timeoutSeconds);
    return QStringLiteral("Script stopped after %1 s").arg(m_stoppedAfterMs / 1000) + cause;
}

int ScriptStop::exitCode() const
{
    return m_signal != 0 ? CliExit::bySignal(m_signal) : CliExit::TimeLimit;
}
