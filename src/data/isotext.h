#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// A field's date and time texts ("yyyy-MM-dd", "HH:mm:ss"), made digit by digit: Qt's
// formatting goes through the locale and a date-time in the local zone for every value,
// which took a tenth of a list report's fill. The same texts as QDate::toString and
// QTime::toString with those formats; what the digits cannot say (an invalid value, a
// year outside 1 to 9999) goes to Qt.
namespace IsoText {
QString date(const QDate &date);
QString time(const QTime &time);
} // namespace IsoText
