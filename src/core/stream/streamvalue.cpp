#include "streamvalue.h"

#include "core/cp1252.h"

#include <limits>

QString valueTypeName(ValueType type)
{
    static const char *const kNames[] = {
        "end", "list", "int8", "int16", "int32", "extended", "string", "ident", "false",
        "true", "binary", "set", "lstring", "nil", "collection", "single", "currency",
        "date", "wstring", "int64", "utf8string",
    };
    const auto index = quint8(type);
    return index <= kLastValueType ? QString::fromLatin1(kNames[index])
                                   : QStringLiteral("type%1").arg(index);
}

StreamValue StreamValue::fromInteger(qint64 value)
{
    StreamValue v;
    v.integer = value;
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max())
        v.type = ValueType::Int8;
    else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
        v.type = ValueType::Int16;
    else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        v.type = ValueType::Int32;
    else
        v.type = ValueType::Int64;
    return v;
}

StreamValue StreamValue::fromBool(bool value)
{
    StreamValue v;
    v.type = value ? ValueType::True : ValueType::False;
    return v;
}

StreamValue StreamValue::fromIdent(const QString &ident)
{
    StreamValue v;
    v.type = ValueType::Ident;
    v.text = ident;
    return v;
}

StreamValue StreamValue::fromText(const QString &text)
{
    StreamValue v;
    v.text = text;
    bool allInCodePage = true;
    for (QChar c : text)
        if (Cp1252::unicodeToByte(c.unicode()) < 0) {
            allInCodePage = false;
            break;
        }
    if (!allInCodePage)
        v.type = ValueType::WString;
    else
        v.type = text.size() <= 255 ? ValueType::String : ValueType::LString;
    return v;
}

StreamValue StreamValue::fromExtended(double value)
{
    StreamValue v;
    v.type = ValueType::Extended;
    v.real = value;
    return v;
}

StreamValue StreamValue::fromBinary(const QByteArray &bytes)
{
    StreamValue v;
    v.type = ValueType::Binary;
    v.bytes = bytes;
    return v;
}

StreamValue StreamValue::fromSet(const QStringList &names)
{
    StreamValue v;
    v.type = ValueType::Set;
    v.names = names;
    return v;
}

StreamValue StreamValue::fromStrings(const QStringList &lines)
{
    StreamValue v;
    v.type = ValueType::List;
    v.list.reserve(lines.size());
    for (const QString &line : lines)
        v.list.push_back(fromText(line));
    return v;
}

bool StreamValue::isInteger() const
{
    return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32
        || type == ValueType::Int64;
}

bool StreamValue::isText() const
{
    return type == ValueType::String || type == ValueType::LString || type == ValueType::WString
        || type == ValueType::Utf8String;
}

bool StreamValue::isNumber() const
{
    return isInteger() || type == ValueType::Extended || type == ValueType::Single
        || type == ValueType::Date || type == ValueType::Currency;
}

double StreamValue::toDouble() const
{
    if (isInteger())
        return double(integer);
    if (type == ValueType::Currency)
        return double(integer) / 10000.0;
    return real;
}
