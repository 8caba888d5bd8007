/*
 * Keeps one stop flag and one event pump for the whole program; a request stays set until clear()
 * is called.
 */
#include "runcancellation.h"

#include <QElapsedTimer>

namespace {
bool g_requested = false;
std::function<void()> g_pump;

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
}

bool RunCancellation::poll()
{
    if (g_pump) {
        QElapsedTimer &clock = pumpClock();
        if (!clock.isValid() || clock.elapsed() >= 100) {
            // Restarted before pumping, so a poll made from within a handled event does not pump
            // again at once.
            clock.restart();
            g_pump();
        }
    }
    return g_requested;
}
