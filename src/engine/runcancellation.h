#pragma once

#include <functional>

// Stopping a report run from its progress indication. A run spends its time in the fill
// and in the scripts of its events; a script may loop without end on the user-interface
// thread, so the stop request must reach it from inside: scripts poll this between
// lines, and it lets the window system handle its events now and then (the pump the
// preview installs) so that a click on the stop button lands. The fill ends as cancelled
// once a stop was requested.
class RunCancellation
{
public:
    static void request();
    static void clear();
    static bool requested();
    // Installed by a window that offers a stop button; called at most every 100 ms. An
    // empty function removes it. While it is installed, a report query's statement that
    // runs long polls too (StatementWatch), so a stop ends it as well.
    static void setEventPump(std::function<void()> pump);
    // Pumps events when due, then tells whether a stop was requested.
    static bool poll();

    // Marks one script event running for its lifetime, so that a limit per event can be
    // told apart from the run's own.
    class ScriptEvent
    {
    public:
        ScriptEvent();
        ~ScriptEvent();
        ScriptEvent(const ScriptEvent &) = delete;
        ScriptEvent &operator=(const ScriptEvent &) = delete;

    private:
        bool m_outermost = false;
    };
    // How long the script event now running has run, in ms; -1 when none runs. Safe to
    // ask from any thread.
    static long long scriptEventMs();
};
