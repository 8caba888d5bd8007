#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// Dates and times as the date functions read and write them: in the formats of the
// default QLocale (the user's regional settings; tests pin one with QLocale::setDefault).
//
// - Dates use the locale's short date format with the year widened to four digits
//   ("M/d/yy" becomes "M/d/yyyy" for English (United States), "dd.MM.yy" becomes
//   "dd.MM.yyyy" for German), so that 1900 and 2079 survive a round trip.
// - Times use the locale's long time format without its time-zone part ("h:mm:ss AP" for
//   English (United States), "HH:mm:ss" for German). Reading also takes the short time
//   format and the 24-hour forms "H:mm:ss.zzz", "H:mm:ss" and "H:mm".
// - A date with a time of day is a date, a blank and a time in one of those forms.
namespace RegionalDates {

QString dateFormat();
QString timeFormat();
// The short time format, without a time-zone part ("h:mm AP" for English (United States)).
QString shortTimeFormat();

QString writeDate(const QDate &date);
QString writeTime(const QTime &time);

// A date without a time of day; nothing when the text is not one.
std::optional<QDate> readDate(const QString &text);
// A date with an optional time of day (midnight when none is written).
std::optional<QDateTime> readDateTime(const QString &text);
std::optional<QTime> readTime(const QString &text);

} // namespace RegionalDates
