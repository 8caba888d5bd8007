#pragma once

#include <QChar>
#include <QString>

// Formats a number by a picture, with the class library's FormatFloat rules:
//   0       a digit, or 0 where the number has none
//   #       a digit, or nothing
//   .       the decimal separator (the first one; later ones are ignored). It is left out
//           when no fraction digit follows it.
//   ,       anywhere: thousands separators every three integer digits
//   E+ E- e+ e-  scientific notation; up to four 0 after it set the exponent's minimum
//           digits; "+" always shows the exponent's sign, "-" only a minus
//   'x' "x" literal text; any other character is copied as it is
//   ;       sections: positive;negative;zero. The negative section formats the absolute
//           value (its own text decides about a sign); an empty or missing section falls
//           back to the first. The zero section is used when the value rounds to zero
//           under the section it would otherwise use.
// Integer digits beyond the placeholders all print at the first one. Rounding is half
// away from zero on the value's 15 significant decimal digits (so 2.675 with "0.00"
// gives 2.68, as a user reads the number). A value that rounds to zero prints without a
// minus sign. An empty picture (or an empty chosen section) gives the shortest general
// form. NaN and infinities give "NAN", "INF" and "-INF".
QString FormatFloat(const QString &picture, double value, QChar decimalSeparator, QChar thousandSeparator);
// With the separators of the default locale.
QString FormatFloat(const QString &picture, double value);
