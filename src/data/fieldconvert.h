#pragma once

#include "datatypes.h"

#include <QString>
#include <QStringView>
#include <QVariant>

// Conversions between the values the databases hand back, the values users type and the
// typed values of fields and parameters. One place, so fields, parameters and filters
// agree on what "2025-03-01" or "True" means.
namespace FieldConvert {

// The Qt type a field type's values are handed out as (QString, qlonglong, double,
// bool, QDate, QTime, QDateTime, QByteArray).
constexpr int handedOutTypeId(Db::TFieldType type)
{
    switch (type) {
    case Db::ftString: case Db::ftWideString: case Db::ftFixedChar: case Db::ftMemo: case Db::ftFmtMemo:
    case Db::ftUnknown:
        return QMetaType::QString;
    case Db::ftSmallint: case Db::ftInteger: case Db::ftWord: case Db::ftAutoInc: case Db::ftLargeint:
        return QMetaType::LongLong;
    case Db::ftFloat: case Db::ftCurrency: case Db::ftBCD:
        return QMetaType::Double;
    case Db::ftBoolean:
        return QMetaType::Bool;
    case Db::ftDate:
        return QMetaType::QDate;
    case Db::ftTime:
        return QMetaType::QTime;
    case Db::ftDateTime:
        return QMetaType::QDateTime;
    default:
        return QMetaType::QByteArray;
    }
}

QVariant convertFromStorage(Db::TFieldType type, const QVariant &raw);

// The stored value read as the type: text dates become QDate/QTime/QDateTime, 0/1
// become Booleans. Never raises; a value that does not read gives null.
// Values read from a table are mostly of their type already: those are handed on as
// they are, without a call, since a report reads every field of every record.
inline QVariant fromStorage(Db::TFieldType type, const QVariant &raw)
{
    const QVariant::Private &d = raw.data_ptr();
    if (d.is_null)
        return QVariant();
    if (d.typeId() == handedOutTypeId(type))
        return raw;
    return convertFromStorage(type, raw);
}

// A stored text read as a date, time or timestamp type; null when it does not read.
QVariant dateTimeFromText(Db::TFieldType type, QStringView text);

// A value given by a program or user converted to the type. The empty text gives null
// for every type but text. Raises EDatabaseError ("'abc' is not a valid integer value")
// when it does not convert or is out of the type's range. Text longer than `size`
// (when > 0) is cut to it.
QVariant toType(Db::TFieldType type, const QVariant &value, int size = 0);

// The typed value as text: numbers without grouping, dates as yyyy-MM-dd, times as
// HH:mm:ss, Booleans as True/False; null gives the empty text.
QString toText(Db::TFieldType type, const QVariant &typed);

// The type a plain Qt value suggests (for parameters without a declared type).
Db::TFieldType typeOfValue(const QVariant &value);

bool isTextType(Db::TFieldType type);
bool isIntegerType(Db::TFieldType type);
bool isFloatType(Db::TFieldType type);
bool isDateTimeType(Db::TFieldType type);
bool isBinaryType(Db::TFieldType type);

} // namespace FieldConvert
