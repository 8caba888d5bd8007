/*
 * Writes a date and time by scanning a picture once from left to right. At each position quoted
 * text, separators and the am/pm markers are tried first; what is left is either a character to
 * copy or a run of one letter, whose length picks the form of the value. The regional separators
 * and the choice of a 12-hour clock are settled before the scan, since a marker may stand after
 * the hour it affects. During the scan the last letter handled is remembered, so that `m` can mean
 * months or minutes.
 */
#include "datetimepicture.h"

#include "regionaldates.h"

#include <QLocale>

namespace {

// The first character of `format` that is no pattern letter and no quote.
QChar separatorIn(const QString &format, QChar fallback)
{
    // Gives "." for "dd.MM.yyyy" and ":" for "HH:mm". Spaces are skipped too; the fallback serves
    // a format made only of letters, quotes and spaces.
    for (QChar c : format)
        if (!c.isLetter() && c != u'\'' && c != u' ')
            return c;
    return fallback;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

bool startsWithAt(const QString &s, int i, QLatin1String what)
{
    // mid() stops at the end of the string, so near the end the piece is shorter and simply does
    // not match.
    return s.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

bool usesTwelveHours(const QString &picture)
{
    return picture.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
           || picture.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
           || picture.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

// "am"/"pm" or "a"/"p" keeping the picture's case of its first letter.
QString markerText(const QString &marker, bool afternoon)
{
    const int slash = int(marker.indexOf(u'/'));
    // For "AM/pm" the slash is at 2: the left part is "AM" and the part from 3 is "pm". The marker
    // must hold a slash, which is why `ampm` is handled apart.
    return afternoon ? marker.mid(slash + 1) : marker.left(slash);
}

} // namespace

QString FormatDateTimePicture(const QString &picture, const QDateTime &value)
{
    const QString format = picture.isEmpty() ? QStringLiteral("c") : picture;
    const QLocale locale;
    const QDate date = value.date();
    const QTime time = value.time();
    const bool twelve = usesTwelveHours(format);
    const QChar dateSeparator = separatorIn(RegionalDates::dateFormat(), u'/');
    const QChar timeSeparator = separatorIn(RegionalDates::timeFormat(), u':');

    QString out;
    QChar lastLetter;
    int i = 0;
    const int size = int(format.size());
    auto countOf = [&](QChar letter) {
        int n = 0;
        // The character at `i` is `letter` itself apart from case, so the run is at least 1 long
        // and the main loop moves on.
        while (i + n < size && format.at(i + n).toLower() == letter)
            ++n;
        return n;
    };
    while (i < size) {
        const QChar ch = format.at(i);
        if (ch == u'"' || ch == u'\'') {
            // Only the same quote character closes the text, so the other kind can stand inside
            // it. Without a closing quote the rest of the picture is copied.
            const int end = int(format.indexOf(ch, i + 1));
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? size : end + 1;
            continue;
        }
        if (ch == u'/') {
            out += dateSeparator;
            ++i;
            continue;
        }
        if (ch == u':') {
            out += timeSeparator;
            ++i;
            continue;
        }
        // Must come before the letter runs: otherwise `a` would be copied as an unknown letter and
        // `m` taken for a month.
        if (startsWithAt(format, i, QLatin1String("am/pm")) || startsWithAt(format, i, QLatin1String("a/p"))) {
            const int length = startsWithAt(format, i, QLatin1String("am/pm")) ? 5 : 3;
            out += markerText(format.mid(i, length), time.hour() >= 12);
            i += length;
            continue;
        }
        if (startsWithAt(format, i, QLatin1String("ampm"))) {
            out += time.hour() >= 12 ? locale.pmText() : locale.amText();
            i += 4;
            continue;
        }
        QChar letter = ch.toLower();
        if (!letter.isLetter()) {
            out += ch;
            ++i;
            continue;
        }
        const int n = countOf(letter);
        // Separators do not touch `lastLetter`, so in "hh:mm" the `m` still follows the hour. It
        // is then remembered as `n`, so a later `m` is a month again.
        if (letter == u'm' && lastLetter == u'h')
            letter = u'n';
        lastLetter = letter;
        switch (letter.unicode()) {
        case u'c':
            out += RegionalDates::writeDate(date);
            if (time != QTime(0, 0))
                out += u' ' + RegionalDates::writeTime(time);
            break;
        case u'd':
            if (n <= 2)
                out += n == 1 ? QString::number(date.day()) : twoDigits(date.day());
            else if (n == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                out += RegionalDates::writeDate(date);
            else
                out += locale.toString(date, QLocale::LongFormat);
            break;
        case u'm':
            if (n <= 2)
                out += n == 1 ? QString::number(date.month()) : twoDigits(date.month());
            else if (n == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case u'y':
            // 2005 % 100 is 5, written "05". Three or more letters give at least four digits, so
            // the year 987 becomes "0987".
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
            break;
        case u'h': {
            int hour = time.hour();
            if (twelve) {
                // Hours 0 and 12 both leave 0 here and are shown as 12; 15 becomes 3.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? QString::number(hour) : twoDigits(hour);
            break;
        }
        case u'n':
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case u's':
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case u'z':
            // 7 milliseconds give "7" for one or two letters and "007" for three or more.
            out += n < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0');
            break;
        case u't':
            out += n == 1 ? locale.toString(time, RegionalDates::shortTimeFormat()) : RegionalDates::writeTime(time);
            break;
        default:
            // An unknown letter copies its whole run in the picture's own case, because `i` skips
            // all `n` characters below.
            out += format.mid(i, n);
            break;
        }
        i += n;
    }
    return out;
}
