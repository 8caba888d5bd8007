/*
 * Writes dates and times in the formats of the default locale and reads them back. The formats are
 * built from QLocale() at each call, so a changed default takes effect at once. writeDate and
 * readDate share dateFormat, and readTime tries the format of writeTime first, so written text can
 * be read again. Readers trim the text and return nullopt when nothing fits.
 */
#include "regionaldates.h"

#include <QLocale>
#include <QStringList>

namespace RegionalDates {

namespace {

// Removes the pattern letters of `letter` outside quoted text, with the blanks before
// them ("h:mm:ss AP t" without t is "h:mm:ss AP").
QString withoutLetter(const QString &format, QChar letter)
{
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        // A doubled quote flips the flag twice and so leaves the state as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == letter) {
            while (out.endsWith(u' '))
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

// "yy" -> "yyyy" outside quoted text; a four-digit year stays.
QString withFourDigitYear(const QString &format)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (quoted || c != u'y') {
            out += c;
            ++i;
            continue;
        }
        int n = 0;
        while (i < format.size() && format.at(i) == u'y') {
            ++n;
            ++i;
        }
        // The whole run is counted before it is written: "y" and "yy" become "yyyy", while three
        // or more letters keep their number.
        out += QString(n <= 2 ? 4 : n, u'y');
    }
    return out;
}

QStringList readableTimeFormats()
{
    // Tried in this order, the locale's own forms first. Where those are "h:mm:ss AP" and "h:mm
    // AP", the text "14:05" fails four formats and is read by "H:mm".
    QStringList formats{timeFormat(), shortTimeFormat(),
                        QStringLiteral("H:mm:ss.zzz"), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")};
    formats.removeDuplicates();
    return formats;
}

} // namespace

QString dateFormat()
{
    return withFourDigitYear(QLocale().dateFormat(QLocale::ShortFormat));
}

QString timeFormat()
{
    return withoutLetter(QLocale().timeFormat(QLocale::LongFormat), u't');
}

QString shortTimeFormat()
{
    return withoutLetter(QLocale().timeFormat(QLocale::ShortFormat), u't');
}

QString writeDate(const QDate &date)
{
    return QLocale().toString(date, dateFormat());
}

QString writeTime(const QTime &time)
{
    return QLocale().toString(time, timeFormat());
}

std::optional<QDate> readDate(const QString &text)
{
    const QDate d = QLocale().toDate(text.trimmed(), dateFormat());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> readTime(const QString &text)
{
    const QString t = text.trimmed();
    const QLocale locale;
    for (const QString &format : readableTimeFormats()) {
        const QTime time = locale.toTime(t, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QDateTime> readDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (auto d = readDate(t))
        return QDateTime(*d, QTime(0, 0));
    // Some short date formats hold blanks themselves: try every blank as the split.
    for (int blank = int(t.indexOf(u' ')); blank >= 0; blank = int(t.indexOf(u' ', blank + 1))) {
        // With the date format "d. M. yyyy" and the text "5. 3. 2024 14:05", the splits at
        // positions 2 and 5 leave no date; the one at 10 gives the date and "14:05".
        const auto d = readDate(t.left(blank));
        const auto time = d ? readTime(t.mid(blank + 1)) : std::nullopt;
        if (d && time)
            return QDateTime(*d, *time);
    }
    return std::nullopt;
}

} // namespace RegionalDates
