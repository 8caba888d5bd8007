#pragma once

#include <functional>

// A report's query runs on the thread that opens its dataset, and a long statement (an
// endless recursive query) would keep that thread from everything else. While a
// statement runs, SQLite calls back now and then: the watcher a report run installs is
// asked then whether to go on (it may let the window system handle a click on the stop
// button meanwhile), and the statement ends with an error when it says no. Statements on
// other threads (the query dialogs' own runs) are never asked; they have interrupt().
namespace StatementWatch {

// Installed for the thread that calls it; an empty function removes it.
void setWatcher(std::function<bool()> keepGoing);
// Whether a statement on this thread goes on: true without a watcher.
bool keepGoing();

// How long the statement running on the watched thread has run, in ms; -1 when none
// does. Safe to ask from any thread.
long long runningMs();

// For its lifetime, stops a statement on this thread that has run longer than `seconds`
// (where no window offers a stop: a report's datasets read while it opens).
class Limit
{
public:
    explicit Limit(int seconds);
    ~Limit();
    Limit(const Limit &) = delete;
    Limit &operator=(const Limit &) = delete;
};

// Marks a statement running on the watched thread for its lifetime.
class Running
{
public:
    Running();
    ~Running();
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    bool m_marked = false;
};

} // namespace StatementWatch
