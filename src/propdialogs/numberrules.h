#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The number rules of the property dialogs' measurement, rotation, width and column
// edits, apart from any widget. Every edit parses and writes in one locale, the program's
// (QLocale()), without group separators, so what is shown is what is read back.
namespace NumberRules {

// The decimal separator typed numbers use.
QChar decimalSeparator();

// The text as a number: the locale's separator, or a full stop or comma in its place;
// nothing for an empty or non-numeric text.
std::optional<double> parseNumber(const QString &text);
// The text as a whole number (no separator, no fraction); nothing otherwise.
std::optional<int> parseWhole(const QString &text);

// The shortest general form of the value in the locale ("0.5", "12", "12.35").
QString shortestText(double value);
// The value taken to the nearest hundredth (halves away from zero), in the shortest form.
QString hundredthsText(double value);

// What the up and down buttons do to an edit's text. `up` is the direction; the result
// is the new text, or the text unchanged when the rule does not allow the step.
enum class Step {
    Measurement,   // any number: up adds 1, down takes 1 unless the result is below 0
    Rotation,      // whole numbers only: up adds 1, down takes 1 while above 0
    Width,         // whole numbers only: up adds 1, down takes 1 while above 1
};
QString stepped(const QString &text, Step rule, bool up);

} // namespace NumberRules
