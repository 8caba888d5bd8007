/*
 * Turns stored, typed and entered values into one another, with one set of ISO readers beneath all
 * of it. convertFromStorage and dateTimeFromText are the lenient way in: a date or Boolean they
 * cannot read becomes null. toType is the strict one and raises EDatabaseError instead. Both ways
 * rest on the same parse helpers, which report failure as an invalid date or time or an empty
 * optional and leave the choice between null and exception to their caller. The only state kept
 * between calls is the table of zone offsets, one per thread.
 */
#include "fieldconvert.h"
#include "isotext.h"

#include "dataerror.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMetaEnum>
#include <QTime>

#include <cmath>
#include <limits>

namespace FieldConvert {

bool isTextType(Db::TFieldType type)
{
    // An unknown type counts as text, so toType hands such a value on as a string and never
    // refuses it.
    return type == Db::ftString || type == Db::ftWideString || type == Db::ftFixedChar
        || type == Db::ftMemo || type == Db::ftFmtMemo || type == Db::ftUnknown;
}

bool isIntegerType(Db::TFieldType type)
{
    return type == Db::ftSmallint || type == Db::ftInteger || type == Db::ftWord
        || type == Db::ftAutoInc || type == Db::ftLargeint;
}

bool isFloatType(Db::TFieldType type)
{
    return type == Db::ftFloat || type == Db::ftCurrency || type == Db::ftBCD;
}

bool isDateTimeType(Db::TFieldType type)
{
    return type == Db::ftDate || type == Db::ftTime || type == Db::ftDateTime;
}

bool isBinaryType(Db::TFieldType type)
{
    // ftBoolean belongs to none of these five groups, which is why toType and typeWord test for it
    // by itself.
    return type == Db::ftBytes || type == Db::ftVarBytes || type == Db::ftBlob || type == Db::ftGraphic
        || type == Db::ftTypedBinary || type == Db::ftParadoxOle || type == Db::ftDBaseOle;
}

namespace {

// The stored forms are ISO texts ("2025-03-01", "09:30:00", "2025-03-01T09:30:00.250");
// they are read digit by digit, since the general parsers cost a hundred times more and
// a report reads every date of a table.
int digits(QStringView t, qsizetype at, int count)
{
    if (at + count > t.size())
        return -1;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = t.at(at + i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

QDate isoDate(QStringView t)
{
    // Only the first ten characters are looked at, so a whole timestamp can be passed in; a caller
    // that wants a bare date has to check the length itself. QDate does the calendar check:
    // "2025-02-30" passes the digits and comes out invalid.
    if (t.size() < 10 || t.at(4) != u'-' || t.at(7) != u'-')
        return QDate();
    const int y = digits(t, 0, 4), m = digits(t, 5, 2), d = digits(t, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return QDate();
    return QDate(y, m, d);
}

// "HH:mm", "HH:mm:ss", "HH:mm:ss.zzz" (fractions of any length); `rest` gets what follows.
QTime isoTime(QStringView t, QStringView *rest = nullptr)
{
    // A colon in second place means a one-digit hour: "9:30" is read with hourDigits 1, so its
    // minutes start at 2 and `at` begins at 4.
    qsizetype hourDigits = t.size() > 1 && t.at(1) == u':' ? 1 : 2;
    const int h = digits(t, 0, int(hourDigits));
    if (h < 0 || t.size() < hourDigits + 3 || t.at(hourDigits) != u':')
        return QTime();
    const int m = digits(t, hourDigits + 1, 2);
    int s = 0, ms = 0;
    qsizetype at = hourDigits + 3;
    if (at < t.size() && t.at(at) == u':') {
        s = digits(t, at + 1, 2);
        at += 3;
        if (at < t.size() && t.at(at) == u'.') {
            ++at;
            // The scale falls 100, 10, 1, 0, so ".25" gives 200 + 50 = 250 ms and digits past the
            // third add nothing: ".2509" is 250 too, cut and not rounded.
            int scale = 100;
            while (at < t.size() && t.at(at).isDigit()) {
                ms += (t.at(at).unicode() - u'0') * scale;
                scale /= 10;
                ++at;
            }
        }
    }
    if (m < 0 || s < 0)
        return QTime();
    // Set before QTime checks the ranges and left alone on the early returns, so `rest` means
    // something only when the returned time is valid.
    if (rest)
        *rest = t.mid(at);
    return QTime(h, m, s, ms);
}

// A local date and time. Qt's local-time constructor and conversions ask the C library
// for the zone on every call, which looks at the zone file each time: a report reading
// every timestamp of a table would spend most of its time there. The zone's offset is
// looked up once per hour of the calendar and the value carries it as a fixed offset; it
// is the same instant and the same wall time as the local one.
QDateTime localDateTime(const QDate &date, const QTime &time)
{
    static thread_local QHash<qint64, int> offsets;
    const qint64 hourKey = date.toJulianDay() * 24 + time.hour();
    auto it = offsets.constFind(hourKey);
    if (it == offsets.constEnd()) {
        // Keeps the table from growing without limit. Clearing makes `it` stale, which is why the
        // insert below assigns it anew.
        if (offsets.size() > 100000)
            offsets.clear();
        it = offsets.insert(hourKey, QDateTime(date, QTime(time.hour(), 0)).offsetFromUtc());
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, it.value());
}

QDateTime parseDateTime(QStringView text)
{
    const QStringView t = text.trimmed();
    const QDate d = isoDate(t);
    if (!d.isValid())
        return QDateTime();
    // A bare date stands for its midnight. This return also makes at(10) below legal, since a
    // valid isoDate means at least ten characters.
    if (t.size() == 10)
        return localDateTime(d, QTime(0, 0));
    if (t.at(10) != u'T' && t.at(10) != u' ')
        return QDateTime();
    // What follows the time decides: "09:30Z" passes, while "09:30 PM" is refused, because its
    // rest begins with a space, instead of being read as a morning time.
    QStringView rest;
    const QTime time = isoTime(t.mid(11), &rest);
    // A zone suffix from a server is accepted and dropped: stored times are local.
    if (!time.isValid() || (!rest.isEmpty() && rest.at(0) != u'Z' && rest.at(0) != u'+' && rest.at(0) != u'-'))
        return QDateTime();
    return localDateTime(d, time);
}

// Tries the ISO date, then a longer text as a timestamp whose time is dropped, then the day-first
// forms, so "3/4/2025" is 3 April. The date is invalid when nothing fits.
QDate parseDate(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    if (t.size() == 10) {
        const QDate d = isoDate(t);
        if (d.isValid())
            return d;
    } else if (t.size() > 10) {
        const QDateTime dt = parseDateTime(text);
        if (dt.isValid())
            return dt.date();
    }
    for (const char *format : {"d/M/yyyy", "d.M.yyyy"}) {
        const QDate other = QDate::fromString(t.toString(), QLatin1String(format));
        if (other.isValid())
            return other;
    }
    return QDate();
}

QTime parseTime(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    QStringView rest;
    const QTime time = isoTime(t, &rest);
    if (time.isValid() && rest.isEmpty())
        return time;
    const QDateTime dt = parseDateTime(text);
    // The length test keeps a bare date out: "2025-03-01" reads as a timestamp at midnight, but it
    // names no time.
    return dt.isValid() && t.size() > 10 ? dt.time() : QTime();
}

// The empty optional is a third answer, neither true nor false: convertFromStorage makes it null,
// toType an error. Numbers and texts differ here, as the number 2 is true but the text "2" is
// unreadable.
std::optional<bool> parseBoolean(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() != 0;
    default: break;
    }
    const QString t = value.toString().trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("YES") || t == QLatin1String("Y") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("NO") || t == QLatin1String("N") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString typeWord(Db::TFieldType type)
{
    if (isIntegerType(type))
        return QStringLiteral("integer");
    if (isFloatType(type))
        return QStringLiteral("floating point");
    if (type == Db::ftBoolean)
        return QStringLiteral("boolean");
    if (type == Db::ftDate)
        return QStringLiteral("date");
    if (type == Db::ftTime)
        return QStringLiteral("time");
    return QStringLiteral("date and time");
}

// Has to leave by exception: toType uses `*b` or the parsed date straight after the check that
// calls this, with no second test.
[[noreturn]] void invalid(const QVariant &value, Db::TFieldType type)
{
    throw EDatabaseError(QStringLiteral("'%1' is not a valid %2 value").arg(value.toString(), typeWord(type)));
}

bool isStringLike(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

} // namespace

QVariant dateTimeFromText(Db::TFieldType type, QStringView text)
{
    if (type == Db::ftDate) {
        const QDate d = text.size() == 10 ? isoDate(text) : parseDate(text.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (type == Db::ftTime) {
        QStringView rest;
        const QTime t = isoTime(text, &rest);
        if (t.isValid() && rest.isEmpty())
            return t;
        const QTime other = parseTime(text.toString());
        return other.isValid() ? QVariant(other) : QVariant();
    }
    const QDateTime dt = parseDateTime(text);
    return dt.isValid() ? QVariant(dt) : QVariant();
}

// Repeats fromStorage's tests for null and for a value already of the type, so a direct call gives
// the same answer. A timestamp loses its time for ftDate, and a date gains midnight for
// ftDateTime.
QVariant convertFromStorage(Db::TFieldType type, const QVariant &raw)
{
    if (raw.isNull())
        return QVariant();
    switch (type) {
    case Db::ftString: case Db::ftWideString: case Db::ftFixedChar: case Db::ftMemo: case Db::ftFmtMemo:
    case Db::ftUnknown:
        return raw.typeId() == QMetaType::QString ? raw : QVariant(raw.toString());
    case Db::ftSmallint: case Db::ftInteger: case Db::ftWord: case Db::ftAutoInc: case Db::ftLargeint:
        return raw.typeId() == QMetaType::LongLong ? raw : QVariant(raw.toLongLong());
    case Db::ftFloat: case Db::ftCurrency: case Db::ftBCD:
        return raw.typeId() == QMetaType::Double ? raw : QVariant(raw.toDouble());
    case Db::ftBoolean: {
        if (raw.typeId() == QMetaType::Bool)
            return raw;
        const auto b = parseBoolean(raw);
        return b ? QVariant(*b) : QVariant();
    }
    case Db::ftDate: {
        if (raw.typeId() == QMetaType::QDate)
            return raw;
        if (raw.typeId() == QMetaType::QDateTime)
            return raw.toDateTime().date();
        const QDate d = parseDate(raw.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Db::ftTime: {
        if (raw.typeId() == QMetaType::QTime)
            return raw;
        const QTime t = parseTime(raw.toString());
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case Db::ftDateTime: {
        if (raw.typeId() == QMetaType::QDateTime)
            return raw;
        if (raw.typeId() == QMetaType::QDate)
            return QDateTime(raw.toDate(), QTime(0, 0));
        const QDateTime dt = parseDateTime(raw.toString());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    default:
        return raw.typeId() == QMetaType::QByteArray ? raw : QVariant(raw.toByteArray());
    }
}

QVariant toType(Db::TFieldType type, const QVariant &value, int size)
{
    if (value.isNull())
        return QVariant();
    // Text and binary types leave before the blank test further down, so "  " stays a text for
    // ftString but becomes null for a number, Boolean or date.
    if (isTextType(type)) {
        QString text = value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                              : value.toString();
        // Memo types are never cut, whatever the size.
        if (size > 0 && (type == Db::ftString || type == Db::ftWideString || type == Db::ftFixedChar))
            text.truncate(size);
        return text;
    }
    if (isBinaryType(type))
        return value.toByteArray();
    if (isStringLike(value) && value.toString().trimmed().isEmpty())
        return QVariant();
    if (isIntegerType(type)) {
        bool ok = false;
        qint64 n = 0;
        if (isStringLike(value)) {
            n = value.toString().trimmed().toLongLong(&ok);
        } else if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            // A double must be whole to count as an integer: 3.0 gives 3, 3.5 raises. The limit
            // 9.2e18 lies just under 2^63, about 9.22e18, where the qint64 range ends.
            ok = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18;
            n = qint64(d);
        } else if (value.typeId() == QMetaType::Bool) {
            ok = true;
            n = value.toBool() ? 1 : 0;
        } else {
            n = value.toLongLong(&ok);
        }
        if (!ok)
            invalid(value, type);
        // ftLargeint keeps the full qint64 range; the narrower types are checked here, so 40000
        // passes for ftWord and raises for ftSmallint. All of them are still returned as qint64,
        // the type handedOutTypeId names for integers.
        qint64 low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max();
        if (type == Db::ftSmallint) { low = -32768; high = 32767; }
        else if (type == Db::ftWord) { low = 0; high = 65535; }
        else if (type == Db::ftInteger || type == Db::ftAutoInc) { low = std::numeric_limits<qint32>::min(); high = std::numeric_limits<qint32>::max(); }
        if (n < low || n > high)
            throw EDatabaseError(QStringLiteral("%1 is not a valid value: it must be between %2 and %3").arg(n).arg(low).arg(high));
        return n;
    }
    if (isFloatType(type)) {
        bool ok = false;
        double d = 0;
        if (isStringLike(value)) {
            const QString t = value.toString().trimmed();
            // The plain form with a decimal point goes first, so "1.234" means the same under
            // every locale; only a text it refuses, such as "1,5", is read by the default locale.
            d = t.toDouble(&ok);
            if (!ok)
                d = QLocale().toDouble(t, &ok);
        } else {
            d = value.toDouble(&ok);
        }
        if (!ok || !std::isfinite(d))
            invalid(value, type);
        return d;
    }
    if (type == Db::ftBoolean) {
        const auto b = parseBoolean(value);
        if (!b)
            invalid(value, type);
        return *b;
    }
    if (type == Db::ftDate) {
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QDate d = parseDate(value.toString());
        if (!d.isValid())
            invalid(value, type);
        return d;
    }
    if (type == Db::ftTime) {
        if (value.typeId() == QMetaType::QTime)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        const QTime t = parseTime(value.toString());
        if (!t.isValid())
            invalid(value, type);
        return t;
    }
    if (type == Db::ftDateTime) {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const QDateTime dt = parseDateTime(value.toString());
        if (!dt.isValid())
            invalid(value, type);
        return dt;
    }
    return value;
}

// Goes by the value's own Qt type; `type` matters only for a timestamp held for an ftDate, which
// shows its date alone.
QString toText(Db::TFieldType type, const QVariant &typed)
{
    if (typed.isNull())
        return QString();
    switch (typed.typeId()) {
    case QMetaType::QString:
        return typed.toString();
    case QMetaType::Bool:
        return typed.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not 0.30000000000000004.
        return QString::number(typed.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return IsoText::date(typed.toDate());
    case QMetaType::QTime:
        return IsoText::time(typed.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = typed.toDateTime();
        if (type == Db::ftDate)
            return IsoText::date(dt.date());
        // Midnight is written as the bare date, which parseDateTime reads back as midnight.
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(typed.toByteArray());
    default:
        return typed.toString();
    }
}

// Judges by the Qt type and never by content: the text "2025-03-01" is ftString. An invalid
// QVariant gives ftUnknown, which the conversions treat as text.
Db::TFieldType typeOfValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return Db::ftBoolean;
    case QMetaType::Int: case QMetaType::UInt: return Db::ftInteger;
    case QMetaType::LongLong: case QMetaType::ULongLong: return Db::ftLargeint;
    case QMetaType::Double: return Db::ftFloat;
    case QMetaType::QDate: return Db::ftDate;
    case QMetaType::QTime: return Db::ftTime;
    case QMetaType::QDateTime: return Db::ftDateTime;
    case QMetaType::QByteArray: return Db::ftBlob;
    case QMetaType::QString: return Db::ftString;
    default: return Db::ftUnknown;
    }
}

} // namespace FieldConvert

QString fieldTypeName(Db::TFieldType type)
{
    const QMetaEnum e = QMetaEnum::fromType<Db::TFieldType>();
    // A value the enum does not name has no key, and the result is the empty text. A named one
    // loses its prefix: ftString gives "String".
    const QString key = QString::fromLatin1(e.valueToKey(type));
    return key.startsWith(QLatin1String("ft")) ? key.mid(2) : key;
}
