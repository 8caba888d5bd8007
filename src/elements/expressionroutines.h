#pragma once

#include "engine/evresult.h"

#include <QList>
#include <QStringList>

class TDataSet;
class TQuickRep;
class TStringList;

// Expressions as the design-time elements, bands and query texts use them, evaluated
// against the datasets a report offers to expressions.

// The datasets expressions of `report` may name: the report's own dataset and list, the
// datasets of the data sources on the report's form (not internal "__" ones, with at
// least one visible field) and what the report's loader adds. No duplicates.
QList<TDataSet *> ExpressionDataSets(const TQuickRep *report);

// An empty text gives an error result; otherwise the value against the report's datasets,
// the report's named expressions and the global ones. `report` may be null.
TQREvResult EvaluateExpression(const QString &expression, const TQuickRep *report);
// The value when Boolean; every other kind (an error too) counts as true.
bool ExpressionIsTrue(const QString &expression, const TQuickRep *report);
// A text as it is, an integer in decimal; floating values, Booleans and errors give "".
QString ExpressionAsText(const QString &expression, const TQuickRep *report);
// True unless the value is a text.
bool ExpressionIsNotText(const QString &expression, const TQuickRep *report);

// Expands a text template line by line:
// - "%%expr%%" is replaced by ExpressionAsText(expr); a "%%" without a partner takes the
//   rest of the line as its expression. What an expression yields is not expanded again
//   (a value holding "%%" would otherwise never end).
// - a line that is "%DEL" apart from blanks is deleted; "%DEL" elsewhere is removed.
// Marks are case-sensitive.
QStringList ExpandTextTemplate(const QStringList &lines, const TQuickRep *report);
void ExpandTextTemplate(TStringList *lines, const TQuickRep *report);
// The same for a single line, without the "%DEL" rules.
QString ExpandTemplateLine(const QString &line, const TQuickRep *report);
