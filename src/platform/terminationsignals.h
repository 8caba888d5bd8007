#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The requests to end the process that a user or the system sends (SIGTERM at shut-down,
// SIGHUP when the session ends, SIGINT from a terminal), turned into a call on the event
// loop: the signal handler only writes the signal's number into a pipe, and `act` runs
// once the loop reads it, where any Qt call is safe. After `act` the process ends as the
// signal would have ended it. One at a time; destroying it puts the previous handlers back.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(std::function<void(int signal)> act, QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the handlers could not be installed (no pipe): the signals then end the
    // process as before.
    bool installed() const { return m_notifier != nullptr; }

private:
    void received();

    std::function<void(int)> m_act;
    QSocketNotifier *m_notifier = nullptr;
};
