/*
 * Turns numbers and timestamps into text by a pattern. formatFloat picks the section for the
 * value's sign and applySection fills it in with the magnitude alone, so the minus sign is left to
 * formatFloat. formatDateTime walks its pattern once from left to right and takes a run of the
 * same letter as one part. It remembers whether an hour came before, because an m can stand for
 * month or minute.
 */
#include "fieldformat.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace FieldFormat {

namespace {

// Traced for "#,##0.00" and 1234.5: the pattern has two decimals, grouping and one obligatory
// integer digit, the number is "1234.50", the comma goes in at 1 and the result is "1,234.50".
QString applySection(const QString &section, double value)
{
    // Split around the number pattern: copy text before the first digit placeholder and
    // after the last one.
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section without placeholders is fixed text, so a zero section of "none" shows that word.
    if (first < 0)
        return section;
    const QString pattern = section.mid(first, last - first + 1);
    const int point = int(pattern.indexOf(u'.'));
    int decimals = 0;
    if (point >= 0)
        for (int i = point + 1; i < pattern.size(); ++i)
            if (pattern.at(i) == u'0' || pattern.at(i) == u'#')
                ++decimals;
    const bool grouping = pattern.left(point < 0 ? pattern.size() : point).contains(u',');
    const int minIntDigits = int(pattern.left(point < 0 ? pattern.size() : point).count(u'0'));
    QString number = QString::number(std::fabs(value), 'f', decimals);
    // Trailing '#' decimals are dropped when zero.
    if (point >= 0) {
        // Only the '#' at the very end are optional: "0.0#" turns 2.50 into "2.5" but 2.00 into
        // "2.0". With "0.##" 2.00 loses both zeros, and then the bare point goes as well.
        int optional = 0;
        for (int i = int(pattern.size()) - 1; i > point && pattern.at(i) == u'#'; --i)
            ++optional;
        while (optional-- > 0 && number.endsWith(u'0'))
            number.chop(1);
        if (number.endsWith(u'.'))
            number.chop(1);
    }
    QString intPart = number.section(u'.', 0, 0);
    const QString fracPart = number.contains(u'.') ? number.section(u'.', 1) : QString();
    // Without a 0 before the point the lone zero is dropped: "#.##" shows 0.5 as ".5" and 0 as the
    // empty text.
    if (intPart == QLatin1String("0") && minIntDigits == 0)
        intPart.clear();
    while (intPart.size() < minIntDigits)
        intPart.prepend(u'0');
    if (grouping)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    QString result = intPart;
    if (!fracPart.isEmpty())
        result += u'.' + fracPart;
    return section.left(first) + result + section.mid(last + 1);
}

} // namespace

QString formatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    const QStringList sections = format.split(u';');
    // A negative section has to carry its own sign, as in "0.00;(0.00)", which shows -5 as
    // "(5.00)". An empty section falls back on the first.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return applySection(sections.at(1), value);
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return applySection(sections.at(2), value);
    const QString text = applySection(sections.at(0), value);
    // A plain scan: every amount printed comes through here, and a regular expression
    // built per call was most of what formatting a number cost.
    const bool showsNonZero = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    // A value that rounds to zero gets no minus: -0.001 under "0.00" shows "0.00".
    return value < 0 && showsNonZero ? u'-' + text : text;
}

QString formatDateTime(const QString &format, const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    const QLocale c = QLocale::c();
    QString out;
    // Lets an m after an hour mean minutes: in "hh:mm dd/mm" the first mm is minutes and clears
    // the flag, the second is the month. Literals such as the colon leave it set; a day, year or
    // second part clears it.
    bool afterHour = false;
    const bool twelveHour = format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    int i = 0;
    auto run = [&](QChar ch) {
        int n = 0;
        while (i + n < format.size() && format.at(i + n).toLower() == ch)
            ++n;
        return n;
    };
    while (i < format.size()) {
        const QChar ch = format.at(i).toLower();
        if (format.at(i) == u'"' || format.at(i) == u'\'') {
            const QChar quote = format.at(i);
            const int end = int(format.indexOf(quote, i + 1));
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? int(format.size()) : end + 1;
            continue;
        }
        // Tested before the runs, or the m in it would be taken for a month or minute.
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const int n = run(ch);
        if (ch == u'y') {
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0') : QString::number(d.year());
        } else if (ch == u'd') {
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += QString::number(d.day()).rightJustified(2, u'0');
            else if (n == 3) out += c.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else out += c.dayName(d.dayOfWeek(), QLocale::LongFormat);
        } else if (ch == u'm' && afterHour && n <= 2) {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, u'0');
            afterHour = false;
        } else if (ch == u'm') {
            if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += QString::number(d.month()).rightJustified(2, u'0');
            else if (n == 3) out += c.monthName(d.month(), QLocale::ShortFormat);
            else out += c.monthName(d.month(), QLocale::LongFormat);
        } else if (ch == u'h') {
            int h = t.hour();
            // Hours 0 and 12 both show as 12, and 15 shows as 3.
            if (twelveHour) { h %= 12; if (h == 0) h = 12; }
            out += n == 1 ? QString::number(h) : QString::number(h).rightJustified(2, u'0');
            afterHour = true;
            i += n;
            continue;
        } else if (ch == u'n') {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, u'0');
        } else if (ch == u's') {
            out += n == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, u'0');
        } else {
            out += format.mid(i, n);
            i += n;
            continue;
        }
        if (ch != u'h' && ch != u':' && ch != u' ')
            afterHour = afterHour && (ch == u':');
        i += n;
    }
    return out;
}

} // namespace FieldFormat
