#pragma once

#include <QDateTime>
#include <QString>

// The class library's display formats, as persistent fields store them.
namespace FieldFormat {

// "#,##0.00", "0.0", "0;-0;zero": digits after the point from the zeros and hashes
// after ".", grouping when "," appears; a second section is used for negative values,
// a third for zero. Other characters are copied. An empty format gives the plain number.
QString formatFloat(const QString &format, double value);

// "dd/mm/yyyy hh:nn": d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss,
// am/pm; quoted text is copied. Month and minute are told apart as the class library
// does: "m" right after an hour is a minute.
QString formatDateTime(const QString &format, const QDateTime &value);

} // namespace FieldFormat
