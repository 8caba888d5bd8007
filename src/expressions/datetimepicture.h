#pragma once

#include <QDateTime>
#include <QString>

// A date and time written by a format picture, as report authors write them
// ("dd.mm.yyyy hh:nn", "dddd, d mmmm yyyy"), with the names, separators and formats of
// the default QLocale. Letters are matched without regard to case:
//   c            the regional date, and the time when it is not midnight
//   d dd         day; ddd dddd short and long day name; ddddd dddddd short and long date
//   m mm         month; mmm mmmm short and long month name; right after an hour, minutes
//   yy yyyy      two- and four-digit year
//   h hh         hour (12-hour when the picture holds am/pm, a/p or ampm)
//   n nn s ss    minutes, seconds;  z zzz  milliseconds
//   t tt         the regional short and long time
//   am/pm a/p    "am"/"pm" or "a"/"p" in the picture's case; ampm the regional texts
//   /  :         the regional date and time separators
//   "x" 'x'      quoted text, copied
// Any other character is copied. An empty picture is "c".
QString FormatDateTimePicture(const QString &picture, const QDateTime &value);
