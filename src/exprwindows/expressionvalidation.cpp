/*
 * Evaluates an expression and returns value, message and fault position together; the
 * length-keeping join makes that position an index into the text the user sees.
 */
#include "expressionvalidation.h"

#include "expressiontext.h"

#include "expressions/effectfreeevaluation.h"

ExpressionValidation validateExpression(const QString &expression, const TQuickRep *report)
{
    ExpressionValidation v;
    v.result = EvaluateWithoutEffects(ExpressionText::joinLines(expression, true), report);
    v.message = ExpressionText::validationMessage(v.result);
    if (v.result.isError())
        v.errorIndex = ExpressionText::errorIndex(v.result.errorMessage());
    return v;
}
