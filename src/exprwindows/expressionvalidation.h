#pragma once

#include "engine/evresult.h"

#include <QString>

class TQuickRep;

struct ExpressionValidation
{
    TQREvResult result;
    QString message;        // what Validate shows (ExpressionText::validationMessage)
    int errorIndex = -1;    // 0-based index in the expression of the fault, when known
};

// Evaluates the expression as Validate does: line breaks read as blanks, against the
// report's datasets and named expressions and the global ones (`report` may be null).
//
// Validating never changes anything: the functions that would change the design, start
// a page or reset totals (SETCOLOR, SETFONT..., SET...PROP, NEWPAGE, RESETEXPR) only
// check their arguments and give the value they would give, and the script variables are
// put back as they were afterwards (SETVAR, DELETEVAR and INPUTBOX change them). The
// message boxes of OKBOX and its kin are shown, since they only ask.
ExpressionValidation validateExpression(const QString &expression, const TQuickRep *report);
