#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The text syntaxes of the designer's functions.
namespace TextConversion {

// The integer syntax of STRTOINT and INPUTBOX: leading blanks, an optional sign, then
// decimal digits, or hexadecimal digits after "$" or "0x" (at most eight, taken as the
// 32-bit pattern: "$FFFFFFFF" is -1). Nothing may follow; a decimal value must fit in
// 32 bits.
std::optional<qint32> toInteger(const QString &text);

// A floating number: blanks around it, an optional sign, digits with at most one
// `decimalSeparator`, an optional exponent ("1.5E3"). No grouping separators.
std::optional<double> toFloat(const QString &text, QChar decimalSeparator);

// A format template applied to one text argument, as INSERTSTR does: "%s" takes the
// argument, "%%" is a percent sign, "%0:s" names it by index, "%-8s" and "%8s" pad it
// with blanks, "%.3s" cuts it. Nothing when the template does not take exactly that one
// text: a placeholder of another type ("%d"), a second argument ("%s %s"), a width from
// the arguments ("%*s"), a stray percent sign ("50% off") or a missing type at the end.
std::optional<QString> formatWithOneText(const QString &format, const QString &argument);

} // namespace TextConversion
