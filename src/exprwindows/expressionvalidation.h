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

// Evaluates the expression as Validate does: line breaks read as blanks, without changing
// anything (EvaluateWithoutEffects).
ExpressionValidation validateExpression(const QString &expression, const TQuickRep *report);
