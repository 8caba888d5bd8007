#pragma once

#include "engine/evfunction.h"

#include <optional>

// Argument checks shared by the designer's functions. `letters` names one kind per
// argument: S text, I integer, F floating, N integer or floating, B logical, V any value
// (errors included). Anything else than the written count or kinds gives an error result
// naming the function; an error argument where a value was wanted passes through, so the
// first fault of an expression is the one reported.
std::optional<TQREvResult> checkArguments(const char *name, const TQREvArguments &args, const char *letters);

// Runs one designer function so that nothing it raises leaves it: a failure of the
// platform or the data layer becomes an error result (the evaluator names the function
// when the message is empty).
TQREvResult calculateGuarded(TQREvResult (*function)(const TQREvArguments &), const TQREvArguments &args);

template <TQREvResult (*F)(const TQREvArguments &)>
class DesignerFunction : public TQREvElementFunction
{
public:
    TQREvResult calculate(const TQREvArguments &args) override { return calculateGuarded(F, args); }
};
