/*
 * Turns date texts into day counts, parts and reformatted texts, and numbers into day and month
 * names. Each function checks its arguments first; those that take a date then read it through
 * RegionalDates, and a failure in either step is returned as an error result. The functions that
 * need just one part of a date share dateArgument for both steps. No state is kept between calls.
 */
#include "designerfunctionbodies.h"
#include "functionarguments.h"
#include "datetimepicture.h"
#include "regionaldates.h"

#include "engine/engineclock.h"

#include <QLocale>

namespace DesignerFunctions {

namespace {

TQREvResult notADate(const QString &text)
{
    return TQREvResult::error(QStringLiteral("'%1' is not a valid date").arg(text));
}

// The date part of a one-text-argument date function's argument.
std::optional<QDate> dateArgument(const char *name, const Args &args, TQREvResult &error)
{
    // Both failures are reported through `error` with an empty return value. On success `error` is
    // left alone, so callers may use it only when the date is missing.
    if (auto e = checkArguments(name, args, "S")) {
        error = *e;
        return std::nullopt;
    }
    const auto dt = RegionalDates::readDateTime(args.at(0).strResult);
    if (!dt) {
        error = notADate(args.at(0).strResult);
        return std::nullopt;
    }
    return dt->date();
}

} // namespace

TQREvResult printDate(const Args &args)
{
    if (auto e = checkArguments("PRINTDATE", args, ""))
        return *e;
    // The date comes from engineNow(), so it follows the engine's clock rather than a separate
    // reading of the system's.
    return TQREvResult::text(RegionalDates::writeDate(engineNow().date()));
}

// DATEDIFF(D1, D2): D2 minus D1 in days; both plain dates.
TQREvResult dateDiff(const Args &args)
{
    if (auto e = checkArguments("DATEDIFF", args, "SS"))
        return *e;
    const auto from = RegionalDates::readDate(args.at(0).strResult);
    if (!from)
        return notADate(args.at(0).strResult);
    const auto to = RegionalDates::readDate(args.at(1).strResult);
    if (!to)
        return notADate(args.at(1).strResult);
    // Signed: 1 March to 31 March gives 30, the reverse order -30, equal dates 0. The whole number
    // is returned as a floating result, not an integer one.
    return TQREvResult::floating(double(from->daysTo(*to)));
}

// REFORMATDATE(D, F): D written with the date-and-time picture F ("dd.mm.yyyy hh:nn").
TQREvResult reformatDate(const Args &args)
{
    if (auto e = checkArguments("REFORMATDATE", args, "SS"))
        return *e;
    // Read with its time, unlike in DATEDIFF, since the picture may ask for hours and minutes.
    const auto dt = RegionalDates::readDateTime(args.at(0).strResult);
    if (!dt)
        return notADate(args.at(0).strResult);
    return TQREvResult::text(FormatDateTimePicture(args.at(1).strResult, *dt));
}

TQREvResult extractDay(const Args &args)
{
    TQREvResult error;
    const auto d = dateArgument("EXTRACTDAY", args, error);
    return d ? TQREvResult::integer(d->day()) : error;
}

TQREvResult extractMonth(const Args &args)
{
    TQREvResult error;
    const auto d = dateArgument("EXTRACTMONTH", args, error);
    return d ? TQREvResult::integer(d->month()) : error;
}

TQREvResult extractYear(const Args &args)
{
    TQREvResult error;
    const auto d = dateArgument("EXTRACTYEAR", args, error);
    return d ? TQREvResult::integer(d->year()) : error;
}

// DAYOFWEEK: 1 for Sunday up to 7 for Saturday.
TQREvResult dayOfWeek(const Args &args)
{
    TQREvResult error;
    const auto d = dateArgument("DAYOFWEEK", args, error);
    // Qt counts Monday as 1 up to Sunday as 7, so Sunday gives 7 % 7 + 1 = 1, Monday 2 and
    // Saturday 7.
    return d ? TQREvResult::integer(d->dayOfWeek() % 7 + 1) : error;
}

// DAYSTRING(1..7): the regional long day name, 1 being Sunday.
TQREvResult dayString(const Args &args)
{
    if (auto e = checkArguments("DAYSTRING", args, "I"))
        return *e;
    const qint32 day = args.at(0).intResult;
    if (day < 1 || day > 7)
        return TQREvResult::error(QStringLiteral("DAYSTRING: %1 is no day of the week (1 to 7)").arg(day));
    // The inverse of the DAYOFWEEK mapping: 1 becomes Qt's 7 (Sunday), 2 becomes 1 (Monday) and 7
    // becomes 6 (Saturday).
    const int isoDay = day == 1 ? 7 : day - 1;
    return TQREvResult::text(QLocale().dayName(isoDay, QLocale::LongFormat));
}

TQREvResult monthString(const Args &args)
{
    if (auto e = checkArguments("MONTHSTRING", args, "I"))
        return *e;
    const qint32 month = args.at(0).intResult;
    // QLocale gives an empty name for a month outside this range, so the check comes first to
    // return an error instead.
    if (month < 1 || month > 12)
        return TQREvResult::error(QStringLiteral("MONTHSTRING: %1 is no month (1 to 12)").arg(month));
    return TQREvResult::text(QLocale().monthName(month, QLocale::LongFormat));
}

} // namespace DesignerFunctions
