#pragma once

#include <memory>

class TerminationSignals;

// When the process is told to end (shut-down, the session closing, Ctrl+C in a terminal),
// every open designer window first writes its recovery copy of the report as it is, so
// that the next start offers the last state. The program ends at once after that,
// as it would have without: no question is asked. Null when the handlers could not be
// installed.
std::unique_ptr<TerminationSignals> keepRecoveryCopiesOnTermination();
