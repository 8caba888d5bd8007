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
    // empty function removes it.
    static void setEventPump(std::function<void()> pump);
    // Pumps events when due, then tells whether a stop was requested.
    static bool poll();
};
