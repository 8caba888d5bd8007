#pragma once

#include "engine/evresult.h"

#include <QString>
#include <QStringList>

// The texts the expression builder makes and reads, without the window.
namespace ExpressionText {

// The expression with its line breaks gone. Every break ("\r\n", "\r" or "\n") becomes
// one blank, so that "A\nAND B" stays three tokens instead of gluing into "AAND B";
// breaks at the very start and end are dropped. With `keepLength`, nothing is dropped
// and a "\n" maps to exactly one blank, so that positions in the result are positions
// in the text the user sees (Validate marks the error there).
QString joinLines(const QString &text, bool keepLength = false);

// The 0-based character index an evaluator message points at (it ends in
// " at position N", N counted from 1), or -1 when it names no position.
int errorIndex(const QString &message);

// What Validate tells the user: "There are no errors. The result is : " and the value,
// or "ERROR: " and the evaluator's message. An empty text counts as an error, since it
// is what a failed evaluation gives.
QString validationMessage(const TQREvResult &result);

// NAME(a, b) with the arguments as typed; a function without arguments is its bare name.
QString functionCall(const QString &name, const QStringList &arguments);

// The label of an argument row: "Argument 2 - numeric value" for the letter N.
QString argumentLabel(QChar letter, int number);

// "FieldName  (Label)" when the label differs from the name, else the name.
QString fieldEntry(const QString &fieldName, const QString &displayLabel);

} // namespace ExpressionText
