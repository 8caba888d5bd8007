#include "designerfunctionbodies.h"
#include "functionarguments.h"
#include "regionaldates.h"

namespace DesignerFunctions {

namespace {

// Day numbers count from 1 January 1900 (day 0) and are held in 16 bits without sign:
// day 65535 is 6 June 2079, and arithmetic wraps around.
const QDate kDayZero(1900, 1, 1);

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

} // namespace

// CALCDATE(DT, D, M, Y): months and years first (a day beyond the new month's end runs
// on into the next month), then D days, on 16-bit day numbers.
TQREvResult calcDate(const Args &args)
{
    if (auto e = checkArguments("CALCDATE", args, "SIII"))
        return *e;
    const auto dt = RegionalDates::readDateTime(args.at(0).strResult);
    if (!dt)
        return TQREvResult::error(QStringLiteral("'%1' is not a valid date").arg(args.at(0).strResult));
    const QDate date = dt->date();
    const qint64 months = qint64(date.month()) - 1 + args.at(2).intResult;
    const qint64 year = qint64(date.year()) + args.at(3).intResult + floorDiv(months, 12);
    const int month = int(floorMod(months, 12)) + 1;
    if (year < 1 || year > 9999)
        return TQREvResult::error(QStringLiteral("CALCDATE: the year %1 is out of range").arg(year));
    const qint64 firstOfMonth = kDayZero.daysTo(QDate(int(year), month, 1));
    const qint64 dayNumber = floorMod(firstOfMonth + date.day() - 1 + args.at(1).intResult, 65536);
    return TQREvResult::text(RegionalDates::writeDate(kDayZero.addDays(dayNumber)));
}

// CALCTIME(T, H, M, S): seconds carry into minutes and minutes into hours; hours wrap
// around the clock without carrying a day. The milliseconds of T stay.
TQREvResult calcTime(const Args &args)
{
    if (auto e = checkArguments("CALCTIME", args, "SIII"))
        return *e;
    const auto time = RegionalDates::readTime(args.at(0).strResult);
    if (!time)
        return TQREvResult::error(QStringLiteral("'%1' is not a valid time").arg(args.at(0).strResult));
    // The carries of the stepwise rule, taken at once so that huge arguments cannot stall.
    qint64 seconds = qint64(time->second()) + args.at(3).intResult;
    qint64 minutes = qint64(time->minute()) + args.at(2).intResult + floorDiv(seconds, 60);
    qint64 hours = qint64(time->hour()) + args.at(1).intResult + floorDiv(minutes, 60);
    seconds = floorMod(seconds, 60);
    minutes = floorMod(minutes, 60);
    hours = floorMod(hours, 24);
    return TQREvResult::text(
        RegionalDates::writeTime(QTime(int(hours), int(minutes), int(seconds), time->msec())));
}

} // namespace DesignerFunctions
