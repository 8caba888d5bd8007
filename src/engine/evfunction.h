#pragma once

#include "evresult.h"

#include <QList>

class TQREvaluator;

using TQREvArguments = QList<TQREvResult>;

// One occurrence of a function in a prepared expression. The evaluator creates one
// instance per occurrence (its constructor is where state starts: COUNTER's counter,
// an aggregate's running total) and hands it the arguments already evaluated, each once,
// left to right, with as many as were written.
//
// A function normally overrides `calculate` only. The contract for `calculate`: never
// throw; a wrong number or kind of arguments, and any failure of the work, give an error
// result.
class TQREvElementFunction
{
public:
    TQREvElementFunction() = default;
    virtual ~TQREvElementFunction() = default;
    TQREvElementFunction(const TQREvElementFunction &) = delete;
    TQREvElementFunction &operator=(const TQREvElementFunction &) = delete;

    // The result of this occurrence. An ordinary function calculates from `args`; an
    // aggregate ignores them (they are not even evaluated) and gives what it accumulated.
    virtual TQREvResult value(const TQREvArguments &args) { return calculate(args); }
    // Starts again: aggregates forget what they accumulated, counters go back to 0.
    virtual void reset() {}
    // One record of the master printed: aggregates take the arguments' current values in.
    virtual void aggregate(const TQREvArguments &args) { Q_UNUSED(args); }
    virtual TQREvResult calculate(const TQREvArguments &args) = 0;

    virtual bool isAggregate() const { return false; }

    // The evaluator running this occurrence (its datasets and environment).
    TQREvaluator *evaluator() const { return m_evaluator; }
    void setEvaluator(TQREvaluator *evaluator) { m_evaluator = evaluator; }

private:
    TQREvaluator *m_evaluator = nullptr;
};
