#pragma once

#include "datatypes.h"

#include <QString>
#include <QStringView>
#include <QVariant>

// Conversions between the values the databases hand back, the values users type and the
// typed values of fields and parameters. One place, so fields, parameters and filters
// agree on what "2025-03-01" or "True" means.
namespace FieldConvert {

// The stored value read as the type: text dates become QDate/QTime/QDateTime, 0/1
// become Booleans. Never raises; a value that does not read gives null.
QVariant fromStorage(Db::TFieldType type, const QVariant &raw);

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
