#pragma once

#include "evnodes.h"

#include <QString>

// Turns expression text into a tree (see evaluator.h for the language). Function names
// are resolved against the function library while parsing; other names when evaluated.
// On failure the result is null and `error` holds a message with the 1-based position.
EvNodePtr parseExpression(const QString &text, TQREvaluator *evaluator, QString *error);
