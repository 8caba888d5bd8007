#pragma once

#include "engine/evresult.h"

#include <QString>

class TQuickRep;

// Evaluates an expression against the report's datasets and named expressions and the
// global ones (`report` may be null) without changing anything: the functions that would
// change the design, start a page or reset totals (SETCOLOR, SETFONT..., SET...PROP,
// NEWPAGE, RESETEXPR) only check their arguments and give the value they would give, and
// the script variables are put back as they were afterwards (SETVAR, DELETEVAR and
// INPUTBOX change them). A named expression that calls such a function gives an error
// instead of its value. The message boxes of OKBOX and its kin are shown, since they only
// ask.
TQREvResult EvaluateWithoutEffects(const QString &expression, const TQuickRep *report);
