/*
 * Each text is allocated at its final length and filled from left to right, putDigits returning
 * where the next part starts.
 */
#include "isotext.h"

namespace {
QChar *putDigits(QChar *at, int value, int digits)
{
    // Fills from the right, so 7 in two digits gives 07. Higher digits that do not fit are lost,
    // hence the year check in date().
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        at[i] = QChar(u'0' + value % 10);
    return at + digits;
}
} // namespace

namespace IsoText {
QString date(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    QString text(10, Qt::Uninitialized);
    QChar *at = putDigits(text.data(), year, 4);
    *at++ = u'-';
    at = putDigits(at, month, 2);
    *at++ = u'-';
    putDigits(at, day, 2);
    return text;
}

QString time(const QTime &time)
{
    if (!time.isValid())
        return time.toString(QStringLiteral("HH:mm:ss"));
    QString text(8, Qt::Uninitialized);
    QChar *at = putDigits(text.data(), time.hour(), 2);
    *at++ = u':';
    at = putDigits(at, time.minute(), 2);
    *at++ = u':';
    putDigits(at, time.second(), 2);
    return text;
}
} // namespace IsoText
