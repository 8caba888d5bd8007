/*
 * Keeps a working list of query parameters and converts their values between typed text and typed
 * values. takeMarkers builds the list from the SQL text, and the methods taking an index then read
 * or change it without testing that index themselves. A parameter's source has no field of its
 * own: it is worked out from the bound and null flags, so a change to either flag can change the
 * source. readValue and writeValue hold no state and do the conversions for the rest.
 */
#include "parameteredit.h"

#include "data/dataerror.h"
#include "data/fieldconvert.h"
#include "data/query.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace {

// A date typed with a two-digit year: the locale reads it in the 1900s; the user means
// the nearest such year that is not far in the past.
QDate withCentury(QDate date, const QString &text)
{
    // Four digits in a row mean the year was typed in full and is kept. Otherwise the limit is 80
    // years back: in 2030 that is 1950, so 26, read as 1926, becomes 2026, while 75 stays 1975. An
    // invalid date passes through for the caller to test.
    static const QRegularExpression fourDigits(QStringLiteral("\\d{4}"));
    if (!date.isValid() || date.year() >= 2000 || text.contains(fourDigits))
        return date;
    return date.year() < QDate::currentDate().year() - 80 ? date.addYears(100) : date;
}

// The locale's date formats to try: its short one, the same with a four-digit year, its
// long one.
QStringList dateFormats(const QLocale &locale)
{
    // From d/M/yy the second format becomes d/M/yyyy, so that 5/3/24 and 5/3/2024 can both be
    // read. Without the test for yyyy, a four-digit format would have its year doubled to eight
    // letters.
    QString full = locale.dateFormat(QLocale::ShortFormat);
    if (!full.contains(QLatin1String("yyyy")))
        full.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return {locale.dateFormat(QLocale::ShortFormat), full, locale.dateFormat(QLocale::LongFormat)};
}

} // namespace

const QList<ParameterEdit::TypeItem> &ParameterEdit::typeItems()
{
    static const QList<TypeItem> items = {
        {"BCD", Db::ftBCD},          {"Boolean", Db::ftBoolean}, {"Curreny", Db::ftCurrency},
        {"Date", Db::ftDate},        {"DateTime", Db::ftDateTime}, {"Integer", Db::ftInteger},
        {"Float", Db::ftFloat},      {"Smallint", Db::ftSmallint}, {"String", Db::ftString},
        {"Time", Db::ftTime},        {"Word", Db::ftWord},
    };
    return items;
}

int ParameterEdit::typeIndex(Db::TFieldType type)
{
    const QList<TypeItem> &items = typeItems();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).type == type)
            return i;
    return -1;
}

ParameterEdit::ParameterEdit(const QLocale &locale) : m_locale(locale)
{
    // This option affects writing only: 1234567 is shown without separators, but a text typed with
    // them can still be read.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void ParameterEdit::takeMarkers(const QString &sqlText, const TParams &current)
{
    TParams next;
    // Builds a new list in marker order, with one entry for a marker that occurs twice. The
    // dialog's own entry wins over the one in current, so earlier edits survive a change of the
    // text; a parameter whose marker is gone is dropped.
    for (const QString &marker : TDBISAMQuery::parseSql(sqlText).markers) {
        if (next.findParam(marker))
            continue;
        if (const TParam *mine = m_params.findParam(marker))
            next.add(*mine);
        else if (const TParam *theirs = current.findParam(marker))
            next.add(*theirs);
        else
            next.add(TParam(marker));
    }
    GiveUnknownParametersStringType(next);
    m_params = next;
}

ParameterEdit::Source ParameterEdit::source(int index) const
{
    // Bound is tested first: an unbound parameter belongs to the master whatever its null flag
    // says.
    const TParam &p = m_params.at(index);
    if (!p.bound())
        return Source::FromMaster;
    return p.isNull() ? Source::AskBeforePrinting : Source::Value;
}

QString ParameterEdit::valueText(int index) const
{
    const TParam &p = m_params.at(index);
    return p.bound() && !p.isNull() ? writeValue(p.dataType(), p.value(), m_locale) : QString();
}

void ParameterEdit::setSource(int index, Source source)
{
    TParam &p = m_params[index];
    // Choosing the same source again keeps the value and does not count as a change.
    if (source == this->source(index))
        return;
    m_changed = true;
    switch (source) {
    case Source::Value:
        // While the value is still null, source goes on giving AskBeforePrinting; it takes
        // setValueText to make it Value.
        p.setBound(true);
        break;
    case Source::AskBeforePrinting:
        p.clear();
        break;
    case Source::FromMaster:
        p.clear();
        // Comes last, so that the parameter ends unbound whatever clear does to the flag.
        p.setBound(false);
        break;
    }
}

bool ParameterEdit::setValueText(int index, const QString &text, QString *error)
{
    TParam &p = m_params[index];
    // The text is converted before the parameter is touched, so a text that does not read leaves
    // the old value in place.
    const QVariant value = readValue(p.dataType(), text, m_locale);
    if (!value.isValid()) {
        if (error)
            *error = QStringLiteral("%1 \"%2\"").arg(p.name(), text);
        return false;
    }
    // readValue does no range check on integers, so a refusal by the parameter itself arrives as
    // an exception and is turned into the same false result.
    try {
        p.setValue(value);
    } catch (const EDatabaseError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    m_changed = true;
    return true;
}

void ParameterEdit::setType(int index, Db::TFieldType type)
{
    TParam &p = m_params[index];
    if (p.dataType() == type)
        return;
    // The flag is put back after the type change, so a parameter filled from the master stays so.
    // A typed value is gone, and the caller has to store it again.
    const bool wasBound = p.bound();
    p.setDataType(type);
    p.setBound(wasBound);
    m_changed = true;
}

QVariant ParameterEdit::readValue(Db::TFieldType type, const QString &typed, const QLocale &locale)
{
    // Text is taken untrimmed, and an empty one is a valid value; for the types below, empty means
    // not readable.
    if (FieldConvert::isTextType(type) || type == Db::ftUnknown)
        return typed;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const QLocale c = QLocale::c();
    if (FieldConvert::isIntegerType(type)) {
        // The user's locale goes first and C notation is only the fallback. Where points group
        // digits, 1.234 is therefore 1234 and not a fraction.
        qlonglong n = locale.toLongLong(text, &ok);
        if (!ok)
            n = c.toLongLong(text, &ok);
        return ok ? QVariant(n) : QVariant();
    }
    if (FieldConvert::isFloatType(type) || type == Db::ftCurrency || type == Db::ftBCD) {
        double d = locale.toDouble(text, &ok);
        if (!ok)
            d = c.toDouble(text, &ok);
        return ok ? QVariant(d) : QVariant();
    }
    if (type == Db::ftBoolean) {
        const QString lower = text.toLower();
        if (lower == QLatin1String("true") || lower == QLatin1String("1"))
            return true;
        if (lower == QLatin1String("false") || lower == QLatin1String("0"))
            return false;
        return QVariant();
    }
    if (type == Db::ftDate) {
        // The locale's formats come before ISO, so the user's order of day and month decides;
        // 2024-03-05 is still read when none of them fits.
        for (const QString &format : dateFormats(locale))
            if (const QDate d = withCentury(locale.toDate(text, format), text); d.isValid())
                return d;
        const QDate iso = QDate::fromString(text, Qt::ISODate);
        return iso.isValid() ? QVariant(iso) : QVariant();
    }
    if (type == Db::ftTime) {
        for (QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat})
            if (const QTime t = locale.toTime(text, f); t.isValid())
                return t;
        const QTime iso = QTime::fromString(text, Qt::ISODate);
        return iso.isValid() ? QVariant(iso) : QVariant();
    }
    if (type == Db::ftDateTime) {
        for (QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat})
            if (const QDateTime t = locale.toDateTime(text, f); t.isValid())
                return QDateTime(withCentury(t.date(), text), t.time());
        // A date without a time is taken as midnight of that day.
        for (const QString &format : dateFormats(locale))
            if (const QDate d = withCentury(locale.toDate(text, format), text); d.isValid())
                return QDateTime(d, QTime(0, 0));
        QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
        if (!iso.isValid())
            if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid())
                iso = QDateTime(d, QTime(0, 0));
        return iso.isValid() ? QVariant(iso) : QVariant();
    }
    // A type without a branch above keeps the text exactly as typed.
    return typed;
}

QString ParameterEdit::writeValue(Db::TFieldType type, const QVariant &value, const QLocale &locale)
{
    if (value.isNull())
        return QString();
    // Callers may pass a locale that groups digits, so the option is set again on a copy.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    if (FieldConvert::isIntegerType(type))
        return plain.toString(value.toLongLong());
    // Fifteen significant digits hide binary rounding: 0.1 is written as 0.1, where seventeen
    // would give 0.10000000000000001.
    if (FieldConvert::isFloatType(type) || type == Db::ftCurrency || type == Db::ftBCD)
        return plain.toString(value.toDouble(), 'g', 15);
    switch (type) {
    case Db::ftBoolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Db::ftDate: return plain.toString(value.toDate(), QLocale::ShortFormat);
    case Db::ftTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case Db::ftDateTime: return plain.toString(value.toDateTime(), QLocale::ShortFormat);
    default: return value.toString();
    }
}

void GiveUnknownParametersStringType(TParams &params)
{
    for (int i = 0; i < params.count(); ++i)
        if (params[i].dataType() == Db::ftUnknown) {
            // Kept across the type change as in setType, because this flag tells a master
            // parameter from the others.
            const bool bound = params[i].bound();
            params[i].setDataType(Db::ftString);
            params[i].setBound(bound);
        }
}
